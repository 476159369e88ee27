#include "tests/app/qtest_main_harness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#ifndef _WIN32
#include <sys/stat.h>
#endif

// The document life cycle of the main window: the question about saving, New, Open, Save, Save As, closing,
// the command line, the automatic opening at start-up and the recent-files menu.
class MainDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void questionAsksInTheDesignsWords();
    void unmodifiedDocumentAsksNothing_data();
    void unmodifiedDocumentAsksNothing();
    void newOnAModifiedDocument_data();
    void newOnAModifiedDocument();
    void openCommand();
    void openCancelledOrRefusedChangesNothing();
    void aFileThatCannotBeReadLeavesTheDocumentAsItWas_data();
    void aFileThatCannotBeReadLeavesTheDocumentAsItWas();
    void startingWithAFileThatCannotBeReadGivesANewDocument();
    void aFolderIsRefusedAsWhatTheCommandDoes_data();
    void aFolderIsRefusedAsWhatTheCommandDoes();
    void saveAndSaveAsPresets();
    void saveAsOnlyWhileModified();
    void closing_data();
    void closing();
    void exitAsksToo();
    void refusedSaveLeavesTheDocumentAsItWas();
    void refusedSaveInTheQuestionStopsTheCommand();
    void savedDocumentReopensEveryControl();
    void loadSetsControlsWithoutTheForbiddenTextHandler();

    void commandLine_data();
    void commandLine();
    void autoOpenReopensTheLastDocument();
    void autoOpenWarnsAboutAMissingDocument();
    void togglesComeFromAndGoToThePreferences();

    void recentMenuAfterOpensAndSaves();
    void recentMenuKeepsTen();
    void recentEntryOpensOrWarns();
};

namespace {

// A document that differs from the defaults in every control.
OptionRecord Unusual()
{
    OptionRecord r;
    r.NumOption = 1;
    r.FixNumber = 12;
    r.StartNumber = 30;
    r.EndNumber = 9;
    r.Alphabet = false;
    r.Numeric = false;
    r.Mark = true;
    r.AlphabetOption = 1;
    r.NeedAlphabet = true;
    r.NeedNumeric = true;
    r.NeedMark = true;
    for (std::size_t i = 0; i < SymbolCount; i += 3)
        r.UsedMark[i] = false;
    r.FirstAlpha = true;
    r.Doublet = true;
    r.LikeStrCheck = false;
    r.LikeString = "xyz";
    return r;
}

void Modify(MainHarness& h)
{
    Click(h.Check("chkDoublet"));
    QVERIFY(h.Modified());
}

} // namespace

void MainDocumentTest::questionAsksInTheDesignsWords()
{
    MainHarness h;
    h.StartShown();
    Modify(h);
    h.prompts.answers = {Prompts::Button::Cancel};
    h.Action("actNew")->trigger();
    QCOMPARE(h.prompts.messages.size(), 1);
    const Prompts::Message& m = h.prompts.messages.first();
    QCOMPARE(m.caption, QStringLiteral("警告"));
    QCOMPARE(m.text, QStringLiteral("無題 は変更されています。保存しますか？"));
    QCOMPARE(m.icon, Prompts::Icon::Warning);
    QCOMPARE(m.buttons, (QList<Prompts::Button>{Prompts::Button::Yes, Prompts::Button::No, Prompts::Button::Cancel}));
    QCOMPARE(m.defaultButton, Prompts::Button::Yes);
    QCOMPARE(m.escapeButton, std::optional<Prompts::Button>(Prompts::Button::Cancel));
    QCOMPARE(h.prompts.beeps, 1);
}

void MainDocumentTest::unmodifiedDocumentAsksNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("New") << "actNew";
    QTest::newRow("Open") << "actOpen";
    QTest::newRow("recent entry") << "entry";
    QTest::newRow("close") << "close";
}

void MainDocumentTest::unmodifiedDocumentAsksNothing()
{
    QFETCH(QString, command);
    MainHarness h;
    const QString path = h.Document(QStringLiteral("a.SvT"), Unusual());
    h.StartShown({QStringLiteral("-o"), path});
    QVERIFY(!h.Modified());
    if (command == QLatin1String("actOpen")) {
        h.prompts.files = {path};
        h.Action("actOpen")->trigger();
    } else if (command == QLatin1String("entry")) {
        h.Entry(0)->trigger();
    } else if (command == QLatin1String("close")) {
        QVERIFY(h.w->close());
    } else {
        h.Action("actNew")->trigger();
        // New on a named document shows the untitled name even when nothing else changes.
        QCOMPARE(h.Caption(), QStringLiteral("無題 - Sorvat"));
    }
    QVERIFY(h.prompts.messages.isEmpty());
    QCOMPARE(h.prompts.beeps, 0);
    QVERIFY(h.prompts.errors.isEmpty());
}

