#include "persist/BuiltInWordList.h"
#include "persist/ShippedTables.h"
#include "persist/SiteRulesDatabase.h"

SiteRulesDatabase SiteRulesDatabase::Shipped()
{
    return SiteRulesDatabase(ShippedSiteRulesText(), ShippedSiteRulesRows());
}

std::optional<BuiltInList> BuiltInListFromName(std::string_view name)
{
    for (const BuiltInListEntry& entry : BuiltInLists) {
        if (entry.Name == name)
            return entry.List;
    }
    return std::nullopt;
}

std::string_view NameOf(BuiltInList list)
{
    for (const BuiltInListEntry& entry : BuiltInLists) {
        if (entry.List == list)
            return entry.Name;
    }
    return {};
}

WordList BuiltInWordList(BuiltInList list)
{
    if (list == BuiltInList::Japanese) // lowercase ASCII, distinct: the build checked
        return WordList::FromReadRows(ShippedJapaneseRomajiText(), ShippedJapaneseRomajiRows(), true);
    return WordList::FromReadRows(ShippedWordText(), ShippedWordRows(), ShippedWordsDistinct());
}

std::optional<WordList> BuiltInReadings(BuiltInList list)
{
    if (list == BuiltInList::Japanese)
        return WordList::FromReadRows(ShippedJapaneseKanaText(), ShippedJapaneseKanaRows(), false);
    return std::nullopt;
}
