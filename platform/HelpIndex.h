#pragma once

#include "platform/HelpFile.h"

#include <QList>
#include <QString>

// One line of the help window's keyword index.
struct HelpIndexEntry
{
    QString keyword;
    QString label;  // the keyword, followed by the topic's title where several topics share the keyword
    QString folded; // the keyword as the search compares it
    qsizetype topic;
};

// Every keyword of every topic, in Japanese collation order with letter case ignored; where keywords tie, topics
// keep the order of the file.
QList<HelpIndexEntry> BuildHelpIndex(const HelpFile& file);

// A keyword as the search compares it: full-width and half-width forms alike, letter case ignored, katakana read
// as hiragana, so that "ぱすわーど", "ﾊﾟｽﾜｰﾄﾞ" and "パスワード" find the same entries.
QString FoldKeyword(const QString& text);

// What a search text does to the index: the entries that contain it stay shown, and the first of them that starts
// with it is selected (the first shown entry when none does; -1 when nothing is shown).
struct HelpIndexSearch
{
    QList<bool> shown;
    qsizetype selected = -1;
};

HelpIndexSearch SearchHelpIndex(const QList<HelpIndexEntry>& index, const QString& text);
