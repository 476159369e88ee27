/*
 * Builds passphrase test inputs in memory: word lists, settings made from a few arguments, and a
 * draw's words copied out as strings to compare with an expected vector. Both list builders go
 * through WordList::FromText, so a small test list meets the same parsing as the shipped one.
 */
#pragma once

#include "engine/passphrase/PassphraseSettings.h"
#include "engine/passphrase/WordDraw.h"
#include "engine/passphrase/WordList.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

inline WordList ListOf(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += word + "\n";
    return WordList::FromText(text);
}

inline PassphraseSettings Passphrase(int count, std::string separator, WordCase wordCase = WordCase::Lower,
                                     bool digit = false)
{
    PassphraseSettings s;
    s.WordCount = count;
    s.Separator = std::move(separator);
    s.Case = wordCase;
    s.Digit = digit;
    return s;
}

inline std::vector<std::string> WordsOf(const WordDraw& draw)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < draw.Size(); ++i)
        words.emplace_back(draw.Word(i));
    return words;
}

// The list the program ships, read from the source tree.
inline WordList BuiltInList()
{
    std::ifstream file(SORVAT_WORDLIST, std::ios::binary);
    // The extra parentheses around the first iterator matter: without them this line would declare
    // a function named text.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return WordList::FromText(text);
}
