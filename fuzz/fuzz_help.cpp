// Help file: arbitrary bytes as the help file give either a fault description and no topics, or topics the help
// window can show without a fault (identifiers well formed and unique, a title each, every related topic present)
// and a keyword index that holds every keyword once per topic, in collation order, with a search that selects
// only an entry it shows.
#include "fuzz/support/Property.h"
#include "platform/HelpFile.h"
#include "platform/HelpIndex.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

namespace {

void CheckTopics(const HelpFile& file)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QList<HelpTopic>& topics = file.Topics();
    Expect(!topics.isEmpty(), "a valid help file without topics");
    QSet<QString> ids;
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const HelpTopic& t = topics.at(i);
        Expect(identifier.match(t.id).hasMatch(), "a topic identifier that is not one");
        Expect(!ids.contains(t.id), "two topics with one identifier");
        ids.insert(t.id);
        Expect(file.IndexOf(t.id) == i, "a topic is not found under its identifier");
        Expect(!t.title.trimmed().isEmpty(), "a topic without a title");
        for (const QString& k : t.keywords)
            Expect(!k.isEmpty() && k == k.trimmed(), "an empty or untrimmed keyword");
        for (const QString& see : t.seeAlso)
            Expect(file.IndexOf(see) >= 0, "a related topic that does not exist");
        for (const QString& p : t.paragraphs)
            Expect(!p.trimmed().isEmpty(), "an empty paragraph");
    }
}

void CheckIndex(const HelpFile& file, const QList<HelpIndexEntry>& index)
{
    const QList<HelpTopic>& topics = file.Topics();
    qsizetype keywords = 0;
    for (const HelpTopic& t : topics)
        keywords += t.keywords.size();
    Expect(index.size() == keywords, "the index does not hold every keyword once per topic");
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (qsizetype i = 0; i < index.size(); ++i) {
        const HelpIndexEntry& e = index.at(i);
        Expect(e.topic >= 0 && e.topic < topics.size(), "an index entry names no topic");
        Expect(topics.at(e.topic).keywords.contains(e.keyword), "an index entry's topic lacks its keyword");
        Expect(e.label.startsWith(e.keyword), "an index line does not start with its keyword");
        Expect(e.folded == FoldKeyword(e.keyword), "an entry is searched by another text");
        if (i > 0)
            Expect(collator.compare(index.at(i - 1).keyword, e.keyword) <= 0, "the index is out of order");
    }
}

void CheckSearch(const QList<HelpIndexEntry>& index, const QString& text)
{
    const HelpIndexSearch search = SearchHelpIndex(index, text);
    Expect(search.shown.size() == index.size(), "the search does not judge every entry");
    const bool any = search.shown.contains(true);
    Expect((search.selected >= 0) == any, "a selection without a shown entry, or none with one");
    if (any)
        Expect(search.shown.at(search.selected), "the search selects a hidden entry");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const HelpFile file = HelpFile::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!file.IsValid()) {
        Expect(file.Topics().isEmpty(), "a faulty help file with topics");
        Expect(!file.Error().isEmpty(), "a faulty help file without a description");
        return 0;
    }
    CheckTopics(file);
    const QList<HelpIndexEntry> index = BuildHelpIndex(file);
    CheckIndex(file, index);
    CheckSearch(index, QString());
    // Searches a reader could type: the start of a keyword in capitals, and the title of a topic.
    if (!index.isEmpty())
        CheckSearch(index, index.first().keyword.left(2).toUpper());
    CheckSearch(index, file.Topics().last().title);
    return 0;
}
