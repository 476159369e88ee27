#pragma once

#include <array>
#include <cstddef>
#include <string>

// The options that govern one password, as the window's controls hold them at the moment of generation.
// Defaults are those of a new document.

inline constexpr std::size_t SymbolCount = 33;

using SymbolSwitches = std::array<bool, SymbolCount>;

constexpr SymbolSwitches AllSymbolsOn()
{
    SymbolSwitches s{};
    s.fill(true);
    return s;
}

struct GenerationSettings
{
    int NumOption = 0;   // 0 = fixed length, 1 = length range
    int FixNumber = 8;   // 1..255
    int StartNumber = 1; // 1..255; the two bounds may come in either order
    int EndNumber = 1;   // 1..255
    bool Alphabet = true;
    int AlphabetOption = 2; // 0 = capitals only, 1 = small letters only, 2 = both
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