void MainDocumentTest::newOnAModifiedDocument_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("dialogConfirms");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Cancel") << true << int(Prompts::Button::Cancel) << false << false << false;
    QTest::newRow("No") << true << int(Prompts::Button::No) << false << true << false;
    QTest::newRow("Yes, named") << true << int(Prompts::Button::Yes) << false << true << true;
    QTest::newRow("Yes, untitled, saved") << false << int(Prompts::Button::Yes) << true << true << true;
    QTest::newRow("Yes, untitled, dialog cancelled") << false << int(Prompts::Button::Yes) << false << false << false;
}

void MainDocumentTest::newOnAModifiedDocument()
{
    QFETCH(bool, named);
    QFETCH(int, answer);
    QFETCH(bool, dialogConfirms);
    QFETCH(bool, reset);
    QFETCH(bool, saved);
    MainHarness h;
    const QString path = h.Document(QStringLiteral("named.SvT"), OptionRecord{});
    const QString chosen = h.Path(QStringLiteral("chosen.SvT"));
    h.StartShown(named ? QStringList{QStringLiteral("-o"), path} : QStringList{});
    Modify(h);
    const QString name = named ? path : QStringLiteral("無題");
    h.prompts.answers = {Prompts::Button(answer)};
    if (!named && answer == int(Prompts::Button::Yes))
        h.prompts.files = {dialogConfirms ? std::optional<QString>(chosen) : std::nullopt};
    QTest::keyClick(h.w.get(), Qt::Key_N, Qt::ControlModifier); // not a shortcut: nothing happens
    QVERIFY(h.prompts.messages.isEmpty());
    QTest::mouseClick(h.Get<QToolButton>("ToolButton1"), Qt::LeftButton);

    QCOMPARE(h.prompts.messages.size(), 1);
    QCOMPARE(h.prompts.messages.first().text, name + QStringLiteral(" は変更されています。保存しますか？"));
    if (!named && answer == int(Prompts::Button::Yes)) {
        QCOMPARE(h.prompts.saveRequests.size(), 1);
        // Not preset: the field holds what it held last, empty at first.
        QCOMPARE(h.prompts.saveRequests.first().fileName, QString());
    }
    QCOMPARE(h.Check("chkDoublet")->isChecked(), !reset);
    QCOMPARE(h.Caption(), reset ? QStringLiteral("無題 - Sorvat") : name + QStringLiteral(" * - Sorvat"));
    if (saved) {
        const QString file = named ? path : chosen;
        QVERIFY(ReadSettingsDocument(NativePath(file)).Doublet);
        QCOMPARE(h.mru->RecentPaths().first(), file);
    } else if (named) {
        QVERIFY(!ReadSettingsDocument(NativePath(path)).Doublet);
    } else {
        QVERIFY(!QFile::exists(chosen));
    }
}

void MainDocumentTest::openCommand()
{
    MainHarness h;
    const QString path = h.Document(QStringLiteral("rules.SvT"), Unusual());
    h.StartShown();
    h.prompts.files = {path};
    QTest::mouseClick(h.Get<QToolButton>("ToolButton2"), Qt::LeftButton);
    QCOMPARE(h.prompts.openRequests.size(), 1);
    const Prompts::FileRequest& r = h.prompts.openRequests.first();
    QCOMPARE(r.filter, QStringLiteral("Sorvat設定ファイル(*.SvT)|*.SvT"));
    QCOMPARE(r.defaultSuffix, QStringLiteral("SvT"));
    QVERIFY(r.mustExist);
    QCOMPARE(h.Caption(), path + QStringLiteral(" - Sorvat"));
    QCOMPARE(h.mru->RecentPaths(), QStringList{path});
    QCOMPARE(QApplication::focusWidget(), h.Button("cmdMake"));
    QVERIFY(h.Check("chkDoublet")->isChecked());

    // The same rules again still show the name, without the asterisk.
    const QString twin = h.Path(QStringLiteral("twin.SvT"));
    QVERIFY(QFile::copy(path, twin));
    h.prompts.files = {twin};
    h.Action("actOpen")->trigger();
    QCOMPARE(h.Caption(), twin + QStringLiteral(" - Sorvat"));
    QCOMPARE(h.mru->RecentPaths(), (QStringList{twin, path}));
    // The dialog offers the last choice again.
    QCOMPARE(h.prompts.openRequests.last().fileName, path);
}

