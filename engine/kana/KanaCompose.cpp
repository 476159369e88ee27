#include "KanaCompose.h"

#include "engine/text/Utf8.h"

namespace {
constexpr char32_t VoicedMark = 0x3099;
constexpr char32_t SemiVoicedMark = 0x309A;
constexpr char32_t KatakanaOffset = 0x60; // ア - あ

// The hiragana that take the voiced mark as the next code point (か -> が), and those that also take the
// semi-voiced one as the code point after that (は -> ば, ぱ).
constexpr char32_t VoicedByNext[] = {0x304B, 0x304D, 0x304F, 0x3051, 0x3053, 0x3055, 0x3057,
                                     0x3059, 0x305B, 0x305D, 0x305F, 0x3061, 0x3064, 0x3066,
                                     0x3068, 0x306F, 0x3072, 0x3075, 0x3078, 0x307B, 0x309D};
constexpr char32_t SemiVoicedByNextButOne[] = {0x306F, 0x3072, 0x3075, 0x3078, 0x307B};

// The pairs that compose elsewhere: う ゔ, ウ ヴ, ワ ヷ, ヰ ヸ, ヱ ヹ, ヲ ヺ.
struct Pair
{
    char32_t Base;
    char32_t Composed;
};
constexpr Pair VoicedPairs[] = {{0x3046, 0x3094}, {0x30A6, 0x30F4}, {0x30EF, 0x30F7},
                                {0x30F0, 0x30F8}, {0x30F1, 0x30F9}, {0x30F2, 0x30FA}};

bool Holds(const auto& table, char32_t c)
{
    for (const char32_t entry : table) {
        if (entry == c)
            return true;
    }
    return false;
}

// The hiragana a katakana mirrors for the rules above; the character itself otherwise.
char32_t AsHiragana(char32_t c)
{
    return c >= 0x30A1 && c <= 0x30FE ? c - KatakanaOffset : c;
}

// The composed character, or 0 when base and mark do not compose.
char32_t Composed(char32_t base, char32_t mark)
{
    if (mark == VoicedMark) {
        for (const Pair& pair : VoicedPairs) {
            if (pair.Base == base)
                return pair.Composed;
        }
        return Holds(VoicedByNext, AsHiragana(base)) ? base + 1 : 0;
    }
    if (mark == SemiVoicedMark)
        return Holds(SemiVoicedByNextButOne, AsHiragana(base)) ? base + 2 : 0;
    return 0;
}
} // namespace

std::string ComposeKana(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    char32_t pending = 0; // the last character, not yet written: a mark may still join it
    bool hasPending = false;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8(text, at);
        if (step.Length == 0) { // not UTF-8: passed on for the reader to refuse where it lies
            if (hasPending)
                AppendUtf8(out, pending);
            hasPending = false;
            out += text[at++];
            continue;
        }
        at += step.Length;
        if (hasPending) {
            if (const char32_t joined = Composed(pending, step.CodePoint); joined != 0) {
                pending = joined;
                continue;
            }
            AppendUtf8(out, pending);
        }
        pending = step.CodePoint;
        hasPending = true;
    }
    if (hasPending)
        AppendUtf8(out, pending);
    return out;
}
