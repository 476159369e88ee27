// The batch dialog: defaults, checks, error caption, keyboard, overwrite question and the remembered values.

#include "app/AppPrefs.h"
#include "app/fileout/FileOut.h"
#include "controls/SpinNvalEdit.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// Drives a real TfrmFileOut with simulated keys and clicks, then compares its public fields, its
// widgets, the scripted prompts and the preferences file on disk with what is expected. Qt Test
// runs init() and cleanup() around each data row, so a row starts with its own temporary folder,
// home, prompt script and preferences path. A test writes any stored preferences before Open(),
// which hands the path to the dialog's constructor, and then works through accessors that search
// the current m_dlg. Answers and chosen files are queued in m_prompts ahead of the click that asks
// for them, and the recorded requests are checked afterwards. Expected start folders are found by
// probing the disk, so they also hold when the tests run as root.
class FileOutTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formLayout();
    void firstRunDefaults();
    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending, and
    // runs the latter once for each row.
    void storedValues_data();
    void storedValues();
    void checks_data();
    void checks();
    void errorCaptionLastsTwoSecondsFromTheLatestError();
    void enterFollowsTheDesignedChain_data();
    void enterFollowsTheDesignedChain();
    void escape_data();
    void escape();
    void browse();
    void browseCancelled();
    void overwrite_data();
    void overwrite();
    void acceptedValuesAreRemembered_data();
    void acceptedValuesAreRemembered();
    void noSelectionIsAcceptedAsMinusOne();
    void unwritablePreferencesKeepTheDialogOpen();
    void startsWhereAFileCanBeCreated_data();
    void startsWhereAFileCanBeCreated();

private:
    void Open();
    // These accessors search by object name at the moment of the call, so they follow the dialog
    // when Open() replaces it. They need an open dialog, and a renamed widget comes back as null.
    QLineEdit* FileName() const { return m_dlg->findChild<QLineEdit*>("txtFileName"); }
    TSpinNvalEdit* Lot() const { return m_dlg->findChild<TSpinNvalEdit*>("numLot"); }
    QComboBox* Crlf() const { return m_dlg->findChild<QComboBox*>("cboCrlf"); }
    QComboBox* Hash() const { return m_dlg->findChild<QComboBox*>("cboHash"); }
    QPushButton* Button(const char* name) const { return m_dlg->findChild<QPushButton*>(name); }
    // A key pressed as on a keyboard: to whichever widget holds the focus.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // focusWidget() is null while no window of the application is active, which is why Open()
        // waits for activation before a test presses keys.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // Types a whole new count: keyboard focus selects the field's text, so the digits replace it.
    void TypeCount(const QString& digits);
    // Typed character by character, also where the characters are not ASCII.
    static void TypeText(QWidget* w, const QString& text);
    void ClickOK() { QTest::mouseClick(Button("cmdOK"), Qt::LeftButton); }
    // Looks at existence, not content, so it tells acceptance from refusal only in tests that have
    // not created the file themselves.
    bool PrefsWritten() const { return QFile::exists(m_prefs); }
    // The folder the file chooser starts in.
    QString StartFolder();
    QString Documents() const { return m_home + "/Documents/"; }
    // Where the dialog starts when a remembered folder is one a file cannot be created in.
    QString StartFolderFor(const QString& remembered) const
    {
        // An empty folder is probed as the current directory. That is the writable test folder, so
        // an empty remembered folder is expected back as empty and not as Documents.
        return CanCreateFileIn(remembered) ? remembered : Documents();
    }
    // Tried, not read from the permissions: root writes where the permission bits say no.
    static bool CanCreateFileIn(const QString& folder);

    // Owns the folder on disk: destroying the object deletes the folder and what the test left in
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The path given to the dialog. init() only sets it, so a test that writes nothing there sees
    // a first run.
    QString m_prefs;
    QString m_home;
    // Declared before m_dlg and therefore destroyed after it, because the dialog is constructed on
    // this object.
    ScriptedPrompts m_prompts;
    std::unique_ptr<TfrmFileOut> m_dlg;
};

void FileOutTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prefs = m_dir->filePath("Sorvat.INI");
    m_prompts = ScriptedPrompts();
    // Relative names such as out.txt and lists/ resolve against the current directory, so this
    // keeps them inside the test's own folder.
    QDir::setCurrent(m_dir->path());
    // A home of the test's own, with a documents folder and no user folders file naming another.
    m_home = m_dir->filePath("home");
    QVERIFY(QDir().mkpath(Documents()));
    // Both variables are set before a dialog exists, so that Qt's lookup of the user's folders on
    // Unix lands below m_dir instead of in the real home.
    qputenv("HOME", m_home.toUtf8());
    qputenv("XDG_CONFIG_HOME", m_dir->filePath("config").toUtf8());
}

void FileOutTest::cleanup()
{
    // The dialog goes first, while the folder and the preferences path it was given still exist.
    m_dlg.reset();
    m_dir.reset();
}

void FileOutTest::Open()
{
    // On a second call the new dialog is constructed before the assignment destroys the old one.
    // Pointers taken from the old dialog's widgets are dangling afterwards.
    m_dlg = std::make_unique<TfrmFileOut>(m_prompts, m_prefs);
    m_dlg->show();
    // A failed QVERIFY records the failure but returns from this helper alone; the calling test
    // carries on.
    QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
}

QString FileOutTest::StartFolder()
{
    // The null entry makes the chooser report a cancel, so the click reveals the start folder
    // without changing the file name. It also adds a request to saveRequests, which tests counting
    // requests must allow for.
    m_prompts.files.push_back(std::nullopt);
    QTest::mouseClick(Button("cmdView"), Qt::LeftButton);
    // An empty directory is a valid answer, as in the row "no folder", so a missing request needs
    // a text of its own to be told apart.
    return m_prompts.saveRequests.isEmpty() ? QStringLiteral("<no file chooser>")
                                            : m_prompts.saveRequests.last().directory;
}

