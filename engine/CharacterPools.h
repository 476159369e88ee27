#pragma once

#include "GenerationSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ChaChaRandom;

// Fisher-Yates from the end of the string: for m = length down to 2, exchange position Random(m) with position m
// (1-based). Takes length - 1 draws; strings shorter than 2 take none.
template <class Source> void ShuffleString(std::string& s, Source& random)
{
    for (std::size_t m = s.size(); m >= 2; --m) {
        const std::size_t j = random.Random(static_cast<std::uint32_t>(m));
        const char held = s[j];
        s[j] = s[m - 1];
        s[m - 1] = held;
    }
}

// The same shuffle reading the production source's bytes directly: the same bytes, draws and result, without the
// bookkeeping of a call per draw.
void ShuffleString(std::string& s, ChaChaRandom& random);

// The character pools of one password. The filter depends on the settings alone, so the allowed characters of each
// kind are worked out once when the pools are made; the builders then copy them and shuffle, in the order of draws.
class CharacterPools
{
public:
    // ForbiddenText is UTF-8: a character forbids only itself. Every pool character is ASCII, and no byte of a
    // multi-byte UTF-8 character is, so comparing bytes below 0x80 compares characters.
    CharacterPools(std::string_view ForbiddenText, const SymbolSwitches& UsedMark);

    template <class Source> void BuildLetterPools(int AlphabetOption, Source& random)
    {
        // UpperPool and LowerPool are never shuffled and depend on the filter alone: they were set once.
        if (AlphabetOption == 0) {
            AlphabetPool.assign(UpperPool);
        } else if (AlphabetOption == 1) {
            AlphabetPool.assign(LowerPool);
        } else {
            AlphabetPool.assign(UpperPool);
            AlphabetPool.append(LowerPool);
        }
        ShuffleString(AlphabetPool, random);
    }

    template <class Source> void BuildDigitPool(Source& random)
    {
        DigitPool.assign(m_allowedDigits);
        ShuffleString(DigitPool, random);
    }

    template <class Source> void BuildSymbolPool(Source& random)
    {
        SymbolPool.assign(m_allowedSymbols);
        ShuffleString(SymbolPool, random);
    }

    // The size AlphabetPool gets for a case option, known before any draw.
    std::size_t AlphabetSize(int AlphabetOption) const;
    std::size_t DigitSize() const { return m_allowedDigits.size(); }
    std::size_t SymbolSize() const { return m_allowedSymbols.size(); }

    std::string UpperPool;    // allowed capitals, alphabetical
    std::string LowerPool;    // allowed small letters, alphabetical
    std::string AlphabetPool; // capitals, small letters or both, shuffled
    std::string DigitPool;    // allowed digits of "1234567890", shuffled
    std::string SymbolPool;   // allowed switched-on symbols in table order, shuffled

private:
    std::string m_allowedDigits;
    std::string m_allowedSymbols;
};
