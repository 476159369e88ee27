// The batch command: what lands in the file, what the user is told, and the busy cursor on every path.

#include "app/fileout/BatchOutput.h"
#include "app/fileout/FileOut.h"
#include "controls/SpinNvalEdit.h"
#include "engine/password/GenerationSettings.h"
#include "engine/random/ChaChaRandom.h"
#include "tests/support/HashCheck.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <memory>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <sys/stat.h>

namespace {

#ifndef _WIN32
// The permission bits of a file, as ls shows them.
int ModeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}
#endif

// Windows keeps no permission bits: its owner-only files are tested by their access list among Windows' own cases.
#ifdef _WIN32
#define EXPECT_MODE(path, mode)
#else
#define EXPECT_MODE(path, mode) QCOMPARE(ModeOf(path), mode)
#endif

// Records whether the busy cursor was still up when the user was told something.
class CursorCheckingPrompts : public ScriptedPrompts
{
public:
    int busyWhilePrompting = 0;

    Button ShowMessage(QWidget* parent, const Message& message) override
    {
        Note();
        return ScriptedPrompts::ShowMessage(parent, message);
    }
    void ShowError(QWidget* parent, const QString& message) override
    {
        Note();
        ScriptedPrompts::ShowError(parent, message);
    }

private:
    void Note() { busyWhilePrompting += QGuiApplication::overrideCursor() != nullptr; }
};

GenerationSettings FixedLength(int n)
{
    GenerationSettings s;
    s.NumOption = LengthMode::Fixed;
    s.FixNumber = n;
    s.Mark = true;
    return s;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class FileOutBatchTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countOfOne();
    void lineEndings_data();
    void lineEndings();
    void longerFileIsReplacedWhole();
    void failedBatchLeavesTheOldFileAsItWas();
    void nothingToDrawWritesLineEndingsAndBeepsOnce();
    void fullDeviceIsAnErrorWithoutCompletion();
    void cannotCreate_data();
    void cannotCreate();
    void commandWritesWhatTheDialogAccepted();
    void commandCancelledWritesNothing();
    void hashedLinesHoldTheSamePasswordsWithTheirHashes();
    void bcryptRefusesPasswordsLongerThanItReads();
    void cancellingTheHashingWritesNothing();
    void commandWithASchemeWritesHashes();

private:
    bool Write(const QString& name, int count, int crlf, const GenerationSettings& settings);
    void ExpectCompletion();

    std::unique_ptr<QTemporaryDir> m_dir;
    CursorCheckingPrompts m_prompts;
    std::unique_ptr<ChaChaRandom> m_random;
};

void FileOutBatchTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir::setCurrent(m_dir->path());
    m_prompts = CursorCheckingPrompts();
    m_random = std::make_unique<ChaChaRandom>(7);
}

void FileOutBatchTest::cleanup()
{
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(m_prompts.busyWhilePrompting, 0);
    m_dir.reset();
}

bool FileOutBatchTest::Write(const QString& name, int count, int crlf, const GenerationSettings& settings)
{
    m_prompts.answers.push_back(Prompts::Button::Ok);
    return WriteBatchFile(nullptr, m_prompts, {name, count, crlf}, settings, *m_random);
}

void FileOutBatchTest::ExpectCompletion()
{
    QVERIFY(m_prompts.errors.isEmpty());
    QCOMPARE(m_prompts.messages.size(), 1);
    const Prompts::Message& m = m_prompts.messages[0];
    QCOMPARE(m.text, QStringLiteral("終了しました。"));
    QCOMPARE(m.caption, QStringLiteral("Sorvat"));
    QCOMPARE(m.icon, Prompts::Icon::Information);
    QCOMPARE(m.buttons, QList<Prompts::Button>{Prompts::Button::Ok});
}

void FileOutBatchTest::countOfOne()
{
    QVERIFY(Write("one.txt", 1, 2, FixedLength(16)));
    ExpectCompletion();
    const QByteArray bytes = ReadAll(m_dir->filePath("one.txt"));
    QCOMPARE(bytes.size(), 17);
    QVERIFY(bytes.endsWith('\n'));
    QVERIFY(!bytes.left(16).contains('\n') && !bytes.left(16).contains('\r'));
    QCOMPARE(m_prompts.beeps, 0);
}