bool FileOutTest::CanCreateFileIn(const QString& folder)
{
    // Opening for writing creates the probe or truncates a file of that name, so no test may keep
    // a probe.tmp of its own in a folder that is probed.
    QFile probe(QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath("probe.tmp"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.remove();
    return true;
}

void FileOutTest::TypeCount(const QString& digits)
{
    // Starting from the file name makes one Tab enough: the browse button between the two fields
    // takes focus by click only, so Tab passes over it.
    FileName()->setFocus();
    QTest::keyClick(FileName(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Lot());
    QTest::keyClicks(Lot(), digits);
}

void FileOutTest::TypeText(QWidget* w, const QString& text)
{
    // The character travels as the event's text with no key code, since a character such as 表 has
    // no place in the Latin-1 characters that QTest::keyClicks handles.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void FileOutTest::formLayout()
{
    Open();
    QCOMPARE(m_dlg->size(), QSize(456, 179));
    // Equal minimum and maximum sizes are what makes the dialog impossible to resize.
    QCOMPARE(m_dlg->minimumSize(), m_dlg->maximumSize());
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("ファイル出力"));
    QVERIFY(!(m_dlg->windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(m_dlg->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // Tab order, with the browse button in the chain but reached only by the mouse.
    QStringList order;
    // The focus chain is a ring, so the walk ends when it comes back to the file name. Widgets
    // that take no focus, such as labels, are passed over.
    QWidget* w = FileName();
    do {
        if (w->focusPolicy() != Qt::NoFocus)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != FileName());
    QCOMPARE(order, (QStringList{"txtFileName", "cmdView", "numLot", "cboCrlf", "cboHash", "cmdOK", "cmdCancel"}));
    QCOMPARE(Button("cmdView")->focusPolicy(), Qt::ClickFocus);
    // A default or auto-default button would be pressed by Enter in a field, which would break the
    // walk from field to field that enterFollowsTheDesignedChain() checks.
    for (const char* name : {"cmdView", "cmdOK", "cmdCancel"})
        QVERIFY2(!Button(name)->isDefault() && !Button(name)->autoDefault(), name);

    const QStringList items{"CR + LF (Windows)", "CRのみ (Macintosh)", "LFのみ (UNIX)"};
    QCOMPARE(Crlf()->count(), items.size());
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(Crlf()->itemText(i), items[i]);
    // The hash list: none first and chosen, then the schemes by their own names.
    const QComboBox* hash = Hash();
    QVERIFY(hash);
    const QStringList schemes{"なし", "yescrypt", "sha512crypt", "bcrypt", "argon2id"};
    QCOMPARE(hash->count(), schemes.size());
    for (int i = 0; i < schemes.size(); ++i)
        QCOMPARE(hash->itemText(i), schemes[i]);
    QCOMPARE(hash->currentIndex(), 0);

    QCOMPARE(Lot()->MaxDigits(), 6);
    QCOMPARE(Lot()->Max(), 999999.0L);
    QCOMPARE(Lot()->Min(), 1.0L);
    QVERIFY(Lot()->ZeroDisplay() && Lot()->EnterNext() && Lot()->ArrowNext() && !Lot()->PrmtNegative());
}

void FileOutTest::firstRunDefaults()
{
    Open();
    QVERIFY(!m_dlg->Accepted);
    QCOMPARE(FileName()->text(), QString());
    // The starting count of 0 lies below the field's minimum of 1. It can be shown, but OK refuses
    // it, as the end of this test confirms.
    QCOMPARE(Lot()->Value(), 0.0L);
    QCOMPARE(Lot()->text(), QStringLiteral("0"));
    QCOMPARE(Crlf()->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), FileName());
    QVERIFY(!m_dlg->tmrError->isActive());

    // The save dialog starts in the executable's folder, where a file can be created there.
    QCOMPARE(StartFolder(), StartFolderFor(QCoreApplication::applicationDirPath() + '/'));
    // One request, the one StartFolder() itself caused: opening the dialog brings up no chooser.
    QCOMPARE(m_prompts.saveRequests.size(), 1);

    // A name alone is not enough: the count is still 0.
    QTest::keyClicks(FileName(), "out.txt");
    // With the name filled in, the name check passes and the count of 0 is what stops the dialog.
    ClickOK();
    QCOMPARE(m_dlg->windowTitle(), TfrmFileOut::CountError());
    QVERIFY(m_dlg->isVisible());
}

void FileOutTest::storedValues_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<long double>("lot");
    QTest::addColumn<int>("crlf");

    QTest::newRow("all") << "InitialDir=" + QDir::tempPath().toUtf8() + "/\r\nLot=250\r\nCRLF=2\r\n"
                         << QDir::tempPath() + '/' << 250.0L << 2;
    // A key that is present but empty stays empty. The two rows below leave the key out and get
    // the executable's folder instead.
    QTest::newRow("empty folder, CR") << QByteArray("InitialDir=\r\nLot=1\r\nCRLF=1\r\n") << "" << 1.0L << 1;
    // The list has three entries, 0 to 2, so 3 selects nothing and is expected as -1. The missing
    // Lot gives 0.
    QTest::newRow("index above the list")
        << QByteArray("CRLF=3\r\n") << QCoreApplication::applicationDirPath() + '/' << 0.0L << -1;
    QTest::newRow("negative index") << QByteArray("CRLF=-1\r\n") << QCoreApplication::applicationDirPath() + '/' << 0.0L
                                    << -1;
}

void FileOutTest::storedValues()
{
    QFETCH(QByteArray, section);
    QFETCH(QString, dir);
    QFETCH(long double, lot);
    QFETCH(int, crlf);
    QFile f(m_prefs);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written as raw bytes with CR LF endings, so reading is tested apart from the program's own
    // writing.
    f.write("[FileOut]\r\n" + section);
    f.close();

    Open();
    QCOMPARE(Lot()->Value(), lot);
    QCOMPARE(Crlf()->currentIndex(), crlf);
    QCOMPARE(StartFolder(), StartFolderFor(dir));
}

void FileOutTest::checks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("focus");

    QTest::newRow("empty name") << ""
                                << "12" << TfrmFileOut::FileNameError() << "txtFileName";
    QTest::newRow("count 0") << "out.txt"
                             << "0" << TfrmFileOut::CountError() << "numLot";
    // Both fields are wrong here. The file name's caption and focus are expected, which fixes the
    // order of the checks: name first, then count.
    QTest::newRow("empty name and count 0") << ""
                                            << "0" << TfrmFileOut::FileNameError() << "txtFileName";
}

void FileOutTest::checks()
{
    QFETCH(QString, name);
    QFETCH(QString, count);
    QFETCH(QString, caption);
    QFETCH(QString, focus);

    Open();
    QTest::keyClicks(FileName(), name);
    // Typing the count leaves the focus in numLot, so in the rows with an empty name the focus
    // found below shows that the dialog moved it back.
    TypeCount(count);
    ClickOK();

    QCOMPARE(m_dlg->windowTitle(), caption);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(m_prompts.beeps, 1);
    QVERIFY(m_dlg->tmrError->isActive());
    QVERIFY(m_dlg->isVisible());
    QVERIFY(!m_dlg->Accepted);
    QVERIFY(m_prompts.messages.isEmpty());
    // A refused OK leaves no trace on disk, neither the preferences nor the output file.
    QVERIFY(!PrefsWritten());
    QVERIFY(!QFile::exists(m_dir->filePath("out.txt")));
}

void FileOutTest::errorCaptionLastsTwoSecondsFromTheLatestError()
{
    Open();
    ClickOK();
    QCOMPARE(m_dlg->windowTitle(), TfrmFileOut::FileNameError());
    QVERIFY(m_dlg->tmrError->isActive());
    QCOMPARE(m_dlg->tmrError->interval(), 2000);

    // A second, different error a second later takes the caption and starts the two seconds afresh. The first
    // error's run would have a second at most left; a new run has nearly two: the line between them is wide enough
    // that no machine's pace moves a run across it.
    QTest::qWait(1000);
    // Supplying the name gets past the first check, so the second click fails on the count and
    // shows a different caption.
    QTest::keyClicks(FileName(), "out.txt");
    ClickOK();
    QVERIFY2(m_dlg->tmrError->remainingTime() > 1500, qPrintable(QString::number(m_dlg->tmrError->remainingTime())));
    QCOMPARE(m_dlg->windowTitle(), TfrmFileOut::CountError());
    QCOMPARE(m_prompts.beeps, 2);

    // The wait is longer than the 2000 ms interval to leave room for a slow machine; it ends as
    // soon as the caption is back.
    QTRY_COMPARE_WITH_TIMEOUT(m_dlg->windowTitle(), TfrmFileOut::Caption(), 5000);
    QVERIFY(!m_dlg->tmrError->isActive());
}

void FileOutTest::enterFollowsTheDesignedChain_data()
{
    QTest::addColumn<QString>("reach"); // how the hash list is reached before the chain is walked; empty: never
    // The index in the hash list, which is also the number of Down presses, since the list starts
    // at 0: 1 gives yescrypt and 4 gives argon2id.
    QTest::addColumn<int>("scheme");
    QTest::newRow("hash list untouched") << QString() << 0;
    QTest::newRow("scheme chosen by the access key") << "access key" << 1;
    QTest::newRow("scheme chosen by Tab") << "tab" << 4;
}

void FileOutTest::enterFollowsTheDesignedChain()
{
    QFETCH(QString, reach);
    QFETCH(int, scheme);
    Open();
    QCOMPARE(QApplication::focusWidget(), FileName());
    if (!reach.isEmpty()) {
        if (reach == "tab") {
            // Three Tabs lead from the file name through the count and the line ending to the hash
            // list, as the browse button is not a Tab stop.
            for (int i = 0; i < 3; ++i)
                Press(Qt::Key_Tab);
        } else {
            Press(Qt::Key_H, Qt::AltModifier);
        }
        QCOMPARE(QApplication::focusWidget(), Hash());
        for (int i = 0; i < scheme; ++i)
            Press(Qt::Key_Down);
        QCOMPARE(Hash()->currentIndex(), scheme);
        // Enter in the hash list leads to the generate button without pressing it.
        Press(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Button("cmdOK"));
        QVERIFY(m_dlg->isVisible());
        // Back to the start, so that the walk below is the same in all rows and shows that a
        // chosen scheme does not alter it.
        Press(Qt::Key_F, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), FileName());
    }

    // File name, count, line ending, generate button.
    QTest::keyClicks(FileName(), "out.txt");
    Press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Lot());
    QTest::keyClicks(Lot(), "3");
    Press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Crlf());
    // Key_Enter is the keypad's key and has to work like Return. From the line ending it goes
    // straight to the generate button, past the hash list.
    Press(Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), Button("cmdOK"));
    // A failed check beeps, so silence shows that moving along the chain did not set off the
    // checks.
    QCOMPARE(m_prompts.beeps, 0);
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(FileName()->text(), QStringLiteral("out.txt"));
    QCOMPARE(Crlf()->currentIndex(), 0);
    // The walk has left the chosen scheme alone; the same index comes out in HashIndex on
    // acceptance.
    QCOMPARE(Hash()->currentIndex(), scheme);

    // Enter on the focused button presses it.
    Press(Qt::Key_Return);
    QVERIFY(m_dlg->Accepted);
    QVERIFY(!m_dlg->isVisible());
    QCOMPARE(m_dlg->OutCount, 3);
    QCOMPARE(m_dlg->HashIndex, scheme);
}

