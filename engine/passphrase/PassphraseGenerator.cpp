/*
 * Draws word indices into a scratch area, then lays the words out in the caller's buffer with
 * separators between them and perhaps one digit. Draw makes every random choice first and Write
 * only reads them, so one draw can be written twice, as words and as readings. The constructor
 * checks the settings and works out the longest length, from which callers size their buffers. The
 * free functions at the end build a generator for a single passphrase and drop it again.
 */
#include "PassphraseGenerator.h"

#include "engine/random/ChaChaRandom.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>

template <class Source>
PassphraseGenerator<Source>::PassphraseGenerator(const WordDraw& words, const PassphraseSettings& settings,
                                                 Source& random)
    : m_words(words), m_random(random), m_separator(settings.Separator + std::string(WordDraw::ReadSlack, '\0')),
      m_separatorSize(settings.Separator.size()), m_count(static_cast<std::size_t>(settings.WordCount)),
      m_digit(settings.Digit),
      m_wordPlan(std::max<std::size_t>(words.Size(), 2)) // the draw is refused below when it has fewer
{
    // The initialisers have already cast WordCount to an unsigned type, so a negative one is a
    // huge m_count until this check throws; nothing may size or loop by it earlier.
    if (CheckPassphraseSettings(settings) != PassphraseSettingsFault::None)
        throw std::invalid_argument("passphrase settings out of range");
    if (words.Size() < 2)
        throw WordListError::TooFewWords(words.Size());
    if (!words.WordsStayApart())
        throw std::invalid_argument("an empty separator would run the words together");
    // With 6 words of at most 8 bytes, a one-byte separator and the digit this is 48 + 5 + 1 = 54.
    // The count is at least 1 here, so m_count - 1 cannot wrap.
    m_maxLength = m_count * words.LongestWord() + (m_count - 1) * m_separatorSize + (m_digit ? 1 : 0);
    m_shortCopies = words.LongestWord() <= WordDraw::ReadSlack && m_separatorSize <= WordDraw::ReadSlack;
}

namespace {
// Copies size bytes of from (ReadSlack readable) to at and returns the end; a constant-size move inlines to a
// couple of register moves where a call to memcpy of a variable size costs more than the copy.
inline char* Put(char* at, const char* from, std::size_t size, bool shortCopy)
{
    // The short copy writes 16 bytes whatever size is, and the next Put starts at the returned end
    // and overwrites the surplus: a 3-byte word leaves 13 bytes of it. After the last piece the
    // surplus stays, which is why out needs ReadSlack bytes beyond the longest passphrase.
    if (shortCopy)
        std::memcpy(at, from, WordDraw::ReadSlack);
    else
        std::memcpy(at, from, size);
    return at + size;
}
} // namespace

template <class Source> PassphraseGenerator<Source>::~PassphraseGenerator()
{
    sodium_memzero(&m_scratch, sizeof m_scratch);
}

template <class Source> void PassphraseGenerator<Source>::Draw()
{
    if constexpr (std::is_same_v<Source, ChaChaRandom>) {
        DrawUniform(m_random, m_wordPlan, m_scratch.Picks.data(), m_count);
    } else {
        const auto size = static_cast<std::uint32_t>(m_words.Size());
        for (std::size_t i = 0; i < m_count; ++i)
            m_scratch.Picks[i] = m_random.Random(size);
    }
    // Past the last word when there is no digit, so that Write never writes one.
    m_scratch.DigitAfter = static_cast<std::uint32_t>(m_count);
    if (m_digit) {
        // Any index below the count, so the digit may follow the last word too; a single word gets
        // it at its end.
        m_scratch.DigitAfter = m_random.Random(static_cast<std::uint32_t>(m_count));
        m_scratch.Digit = m_random.Random(10);
    }
}

// The drawn words as spelling gives them (the words, or their readings), between separators, with the digit.
template <class Source>
template <class Spelling>
std::size_t PassphraseGenerator<Source>::Write(char* out, const Spelling& spelling, bool shortCopies) const
{
    const char* separator = m_separator.data();
    const std::size_t separatorSize = m_separatorSize;
    char* at = out;
    for (std::size_t i = 0; i < m_count; ++i) {
        if (i != 0)
            at = Put(at, separator, separatorSize, shortCopies);
        const std::string_view word = spelling(m_scratch.Picks[i]);
        at = Put(at, word.data(), word.size(), shortCopies);
        if (i == m_scratch.DigitAfter)
            *at++ = static_cast<char>('0' + m_scratch.Digit);
    }
    return static_cast<std::size_t>(at - out);
}

template <class Source> std::size_t PassphraseGenerator<Source>::Generate(char* out)
{
    Draw();
    return Write(
        out, [this](std::uint32_t i) { return m_words.Word(i); }, m_shortCopies);
}

template <class Source> std::size_t PassphraseGenerator<Source>::ReadingRoom() const
{
    return m_count * m_words.LongestReading() + (m_count - 1) * m_separatorSize + (m_digit ? 1 : 0);
}

template <class Source>
std::size_t PassphraseGenerator<Source>::Generate(char* out, char* reading, std::size_t& readingLength)
{
    // Checked before Draw, so a refused call takes nothing from the source.
    if (!m_words.HasReadings())
        throw std::logic_error("the draw has no readings");
    // One draw for both texts keeps the picks, the digit and its place the same in each.
    Draw();
    // Readings lie without the slack that the fixed-size moves need.
    readingLength = Write(
        reading, [this](std::uint32_t i) { return m_words.Reading(i); }, false);
    return Write(
        out, [this](std::uint32_t i) { return m_words.Word(i); }, m_shortCopies);
}

template <class Source> std::string PassphraseGenerator<Source>::Generate()
{
    std::string passphrase(Room(), '\0');
    passphrase.resize(Generate(passphrase.data()));
    return passphrase;
}

template <class Source> PassphraseAndReading PassphraseGenerator<Source>::GenerateWithReading()
{
    PassphraseAndReading made{std::string(Room(), '\0'), std::string(ReadingRoom(), '\0')};
    std::size_t readingLength = 0;
    made.Passphrase.resize(Generate(made.Passphrase.data(), made.Reading.data(), readingLength));
    made.Reading.resize(readingLength);
    return made;
}

template class PassphraseGenerator<RandomSource>;
template class PassphraseGenerator<ChaChaRandom>;

std::string GeneratePassphrase(const WordDraw& words, const PassphraseSettings& settings, RandomSource& random)
{
    // The source's type picks the generator, and it has to be one of the two instantiated above.
    // The temporary generator is destroyed, and its picks wiped, before the function returns.
    return WithConcreteSource(random, [&](auto& source) {
        return PassphraseGenerator<std::remove_reference_t<decltype(source)>>(words, settings, source).Generate();
    });
}

PassphraseAndReading GeneratePassphraseWithReading(const WordDraw& words, const PassphraseSettings& settings,
                                                   RandomSource& random)
{
    return WithConcreteSource(random, [&](auto& source) {
        return PassphraseGenerator<std::remove_reference_t<decltype(source)>>(words, settings, source)
            .GenerateWithReading();
    });
}
