/*
 * Adds the bits of independent draws; the settings overload delegates to the other.
 */
#include "PassphraseStrength.h"

#include "engine/strength/Log2.h"

double PassphraseBits(std::size_t wordsInDraw, int wordCount, bool digit)
{
    // Also keeps 0 from Log2, which gives minus infinity.
    if (wordsInDraw < 2 || wordCount < 1)
        return 0;
    const double count = wordCount;
    // 2048 words, count 4, digit on: 44 + log2(40), about 49.32.
    return count * Log2(static_cast<double>(wordsInDraw)) + (digit ? Log2(10.0 * count) : 0.0);
}

double PassphraseBits(const WordDraw& words, const PassphraseSettings& settings)
{
    return PassphraseBits(words.Size(), settings.WordCount, settings.Digit);
}
