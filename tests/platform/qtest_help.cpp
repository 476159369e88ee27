// The help: where the file is found, how it is read, and the help window's contents and keyword search.

#include "platform/HelpFile.h"
#include "platform/HelpLocation.h"
#include "platform/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// The fixtures folder need not exist, so the path is resolved by name.
const QString kShippedHelp = QDir::cleanPath(QStringLiteral(SORVAT_FIXTURES "/../../../resources/help/sorvat.HLP"));
const QString kShippedEnglishHelp =
    QDir::cleanPath(QStringLiteral(SORVAT_FIXTURES "/../../../resources/help/sorvat_en.HLP"));

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Japanese text arrives from the input method as committed strings.
void Commit(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

const QByteArray kSmallHelp = "SORVAT-HELP 1\n"
                              "# two topics\n"
                              "@topic first\n"
                              "@title 最初\n"
                              "@keywords パスワード; 生成\n"
                              "@see second\n"
                              "One line\n"
                              "\\@ kept\n"
                              "\n"
                              "Second <paragraph> & more\n"
                              "@topic second\n"
                              "@title ファイル出力\n"
                              "@keywords ファイル出力; 改行コード\n"
                              "@keywords パスワード\n"
                              "Body\n";

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString Write(const QByteArray& bytes)
    {
        const QString path = m_dir->filePath(QStringLiteral("sorvat.HLP"));
        WriteAll(path, bytes);
        return path;
    }

    static QString Shown(HelpWindow& w)
    {
        return w.findChild<QTextBrowser*>(QStringLiteral("txtTopic"))->toPlainText();
    }
    static QString ShownId(HelpWindow& w)
    {
        return w.findChild<QTextBrowser*>(QStringLiteral("txtTopic"))->property("topicId").toString();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The system's data folders are the test's own: a Sorvat installed on this machine stays out of sight.
        qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("user-data")).toUtf8());
        qputenv("XDG_DATA_DIRS", m_dir->filePath(QStringLiteral("system-data")).toUtf8());
    }

    void helpPathBesideTheExecutable_data()
    {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("help");
        QTest::newRow("no extension") << "/opt/s/sorvat"
                                      << "/opt/s/sorvat.HLP";
        QTest::newRow("extension replaced") << "/opt/s/Sorvat.exe"
                                            << "/opt/s/Sorvat.HLP";
        QTest::newRow("last dot only") << "/opt/s/my.tool.bin"
                                       << "/opt/s/my.tool.HLP";
        QTest::newRow("dot in a folder name") << "/opt/s.d/sorvat"
                                              << "/opt/s.d/sorvat.HLP";
        QTest::newRow("started under another name") << "/usr/bin/pwgen2"
                                                    << "/usr/bin/pwgen2.HLP";
    }

    void helpPathBesideTheExecutable()
    {
        QFETCH(QString, exe);
        QFETCH(QString, help);
        QCOMPARE(HelpLocation::BesideExecutable(exe), help);
    }

    void installedHelpIsFoundFromBin()
    {
        const QString prefix = m_dir->filePath(QStringLiteral("prefix"));
        const QString exe = prefix + QStringLiteral("/bin/sorvat");
        QCOMPARE(HelpLocation::Find(exe), exe + QStringLiteral(".HLP")); // none anywhere: the name to report
        WriteAll(prefix + QStringLiteral("/share/sorvat/sorvat.HLP"), kSmallHelp);
        QCOMPARE(QFileInfo(HelpLocation::Find(exe)).canonicalFilePath(),
                 QFileInfo(prefix + QStringLiteral("/share/sorvat/sorvat.HLP")).canonicalFilePath());
        WriteAll(exe + QStringLiteral(".HLP"), kSmallHelp);
        QCOMPARE(HelpLocation::Find(exe), exe + QStringLiteral(".HLP")); // beside the program comes first
    }

    void helpInTheWindowsLanguageComesFirst()
    {
        const QString prefix = m_dir->filePath(QStringLiteral("prefix"));
        const QString exe = prefix + QStringLiteral("/bin/sorvat");
        const QString en = QStringLiteral("en");
        // No English help anywhere: the Japanese one, else the name to report.
        QCOMPARE(HelpLocation::Find(exe, en), exe + QStringLiteral(".HLP"));
        WriteAll(exe + QStringLiteral(".HLP"), kSmallHelp);
        QCOMPARE(HelpLocation::Find(exe, en), exe + QStringLiteral(".HLP"));
        WriteAll(prefix + QStringLiteral("/share/sorvat/sorvat_en.HLP"), kSmallHelp);
        QCOMPARE(QFileInfo(HelpLocation::Find(exe, en)).canonicalFilePath(),
                 QFileInfo(prefix + QStringLiteral("/share/sorvat/sorvat_en.HLP")).canonicalFilePath());
        WriteAll(exe + QStringLiteral("_en.HLP"), kSmallHelp);
        QCOMPARE(HelpLocation::Find(exe, en), exe + QStringLiteral("_en.HLP"));
        // The design's language never takes the English file.
        QCOMPARE(HelpLocation::Find(exe), exe + QStringLiteral(".HLP"));
    }

    void ownHelpComesBeforeAnInstalledCopy()
    {
#ifdef _WIN32
        QSKIP("Windows has no shared data folders: its help lies beside the program");
#endif
        const QString prefix = m_dir->filePath(QStringLiteral("prefix"));
        const QString exe = prefix + QStringLiteral("/bin/sorvat");
        const QString en = QStringLiteral("en");
        const QString system = m_dir->filePath(QStringLiteral("system-data/sorvat/sorvat"));
        WriteAll(system + QStringLiteral(".HLP"), kSmallHelp);
        WriteAll(system + QStringLiteral("_en.HLP"), kSmallHelp);
        const auto found = [&](const QString& language) {
            return QFileInfo(HelpLocation::Find(exe, language)).canonicalFilePath();
        };
        // Nothing of the program's own: the installed copy in the window's language.
        QCOMPARE(found(en), QFileInfo(system + QStringLiteral("_en.HLP")).canonicalFilePath());
        QCOMPARE(found({}), QFileInfo(system + QStringLiteral(".HLP")).canonicalFilePath());
        // The program's own help, even in the design's language only, wins over an installed English one.
        WriteAll(prefix + QStringLiteral("/share/sorvat/sorvat.HLP"), kSmallHelp);
        QCOMPARE(found(en), QFileInfo(prefix + QStringLiteral("/share/sorvat/sorvat.HLP")).canonicalFilePath());
        WriteAll(exe + QStringLiteral(".HLP"), kSmallHelp);
        QCOMPARE(HelpLocation::Find(exe, en), exe + QStringLiteral(".HLP"));
        QCOMPARE(HelpLocation::Find(exe), exe + QStringLiteral(".HLP"));
        // Its own English help beside it or under its prefix comes first of all.
        WriteAll(prefix + QStringLiteral("/share/sorvat/sorvat_en.HLP"), kSmallHelp);
        QCOMPARE(found(en), QFileInfo(prefix + QStringLiteral("/share/sorvat/sorvat_en.HLP")).canonicalFilePath());
        WriteAll(exe + QStringLiteral("_en.HLP"), kSmallHelp);
        QCOMPARE(HelpLocation::Find(exe, en), exe + QStringLiteral("_en.HLP"));
    }

    void parsesTopicsInFileOrder()
    {
        const HelpFile h = HelpFile::Parse(kSmallHelp);
        QVERIFY2(h.IsValid(), qPrintable(h.Error()));
        QCOMPARE(h.Topics().size(), 2);
        const HelpTopic& t = h.Topics().first();
        QCOMPARE(t.title, QStringLiteral("最初"));
        QCOMPARE(t.keywords, (QStringList{"パスワード", "生成"}));
        QCOMPARE(t.seeAlso, QStringList{"second"});
        QCOMPARE(t.paragraphs, (QStringList{"One line\n@ kept", "Second <paragraph> & more"}));
        QCOMPARE(h.Topics().at(1).keywords, (QStringList{"ファイル出力", "改行コード", "パスワード"}));
    }

    // Only \@, \# and \\ are escapes; any other backslash opening a line is text, a lone one included.
    void backslashesThatEscapeNothingStayText_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("paragraphs");
        const QByteArray plain("A");
        QTest::newRow("lone") << plain << QByteArray("\\\n") << QStringList{"\\"};
        QTest::newRow("then a blank") << plain << QByteArray("\\ \n") << QStringList{"\\ "};
        QTest::newRow("before a letter") << plain << QByteArray("\\n is a line feed\n")
                                         << QStringList{"\\n is a line feed"};
        QTest::newRow("the three escapes") << plain << QByteArray("\\@a\n\\#b\n\\\\c\n") << QStringList{"@a\n#b\n\\c"};
        // The 33 bytes a fuzzer found: a title holding a NUL, then a lone backslash without a line feed.
        QTest::newRow("found by fuzzing") << QByteArray("\0", 1) << QByteArray("\\") << QStringList{"\\"};
    }

    void backslashesThatEscapeNothingStayText()
    {
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, paragraphs);
        const HelpFile h = HelpFile::Parse("SORVAT-HELP 1\n@topic a\n@title " + title + "\n" + body);
        QVERIFY2(h.IsValid(), qPrintable(h.Error()));
        QCOMPARE(h.Topics().first().paragraphs, paragraphs);
    }

    void refusesMalformedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("no header") << QByteArray("@topic a\n@title A\n") << "Sorvat のヘルプファイルではありません。";
        QTest::newRow("not UTF-8") << QByteArray("SORVAT-HELP 1\n@topic a\n@title \x83\x5c\n")
                                   << "UTF-8 のテキストではありません。";
        QTest::newRow("no topics") << QByteArray("SORVAT-HELP 1\n# nothing\n") << "2 行目: トピックがありません。";
        QTest::newRow("text before a topic")
            << QByteArray("SORVAT-HELP 1\ntext\n") << "2 行目: @topic の前に本文があります。";
        QTest::newRow("missing title") << QByteArray("SORVAT-HELP 1\n@topic a\nx\n@topic b\n@title B\n")
                                       << "4 行目: トピック a に @title がありません。";
        QTest::newRow("duplicate id") << QByteArray("SORVAT-HELP 1\n@topic a\n@title A\n@topic a\n")
                                      << "4 行目: トピック a が重複しています。";
        QTest::newRow("unknown directive")
            << QByteArray("SORVAT-HELP 1\n@topic a\n@title A\n@image x\n") << "4 行目: @image は使えません。";
        QTest::newRow("dangling see") << QByteArray("SORVAT-HELP 1\n@topic a\n@title A\n@see b\n")
                                      << "4 行目: 関連トピック b がありません。";
    }

    void refusesMalformedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const HelpFile h = HelpFile::Parse(bytes);
        QVERIFY(!h.IsValid());
        QVERIFY(h.Topics().isEmpty());
        QCOMPARE(h.Error(), error);
    }

    void shippedHelpCoversEveryArea()
    {
        const HelpFile h = HelpFile::Load(kShippedHelp);
        QVERIFY2(h.IsValid(), qPrintable(h.Error()));
        for (const char* id : {"overview", "password", "length", "kinds", "need", "symbols", "etc", "documents",
                               "recent", "clipboard", "fileout", "association", "prefs", "about", "help"})
            QVERIFY2(h.IndexOf(QString::fromLatin1(id)) >= 0, id);
        for (const HelpTopic& t : h.Topics()) {
            QVERIFY2(!t.keywords.isEmpty(), qPrintable(t.id));
            QVERIFY2(!t.paragraphs.isEmpty(), qPrintable(t.id));
        }
    }

    void shippedEnglishHelpHasTheSameTopics()
    {
        const HelpFile ja = HelpFile::Load(kShippedHelp);
        const HelpFile en = HelpFile::Load(kShippedEnglishHelp);
        QVERIFY2(en.IsValid(), qPrintable(en.Error()));
        QCOMPARE(en.Topics().size(), ja.Topics().size());
        for (qsizetype i = 0; i < ja.Topics().size(); ++i) {
            const HelpTopic& j = ja.Topics().at(i);
            const HelpTopic& e = en.Topics().at(i);
            QCOMPARE(e.id, j.id);
            QCOMPARE(e.seeAlso, j.seeAlso);
            QCOMPARE(e.paragraphs.size(), j.paragraphs.size());
            QVERIFY2(!e.keywords.isEmpty(), qPrintable(e.id));
        }
    }

    void contentsShowTheFirstTopicAndFollowClicks()
    {
        HelpWindow w(Write(kSmallHelp));
        w.ShowContents();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabHelp"));
        auto* contents = w.findChild<QListWidget*>(QStringLiteral("lstContents"));
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("pgContents"));
        QCOMPARE(contents->count(), 2);
        QCOMPARE(contents->currentRow(), 0);
        QCOMPARE(ShownId(w), QStringLiteral("first"));
        QVERIFY(Shown(w).contains(QStringLiteral("Second <paragraph> & more")));

        const QRect second = contents->visualItemRect(contents->item(1));
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(ShownId(w), QStringLiteral("second"));
        QVERIFY(w.ShowTopic(QStringLiteral("first")));
        QCOMPARE(contents->currentRow(), 0);
    }

    void indexOpensWithAnEmptySearchAndFindsKeywords()
    {
        HelpWindow w(Write(kSmallHelp));
        w.ShowContents();
        w.ShowIndex();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabHelp"));
        auto* search = w.findChild<QLineEdit*>(QStringLiteral("txtKeyword"));
        auto* index = w.findChild<QListWidget*>(QStringLiteral("lstKeywords"));
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("pgIndex"));
        QVERIFY(search->text().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), search);
        // A keyword of two topics is listed once per topic, each naming its topic.
        QCOMPARE(index->count(), 5);
        QVERIFY(!index->findItems(QStringLiteral("パスワード（最初）"), Qt::MatchExactly).isEmpty());

        // Half-width katakana finds the full-width keyword; the first match shows at once.
        Commit(search, QStringLiteral("ｺｰﾄﾞ"));
        QCOMPARE(index->currentItem()->text(), QStringLiteral("改行コード"));
        QCOMPARE(ShownId(w), QStringLiteral("second"));
        search->clear();
        Commit(search, QStringLiteral("ぱすわ"));
        Commit(search, QStringLiteral("ーど"));
        QCOMPARE(ShownId(w), QStringLiteral("first"));
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(index->currentItem()->text(), QStringLiteral("パスワード（ファイル出力）"));
        QCOMPARE(ShownId(w), QStringLiteral("second"));
        int shown = 0;
        for (int i = 0; i < index->count(); ++i)
            shown += index->item(i)->isHidden() ? 0 : 1;
        QCOMPARE(shown, 2);

        // Asking again starts from an empty search over every keyword.
        w.ShowIndex();
        QVERIFY(search->text().isEmpty());
        QCOMPARE(index->currentRow(), 0);
        for (int i = 0; i < index->count(); ++i)
            QVERIFY(!index->item(i)->isHidden());
    }

    void aMissingOrBrokenFileIsReportedInTheWindow_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << false << "ヘルプファイルが見つかりません。";
        QTest::newRow("broken") << true << "ヘルプファイルを読み込めません。";
    }

    void aMissingOrBrokenFileIsReportedInTheWindow()
    {
        QFETCH(bool, exists);
        QFETCH(QString, says);
        const QString path = exists ? Write("SORVAT-HELP 1\n@topic x\n") : m_dir->filePath(QStringLiteral("none.HLP"));
        HelpWindow w(path);
        for (int round = 0; round < 2; ++round) {
            round == 0 ? w.ShowContents() : w.ShowIndex();
            QVERIFY(w.isVisible());
            QVERIFY(Shown(w).contains(says));
            QVERIFY(Shown(w).contains(path));
            QCOMPARE(w.findChild<QListWidget*>(QStringLiteral("lstContents"))->count(), 0);
            QCOMPARE(w.findChild<QListWidget*>(QStringLiteral("lstKeywords"))->count(), 0);
        }
        if (exists)
            QVERIFY(Shown(w).contains(QStringLiteral("トピック x に @title がありません。")));
    }

    // A help path that names a device, a FIFO with no writer or a huge file is refused at once, saying why: reading
    // it would hang the window or fill memory.
    void whatIsNotAHelpFileOfItsSizeIsRefused_data()
    {
        QTest::addColumn<QString>("name"); // in the test's folder, or an absolute path
        QTest::addColumn<QString>("says");
#ifndef _WIN32 // Windows has neither
        QTest::newRow("FIFO") << "fifo.HLP"
                              << "通常のファイルではありません。";
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "通常のファイルではありません。";
#endif
        QTest::newRow("huge") << "huge.HLP"
                              << "4 MiB を超える大きさです。";
        QTest::newRow("missing") << "none.HLP"
                                 << "ファイルがありません。";
        QTest::newRow("folder") << "."
                                << "ファイルを開けません。";
    }

    void whatIsNotAHelpFileOfItsSizeIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, says);
#ifndef _WIN32
        QVERIFY(::mkfifo(QFile::encodeName(m_dir->filePath(QStringLiteral("fifo.HLP"))).constData(), 0600) == 0);
#endif
        QFile huge(m_dir->filePath(QStringLiteral("huge.HLP")));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write("SORVAT-HELP 1\n") > 0);
        QVERIFY(huge.resize(qint64(MaxHelpFileSize) + 1));
        huge.close();
        const HelpFile help = HelpFile::Load(name.startsWith(u'/') ? name : m_dir->filePath(name));
        QVERIFY(!help.IsValid());
        QCOMPARE(help.Error(), says);
        QVERIFY(help.Topics().isEmpty());
    }
};

QTEST_MAIN(TestHelp)
#include "qtest_help.moc"