void FileOutTest::escape_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("cancels");
    QTest::newRow("file name") << "txtFileName" << true;
    QTest::newRow("line ending") << "cboCrlf" << true;
    QTest::newRow("cancel button") << "cmdCancel" << true;
    // The count field keeps Escape for itself and undoes the typing, so the dialog stays open.
    QTest::newRow("count") << "numLot" << false;
}

void FileOutTest::escape()
{
    QFETCH(QString, field);
    QFETCH(bool, cancels);
    // A stored count of 40 differs from both the default 0 and the typed 77, so the value after
    // Escape shows which of them was restored.
    const QByteArray prefs = "[FileOut]\r\nLot=40\r\n";
    QFile f(m_prefs);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(prefs);
    f.close();

    Open();
    QTest::keyClicks(FileName(), "out.txt");
    auto* w = m_dlg->findChild<QWidget*>(field);
    w->setFocus();
    if (w == Lot())
        QTest::keyClicks(Lot(), "77");
    QTest::keyClick(w, Qt::Key_Escape);

    QCOMPARE(m_dlg->isVisible(), !cancels);
    QVERIFY(!m_dlg->Accepted);
    if (cancels)
        QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
    else
        QCOMPARE(Lot()->Value(), 40.0L); // the count field restores what it held when the focus arrived
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Compared byte for byte: neither a cancel nor an undone count rewrites the file.
    QCOMPARE(f.readAll(), prefs);
}

