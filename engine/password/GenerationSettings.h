#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

// The options that govern one password, as the window's controls hold them at the moment of generation.
// Defaults are those of a new document.

inline constexpr std::size_t SymbolCount = 33;
inline constexpr std::size_t MaxPasswordLength = 255;

using SymbolSwitches = std::array<bool, SymbolCount>;

constexpr SymbolSwitches AllSymbolsOn()
{
    SymbolSwitches s{};
    s.fill(true);
    return s;
}

enum class LengthMode
{
    Fixed,
    Range,
};

enum class LetterCase
{
    Upper,
    Lower,
    Both,
};

// The integer codes that documents and the command line store for the modes: a length mode is fixed for 0 and a
// range for anything else; a case code outside 0..2 names no case.
constexpr LengthMode LengthModeFromCode(int code)
{
    return code == 0 ? LengthMode::Fixed : LengthMode::Range;
}
constexpr int CodeOf(LengthMode mode)
{
    return mode == LengthMode::Fixed ? 0 : 1;
}
constexpr std::optional<LetterCase> LetterCaseFromCode(int code)
{
    switch (code) {
    case 0:
        return LetterCase::Upper;
    case 1:
        return LetterCase::Lower;
    case 2:
        return LetterCase::Both;
    default:
        return std::nullopt;
    }
}
constexpr int CodeOf(LetterCase letterCase)
{
    return static_cast<int>(letterCase);
}

struct GenerationSettings
{
    LengthMode NumOption = LengthMode::Fixed;
    int FixNumber = 8;   // 1..255
    int StartNumber = 1; // 1..255; the two bounds may come in either order
    int EndNumber = 1;   // 1..255
    bool Alphabet = true;
    LetterCase AlphabetOption = LetterCase::Both;
    bool Numeric = true;
    bool Mark = false;
    SymbolSwitches UsedMark = AllSymbolsOn(); // in symbol-table order
    bool NeedAlphabet = false;
    bool NeedNumeric = false;
    bool NeedMark = false;
    bool FirstAlpha = false;
    bool Doublet = false; // on: no character twice in a row
    bool LikeStrCheck = false;
    std::string LikeString; // forbidden characters, UTF-8

    bool operator==(const GenerationSettings&) const = default;
};

// The shortest and the longest length the settings allow; the two are equal for a fixed length.
struct LengthRange
{
    int Shortest;
    int Longest;
};
LengthRange LengthsOf(const GenerationSettings& settings);

// The rules as they count for generation: every length limited to 1..MaxPasswordLength, a need switch or the
// first-letter rule only while its kind is on (its box is disabled otherwise), and no forbidden text while its box
// is off. Whoever generates applies it, so any settings value is safe to hand over.
GenerationSettings EffectiveSettings(GenerationSettings settings);
