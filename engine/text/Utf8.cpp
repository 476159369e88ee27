#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace {
constexpr bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}

struct CodePointRange
{
    char32_t First;
    char32_t Last;
};

// Default_Ignorable_Code_Point of Unicode 15 (DerivedCoreProperties.txt), less U+200C and U+200D; it holds every
// bidirectional control (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069). In ascending order.
constexpr std::array<CodePointRange, 18> InvisibleRanges{{
    {0x00AD, 0x00AD},   // soft hyphen
    {0x034F, 0x034F},   // combining grapheme joiner
    {0x061C, 0x061C},   // Arabic letter mark
    {0x115F, 0x1160},   // Hangul fillers
    {0x17B4, 0x17B5},   // Khmer inherent vowels
    {0x180B, 0x180F},   // Mongolian variation selectors and vowel separator
    {0x200B, 0x200B},   // zero width space
    {0x200E, 0x200F},   // left-to-right and right-to-left marks
    {0x202A, 0x202E},   // embeddings and overrides
    {0x2060, 0x206F},   // word joiner, invisible operators, isolates, deprecated format characters
    {0x3164, 0x3164},   // Hangul filler
    {0xFE00, 0xFE0F},   // variation selectors
    {0xFEFF, 0xFEFF},   // zero width no-break space (byte order mark)
    {0xFFA0, 0xFFA0},   // halfwidth Hangul filler
    {0xFFF0, 0xFFF8},   // reserved
    {0x1BCA0, 0x1BCA3}, // shorthand format controls
    {0x1D173, 0x1D17A}, // musical symbol format controls
    {0xE0000, 0xE0FFF}, // tags and variation selectors supplement
}};
} // namespace

Utf8Step DecodeUtf8(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80u)
        return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2, value = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3, value = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
        return {0, 0};
    }
    if (text.size() - at < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
            return {0, 0};
        value = (value << 6) | (byte & 0x3Fu);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {0, 0};
    return {value, length};
}

std::size_t InvalidUtf8At(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        // ASCII runs are the common case; they need no decoding.
        if (static_cast<unsigned char>(text[at]) < 0x80u) {
            ++at;
            continue;
        }
        const Utf8Step step = DecodeUtf8(text, at);
        if (step.Length == 0)
            return at;
        at += step.Length;
    }
    return std::string_view::npos;
}

std::size_t CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += !IsContinuation(static_cast<unsigned char>(c));
    return count;
}

std::size_t ControlCharacterAt(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8(text, at);
        if (IsControlCharacter(step.CodePoint))
            return at;
        at += step.Length;
    }
    return std::string_view::npos;
}

bool IsInvisibleCharacter(char32_t c)
{
    const auto after =
        std::upper_bound(InvisibleRanges.begin(), InvisibleRanges.end(), c,
                         [](char32_t value, const CodePointRange& range) { return value < range.First; });
    return after != InvisibleRanges.begin() && c <= std::prev(after)->Last;
}

std::size_t InvisibleCharacterAt(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8(text, at);
        if (IsInvisibleCharacter(step.CodePoint))
            return at;
        at += step.Length == 0 ? 1 : step.Length; // past a byte that is not UTF-8, which the caller refuses
    }
    return std::string_view::npos;
}

std::string CodePointName(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}