void FileOutTest::browse()
{
    Open();
    // The folder sub does not exist. The chosen path is taken over as text, without the dialog
    // needing it on disk.
    const QString chosen = m_dir->filePath("sub/list.txt");
    m_prompts.files.push_back(chosen);
    QTest::mouseClick(Button("cmdView"), Qt::LeftButton);

    QCOMPARE(m_prompts.saveRequests.size(), 1);
    const Prompts::FileRequest& r = m_prompts.saveRequests[0];
    QCOMPARE(r.title, QStringLiteral("パスワード格納先ファイルの指定"));
    QCOMPARE(r.filter, QStringLiteral("テキストファイル(*.TXT)|*.txt|すべてのファイル(*.*)|*.*"));
    QCOMPARE(r.defaultSuffix, QStringLiteral("txt"));
    QVERIFY(r.mustExist);
    // The chooser does not ask about overwriting because the dialog puts that question itself on
    // OK, as overwrite() shows; otherwise the user would be asked twice.
    QVERIFY(!r.confirmOverwrite);
    QCOMPARE(FileName()->text(), chosen);
    QCOMPARE(QApplication::focusWidget(), Lot());
}

void FileOutTest::browseCancelled()
{
    Open();
    QTest::keyClicks(FileName(), "typed.txt");
    m_prompts.files.push_back(std::nullopt);
    QTest::mouseClick(Button("cmdView"), Qt::LeftButton);
    // What was typed is offered to the chooser as the file name, and after a cancel it is still in
    // the field.
    QCOMPARE(m_prompts.saveRequests.at(0).fileName, QStringLiteral("typed.txt"));
    QCOMPARE(FileName()->text(), QStringLiteral("typed.txt"));
    QVERIFY(QApplication::focusWidget() != Lot());
}

void FileOutTest::overwrite_data()
{
    QTest::addColumn<Prompts::Button>("answer");
    QTest::newRow("yes") << Prompts::Button::Yes;
    QTest::newRow("no") << Prompts::Button::No;
}

