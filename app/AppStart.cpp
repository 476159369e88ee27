#include "AppStart.h"

#include "app/Fonts.h"
#include "platform/HelpLocation.h"

#include <QLocale>

UiLanguage StartApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Sorvat"));
    QApplication::setFont(WindowFont());
    const UiLanguage language = ChooseLanguage(QLocale::system().uiLanguages());
    InstallTranslations(app, language);
    return language;
}

UserDesktop::UserDesktop(UiLanguage language)
    : m_association(AssociationForCurrentUser()), m_services{*m_association, KeyTree::ForCurrentUser(),
                                                             HelpLocation::Find(QCoreApplication::applicationFilePath(),
                                                                                HelpLanguage(language))}
{
}
