#pragma once

#include "engine/passphrase/WordList.h"
#include "persist/SiteRulesDatabase.h"

#include <cstdint>
#include <span>
#include <string_view>

// The shipped data as constant tables, written at build time from resources/data by gen/ShippedDataGen and read
// where they lie: a start parses and builds nothing.

// The site rules database as SiteRulesDatabase::FromJson reads it.
std::string_view ShippedSiteRulesText();
std::span<const SiteRulesRow> ShippedSiteRulesRows();

// The built-in word list as WordList::FromText reads it: its words one after another, and a row for each.
std::string_view ShippedWordText();
std::span<const WordList::Row> ShippedWordRows();
bool ShippedWordsDistinct(); // WordList::HasDistinctAsciiWords, as the build found it

// The Japanese list as hiragana in NFC, and its romaji (KanaToRomaji), row for row on the same lines; the romaji words
// are distinct, which the build checks.
std::string_view ShippedJapaneseKanaText();
std::span<const WordList::Row> ShippedJapaneseKanaRows();
std::string_view ShippedJapaneseRomajiText();
std::span<const WordList::Row> ShippedJapaneseRomajiRows();
