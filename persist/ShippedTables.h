#pragma once

#include "SiteRulesDatabase.h"

#include <cstdint>
#include <span>
#include <string_view>

// The shipped data as constant tables, written at build time from resources/data by gen/ShippedDataGen and read
// where they lie: a start parses and builds nothing.

// The site rules database as SiteRulesDatabase::FromJson reads it.
std::string_view ShippedSiteRulesText();
std::span<const SiteRulesRow> ShippedSiteRulesRows();

// One word of the built-in list: where it lies in the text, and its line in the list file.
struct ShippedWordRow
{
    std::uint32_t At;
    std::uint32_t Size;
    std::uint32_t Line;
};

// The built-in word list as WordList::FromText reads it.
std::string_view ShippedWordText();
std::span<const ShippedWordRow> ShippedWordRows();
