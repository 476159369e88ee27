#include "WordDraw.h"

#include "CaseMapping.h"
#include "Utf8.h"

#include <algorithm>
#include <stdexcept>
#include <bit>
#include <functional>

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsDigit);
}

// Splitting at the first separator gives the word back: the separator occurs neither inside the word nor across
// its end.
bool StaysApartBy(std::string_view word, std::string_view separator)
{
    std::string text(word);
    text += separator;
    return text.find(separator) == word.size();
}

// A capital first and no other: a passphrase without separators splits before each capital.
bool StartsWithTheOnlyCapital(std::string_view word)
{
    for (std::size_t at = 0; at < word.size();) {
        const Utf8Step step = DecodeUtf8(word, at);
        if ((at == 0) != IsCapital(step.CodePoint))
            return false;
        at += step.Length;
    }
    return true;
}
} // namespace

bool ReadsBackOneWay(std::string_view word, const PassphraseSettings& settings)
{
    const std::string_view separator = settings.Separator;
    if (!separator.empty() && !StaysApartBy(word, separator))
        return false;
    if (!settings.Digit)
        return true;
    if (!word.empty() && IsDigit(word.back()))
        return false;
    return !HasDigit(separator) || !HasDigit(word);
}

WordDraw::WordDraw(const WordList& list, const PassphraseSettings& settings)
{
    const std::string_view separator = settings.Separator;
    m_apartCase = !separator.empty() || settings.Case == WordCase::Title;
    // The words kept so far, by their index, in an open-addressing table at most half full that compares them where
    // they lie in m_text: a start builds the draw of thousands of words, and a set of strings would allocate for each.
    constexpr std::uint32_t Free = UINT32_MAX;
    std::vector<std::uint32_t> kept(std::bit_ceil(list.Size() * 2 + 2), Free);
    const std::size_t mask = kept.size() - 1;
    m_text.reserve(list.Text().size() + list.Text().size() / 8 + ReadSlack);
    m_ends.reserve(list.Size());
    for (const ListWord listWord : list.Words()) {
        const std::string word = InCase(listWord.Text, settings.Case);
        if (!ReadsBackOneWay(word, settings))
            continue;
        std::size_t slot = std::hash<std::string_view>{}(word) & mask;
        while (kept[slot] != Free && Word(kept[slot]) != word)
            slot = (slot + 1) & mask;
        if (kept[slot] != Free)
            continue;
        if (separator.empty() && settings.Case == WordCase::Title && m_runTogetherLine == 0 &&
            !StartsWithTheOnlyCapital(word))
            m_runTogetherLine = listWord.Line;
        if (m_text.size() + word.size() > UINT32_MAX)
            throw std::length_error("word list too large");
        kept[slot] = static_cast<std::uint32_t>(m_ends.size());
        m_text += word;
        m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
        m_longest = std::max(m_longest, word.size());
    }
    m_text.append(ReadSlack, '\0');
}