void FileOutBatchTest::lineEndings_data()
{
    QTest::addColumn<int>("crlf");
    QTest::addColumn<QByteArray>("eol");
    QTest::newRow("CR LF") << 0 << QByteArray("\r\n");
    QTest::newRow("CR") << 1 << QByteArray("\r");
    QTest::newRow("LF") << 2 << QByteArray("\n");
    QTest::newRow("no selection") << -1 << QByteArray();
}

void FileOutBatchTest::lineEndings()
{
    QFETCH(int, crlf);
    QFETCH(QByteArray, eol);
    const int count = 300;
    const int n = 37;

    QVERIFY(Write("out.txt", count, crlf, FixedLength(n)));
    ExpectCompletion();
    const QByteArray bytes = ReadAll(m_dir->filePath("out.txt"));
    QCOMPARE(bytes.size(), qsizetype(count) * (n + eol.size()));
    // Every password is followed by the ending, the last one included, and holds none of its bytes.
    for (int i = 0; i < count; ++i) {
        const QByteArray line = bytes.mid(qsizetype(i) * (n + eol.size()), n + eol.size());
        QVERIFY2(line.endsWith(eol), qPrintable(QString::number(i)));
        QVERIFY(!line.left(n).contains('\r') && !line.left(n).contains('\n'));
    }
}

void FileOutBatchTest::longerFileIsReplacedWhole()
{
    const QString path = m_dir->filePath("old.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();

    QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    QVERIFY(Write(path, 3, 0, FixedLength(8)));
    ExpectCompletion();
    const QByteArray bytes = ReadAll(path);
    QCOMPARE(bytes.size(), 30);
    QVERIFY(!bytes.contains("xxxxxxxxxx"));
    // The passwords are for their owner's eyes only, whatever the old file allowed.
    EXPECT_MODE(path, 0600);
}

// A batch stopped part-way (here by a file size limit, which binds root too) leaves the old file exactly as it was,
// with nothing beside it, and reports the failure without the completion message.
void FileOutBatchTest::failedBatchLeavesTheOldFileAsItWas()
{
#ifdef _WIN32
    QSKIP("Windows has no file size limit; its refused write is tested on a file held open");
#else
    const QString path = m_dir->filePath("old.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content\n");
    old.close();
    QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    m_prompts.answers.clear();
    const bool written = WriteBatchFile(nullptr, m_prompts, {path, 1000, 0}, FixedLength(20), *m_random);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);

    QVERIFY(!written);
    QVERIFY(m_prompts.messages.isEmpty());
    QCOMPARE(m_prompts.errors.size(), 1);
    QVERIFY2(m_prompts.errors[0].startsWith(QStringLiteral("ファイル %1 に書き込めません: ").arg(path)),
             qPrintable(m_prompts.errors[0]));
    QCOMPARE(ReadAll(path), QByteArray("old content\n"));
    EXPECT_MODE(path, 0640);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.txt")});
#endif
}

void FileOutBatchTest::nothingToDrawWritesLineEndingsAndBeepsOnce()
{
    GenerationSettings nothing = FixedLength(10);
    nothing.Alphabet = nothing.Numeric = nothing.Mark = false;

    QVERIFY(Write("empty.txt", 500, 0, nothing));
    ExpectCompletion();
    QCOMPARE(ReadAll(m_dir->filePath("empty.txt")), QByteArray("\r\n").repeated(500));
    QCOMPARE(m_prompts.beeps, 1);
}

