#pragma once

#include "engine/passphrase/PassphraseSettings.h"
#include "engine/passphrase/WordDraw.h"

#include <cstddef>

// The exact strength of a passphrase in bits: every word is a uniform draw from the words of the draw, and the digit
// (when on) a uniform draw of ten digits after one of the words, so the passphrases are equally likely and distinct:
// count x log2(words) + (digit ? log2(10 x count) : 0).
double PassphraseBits(std::size_t wordsInDraw, int wordCount, bool digit);

// The same for a setting over its draw; 0 when fewer than two words are left.
double PassphraseBits(const WordDraw& words, const PassphraseSettings& settings);
