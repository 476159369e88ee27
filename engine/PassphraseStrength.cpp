#include "PassphraseStrength.h"

#include <cmath>

double PassphraseBits(std::size_t wordsInDraw, int wordCount, bool digit)
{
    if (wordsInDraw < 2 || wordCount < 1)
        return 0;
    const double count = wordCount;
    return count * std::log2(static_cast<double>(wordsInDraw)) + (digit ? std::log2(10.0 * count) : 0.0);
}

double PassphraseBits(const WordDraw& words, const PassphraseSettings& settings)
{
    return PassphraseBits(words.Size(), settings.WordCount, settings.Digit);
}