void MainDocumentTest::openCancelledOrRefusedChangesNothing()
{
    MainHarness h;
    const QString path = h.Document(QStringLiteral("rules.SvT"), Unusual());
    h.StartShown();
    Modify(h);
    h.prompts.files = {std::nullopt};
    h.Action("actOpen")->trigger();
    QVERIFY(h.prompts.messages.isEmpty());
    QCOMPARE(h.Caption(), QStringLiteral("無題 * - Sorvat"));

    // Cancel in the question: nothing loaded, but the focus goes to 生成.
    h.Check("chkDoublet")->setFocus();
    h.prompts.files = {path};
    h.prompts.answers = {Prompts::Button::Cancel};
    h.Action("actOpen")->trigger();
    QCOMPARE(h.Caption(), QStringLiteral("無題 * - Sorvat"));
    QVERIFY(!h.Check("chkKind3")->isChecked());
    QVERIFY(h.mru->RecentPaths().isEmpty());
    QCOMPARE(QApplication::focusWidget(), h.Button("cmdMake"));
}

// What cannot be read (a device, a FIFO with no writer, a huge file) is refused at once with the usual error box,
// before any question, and the document keeps its name, its modified flag and its controls. A FIFO that hung the
// read would hang the test until ctest stops it.
void MainDocumentTest::aFileThatCannotBeReadLeavesTheDocumentAsItWas_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder, or an absolute path
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("saveError"); // %1 the path; a target that is no file is refused as a write
    QTest::newRow("/dev/zero") << "/dev/zero"
                               << "通常のファイルではありません"
                               << "%1 に書き込めません: 通常のファイルではありません";
    QTest::newRow("FIFO") << "fifo.SvT"
                          << "通常のファイルではありません"
                          << "%1 に書き込めません: 通常のファイルではありません";
    QTest::newRow("huge") << "huge.SvT"
                          << "1 MiB を超える大きさです"
                          << "ファイル %1 を読み込めません: 1 MiB を超える大きさです";
}

void MainDocumentTest::aFileThatCannotBeReadLeavesTheDocumentAsItWas()
{
#ifdef _WIN32
    QSKIP("its cases are a FIFO and /dev/zero, which Windows has not, and a huge file beside them");
#else
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(QString, saveError);
    MainHarness h;
    const QString document = h.Document(QStringLiteral("rules.SvT"), Unusual());
    QVERIFY(::mkfifo(QFile::encodeName(h.Path(QStringLiteral("fifo.SvT"))).constData(), 0600) == 0);
    QFile huge(h.Path(QStringLiteral("huge.SvT")));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize((qint64{1} << 20) + 1));
    huge.close();
    const QString path = name.startsWith(u'/') ? name : h.Path(name);

    h.StartShown();
    // Opened, and saved over: a save reads what the file holds beside the rules.
    for (const char* command : {"actOpen", "mnuSaveAs"}) {
        h.prompts.files = {document};
        if (h.Modified())
            h.prompts.answers = {Prompts::Button::No};
        h.Action("actOpen")->trigger();
        h.prompts.messages.clear();
        Modify(h);
        const bool doublet = h.Check("chkDoublet")->isChecked();
        h.prompts.errors.clear();
        h.prompts.files = {path};
        h.Action(command)->trigger();
        const QString expected = qstrcmp(command, "actOpen") == 0
                                     ? QStringLiteral("ファイル %1 を読み込めません: %2").arg(path, reason)
                                     : saveError.arg(path);
        QCOMPARE(h.prompts.errors, QStringList{expected});
        QVERIFY2(h.prompts.messages.isEmpty(), "no question before a file that cannot be read");
        QCOMPARE(h.Caption(), document + QStringLiteral(" * - Sorvat"));
        QVERIFY(h.Modified());
        QCOMPARE(h.Check("chkDoublet")->isChecked(), doublet);
        QVERIFY(h.Check("chkKind3")->isChecked());
        QCOMPARE(h.mru->RecentPaths(), QStringList{document});
    }
    QVERIFY(!QFileInfo(h.Path(QStringLiteral("fifo.SvT"))).isFile());
    QCOMPARE(QFileInfo(h.Path(QStringLiteral("huge.SvT"))).size(), (qint64{1} << 20) + 1);
#endif
}

// A folder where a file should be: opening it cannot read it, saving onto it cannot write it, although a save first
// reads what the file holds beside the rules. The preferences' folder is refused at exit as the write it is.
void MainDocumentTest::aFolderIsRefusedAsWhatTheCommandDoes_data()
{
    QTest::addColumn<QString>("command"); // an action, or "exit" with the preferences file a folder
    QTest::addColumn<QString>("error");   // %1 the folder
    QTest::newRow("open") << "actOpen"
                          << QStringLiteral("ファイル %1 を読み込めません: ") +
                                 QString::fromLocal8Bit(std::strerror(EISDIR));
    QTest::newRow("save as") << "mnuSaveAs"
                             << "%1 に書き込めません";
    QTest::newRow("preferences at exit") << "exit"
                                         << "%1 に書き込めません";
}

