#include "HelpIndex.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QMap>

#include <algorithm>

QString FoldKeyword(const QString& text)
{
    QString folded = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    for (QChar& c : folded) {
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6)
            c = QChar(c.unicode() - 0x60);
    }
    return folded;
}

QList<HelpIndexEntry> BuildHelpIndex(const HelpFile& file)
{
    const QList<HelpTopic>& topics = file.Topics();
    QList<HelpIndexEntry> entries;
    QMap<QString, int> uses;
    for (qsizetype t = 0; t < topics.size(); ++t) {
        for (const QString& k : topics.at(t).keywords) {
            entries.append({k, {}, FoldKeyword(k), t});
            ++uses[k];
        }
    }
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(), [&](const HelpIndexEntry& a, const HelpIndexEntry& b) {
        const int c = collator.compare(a.keyword, b.keyword);
        return c != 0 ? c < 0 : a.topic < b.topic;
    });
    for (HelpIndexEntry& e : entries) {
        // A keyword of several topics names the topic, so the reader can tell the entries apart.
        e.label = uses.value(e.keyword) > 1
                      ? QCoreApplication::translate("HelpIndex", "%1（%2）").arg(e.keyword, topics.at(e.topic).title)
                      : e.keyword;
    }
    return entries;
}

HelpIndexSearch SearchHelpIndex(const QList<HelpIndexEntry>& index, const QString& text)
{
    const QString wanted = FoldKeyword(text.trimmed());
    HelpIndexSearch search;
    qsizetype first = -1;
    for (qsizetype i = 0; i < index.size(); ++i) {
        const bool shown = index.at(i).folded.contains(wanted);
        search.shown.append(shown);
        if (shown && first < 0)
            first = i;
        if (shown && search.selected < 0 && index.at(i).folded.startsWith(wanted))
            search.selected = i;
    }
    if (search.selected < 0)
        search.selected = first;
    return search;
}
