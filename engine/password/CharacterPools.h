#pragma once

#include "engine/password/GenerationSettings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

class ChaChaRandom;

// Fisher-Yates from the end: for m = length down to 2, exchange position Random(m) with position m (1-based).
// Takes length - 1 draws; strings shorter than 2 take none.
template <class Source> void ShuffleString(std::span<char> s, Source& random)
{
    for (std::size_t m = s.size(); m >= 2; --m) {
        const std::size_t j = random.Random(static_cast<std::uint32_t>(m));
        const char held = s[j];
        s[j] = s[m - 1];
        s[m - 1] = held;
    }
}

// The character pools of one password. The filter depends on the settings alone, so the allowed characters of each
// kind are worked out once when the pools are made; the builders copy them and shuffle, in the order of draws.
// Each builder appends its pool to CombinedPool, where it is shuffled in place: the pools are views of it.
// The production source skips the shuffles: every draw from a pool is uniform over it, so a uniform draw from a
// shuffled pool is a uniform draw from the pool, and the shuffle would only cost time.
class CharacterPools
{
public:
    // ForbiddenText is UTF-8: a character forbids only itself. Every pool character is ASCII, and no byte of a
    // multi-byte UTF-8 character is, so comparing bytes below 0x80 compares characters.
    CharacterPools(std::string_view ForbiddenText, const SymbolSwitches& UsedMark);

    // Starts a generation: nothing built, CombinedPool empty.
    void Clear()
    {
        m_size = 0;
        m_alphabet = m_digit = m_symbol = {};
    }

    template <class Source> void BuildLetterPools(LetterCase letterCase, Source& random)
    {
        m_alphabet = Append(m_letters[LetterIndex(letterCase)], random);
    }

    template <class Source> void BuildDigitPool(Source& random) { m_digit = Append(m_digits, random); }

    template <class Source> void BuildSymbolPool(Source& random) { m_symbol = Append(m_symbols, random); }

    std::string_view UpperPool() const { return m_upper; } // allowed capitals, alphabetical, never shuffled
    std::string_view LowerPool() const { return m_lower; } // allowed small letters, alphabetical, never shuffled
    std::string_view AlphabetPool() const { return View(m_alphabet); }
    std::string_view DigitPool() const { return View(m_digit); }
    std::string_view SymbolPool() const { return View(m_symbol); }
    std::string_view CombinedPool() const { return {m_buffer.data(), m_size}; }

    // The size AlphabetPool gets for a case option, known before any draw.
    std::size_t AlphabetSize(LetterCase letterCase) const { return m_letters[LetterIndex(letterCase)].Size; }
    std::size_t DigitSize() const { return m_digits.Size; }
    std::size_t SymbolSize() const { return m_symbols.Size; }
    // The size CombinedPool gets for the kinds these settings allow, known before any draw.
    std::size_t CombinedSize(const GenerationSettings& s) const
    {
        return (s.Alphabet ? AlphabetSize(s.AlphabetOption) : 0) + (s.Numeric ? DigitSize() : 0) +
               (s.Mark ? SymbolSize() : 0);
    }

private:
    // Unshuffled pool contents, padded so that a copy is one fixed-size move.
    template <std::size_t Capacity> struct PoolSource
    {
        std::array<char, Capacity> Text{};
        std::size_t Size = 0;
    };
    using Letters = PoolSource<64>;
    using Digits = PoolSource<16>;
    using Symbols = PoolSource<48>;

    struct Range
    {
        std::size_t Offset = 0;
        std::size_t Size = 0;
    };

    static std::size_t LetterIndex(LetterCase letterCase) { return static_cast<std::size_t>(letterCase); }

    template <std::size_t Capacity, class Random>
    Range Append(const PoolSource<Capacity>& source, [[maybe_unused]] Random& random)
    {
        static_assert(64 + 16 + 48 <= BufferSize);
        // Each kind is built at most once per generation, so the padded copies always fit.
        if (m_size + Capacity > BufferSize) [[unlikely]]
            Clear();
        const Range range{m_size, source.Size};
        std::memcpy(m_buffer.data() + m_size, source.Text.data(), Capacity);
        m_size += source.Size;
        if constexpr (!std::is_same_v<Random, ChaChaRandom>)
            ShuffleString(std::span<char>(m_buffer.data() + range.Offset, range.Size), random);
        return range;
    }

    std::string_view View(Range r) const { return {m_buffer.data() + r.Offset, r.Size}; }

    static constexpr std::size_t BufferSize = 64 + 16 + 48;

    std::string m_upper;
    std::string m_lower;
    std::array<Letters, 3> m_letters; // capitals, small letters, both
    Digits m_digits;
    Symbols m_symbols;
    std::array<char, BufferSize> m_buffer{};
    std::size_t m_size = 0;
    Range m_alphabet, m_digit, m_symbol;
};