void MainDocumentTest::aFolderIsRefusedAsWhatTheCommandDoes()
{
    QFETCH(QString, command);
    QFETCH(QString, error);
    MainHarness h;
    const QString folder = command == QLatin1String("exit") ? h.prefs : h.Path(QStringLiteral("rules.SvT"));
    QVERIFY(QDir().mkpath(folder));
    h.StartShown();
    Modify(h);
    h.prompts.errors.clear();
    if (command == QLatin1String("exit")) {
        h.prompts.answers = {Prompts::Button::No};
        QVERIFY(h.w->close());
    } else {
        h.prompts.files = {folder};
        h.Action(command.toLatin1().constData())->trigger();
        QVERIFY(h.Modified());
        QCOMPARE(h.Caption(), QStringLiteral("無題 * - Sorvat"));
    }
    QCOMPARE(h.prompts.errors, QStringList{error.arg(folder)});
    QVERIFY(QFileInfo(folder).isDir());
}

// Named on the command line, a file that cannot be read is reported, and the window starts with a new document.
void MainDocumentTest::startingWithAFileThatCannotBeReadGivesANewDocument()
{
#ifdef _WIN32
    QSKIP("Windows has no FIFO");
#else
    MainHarness h;
    const QString fifo = h.Path(QStringLiteral("fifo.SvT"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    h.Start({QStringLiteral("-o"), fifo});
    QCOMPARE(h.prompts.errors,
             QStringList{QStringLiteral("ファイル %1 を読み込めません: 通常のファイルではありません").arg(fifo)});
    QCOMPARE(h.Caption(), QStringLiteral("無題 - Sorvat"));
    QCOMPARE(h.Num("numFix")->Value(), 8.0L);
    QVERIFY(h.Check("chkKind1")->isChecked());
    QVERIFY(h.mru->RecentPaths().isEmpty());
    QVERIFY(!h.Modified());
#endif
}

void MainDocumentTest::saveAndSaveAsPresets()
{
    MainHarness h;
    h.StartShown();
    QVERIFY(!h.Action("actSave")->isEnabled());
    Modify(h);
    QVERIFY(h.Action("actSave")->isEnabled());
    const QString first = h.Path(QStringLiteral("first.SvT"));
    h.prompts.files = {first};
    QTest::keyClick(h.w.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h.prompts.saveRequests.size(), 1);
    const Prompts::FileRequest& r = h.prompts.saveRequests.first();
    QCOMPARE(r.fileName, QStringLiteral("無題"));
    QCOMPARE(r.filter, QStringLiteral("Sorvat設定ファイル(*.SvT)|*.SvT|すべてのファイル(*.*)|*.*"));
    QCOMPARE(r.defaultSuffix, QStringLiteral("SvT"));
    QVERIFY(r.confirmOverwrite);
    QCOMPARE(h.Caption(), first + QStringLiteral(" - Sorvat"));
    QVERIFY(ReadSettingsDocument(NativePath(first)).Doublet);
    QVERIFY(!h.Action("actSave")->isEnabled());

    // A named document saves without a dialog.
    Click(h.Check("chkFirstAlpha"));
    QTest::mouseClick(h.Get<QToolButton>("ToolButton3"), Qt::LeftButton);
    QCOMPARE(h.prompts.saveRequests.size(), 1);
    QVERIFY(ReadSettingsDocument(NativePath(first)).FirstAlpha);

    // Save As proposes the full path; cancelling changes nothing.
    Click(h.Check("chkFirstAlpha"));
    h.prompts.files = {std::nullopt};
    h.Action("mnuSaveAs")->trigger();
    QCOMPARE(h.prompts.saveRequests.last().fileName, first);
    QCOMPARE(h.Caption(), first + QStringLiteral(" * - Sorvat"));
    const QString second = h.Path(QStringLiteral("second.SvT"));
    h.prompts.files = {second};
    h.Action("mnuSaveAs")->trigger();
    QCOMPARE(h.Caption(), second + QStringLiteral(" - Sorvat"));
    QVERIFY(!ReadSettingsDocument(NativePath(second)).FirstAlpha);
    QCOMPARE(h.mru->RecentPaths(), (QStringList{second, first}));
}

void MainDocumentTest::saveAsOnlyWhileModified()
{
    MainHarness h;
    h.StartShown();
    QMenu* file = h.w->Menu().mnuFile;
    bool enabled = false;
    // Opens the File menu with its accelerator and reads the state of Save As while it shows.
    const auto openFileMenu = [&] {
        QTest::keyClick(h.w.get(), Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), file);
        enabled = h.Action("mnuSaveAs")->isEnabled();
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
    };
    openFileMenu();
    QVERIFY(!QTest::currentTestFailed() && !enabled);
    Modify(h);
    openFileMenu();
    QVERIFY(!QTest::currentTestFailed() && enabled);
    h.prompts.files = {h.Path(QStringLiteral("s.SvT"))};
    h.Action("actSave")->trigger();
    openFileMenu();
    QVERIFY(!QTest::currentTestFailed() && !enabled);
}

void MainDocumentTest::closing_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("dialogConfirms");
    QTest::addColumn<bool>("closes");
    QTest::newRow("unmodified") << false << -1 << false << true;
    QTest::newRow("Cancel") << true << int(Prompts::Button::Cancel) << false << false;
    QTest::newRow("No") << true << int(Prompts::Button::No) << false << true;
    QTest::newRow("Yes, saved") << true << int(Prompts::Button::Yes) << true << true;
    QTest::newRow("Yes, dialog cancelled") << true << int(Prompts::Button::Yes) << false << false;
}

