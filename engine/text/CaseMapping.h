#pragma once

#include <string>
#include <string_view>

// Letter case of UTF-8 words by Unicode's default case mappings (CaseTables.inc), the same in every locale: every
// script with case (Latin, Greek, Cyrillic, Armenian, Georgian, full-width Latin, ...) is cased; characters without
// case (kana, kanji, digits) stay as they are. Full mappings, so a character may become several: "ß" is "SS" in
// capitals and "Ss" at the start of a title; a capital sigma at the end of a word becomes the final "ς". Text is
// not normalised: a precomposed letter and the same letter with a combining mark are different words.

// The case a word is written in.
enum class WordCase
{
    Lower,
    Title, // the first character capital, the others small
    Upper,
};

// The word in the chosen case; Title is the first character in its title form and the rest small. The word must be
// well-formed UTF-8.
std::string InCase(std::string_view word, WordCase wordCase);

// A capital: a character whose small form differs from it. The empty separator keeps words apart by these.
bool IsCapital(char32_t c);

// Unicode's simple case folding: the one code point by which c matches others without regard to case ("K" and the
// Kelvin sign both fold to "k"); a character whose full folding takes several ("ß" to "ss") stays itself.
char32_t FoldCase(char32_t c);
