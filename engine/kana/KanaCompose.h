#pragma once

#include <string>
#include <string_view>

// Kana followed by a combining voiced or semi-voiced sound mark (U+3099, U+309A), as a decomposed (NFD) text stores
// them, joined into the one precomposed character that NFC gives (か U+3099 -> が, は U+309A -> ぱ). Every other
// character is copied as it is, a mark that joins nothing and bytes that are not UTF-8 included.
std::string ComposeKana(std::string_view text);