void MainDocumentTest::closing()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, dialogConfirms);
    QFETCH(bool, closes);
    MainHarness h;
    h.StartShown();
    if (modified)
        Modify(h);
    if (answer >= 0)
        h.prompts.answers = {Prompts::Button(answer)};
    const QString chosen = h.Path(QStringLiteral("closing.SvT"));
    if (answer == int(Prompts::Button::Yes))
        h.prompts.files = {dialogConfirms ? std::optional<QString>(chosen) : std::nullopt};
    QCOMPARE(h.w->close(), closes);
    QCOMPARE(h.w->isVisible(), !closes);
    QCOMPARE(h.prompts.messages.size(), modified ? 1 : 0);
    QCOMPARE(QFile::exists(chosen), dialogConfirms);
    // The preferences are written once the window goes, and only then.
    QCOMPARE(QFile::exists(h.prefs), closes);
    if (!closes)
        QCOMPARE(h.Caption(), QStringLiteral("無題 * - Sorvat"));
    if (dialogConfirms) {
        RecentFileList saved;
        saved.LoadFromPrefs(h.prefs);
        QCOMPARE(saved.Paths(), QStringList{chosen});
    }
}

void MainDocumentTest::exitAsksToo()
{
    MainHarness h;
    h.StartShown();
    Modify(h);
    h.prompts.answers = {Prompts::Button::Cancel};
    h.Action("mnuExit")->trigger();
    QVERIFY(h.w->isVisible());
    h.prompts.answers = {Prompts::Button::No};
    h.Action("mnuExit")->trigger();
    QVERIFY(!h.w->isVisible());
    QCOMPARE(h.prompts.messages.size(), 2);
}