void FileOutBatchTest::fullDeviceIsAnErrorWithoutCompletion()
{
    if (!QFile::exists("/dev/full"))
        QSKIP("no /dev/full here");
    m_prompts.answers.clear();
    QVERIFY(!WriteBatchFile(nullptr, m_prompts, {"/dev/full", 1000, 0}, FixedLength(20), *m_random));
    QVERIFY(m_prompts.messages.isEmpty());
    QCOMPARE(m_prompts.errors.size(), 1);
    QVERIFY2(m_prompts.errors[0].contains("/dev/full"), qPrintable(m_prompts.errors[0]));
    QVERIFY2(m_prompts.errors[0].contains(QStringLiteral("書き込めません")), qPrintable(m_prompts.errors[0]));
}

void FileOutBatchTest::cannotCreate_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "no-such-folder/out.txt";
    QTest::newRow("a folder") << ".";
}

void FileOutBatchTest::cannotCreate()
{
    QFETCH(QString, name);
    m_prompts.answers.clear();
    QVERIFY(!WriteBatchFile(nullptr, m_prompts, {name, 10, 0}, FixedLength(8), *m_random));
    QVERIFY(m_prompts.messages.isEmpty());
    QCOMPARE(m_prompts.errors, QStringList{QStringLiteral("ファイル %1 を作成できません").arg(name)});
}

void FileOutBatchTest::commandWritesWhatTheDialogAccepted()
{
    QWidget main;
    const QString prefs = m_dir->filePath("Sorvat.INI");
    QPointer<TfrmFileOut> seen;
    QTimer::singleShot(0, &main, [&] {
        seen = qobject_cast<TfrmFileOut*>(QApplication::activeModalWidget());
        QVERIFY(seen);
        QTest::keyClicks(seen->findChild<QLineEdit*>("txtFileName"), "batch.txt");
        QTest::keyClick(seen->findChild<QLineEdit*>("txtFileName"), Qt::Key_Return);
        QTest::keyClicks(seen->findChild<TSpinNvalEdit*>("numLot"), "25");
        QTest::mouseClick(seen->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    m_prompts.answers.push_back(Prompts::Button::Ok);
    RunBatchOutput(&main, m_prompts, prefs, FixedLength(12), *m_random);

    ExpectCompletion();
    QCOMPARE(ReadAll(m_dir->filePath("batch.txt")).size(), 25 * 14);
    QVERIFY(QFile::exists(prefs));
    QVERIFY(!seen); // released before the command returns
    QVERIFY(main.findChildren<TfrmFileOut*>().isEmpty());
}

void FileOutBatchTest::commandCancelledWritesNothing()
{
    QWidget main;
    QTimer::singleShot(0, &main, [&] {
        auto* dlg = qobject_cast<TfrmFileOut*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        QTest::keyClicks(dlg->findChild<QLineEdit*>("txtFileName"), "batch.txt");
        QTest::keyClick(dlg->findChild<QLineEdit*>("txtFileName"), Qt::Key_Escape);
    });
    RunBatchOutput(&main, m_prompts, m_dir->filePath("Sorvat.INI"), FixedLength(12), *m_random);

    QVERIFY(m_prompts.messages.isEmpty() && m_prompts.errors.isEmpty());
    QVERIFY(!QFile::exists(m_dir->filePath("batch.txt")));
    QVERIFY(!QFile::exists(m_dir->filePath("Sorvat.INI")));
    QVERIFY(main.findChildren<TfrmFileOut*>().isEmpty());
}

void FileOutBatchTest::hashedLinesHoldTheSamePasswordsWithTheirHashes()
{
    QVERIFY(Write("plain.txt", 40, 2, FixedLength(16)));
    m_prompts = CursorCheckingPrompts();
    m_random = std::make_unique<ChaChaRandom>(7);
    m_prompts.answers.push_back(Prompts::Button::Ok);
    QVERIFY(
        WriteBatchFile(nullptr, m_prompts, {"hashed.txt", 40, 0, HashScheme::Sha512crypt}, FixedLength(16), *m_random));
    ExpectCompletion();

    const QList<QByteArray> plain = ReadAll(m_dir->filePath("plain.txt")).split('\n');
    const QList<QByteArray> hashed = ReadAll(m_dir->filePath("hashed.txt")).split('\n');
    QCOMPARE(hashed.size(), 41);
    QVERIFY(hashed.last().isEmpty());
    for (int i = 0; i < 40; ++i) {
        QVERIFY2(hashed[i].endsWith('\r'), hashed[i].constData());
        const QList<QByteArray> parts = hashed[i].chopped(1).split('\t');
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0], plain[i]);
        QVERIFY(parts[1].startsWith("$6$"));
        QVERIFY2(HashVerifies(parts[0].toStdString(), parts[1].toStdString()), hashed[i].constData());
    }
    EXPECT_MODE(m_dir->filePath("hashed.txt"), 0600);
}

void FileOutBatchTest::bcryptRefusesPasswordsLongerThanItReads()
{
    QVERIFY(!WriteBatchFile(nullptr, m_prompts, {"long.txt", 5, 0, HashScheme::Bcrypt}, FixedLength(73), *m_random));
    QVERIFY(m_prompts.messages.isEmpty());
    QCOMPARE(m_prompts.errors,
             QStringList{QStringLiteral(
                 "bcrypt はパスワードの先頭 72 バイトしか使いません。文字数を 72 以下にしてください。")});
    QVERIFY(!QFile::exists(m_dir->filePath("long.txt")));

    m_prompts.answers.push_back(Prompts::Button::Ok);
    QVERIFY(WriteBatchFile(nullptr, m_prompts, {"72.txt", 2, 2, HashScheme::Bcrypt}, FixedLength(72), *m_random));
    QCOMPARE(ReadAll(m_dir->filePath("72.txt")).count("\t$2b$05$"), 2);
}

void FileOutBatchTest::cancellingTheHashingWritesNothing()
{
    const QString path = m_dir->filePath("old.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content\n");
    old.close();
    // Pressed once the progress window shows the first hashes done: a batch of hours, stopped.
    QTimer press;
    bool pressed = false;
    QObject::connect(&press, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (pressed || !progress || progress->value() < 1)
            return;
        QCOMPARE(progress->windowTitle(), QStringLiteral("ファイル出力"));
        QCOMPARE(progress->maximum(), 999999);
        auto* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("キャンセル"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        pressed = true;
    });
    press.start(20);
    QVERIFY(!WriteBatchFile(nullptr, m_prompts, {path, 999999, 0, HashScheme::Yescrypt}, FixedLength(12), *m_random));
    QVERIFY(pressed);
    QVERIFY(m_prompts.messages.isEmpty() && m_prompts.errors.isEmpty());
    QCOMPARE(ReadAll(path), QByteArray("old content\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.txt")});
}

