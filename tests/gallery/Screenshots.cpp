// Pictures of the windows for the README: the main window with a password, the site dialog with 163.com's rules
// and a password, the passphrase dialog with a passphrase, in the language of the environment.
//   sorvat_screenshots OUTPUT_FOLDER    writes main-LANG.png, site-LANG.png, passphrase-LANG.png and
//                                       passphrase-japanese-LANG.png (LANG: ja, en)
// Run it with a scratch XDG_CONFIG_HOME: the windows read and write the preferences there.

#include "app/AppPrefs.h"
#include "app/AppStart.h"
#include "app/MRU.h"
#include "app/main/Main.h"
#include "app/passphrase/PassphraseForm.h"
#include "app/passphrase/WordDrawBuilder.h"
#include "app/secret/SecretPanel.h"
#include "app/site/SiteForm.h"
#include "engine/random/ChaChaRandom.h"
#include "persist/SiteRulesDatabase.h"
#include "platform/ClipboardEraser.h"
#include "platform/QtPrompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
// Lets the window system show and lay out the windows until done() holds; false after a minute without it.
bool SettleUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

bool Save(QWidget* window, const QString& path)
{
    window->show();
    window->raise();
    window->activateWindow();
    // A few rounds of events: the first show lays out, paints and settles the focus.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "sorvat_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const UiLanguage language = StartApplication(app);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sorvat_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString suffix = language == UiLanguage::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
    const auto name = [&](const char* what) { return out.filePath(QLatin1String(what) + u'-' + suffix + ".png"); };

    const QString prefsPath = AppIniPath();
    auto mru = std::make_unique<TMRUDs>(prefsPath);
    ChaChaRandom random;
    QtPrompts prompts;
    const UserDesktop desktop(language);
    bool saved = true;
    {
        TfrmMain window(prompts, random, *mru, prefsPath, desktop.Services(), {});
        window.findChild<QPushButton*>(QStringLiteral("cmdMake"))->click();
        saved = Save(&window, name("main")) && saved;

        ClipboardEraser clipboard;
        const SiteRulesDatabase database = SiteRulesDatabase::Shipped();
        TfrmSiteRules site(database, random, clipboard, {QStringLiteral("163.com"), {}}, &window);
        site.Panel()->cmdMake->click();
        saved = Save(&site, name("site")) && saved;
        site.hide();

        TfrmPassphrase passphrase(prompts, random, clipboard, {}, &window);
        if (!SettleUntil([&] { return !passphrase.Builder().Busy(); })) {
            std::fprintf(stderr, "sorvat_screenshots: the passphrase words were not ready\n");
            return 1;
        }
        passphrase.Panel()->cmdMake->click();
        saved = Save(&passphrase, name("passphrase")) && saved;
        passphrase.hide();

        PassphrasePrefs japanese;
        japanese.List = BuiltInList::Japanese;
        TfrmPassphrase kana(prompts, random, clipboard, japanese, &window);
        if (!SettleUntil([&] { return !kana.Builder().Busy(); })) {
            std::fprintf(stderr, "sorvat_screenshots: the Japanese words were not ready\n");
            return 1;
        }
        kana.Panel()->cmdMake->click();
        saved = Save(&kana, name("passphrase-japanese")) && saved;
    }
    mru.reset();
    return saved ? 0 : 1;
}
