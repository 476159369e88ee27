#include "app/main/Main.h"
#include "app/AppPrefs.h"
#include "app/AppStart.h"
#include "app/MRU.h"
#include "common/ProcessSecrecy.h"
#include "engine/random/ChaChaRandom.h"
#include "platform/QtPrompts.h"

#include <QApplication>

#include <csignal>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    const int secrecy = KeepProcessSecrets();
#ifdef SIGXFSZ
    // A file size limit must end in the error message, not in a killed window and a half-written batch left behind.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    if (secrecy != 0)
        qWarning("sorvat: this process's memory cannot be kept private (%s)", std::strerror(secrecy));
    // Lets the desktop match the window to the installed menu entry (its icon and name in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral(SORVAT_APP_ID));
    const UiLanguage language = StartApplication(app);

    const QString prefsPath = AppIniPath();
    // The recent list outlives the window: the window saves it while it goes.
    auto mru = std::make_unique<TMRUDs>(prefsPath);
    ChaChaRandom random;
    QtPrompts prompts;
    const UserDesktop desktop(language);
    int result = 0;
    {
        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        TfrmMain window(prompts, random, *mru, prefsPath, desktop.Services(), arguments);
        window.show();
        result = QApplication::exec();
    }
    mru.reset();
    return result;
}
