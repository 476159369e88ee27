#pragma once

#include "PassphraseSettings.h"
#include "WordList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The words a passphrase draws from under one setting: the list's words in the chosen case, each once (words equal
// after the case count once, the first kept), without those that would blur the text: words that contain the
// separator or would run into it (a separator such as "aa" after a word ending in "a"), and, with the digit on,
// words that contain a digit. Every passphrase of such words splits back at its separators into the words drawn.
class WordDraw
{
public:
    WordDraw(const WordList& list, const PassphraseSettings& settings);

    std::size_t Size() const { return m_ends.size(); }
    std::string_view Word(std::size_t i) const
    {
        const std::uint32_t begin = i == 0 ? 0 : m_ends[i - 1];
        return {m_text.data() + begin, m_ends[i] - begin};
    }
    std::size_t LongestWord() const { return m_longest; } // bytes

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
    std::string m_text;                // the words one after another, then ReadSlack zeros, for the generator's copies
    std::vector<std::uint32_t> m_ends; // where each word ends in m_text
    std::size_t m_longest = 0;
    bool m_apartCase = true;
    std::size_t m_runTogetherLine = 0;
};