void MainDocumentTest::refusedSaveLeavesTheDocumentAsItWas()
{
    MainHarness h;
    QFile blocker(h.Path(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString refused = h.Path(QStringLiteral("not-a-folder/x.SvT"));
    h.StartShown();
    Modify(h);
    h.prompts.files = {refused};
    h.Action("actSave")->trigger();
    QCOMPARE(h.prompts.errors.size(), 1);
    QVERIFY2(h.prompts.errors.first().contains(refused), qPrintable(h.prompts.errors.first()));
    QCOMPARE(h.Caption(), QStringLiteral("無題 * - Sorvat"));
    QVERIFY(h.Action("actSave")->isEnabled());
    QVERIFY(h.mru->RecentPaths().isEmpty());
    QVERIFY(h.w->isVisible());
}

void MainDocumentTest::refusedSaveInTheQuestionStopsTheCommand()
{
    MainHarness h;
    const QString folder = h.Path(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = h.Document(QStringLiteral("sub/doc.SvT"), OptionRecord{});
    const QString other = h.Document(QStringLiteral("other.SvT"), Unusual());
    h.StartShown({QStringLiteral("-o"), path});
    Modify(h);
    // The document's folder becomes a file: saving it fails.
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    h.prompts.answers = {Prompts::Button::Yes};
    h.prompts.files = {other};
    h.Action("actOpen")->trigger();
    QCOMPARE(h.prompts.errors.size(), 1);
    QVERIFY(!h.Check("chkKind3")->isChecked()); // nothing loaded
    QCOMPARE(h.Caption(), path + QStringLiteral(" * - Sorvat"));
    QCOMPARE(h.mru->RecentPaths(), QStringList{path});

    h.prompts.answers = {Prompts::Button::Yes};
    QVERIFY(!h.w->close());
    QCOMPARE(h.prompts.errors.size(), 2);
    QVERIFY(h.w->isVisible());
}

void MainDocumentTest::savedDocumentReopensEveryControl()
{
    MainHarness h;
    const QString source = h.Document(QStringLiteral("source.SvT"), Unusual());
    h.StartShown({QStringLiteral("-o"), source});
    const OptionRecord expected = Unusual();
    QCOMPARE(h.Num("numRnd1")->Value(), 30.0L);
    // Change one control by hand, save under a new name, reset, open again.
    Click(h.Check("chkDoublet"));
    QVERIFY(h.Modified());
    const QString path = h.Path(QStringLiteral("round.SvT"));
    h.prompts.files = {path};
    h.Action("mnuSaveAs")->trigger();
    h.Action("actNew")->trigger();
    QCOMPARE(h.Num("numFix")->Value(), 8.0L);
    QVERIFY(!h.Check("chkKind3")->isChecked());
    h.prompts.files = {path};
    h.Action("actOpen")->trigger();

    QCOMPARE(h.Caption(), path + QStringLiteral(" - Sorvat"));
    QVERIFY(h.Radio("optNum2")->isChecked());
    QCOMPARE(h.Num("numFix")->Value(), 12.0L);
    QCOMPARE(h.Num("numRnd1")->Value(), 30.0L);
    QCOMPARE(h.Num("numRnd2")->Value(), 9.0L);
    QVERIFY(!h.Check("chkKind1")->isChecked());
    QVERIFY(!h.Check("chkKind2")->isChecked());
    QVERIFY(h.Check("chkKind3")->isChecked());
    QVERIFY(h.Radio("optCase2")->isChecked());
    QVERIFY(h.Check("chkNeed1")->isChecked() && h.Check("chkNeed2")->isChecked() && h.Check("chkNeed3")->isChecked());
    for (std::size_t i = 0; i < SymbolCount; ++i)
        QCOMPARE(h.w->SymbolBoxes[i]->isChecked(), expected.UsedMark[i]);
    QVERIFY(h.Check("chkFirstAlpha")->isChecked());
    QVERIFY(!h.Check("chkDoublet")->isChecked());
    QVERIFY(!h.Check("chkLikeStr")->isChecked());
    QCOMPARE(h.Edit("txtLikeStr")->text(), QStringLiteral("xyz"));
    // Interlocks applied.
    QVERIFY(!h.Num("numFix")->isEnabled() && h.Num("numRnd1")->isEnabled());
    QVERIFY(!h.Radio("optCase1")->isEnabled() && !h.Check("chkNeed1")->isEnabled());
    QVERIFY(!h.Check("chkFirstAlpha")->isEnabled());
    QVERIFY(h.w->SymbolBoxes[0]->isEnabled() && h.Check("chkNeed3")->isEnabled());
    QVERIFY(!h.Edit("txtLikeStr")->isEnabled());
    QVERIFY(!h.Modified());
}

void MainDocumentTest::loadSetsControlsWithoutTheForbiddenTextHandler()
{
    MainHarness h;
    OptionRecord r;
    r.LikeString = "abc";
    const QString path = h.Document(QStringLiteral("text.SvT"), r);
    ProfileFile(NativePath(path)).WriteInt("UsedPattern", "AlphabetOption", 7);
    h.StartShown();
    Click(h.Radio("optCase1"));
    h.prompts.answers = {Prompts::Button::No};
    h.prompts.files = {path};
    h.Action("actOpen")->trigger();
    QVERIFY(!h.Check("chkLikeStr")->isChecked());
    QCOMPARE(h.Edit("txtLikeStr")->text(), QStringLiteral("abc"));
    // A case option outside 0..2 keeps the selection in force.
    QVERIFY(h.Radio("optCase1")->isChecked());
    // New empties the text without checking the box either.
    h.Action("actNew")->trigger();
    QVERIFY(!h.Check("chkLikeStr")->isChecked());
    QVERIFY(h.Edit("txtLikeStr")->text().isEmpty());
    QVERIFY(h.Radio("optCase3")->isChecked());
}

void MainDocumentTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("caption"); // PATH stands for the document's path
    QTest::addColumn<int>("fixNumber");
    QTest::addColumn<bool>("listed");
    QTest::newRow("-o existing") << QStringList{"-o", "PATH"} << "PATH - Sorvat" << 12 << true;
    QTest::newRow("-o existing, more arguments") << QStringList{"-o", "PATH", "z"} << "PATH - Sorvat" << 12 << true;
    QTest::newRow("-o missing") << QStringList{"-o", "MISSING"} << "MISSING - Sorvat" << 8 << true;
    QTest::newRow("-O") << QStringList{"-O", "PATH"} << "無題 - Sorvat" << 0 << false;
    QTest::newRow("other first argument") << QStringList{"PATH", "-o"} << "無題 - Sorvat" << 0 << false;
    QTest::newRow("single argument") << QStringList{"PATH"} << "無題 - Sorvat" << 8 << false;
    QTest::newRow("none") << QStringList{} << "無題 - Sorvat" << 8 << false;
}

void MainDocumentTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, caption);
    QFETCH(int, fixNumber);
    QFETCH(bool, listed);
    MainHarness h;
    const QString path = h.Document(QStringLiteral("cmd.SvT"), Unusual());
    const QString missing = h.Path(QStringLiteral("missing.SvT"));
    for (QString& a : arguments)
        a.replace(QLatin1String("PATH"), path).replace(QLatin1String("MISSING"), missing);
    caption.replace(QLatin1String("PATH"), path).replace(QLatin1String("MISSING"), missing);
    h.Start(arguments);
    QCOMPARE(h.Caption(), caption);
    QCOMPARE(h.Num("numFix")->Value(), static_cast<long double>(fixNumber));
    QCOMPARE(h.mru->RecentPaths().size(), listed ? 1 : 0);
    if (listed)
        QCOMPARE(h.EntryCaptions(), QStringList{QStringLiteral("&1  ") + arguments[1]});
    QVERIFY(!h.Modified());
    QVERIFY(h.prompts.messages.isEmpty());
}

