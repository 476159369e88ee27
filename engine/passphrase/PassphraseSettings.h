#pragma once

#include "engine/text/CaseMapping.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The options of one passphrase: how many words, what stands between them, their letter case and whether a digit
// follows one of them. Defaults are those a new user sees.

inline constexpr int MinWordCount = 1;
inline constexpr int MaxWordCount = 40;
inline constexpr int DefaultWordCount = 6;
inline constexpr std::size_t MaxSeparatorLength = 10; // characters (code points), not bytes

struct WordCaseEntry
{
    WordCase Case;
    std::string_view Name; // the command line's word and the preferences' value
};

inline constexpr std::array<WordCaseEntry, 3> WordCases{{
    {WordCase::Lower, "lower"},
    {WordCase::Title, "title"},
    {WordCase::Upper, "upper"},
}};

std::optional<WordCase> WordCaseFromName(std::string_view name);
std::string_view NameOf(WordCase wordCase);

struct PassphraseSettings
{
    int WordCount = DefaultWordCount;
    std::string Separator = "-"; // UTF-8
    WordCase Case = WordCase::Lower;
    bool Digit = false; // a digit 0-9 after one word chosen at random

    bool operator==(const PassphraseSettings&) const = default;
};

enum class PassphraseSettingsFault
{
    None,
    WordCountOutOfRange, // outside MinWordCount..MaxWordCount
    SeparatorNotUtf8,
    SeparatorTooLong,      // more than MaxSeparatorLength characters
    SeparatorHasControl,   // a line break, a tab or another control character: it would break the lines of a batch
    SeparatorHasInvisible, // a character that shows nothing or turns the text's direction (SeparatorInvisible)
};

// What is wrong with the settings themselves, whatever the word list.
PassphraseSettingsFault CheckPassphraseSettings(const PassphraseSettings& settings);

// The first invisible character of a separator (IsInvisibleCharacter), for the message; 0 when it has none.
char32_t SeparatorInvisible(std::string_view separator);