void FileOutTest::overwrite()
{
    QFETCH(Prompts::Button, answer);
    QFile existing(m_dir->filePath("old.txt"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old content\n");
    existing.close();

    Open();
    QTest::keyClicks(FileName(), "old.txt");
    TypeCount("5");
    // The answer has to be queued before the click, because the question comes up while the click
    // is being handled.
    m_prompts.answers.push_back(answer);
    ClickOK();

    QCOMPARE(m_prompts.messages.size(), 1);
    const Prompts::Message& q = m_prompts.messages[0];
    QCOMPARE(q.text, QStringLiteral("old.txt は既に存在します。\r\n上書きしますか？"));
    QCOMPARE(q.caption, QStringLiteral("確認"));
    QCOMPARE(q.icon, Prompts::Icon::Warning);
    QCOMPARE(q.buttons, (QList<Prompts::Button>{Prompts::Button::Yes, Prompts::Button::No}));
    // No is the default, so an Enter pressed without reading keeps the existing file.
    QCOMPARE(q.defaultButton, Prompts::Button::No);

    const bool yes = answer == Prompts::Button::Yes;
    QCOMPARE(m_dlg->Accepted, yes);
    QCOMPARE(m_dlg->isVisible(), !yes);
    // Preferences are stored only once the question is answered with Yes. After No the dialog
    // stays open with the focus on the name, ready for another.
    QCOMPARE(PrefsWritten(), yes);
    if (!yes)
        QCOMPARE(QApplication::focusWidget(), FileName());
    // The dialog only asks; the file itself is untouched either way.
    QCOMPARE(QFileInfo(existing).size(), 12);
}

void FileOutTest::acceptedValuesAreRemembered_data()
{
    // The expected folder is the name up to and including its last slash: lists/a.txt gives
    // lists/, and plain.txt gives an empty folder.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");

    QTest::newRow("no folder") << "plain.txt"
                               << "";
    QTest::newRow("relative folder") << "lists/a.txt"
                                     << "lists/";
    // 表 ends in the byte 0x5C in Shift-JIS: it must not be taken for a separator on the way to disk and back.
    QTest::newRow("folder ending in 表") << "一覧表/a.txt"
                                         << "一覧表/";
    QTest::newRow("name ending in 表") << "lists/一覧表"
                                       << "lists/";
}

void FileOutTest::acceptedValuesAreRemembered()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);

    Open();
    TypeText(FileName(), name);
    TypeCount("1234");
    Crlf()->setFocus();
    QTest::keyClick(Crlf(), Qt::Key_Down);
    QCOMPARE(Crlf()->currentIndex(), 1);
    // The folder named in the row does not exist yet, and OK accepts the name all the same.
    ClickOK();

    QVERIFY(m_dlg->Accepted);
    QCOMPARE(m_dlg->OutFileName, name);
    QCOMPARE(m_dlg->OutCount, 1234);
    QCOMPARE(m_dlg->CrlfIndex, 1);
    QCOMPARE(m_dlg->HashIndex, 0);
    QCOMPARE(m_dlg->result(), int(QDialog::Accepted));
    // The marker differs from the expected folders, so it cannot pass for a stored empty one.
    const FileOutPrefs stored = ReadFileOutPrefs(m_prefs, QStringLiteral("<missing>"));
    QCOMPARE(stored.InitialDir, folder);
    QCOMPARE(stored.Lot, 1234);
    QCOMPARE(stored.CRLF, 1);

    // The next dialog starts where this one ended, once the folder is there.
    QVERIFY(QDir().mkpath(folder.isEmpty() ? QStringLiteral(".") : folder));
    // Without the folder made just above, this dialog would start in Documents, as the row
    // "relative and missing" of startsWhereAFileCanBeCreated() shows.
    Open();
    QCOMPARE(Lot()->Value(), 1234.0L);
    QCOMPARE(Crlf()->currentIndex(), 1);
    QCOMPARE(StartFolder(), folder);
}

void FileOutTest::noSelectionIsAcceptedAsMinusOne()
{
    QFile f(m_prefs);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Index 7 is outside the list and leaves nothing selected. The stored count of 9 is valid, so
    // the test needs to type only a name.
    f.write("[FileOut]\r\nLot=9\r\nCRLF=7\r\n");
    f.close();

    Open();
    QTest::keyClicks(FileName(), "out.txt");
    ClickOK();
    QVERIFY(m_dlg->Accepted);
    QCOMPARE(m_dlg->OutCount, 9);
    QCOMPARE(m_dlg->CrlfIndex, -1);
    // The -1 is written back and replaces the 7 that was in the file.
    QCOMPARE(ReadFileOutPrefs(m_prefs, QString()).CRLF, -1);
}

