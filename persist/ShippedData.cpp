#include "BuiltInWordList.h"
#include "ShippedTables.h"
#include "SiteRulesDatabase.h"

SiteRulesDatabase SiteRulesDatabase::Shipped()
{
    return SiteRulesDatabase(ShippedSiteRulesText(), ShippedSiteRulesRows());
}

WordList BuiltInWordList()
{
    const std::string_view text = ShippedWordText();
    std::vector<ListWord> words;
    words.reserve(ShippedWordRows().size());
    for (const ShippedWordRow& row : ShippedWordRows())
        words.push_back({std::string(text.substr(row.At, row.Size)), row.Line});
    return WordList::FromReadWords(std::move(words));
}
