#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

UiLanguage ChooseLanguage(const QStringList& uiLanguages)
{
    const bool japanese = !uiLanguages.isEmpty() && QLocale(uiLanguages.first()).language() == QLocale::Japanese;
    return japanese ? UiLanguage::Japanese : UiLanguage::English;
}

void InstallTranslations(QCoreApplication& app, UiLanguage language)
{
    // Qt's texts are English at source; only Japanese needs Qt's own translation.
    if (language == UiLanguage::Japanese) {
        auto* qt = new QTranslator(&app);
        if (qt->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
        return;
    }
    auto* own = new QTranslator(&app);
    if (own->load(QStringLiteral(":/i18n/sorvat_en.qm")))
        QCoreApplication::installTranslator(own);
    else
        delete own;
}

QString HelpLanguage(UiLanguage language)
{
    return language == UiLanguage::English ? QStringLiteral("en") : QString();
}
