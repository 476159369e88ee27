#include "CaseMapping.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace {
struct CaseRange
{
    char32_t First;
    char32_t Last;
    std::uint8_t Stride; // 1: every code point from First to Last; 2: every second one
    std::int32_t Delta;  // what the mapping adds
};

struct CaseSpecial
{
    char32_t From;
    char32_t To[3]; // 0 ends a shorter mapping
};

#include "engine/text/CaseTables.inc"

struct CaseTable
{
    std::span<const CaseRange> Ranges;
    std::span<const CaseSpecial> Specials;
};

constexpr CaseTable Lower{LowerRanges, LowerSpecials};
constexpr CaseTable Upper{UpperRanges, UpperSpecials};
constexpr CaseTable Title{TitleRanges, TitleSpecials};
constexpr CaseTable Fold{FoldRanges, {}};

constexpr char32_t CapitalSigma = 0x03A3;
constexpr char32_t FinalSigma = 0x03C2;

// The single code point c maps to, or c itself; 0 when it maps to several (then MapInto finds them).
char32_t MapSingle(const CaseTable& table, char32_t c)
{
    const auto range = std::upper_bound(table.Ranges.begin(), table.Ranges.end(), c,
                                        [](char32_t value, const CaseRange& r) { return value < r.First; });
    if (range != table.Ranges.begin()) {
        const CaseRange& r = *(range - 1);
        if (c <= r.Last && (c - r.First) % r.Stride == 0)
            return static_cast<char32_t>(static_cast<std::int64_t>(c) + r.Delta);
    }
    const auto special = std::lower_bound(table.Specials.begin(), table.Specials.end(), c,
                                          [](const CaseSpecial& s, char32_t value) { return s.From < value; });
    if (special != table.Specials.end() && special->From == c)
        return 0;
    return c;
}

void MapInto(std::string& out, const CaseTable& table, char32_t c)
{
    if (c < 0x80) {
        // ASCII, the whole of most lists, without a table search.
        if (&table == &Lower)
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        else
            out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return;
    }
    if (const char32_t mapped = MapSingle(table, c); mapped != 0) {
        AppendUtf8(out, mapped);
        return;
    }
    const auto special = std::lower_bound(table.Specials.begin(), table.Specials.end(), c,
                                          [](const CaseSpecial& s, char32_t value) { return s.From < value; });
    for (const char32_t to : special->To) {
        if (to != 0)
            AppendUtf8(out, to);
    }
}

bool IsCased(char32_t c)
{
    return MapSingle(Lower, c) != c || MapSingle(Upper, c) != c;
}

// The code points of a word, for the look ahead and behind that the final sigma needs.
std::u32string Decode(std::string_view word)
{
    std::u32string points;
    for (std::size_t at = 0; at < word.size();) {
        const Utf8Step step = DecodeUtf8(word, at);
        points += step.Length != 0 ? step.CodePoint : U'\uFFFD';
        at += std::max<std::size_t>(step.Length, 1);
    }
    return points;
}

// Marks and punctuation that a word may hold inside without ending it, seen through when looking for letters
// around a sigma (the common part of Unicode's case-ignorable characters).
bool IsCaseIgnorable(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || c == U'\'' || c == U'.' || c == U':' || c == 0x00B7 || c == 0x2019;
}

// Unicode's final sigma condition: a letter with case before the capital sigma, none right after it.
bool EndsWord(const std::u32string& points, std::size_t i)
{
    std::size_t before = i;
    while (before > 0 && IsCaseIgnorable(points[before - 1]))
        --before;
    if (before == 0 || !IsCased(points[before - 1]))
        return false;
    std::size_t after = i + 1;
    while (after < points.size() && IsCaseIgnorable(points[after]))
        ++after;
    return after == points.size() || !IsCased(points[after]);
}
} // namespace

std::string InCase(std::string_view word, WordCase wordCase)
{
    // An ASCII word, the whole of most lists, maps byte by byte: no sigma, no special forms, nothing to decode.
    if (std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(word);
        for (std::size_t i = 0; i < out.size(); ++i) {
            char& c = out[i];
            const bool upper = wordCase == WordCase::Upper || (wordCase == WordCase::Title && i == 0);
            if (upper && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
            else if (!upper && c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        }
        return out;
    }
    const std::u32string points = Decode(word);
    std::string out;
    out.reserve(word.size() + 4);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (wordCase == WordCase::Upper) {
            MapInto(out, Upper, c);
        } else if (wordCase == WordCase::Title && i == 0) {
            MapInto(out, Title, c);
        } else if (c == CapitalSigma && EndsWord(points, i)) {
            AppendUtf8(out, FinalSigma);
        } else {
            MapInto(out, Lower, c);
        }
    }
    return out;
}

bool IsCapital(char32_t c)
{
    return MapSingle(Lower, c) != c;
}

char32_t FoldCase(char32_t c)
{
    return MapSingle(Fold, c);
}
