#include "Main.h"
#include "AppPrefs.h"
#include "AssociationXdg.h"
#include "ChaChaRandom.h"
#include "Fonts.h"
#include "HelpLocation.h"
#include "Language.h"
#include "MRU.h"
#include "ProcessSecrecy.h"
#include "QtPrompts.h"

#include <QApplication>
#include <QLocale>

#include <csignal>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    const int secrecy = KeepProcessSecrets();
    // A file size limit must end in the error message, not in a killed window and a half-written batch left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    if (secrecy != 0)
        qWarning("sorvat: this process's memory cannot be kept private (%s)", std::strerror(secrecy));
    QApplication::setApplicationName(QStringLiteral("Sorvat"));
    // Lets the desktop match the window to the installed menu entry (its icon and name in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral(SORVAT_APP_ID));
    QApplication::setFont(WindowFont());
    const UiLanguage language = ChooseLanguage(QLocale::system().uiLanguages());
    InstallTranslations(app, language);

    const QString prefsPath = AppIniPath();
    // The recent list outlives the window: the window saves it while it goes.
    auto mru = std::make_unique<TMRUDs>(prefsPath);
    ChaChaRandom random;
    QtPrompts prompts;
    const std::unique_ptr<Association> association = XdgAssociation::ForCurrentUser();
    const DesktopServices desktop{*association, KeyTree::ForCurrentUser(),
                                  HelpLocation::Find(QCoreApplication::applicationFilePath(), HelpLanguage(language))};
    int result = 0;
    {
        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        TfrmMain window(prompts, random, *mru, prefsPath, desktop, arguments);
        window.show();
        result = QApplication::exec();
    }
    mru.reset();
    return result;
}
