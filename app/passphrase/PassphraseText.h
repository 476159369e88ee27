#pragma once

#include "engine/passphrase/PassphraseSettings.h"
#include "engine/passphrase/WordList.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <string_view>

// The window's wording of why no passphrase can be made: a list refused, a separator the settings cannot take,
// words that would run together.
struct PassphraseText
{
    Q_DECLARE_TR_FUNCTIONS(PassphraseText)

public:
    static QString Describe(const WordListError& error);
    // separator: the one at fault, for the character it cannot take.
    static QString Describe(PassphraseSettingsFault fault, std::string_view separator);
    // An empty separator: outside Title case (line 0), or a word of the list, at line, that breaks the rule.
    static QString RunTogether(std::size_t line);
};