void FileOutTest::unwritablePreferencesKeepTheDialogOpen()
{
    // The path has to change before Open() passes it on. Its folder does not exist, so the file
    // cannot be created; init() sets the usual path again for the next test.
    m_prefs = m_dir->filePath("missing-folder/Sorvat.INI");
    Open();
    QTest::keyClicks(FileName(), "out.txt");
    TypeCount("2");
    ClickOK();

    QCOMPARE(m_prompts.errors.size(), 1);
    QVERIFY2(m_prompts.errors[0].contains(m_prefs), qPrintable(m_prompts.errors[0]));
    QVERIFY(m_dlg->isVisible());

    // Leaving by the close box is a cancel, whatever the failed acceptance had set.
    m_dlg->close();
    QVERIFY(!m_dlg->isVisible());
    QVERIFY(!m_dlg->Accepted);
}

void FileOutTest::startsWhereAFileCanBeCreated_data()
{
    QTest::addColumn<QString>("remembered"); // below the test's folder unless absolute
    QTest::addColumn<QString>("state");      // writable, read-only, missing
    QTest::addColumn<bool>("documents");     // whether the documents folder exists
    QTest::addColumn<QString>("start");      // remembered, documents, home

    QTest::newRow("writable") << "out/"
                              << "writable" << true << "remembered";
    QTest::newRow("writable, no documents") << "out/"
                                            << "writable" << false << "remembered";
    // The remembered text is expected back unchanged, without a slash added.
    QTest::newRow("no separator at the end") << "out"
                                             << "writable" << true << "remembered";
    QTest::newRow("read-only") << "out/"
                               << "read-only" << true << "documents";
    QTest::newRow("missing") << "gone/"
                             << "missing" << true << "documents";
    // With the remembered folder and Documents both gone, the home folder is the last resort.
    QTest::newRow("missing, no documents") << "gone/"
                                           << "missing" << false << "home";
    QTest::newRow("relative and missing") << "lists/"
                                          << "relative" << true << "documents";
    QTest::newRow("a file, not a folder") << "file.txt"
                                          << "file" << true << "documents";
}

void FileOutTest::startsWhereAFileCanBeCreated()
{
#ifdef _WIN32
    QSKIP("Windows' Documents folder is the shell's own, not one below $HOME");
#endif
    QFETCH(QString, remembered);
    QFETCH(QString, state);
    QFETCH(bool, documents);
    QFETCH(QString, start);
    // The relative row keeps its bare text, so the dialog has to resolve it against the current
    // directory; the others become absolute paths below m_dir.
    const QString folder = state == "relative" ? remembered : m_dir->filePath(remembered);
    if (state == "writable" || state == "read-only")
        QVERIFY(QDir().mkpath(folder));
    if (state == "file") {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // init() made the folder for all rows, so the rows without one have to take it away again.
    if (!documents)
        QVERIFY(QDir(Documents()).removeRecursively());
    QFile f(m_prefs);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[FileOut]\r\nInitialDir=" + folder.toUtf8() + "\r\n");
    f.close();

    // The folder of an installed program: root may create files in it, and then the dialog starts there.
    const QFile::Permissions readOnly =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (state == "read-only") {
        QVERIFY(QFile::setPermissions(folder, readOnly));
        // For root the probe succeeds despite the permission bits, and the expectation moves from
        // Documents to the remembered folder.
        if (CanCreateFileIn(folder))
            start = "remembered";
    }
    Open();
    const QString expected = start == "remembered" ? folder : start == "documents" ? Documents() : m_home + '/';
    QCOMPARE(StartFolder(), expected);
    // The owner gets write permission back before cleanup() deletes the tree, since on Unix
    // removing entries from a folder needs it.
    if (state == "read-only")
        QVERIFY(QFile::setPermissions(folder, readOnly | QFile::WriteOwner));

    // Only the start moves: the remembered folder stays as it is until a file is chosen.
    QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
    QVERIFY(!m_dlg->Accepted);
    // Falling back to Documents or home affects the chooser alone; a cancelled dialog does not
    // store the fallback over the remembered folder.
    QCOMPARE(ReadFileOutPrefs(m_prefs, QString()).InitialDir, folder);
}

// Creates the QApplication before any slot runs; the widgets need it, and so does
// applicationDirPath() in storedValues_data().
QTEST_MAIN(FileOutTest)
#include "qtest_fileout.moc"