void FileOutBatchTest::commandWithASchemeWritesHashes()
{
    QWidget main;
    QTimer::singleShot(0, &main, [&] {
        auto* dlg = qobject_cast<TfrmFileOut*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        QTest::keyClicks(dlg->findChild<QLineEdit*>("txtFileName"), "accounts.txt");
        QTest::keyClick(dlg->findChild<QLineEdit*>("txtFileName"), Qt::Key_Return);
        QTest::keyClicks(dlg->findChild<TSpinNvalEdit*>("numLot"), "3");
        auto* hash = dlg->findChild<QComboBox*>("cboHash");
        hash->setFocus();
        QTest::keyClick(hash, Qt::Key_Down); // yescrypt
        QTest::mouseClick(dlg->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    m_prompts.answers.push_back(Prompts::Button::Ok);
    RunBatchOutput(&main, m_prompts, m_dir->filePath("Sorvat.INI"), FixedLength(12), *m_random);

    ExpectCompletion();
    const QList<QByteArray> lines = ReadAll(m_dir->filePath("accounts.txt")).split('\n');
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 3; ++i) {
        const QList<QByteArray> parts = lines[i].chopped(1).split('\t');
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].size(), 12);
        QVERIFY(parts[1].startsWith("$y$j9T$"));
        QVERIFY(HashVerifies(parts[0].toStdString(), parts[1].toStdString()));
    }
}

QTEST_MAIN(FileOutBatchTest)
#include "qtest_fileout_batch.moc"
