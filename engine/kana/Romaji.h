#pragma once

#include <optional>
#include <string>
#include <string_view>

// Hiragana in modified Hepburn romaji, plain ASCII that any keyboard types: a table of the syllables, the
// combinations with a small kana first (きゃ kya, しゃ sha, じゃ ja, ふぁ fa, うぃ wi), then two rules beside it:
// - the small っ doubles the consonant that follows (がっこう gakkou), and before ch it is t (まっちゃ matcha);
// - ん is n, and n' before a vowel or y (きんえん kin'en, こんや kon'ya), so that it never reads as the next
//   syllable's n; before b, m and p it stays n (さんぽ sanpo).
// Long vowels are written as the kana spell them (じゅう juu, とおい tooi): no macron, nothing left out. づ is zu,
// ぢ ji, を o.
// Nothing when the text holds anything else (katakana, a combining mark, a letter) or a っ with no consonant to
// double (at the end, before a vowel, n or another っ).
std::optional<std::string> KanaToRomaji(std::string_view hiragana);
