#pragma once

#include "common/Utf8Append.h"

#include <cstddef>
#include <string>
#include <string_view>

// Strict UTF-8, as word lists and separators must be written: no overlong forms, no surrogates, nothing above
// U+10FFFF.

struct Utf8Step
{
    char32_t CodePoint;
    std::size_t Length; // bytes taken; 0 when the bytes at that offset are not UTF-8
};

// The code point that starts at byte offset at (less than text.size()).
Utf8Step DecodeUtf8(std::string_view text, std::size_t at);

// The offset of the first byte that does not belong to well-formed UTF-8; npos when the whole text is.
std::size_t InvalidUtf8At(std::string_view text);

// The number of code points of well-formed UTF-8.
std::size_t CodePointCount(std::string_view text);

// A character that moves the cursor or drives a terminal instead of showing: C0, DEL, C1, the line and paragraph
// separators. Neither a word nor a separator may hold one.
constexpr bool IsControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

// The offset of the first control character in well-formed UTF-8; npos when there is none.
std::size_t ControlCharacterAt(std::string_view text);

// A character that shows nothing or turns the direction of the text around it: the bidirectional controls and the
// other default-ignorable code points of Unicode, but for the zero-width non-joiner and joiner (U+200C, U+200D),
// which Indic and Arabic words and emoji need. A word that holds one looks like another word, and a separator that
// holds one can make a passphrase read differently from what is typed.
bool IsInvisibleCharacter(char32_t c);

// The offset of the first invisible character in well-formed UTF-8; npos when there is none.
std::size_t InvisibleCharacterAt(std::string_view text);

// "U+202E": how a message names a character that cannot be shown.
std::string CodePointName(char32_t c);