void MainDocumentTest::autoOpenReopensTheLastDocument()
{
    MainHarness h;
    const QString last = h.Document(QStringLiteral("last.SvT"), Unusual());
    const QString older = h.Document(QStringLiteral("older.SvT"), OptionRecord{});
    WriteMainPrefs(h.prefs, MainPrefs{true, true, 0});
    RecentFileList list;
    list.AddPath(older);
    list.AddPath(last);
    list.SaveToPrefs(h.prefs);
    h.Start();
    QVERIFY(h.Action("mnuAutoLoad")->isChecked());
    QCOMPARE(h.Caption(), last + QStringLiteral(" - Sorvat"));
    QVERIFY(h.Check("chkKind3")->isChecked());
    QCOMPARE(h.mru->RecentPaths(), (QStringList{last, older}));

    // With the toggle off, New runs instead.
    h.w.reset();
    WriteMainPrefs(h.prefs, MainPrefs{true, false, 0});
    h.Start();
    QCOMPARE(h.Caption(), QStringLiteral("無題 - Sorvat"));
    QCOMPARE(h.Num("numFix")->Value(), 8.0L);
}

void MainDocumentTest::autoOpenWarnsAboutAMissingDocument()
{
    MainHarness h;
    const QString missing = h.Path(QStringLiteral("gone.SvT"));
    const QString present = h.Document(QStringLiteral("present.SvT"), Unusual());
    WriteMainPrefs(h.prefs, MainPrefs{true, true, 0});
    RecentFileList list;
    list.AddPath(present);
    list.AddPath(missing);
    list.SaveToPrefs(h.prefs);
    h.prompts.answers = {Prompts::Button::Ok};
    h.Start();
    QCOMPARE(h.prompts.beeps, 1);
    QCOMPARE(h.prompts.messages.size(), 1);
    const Prompts::Message& m = h.prompts.messages.first();
    QCOMPARE(m.caption, QStringLiteral("警告"));
    QCOMPARE(m.text, missing + QStringLiteral(" は存在しません。"));
    QCOMPARE(m.buttons, QList<Prompts::Button>{Prompts::Button::Ok});
    QCOMPARE(h.mru->RecentPaths(), QStringList{present});
    QCOMPARE(h.EntryCaptions(), QStringList{QStringLiteral("&1  ") + present});
    // Neither the next document nor New: the design-time states stay.
    QCOMPARE(h.Caption(), QStringLiteral("無題 - Sorvat"));
    QCOMPARE(h.Num("numFix")->Value(), 0.0L);
}

void MainDocumentTest::togglesComeFromAndGoToThePreferences()
{
    MainHarness h;
    WriteMainPrefs(h.prefs, MainPrefs{false, false, 0});
    h.StartShown();
    QVERIFY(!h.Action("mnuMake2Copy")->isChecked());
    QVERIFY(!h.Action("mnuAutoLoad")->isChecked());
    h.Action("mnuMake2Copy")->trigger();
    h.Action("mnuAutoLoad")->trigger();
    QVERIFY(!h.Modified());
    QVERIFY(h.w->close());
    QCOMPARE(ReadMainPrefs(h.prefs), (MainPrefs{true, true, 0}));
}

