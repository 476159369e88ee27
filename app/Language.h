#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The window's language, chosen once at start from the user's UI languages.
enum class UiLanguage
{
    Japanese, // the design's own texts, the translation source
    English
};

// Japanese when the first UI language is Japanese ("ja", "ja-JP", ...), English otherwise (also for none).
UiLanguage ChooseLanguage(const QStringList& uiLanguages);

// Installs the program's translation for the language and Qt's own translation of its dialogs where Qt ships
// one; the translators belong to the application. Japanese needs no translation of the program's texts.
void InstallTranslations(QCoreApplication& app, UiLanguage language);

// The help file's language suffix: empty for Japanese, "en" for English.
QString HelpLanguage(UiLanguage language);
