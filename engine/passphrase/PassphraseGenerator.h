#pragma once

#include "engine/passphrase/PassphraseSettings.h"
#include "engine/passphrase/WordDraw.h"
#include "engine/random/ChaChaDraws.h"
#include "engine/random/RandomSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct PassphraseAndReading
{
    std::string Passphrase;
    std::string Reading;
};

// Turns one passphrase setting into passphrases over the words of a draw, every choice a uniform draw from the
// source, in this order: the words one by one (Random(words in the draw) each), then, with the digit on, the word it
// follows (Random(word count)) and the digit (Random(10)). Made once per setting so that a batch writes each
// passphrase straight into its buffer with no allocation; instantiated for RandomSource (one call per draw) and
// ChaChaRandom, which takes the words' draws several to a random word (ChaChaDraws.h): exactly uniform, but not the
// same numbers.
template <class Source> class PassphraseGenerator
{
public:
    // The draw must outlive the generator. Throws std::invalid_argument for settings that CheckPassphraseSettings
    // refuses or an empty separator under which the words run together, WordListError (TooFewWords) when the draw
    // holds fewer than two words.
    PassphraseGenerator(const WordDraw& words, const PassphraseSettings& settings, Source& random);
    ~PassphraseGenerator();
    PassphraseGenerator(const PassphraseGenerator&) = delete;
    PassphraseGenerator& operator=(const PassphraseGenerator&) = delete;

    // The longest passphrase these settings can give, in bytes.
    std::size_t MaxLength() const { return m_maxLength; }
    // The room Generate(char*) needs: a little more than MaxLength, for the fixed-size moves that copy short words.
    std::size_t Room() const { return m_maxLength + WordDraw::ReadSlack; }

    // Writes one passphrase to out (Room() bytes, of which those past the passphrase are left undefined) and returns
    // its length.
    std::size_t Generate(char* out);
    std::string Generate();

    // For a draw with readings (WordDraw::HasReadings): the room the reading of a passphrase needs, and one
    // passphrase written to out as above and, with the same separator and digit, in its words' readings to reading.
    // Returns the passphrase's length; readingLength gets the reading's.
    std::size_t ReadingRoom() const;
    std::size_t Generate(char* out, char* reading, std::size_t& readingLength);
    PassphraseAndReading GenerateWithReading();

private:
    void Draw();
    template <class Spelling> std::size_t Write(char* out, const Spelling& spelling, bool shortCopies) const;

    // Everything a passphrase leaves behind in the generator, wiped when it goes.
    struct Scratch
    {
        std::array<std::uint32_t, MaxWordCount> Picks{};
        std::uint32_t DigitAfter = 0;
        std::uint32_t Digit = 0;
    };

    const WordDraw& m_words;
    Source& m_random;
    std::string m_separator; // followed by ReadSlack zeros, read as the words are
    std::size_t m_separatorSize;
    std::size_t m_count;
    bool m_digit;
    std::size_t m_maxLength;
    bool m_shortCopies;  // every word and the separator fit one fixed-size move
    FillPlan m_wordPlan; // for the production source's draws of words
    Scratch m_scratch;
};

class ChaChaRandom;
extern template class PassphraseGenerator<RandomSource>;
extern template class PassphraseGenerator<ChaChaRandom>;

// One passphrase; throws as the generator's constructor does.
std::string GeneratePassphrase(const WordDraw& words, const PassphraseSettings& settings, RandomSource& random);
// One passphrase and its reading, for a draw with readings.
PassphraseAndReading GeneratePassphraseWithReading(const WordDraw& words, const PassphraseSettings& settings,
                                                   RandomSource& random);