void MainDocumentTest::recentMenuAfterOpensAndSaves()
{
    MainHarness h;
    const QString a = h.Document(QStringLiteral("a.SvT"), OptionRecord{});
    const QString b = h.Document(QStringLiteral("b&c.SvT"), Unusual());
    h.StartShown();
    QVERIFY(h.EntryCaptions().isEmpty());
    QVERIFY(!h.w->Menu().mnuBar->isVisible());
    h.prompts.files = {a};
    h.Action("actOpen")->trigger();
    h.prompts.files = {b};
    h.Action("actOpen")->trigger();
    Modify(h);
    const QString c = h.Path(QStringLiteral("c.SvT"));
    h.prompts.files = {c};
    h.Action("mnuSaveAs")->trigger();
    QVERIFY(h.w->Menu().mnuBar->isVisible());
    // An ampersand in a path shows as itself.
    QCOMPARE(h.EntryCaptions(), (QStringList{QStringLiteral("&1  ") + c, QStringLiteral("&2  ") + h.Path("b&&c.SvT"),
                                             QStringLiteral("&3  ") + a}));
    QCOMPARE(h.Entry(1)->statusTip(), b);
    // The End marker and Exit stay last.
    const QList<QAction*> items = h.w->Menu().mnuFile->actions();
    QCOMPARE(items.size(), 11 + 3);
    QCOMPARE(items[items.size() - 2], h.w->Menu().N4);
    QCOMPARE(items.last(), h.Action("mnuExit"));

    QVERIFY(h.w->close());
    RecentFileList saved;
    saved.LoadFromPrefs(h.prefs);
    QCOMPARE(saved.Paths(), (QStringList{c, b, a}));
    ProfileFile prefs(NativePath(h.prefs));
    std::vector<std::string> keys;
    prefs.ListKeys("MRU", keys);
    QCOMPARE(keys, (std::vector<std::string>{"0", "1", "2"}));
}

void MainDocumentTest::recentMenuKeepsTen()
{
    MainHarness h;
    h.StartShown();
    QStringList paths;
    for (int i = 1; i <= 11; ++i) {
        paths.prepend(h.Document(QStringLiteral("f%1.SvT").arg(i), OptionRecord{}));
        h.prompts.files = {paths.first()};
        h.Action("actOpen")->trigger();
    }
    const QStringList captions = h.EntryCaptions();
    QCOMPARE(captions.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const QString prefix = QStringLiteral("&%1  ").arg((i + 1) % 10);
        QCOMPARE(captions[i], prefix + paths[i]);
    }
    QVERIFY(!h.mru->RecentPaths().contains(h.Path(QStringLiteral("f1.SvT"))));
}

void MainDocumentTest::recentEntryOpensOrWarns()
{
    MainHarness h;
    const QString kept = h.Document(QStringLiteral("kept.SvT"), Unusual());
    const QString gone = h.Document(QStringLiteral("gone.SvT"), OptionRecord{});
    RecentFileList list;
    list.AddPath(kept);
    list.AddPath(gone);
    list.SaveToPrefs(h.prefs);
    h.StartShown();
    Modify(h);
    QVERIFY(QFile::remove(gone));
    h.prompts.answers = {Prompts::Button::Ok};
    QCOMPARE(h.Entry(0)->statusTip(), gone);
    h.Entry(0)->trigger();
    QCOMPARE(h.prompts.messages.first().text, gone + QStringLiteral(" は存在しません。"));
    QCOMPARE(h.prompts.beeps, 1);
    // No question about the modified document; the entry is gone.
    QCOMPARE(h.prompts.messages.size(), 1);
    QCOMPARE(h.Caption(), QStringLiteral("無題 * - Sorvat"));
    QCOMPARE(h.EntryCaptions(), QStringList{QStringLiteral("&1  ") + kept});

    // An existing entry asks about the changes first; Cancel leaves everything.
    h.prompts.answers = {Prompts::Button::Cancel};
    h.Entry(0)->trigger();
    QCOMPARE(h.Caption(), QStringLiteral("無題 * - Sorvat"));
    h.prompts.answers = {Prompts::Button::No};
    h.Entry(0)->trigger();
    QCOMPARE(h.Caption(), kept + QStringLiteral(" - Sorvat"));
    QVERIFY(h.Check("chkKind3")->isChecked());
    QCOMPARE(h.EntryCaptions(), QStringList{QStringLiteral("&1  ") + kept});
    QVERIFY(h.prompts.errors.isEmpty());
}

QTEST_MAIN(MainDocumentTest)
#include "qtest_main_document.moc"
