#include "WordDraw.h"

#include "CaseMapping.h"
#include "Utf8.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace {
bool HasDigit(std::string_view word)
{
    return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Splitting at the first separator gives the word back: the separator occurs neither inside the word nor across
// its end. With the digit on, the word may end in any digit, so each is tried; that matters only when the
// separator holds a digit, since an occurrence that does not reach the digit lies inside the word.
bool StaysApartBy(std::string_view word, std::string_view separator, bool digit)
{
    std::string text(word);
    text += separator;
    if (text.find(separator) != word.size())
        return false;
    if (!digit || !HasDigit(separator))
        return true;
    for (char d = '0'; d <= '9'; ++d) {
        text.assign(word);
        text += d;
        text += separator;
        if (text.find(separator) != word.size() + 1)
            return false;
    }
    return true;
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

WordDraw::WordDraw(const WordList& list, const PassphraseSettings& settings)
{
    const std::string_view separator = settings.Separator;
    m_apartCase = !separator.empty() || settings.Case == WordCase::Title;
    std::unordered_set<std::string> seen;
    for (const ListWord& listWord : list.Words()) {
        std::string word = InCase(listWord.Text, settings.Case);
        if (settings.Digit && HasDigit(word))
            continue;
        if (!separator.empty() && !StaysApartBy(word, separator, settings.Digit))
            continue;
        if (!seen.insert(word).second)
            continue;
        if (separator.empty() && settings.Case == WordCase::Title && m_runTogetherLine == 0 &&
            !StartsWithTheOnlyCapital(word))
            m_runTogetherLine = listWord.Line;
        if (m_text.size() + word.size() > UINT32_MAX)
            throw std::length_error("word list too large");
        m_text += word;
        m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
        m_longest = std::max(m_longest, word.size());
    }
    m_text.append(ReadSlack, '\0');
}
