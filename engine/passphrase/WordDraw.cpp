#include "WordDraw.h"

#include "engine/text/CaseMapping.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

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

// The words a draw has kept, by their index, in an open-addressing table at most half full that compares them where
// they lie in the draw: a start builds a draw of thousands of words, and a set of strings would allocate for each.
// A list known to hold no repeats needs no table: nothing is kept, and no word is found.
class KeptWords
{
public:
    explicit KeptWords(const WordList& list)
        : m_slots(list.KnownDistinct() || list.Size() == 0 ? 0 : std::bit_ceil(list.Size() * 2), Free)
    {
    }

    template <class WordAt> bool Holds(std::string_view word, const WordAt& wordAt)
    {
        if (m_slots.empty())
            return false;
        for (m_probe = Start(word); m_slots[m_probe] != Free; m_probe = (m_probe + 1) & (m_slots.size() - 1)) {
            if (wordAt(m_slots[m_probe]) == word)
                return true;
        }
        return false;
    }
    // After Holds said no for the same word: it ends where the search did.
    void Add(std::uint32_t index)
    {
        if (!m_slots.empty())
            m_slots[m_probe] = index;
    }

private:
    static constexpr std::uint32_t Free = UINT32_MAX;
    std::size_t Start(std::string_view word) const
    {
        return std::hash<std::string_view>{}(word) & (m_slots.size() - 1);
    }

    std::vector<std::uint32_t> m_slots;
    std::size_t m_probe = 0;
};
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
    Build(list, settings, nullptr);
}

WordDraw::WordDraw(const WordList& list, const PassphraseSettings& settings, const WordList& readings)
{
    if (readings.Size() != list.Size())
        throw std::invalid_argument("a reading for every word");
    Build(list, settings, &readings);
}

void WordDraw::Build(const WordList& list, const PassphraseSettings& settings, const WordList* readings)
{
    const std::string_view separator = settings.Separator;
    m_apartCase = !separator.empty() || settings.Case == WordCase::Title;
    KeptWords kept(list);
    m_text.reserve(list.Text().size() + list.Text().size() / 8 + ReadSlack);
    m_ends.reserve(list.Size());
    m_hasReadings = readings != nullptr;
    if (readings) {
        m_readings.reserve(readings->Text().size());
        m_readingEnds.reserve(list.Size());
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const ListWord listWord = list[i];
        const std::string word = InCase(listWord.Text, settings.Case);
        if (!ReadsBackOneWay(word, settings))
            continue;
        if (kept.Holds(word, [this](std::uint32_t i) { return Word(i); }))
            continue;
        if (separator.empty() && settings.Case == WordCase::Title && m_runTogetherLine == 0 &&
            !StartsWithTheOnlyCapital(word))
            m_runTogetherLine = listWord.Line;
        if (m_text.size() + word.size() > UINT32_MAX)
            throw std::length_error("word list too large");
        kept.Add(static_cast<std::uint32_t>(m_ends.size()));
        m_text += word;
        m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
        m_longest = std::max(m_longest, word.size());
        if (readings) {
            const std::string_view reading = (*readings)[i].Text;
            m_readings += reading;
            m_readingEnds.push_back(static_cast<std::uint32_t>(m_readings.size()));
            m_longestReading = std::max(m_longestReading, reading.size());
        }
    }
    m_text.append(ReadSlack, '\0');
}
