/*
 * Turns hiragana into romaji by walking the text from front to back and taking one syllable, っ or
 * ん off the front at each step. SyllableAt matches the front against the two tables, and the
 * caller advances by the byte length of the kana matched. A pending っ is held in a flag until the
 * next syllable is known, while ん looks ahead at that syllable without consuming it. Text that
 * fits none of these ends the whole conversion with no partial result.
 */
#include "Romaji.h"

namespace {
struct Syllable
{
    std::string_view Kana; // UTF-8: one kana, or two of which the second is small
    std::string_view Romaji;
};

// Two kana before one: the combinations are looked for first.
constexpr Syllable Combinations[] = {
    {"きゃ", "kya"}, {"きゅ", "kyu"}, {"きょ", "kyo"}, {"ぎゃ", "gya"}, {"ぎゅ", "gyu"}, {"ぎょ", "gyo"},
    {"しゃ", "sha"}, {"しゅ", "shu"}, {"しょ", "sho"}, {"しぇ", "she"}, {"じゃ", "ja"},  {"じゅ", "ju"},
    {"じょ", "jo"},  {"じぇ", "je"},  {"ちゃ", "cha"}, {"ちゅ", "chu"}, {"ちょ", "cho"}, {"ちぇ", "che"},
    {"ぢゃ", "ja"},  {"ぢゅ", "ju"},  {"ぢょ", "jo"},  {"にゃ", "nya"}, {"にゅ", "nyu"}, {"にょ", "nyo"},
    {"ひゃ", "hya"}, {"ひゅ", "hyu"}, {"ひょ", "hyo"}, {"びゃ", "bya"}, {"びゅ", "byu"}, {"びょ", "byo"},
    {"ぴゃ", "pya"}, {"ぴゅ", "pyu"}, {"ぴょ", "pyo"}, {"みゃ", "mya"}, {"みゅ", "myu"}, {"みょ", "myo"},
    {"りゃ", "rya"}, {"りゅ", "ryu"}, {"りょ", "ryo"}, {"つぁ", "tsa"}, {"つぃ", "tsi"}, {"つぇ", "tse"},
    {"つぉ", "tso"}, {"てぃ", "ti"},  {"てゅ", "tyu"}, {"でぃ", "di"},  {"でゅ", "dyu"}, {"とぅ", "tu"},
    {"どぅ", "du"},  {"ふぁ", "fa"},  {"ふぃ", "fi"},  {"ふぇ", "fe"},  {"ふぉ", "fo"},  {"ふゅ", "fyu"},
    {"うぃ", "wi"},  {"うぇ", "we"},  {"うぉ", "wo"},  {"いぇ", "ye"},  {"ゔぁ", "va"},  {"ゔぃ", "vi"},
    {"ゔぇ", "ve"},  {"ゔぉ", "vo"},  {"くぁ", "kwa"}, {"ぐぁ", "gwa"},
};

// The small kana stand here too, so one that forms no pair above is still read by itself: てゃ is
// not in Combinations and comes out as te then ya. っ and ん are left out because both depend on
// what follows, and SyllableAt gives null for them.
constexpr Syllable Singles[] = {
    {"あ", "a"},   {"い", "i"},  {"う", "u"},   {"え", "e"},   {"お", "o"},  {"か", "ka"}, {"き", "ki"}, {"く", "ku"},
    {"け", "ke"},  {"こ", "ko"}, {"が", "ga"},  {"ぎ", "gi"},  {"ぐ", "gu"}, {"げ", "ge"}, {"ご", "go"}, {"さ", "sa"},
    {"し", "shi"}, {"す", "su"}, {"せ", "se"},  {"そ", "so"},  {"ざ", "za"}, {"じ", "ji"}, {"ず", "zu"}, {"ぜ", "ze"},
    {"ぞ", "zo"},  {"た", "ta"}, {"ち", "chi"}, {"つ", "tsu"}, {"て", "te"}, {"と", "to"}, {"だ", "da"}, {"ぢ", "ji"},
    {"づ", "zu"},  {"で", "de"}, {"ど", "do"},  {"な", "na"},  {"に", "ni"}, {"ぬ", "nu"}, {"ね", "ne"}, {"の", "no"},
    {"は", "ha"},  {"ひ", "hi"}, {"ふ", "fu"},  {"へ", "he"},  {"ほ", "ho"}, {"ば", "ba"}, {"び", "bi"}, {"ぶ", "bu"},
    {"べ", "be"},  {"ぼ", "bo"}, {"ぱ", "pa"},  {"ぴ", "pi"},  {"ぷ", "pu"}, {"ぺ", "pe"}, {"ぽ", "po"}, {"ま", "ma"},
    {"み", "mi"},  {"む", "mu"}, {"め", "me"},  {"も", "mo"},  {"や", "ya"}, {"ゆ", "yu"}, {"よ", "yo"}, {"ら", "ra"},
    {"り", "ri"},  {"る", "ru"}, {"れ", "re"},  {"ろ", "ro"},  {"わ", "wa"}, {"ゐ", "i"},  {"ゑ", "e"},  {"を", "o"},
    {"ゔ", "vu"},  {"ぁ", "a"},  {"ぃ", "i"},   {"ぅ", "u"},   {"ぇ", "e"},  {"ぉ", "o"},  {"ゃ", "ya"}, {"ゅ", "yu"},
    {"ょ", "yo"},  {"ゎ", "wa"},
};

constexpr std::string_view SmallTsu = "っ";
constexpr std::string_view SyllabicN = "ん";

bool IsVowel(char c)
{
    return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

// The syllable the text starts with, combinations first; null when it starts with none.
const Syllable* SyllableAt(std::string_view text)
{
    // Singles alone would match き at the front of きゃ and give kiya, so the pairs have to be tried
    // before them.
    for (const Syllable& syllable : Combinations) {
        if (text.starts_with(syllable.Kana))
            return &syllable;
    }
    for (const Syllable& syllable : Singles) {
        if (text.starts_with(syllable.Kana))
            return &syllable;
    }
    return nullptr;
}
} // namespace

std::optional<std::string> KanaToRomaji(std::string_view hiragana)
{
    std::string out;
    bool doubleNext = false; // a っ waits for its consonant
    for (std::string_view rest = hiragana; !rest.empty();) {
        if (rest.starts_with(SmallTsu)) {
            if (doubleNext)
                return std::nullopt;
            doubleNext = true;
            rest.remove_prefix(SmallTsu.size());
            continue;
        }
        if (rest.starts_with(SyllabicN)) {
            if (doubleNext)
                return std::nullopt;
            rest.remove_prefix(SyllabicN.size());
            const Syllable* next = SyllableAt(rest);
            // next is null at the end of the text and before another ん, so ほん gives hon and んん
            // gives nn; んあ gives n'a, but んな gives nna. A character in neither table also gives a
            // plain n here and is refused on the next pass.
            const bool apart = next && (IsVowel(next->Romaji[0]) || next->Romaji[0] == 'y');
            out += apart ? "n'" : "n";
            continue;
        }
        const Syllable* syllable = SyllableAt(rest);
        if (!syllable)
            return std::nullopt;
        const std::string_view romaji = syllable->Romaji;
        if (doubleNext) {
            // A doubled n would read as ん.
            if (IsVowel(romaji[0]) || romaji[0] == 'n')
                return std::nullopt;
            // Only the extra letter is added here, and the syllable itself follows below: っちゃ
            // gives t then cha, っしゃ gives s then sha, っつ gives t then tsu.
            out += romaji.starts_with("ch") ? 't' : romaji[0];
            doubleNext = false;
        }
        out += romaji;
        rest.remove_prefix(syllable->Kana.size());
    }
    if (doubleNext)
        return std::nullopt;
    return out;
}
