#pragma once

#include "engine/passphrase/WordList.h"

#include <array>
#include <optional>
#include <string_view>

// The lists shipped inside the program: the EFF's long word list (7,776 words), and 2,048 common Japanese words,
// drawn in romaji and read in hiragana. Taken from the tables compiled into the program.
enum class BuiltInList
{
    English,
    Japanese,
};

struct BuiltInListEntry
{
    BuiltInList List;
    std::string_view Name; // the command line's word and the stored value
};

inline constexpr std::array<BuiltInListEntry, 2> BuiltInLists{{
    {BuiltInList::English, "en"},
    {BuiltInList::Japanese, "ja"},
}};

std::optional<BuiltInList> BuiltInListFromName(std::string_view name);
std::string_view NameOf(BuiltInList list);

// The words a passphrase is made of: for Japanese, the romaji.
WordList BuiltInWordList(BuiltInList list = BuiltInList::English);
// The words in the script they are read in, row for row with BuiltInWordList: the hiragana for Japanese; nothing for
// a list that is read as it is written.
std::optional<WordList> BuiltInReadings(BuiltInList list);
