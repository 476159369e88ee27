#include "BuiltInWordList.h"
#include "ShippedTables.h"
#include "SiteRulesDatabase.h"

SiteRulesDatabase SiteRulesDatabase::Shipped()
{
    return SiteRulesDatabase(ShippedSiteRulesText(), ShippedSiteRulesRows());
}

WordList BuiltInWordList()
{
    return WordList::FromReadRows(ShippedWordText(), ShippedWordRows(), ShippedWordsDistinct());
}
