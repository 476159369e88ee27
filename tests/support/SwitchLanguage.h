#pragma once

#include "app/Language.h"

#include <QCoreApplication>
#include <QTranslator>

// The window's texts from now on in language, as a start in it would give them.
inline void SwitchLanguage(UiLanguage language)
{
    QCoreApplication* app = QCoreApplication::instance();
    for (QTranslator* translator : app->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    InstallTranslations(*app, language);
}
