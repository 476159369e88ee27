#pragma once

#include "engine/passphrase/PassphraseSettings.h"
#include "engine/passphrase/WordList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Whether a word, in the chosen case, leaves every passphrase of the setting readable one way only, whatever other
// words such a passphrase holds: split at its separators it gives back the words, and the added digit is the one
// digit at a word's end. A word is left out when
// - it holds the separator, or runs into it (a separator such as "aa" after a word ending in "a"): the split
//   would cut it, or cut one character too early;
// - with the digit on, it ends in a digit: in "x4-y7" either digit could be the added one;
// - with the digit on and a separator that holds a digit, it holds a digit anywhere: a digit of the word and the
//   added one can trade places across the separator ("a" "1" "11" "b" and "a" "11" "1b" both read "a111b").
// Nothing else is left out: a separator of digits ("5") keeps words without digits apart, the digit included.
bool ReadsBackOneWay(std::string_view word, const PassphraseSettings& settings);

// The words a passphrase draws from under one setting: the list's words in the chosen case, each once (words equal
// after the case count once, the first kept), those that ReadsBackOneWay. Every passphrase of them reads back as the
// words and the digit drawn, so that the passphrases are as many as the draws.
// A list may come with readings: a second list, line for line, that says each word another way (the kana a romaji
// word is written in). The draw keeps the reading of every word it keeps, for a second line beside the passphrase.
class WordDraw
{
public:
    WordDraw(const WordList& list, const PassphraseSettings& settings);
    // readings must hold as many words as list (std::invalid_argument otherwise).
    WordDraw(const WordList& list, const PassphraseSettings& settings, const WordList& readings);

    std::size_t Size() const { return m_ends.size(); }
    std::string_view Word(std::size_t i) const
    {
        const std::uint32_t begin = i == 0 ? 0 : m_ends[i - 1];
        return {m_text.data() + begin, m_ends[i] - begin};
    }
    std::size_t LongestWord() const { return m_longest; } // bytes

    bool HasReadings() const { return m_hasReadings; }
    std::string_view Reading(std::size_t i) const
    {
        const std::uint32_t begin = i == 0 ? 0 : m_readingEnds[i - 1];
        return {m_readings.data() + begin, m_readingEnds[i] - begin};
    }
    std::size_t LongestReading() const { return m_longestReading; } // bytes

    // Every word is followed by at least this many readable bytes, so that short words can be copied in one
    // fixed-size move.
    static constexpr std::size_t ReadSlack = 16;

    // False only for an empty separator under which words would run together: it keeps them apart in Title case,
    // and only when every word of the draw starts with a character that has a capital form and holds no other
    // capital (IsCapital), so that the passphrase splits before each capital.
    bool WordsStayApart() const { return m_runTogetherLine == 0 && m_apartCase; }
    // The line of the first word that breaks that rule, for the message; 0 when none does or the case is not Title.
    std::size_t RunTogetherLine() const { return m_runTogetherLine; }

private:
    void Build(const WordList& list, const PassphraseSettings& settings, const WordList* readings);

    std::string m_text;                // the words one after another, then ReadSlack zeros, for the generator's copies
    std::vector<std::uint32_t> m_ends; // where each word ends in m_text
    std::size_t m_longest = 0;
    bool m_hasReadings = false;
    std::string m_readings; // the readings of the words kept, one after another, when the list has them
    std::vector<std::uint32_t> m_readingEnds;
    std::size_t m_longestReading = 0;
    bool m_apartCase = true;
    std::size_t m_runTogetherLine = 0;
};
