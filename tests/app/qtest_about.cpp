// The About box: its links and the clean-up of the key tree, driven by real clicks and keys.

#include "app/about/About.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Scripted prompts that also keep the order of beeps and questions.
class OrderedPrompts : public ScriptedPrompts
{
public:
    QStringList log;
    Button ShowMessage(QWidget* parent, const Message& message) override
    {
        log << QStringLiteral("message");
        return ScriptedPrompts::ShowMessage(parent, message);
    }
    void Beep() override
    {
        log << QStringLiteral("beep");
        ScriptedPrompts::Beep();
    }
};

// The tree below root as sorted relative paths, folders with a trailing '/'.
QStringList Tree(const QString& root)
{
    QStringList out;
    const QDir base(root);
    const auto walk = [&](const auto& self, const QString& dir) -> void {
        const QFileInfoList entries =
            QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& e : entries) {
            const QString rel = base.relativeFilePath(e.filePath());
            if (e.isDir() && !e.isSymLink()) {
                out << rel + QLatin1Char('/');
                self(self, e.filePath());
            } else {
                out << rel;
            }
        }
    };
    walk(walk, root);
    std::sort(out.begin(), out.end());
    return out;
}

void MakeTree(const QString& root, const QStringList& paths)
{
    for (const QString& p : paths) {
        if (p.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(root).mkpath(p));
            continue;
        }
        QVERIFY(QDir(root).mkpath(QFileInfo(p).path()));
        QFile f(root + QLatin1Char('/') + p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1");
    }
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_config;

    QString Prefs() const { return m_config + QStringLiteral("/sorvat/sorvat.INI"); }

    void Show(QDialog& dialog)
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_config = m_dir->filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(m_config));
    }

    void formAndDefaultButton()
    {
        OrderedPrompts prompts;
        TfrmAbout about(prompts, KeyTree(m_config), Prefs());
        Show(about);
        QCOMPARE(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        QCOMPARE(about.size(), QSize(375, 169));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Sorvat Version 1.32"));
        QVERIFY(!about.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
        for (const char* name : {"lblHP", "lblMail"}) {
            auto* link = about.findChild<QLabel*>(QString::fromLatin1(name));
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QVERIFY(link->font().underline());
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
        auto* close = about.findChild<QPushButton*>(QStringLiteral("cmdClose"));
        auto* clean = about.findChild<QPushButton*>(QStringLiteral("cmdRegDel"));
        QVERIFY(close->isDefault());
        QCOMPARE(clean->text(), QStringLiteral("ﾚｼﾞｽﾄﾘの掃除"));
        // What the clean-up removes, and the preferences file it leaves.
        QCOMPARE(clean->toolTip(), QStringLiteral("Sorvat の情報（%1）を削除します。\n"
                                                  "Sorvat 自身の設定ファイル（%2）は削除しません。")
                                       .arg(KeyTree(m_config).ShownProgramKey(), Prefs()));
        QCOMPARE(QApplication::focusWidget(), close);
        QTest::keyClick(close, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), clean);
        QTest::keyClick(clean, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdLicences"));

        // The two links follow the buttons, so that the keyboard reaches them too.
        for (const char* link : {"lblHP", "lblMail"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(link));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), close);
        QTest::keyClick(close, Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

    // Sorvat's licence and every shipped data file's notice, in a read-only window that the About box opens.
    void licencesButtonShowsEveryNotice()
    {
        OrderedPrompts prompts;
        TfrmAbout about(prompts, KeyTree(m_config), Prefs());
        Show(about);
        auto* button = about.findChild<QPushButton*>(QStringLiteral("cmdLicences"));
        QCOMPARE(button->text(), QStringLiteral("ライセンス"));
        QString shown;
        bool readOnly = false;
        QTimer::singleShot(0, &about, [&] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(window && window != &about);
            QCOMPARE(window->windowTitle(), QStringLiteral("ライセンス"));
            auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("txtLicences"));
            shown = text->toPlainText();
            readOnly = text->isReadOnly();
            QTest::keyClick(window, Qt::Key_Escape);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(readOnly);
        for (const char* notice :
             {"MIT License", "Copyright (c) 2026 The Sorvat developers", "Copyright 2020 - 2026 Apple Inc.",
              "site-password-rules.json", "EFF's Long Wordlist", "Electronic Frontier Foundation",
              "https://www.eff.org/dice", "https://creativecommons.org/licenses/by/3.0/us/", "japanese-wordlist.txt",
              "Copyright (c) 2013-2014 Pavol Rusnak"})
            QVERIFY2(shown.contains(QLatin1String(notice)), notice);
        QVERIFY(about.isVisible());
    }

    void linkClickOpensItsTarget_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::newRow("home page") << "lblHP"
                                   << "http://tarvix.example/sorvat/"
                                   << "http://tarvix.example/sorvat/";
        QTest::newRow("mail address") << "lblMail"
                                      << "sorvat@tarvix.example"
                                      << "mailto:sorvat@tarvix.example";
        QTest::newRow("scheme in capitals is a mail address") << "lblHP"
                                                              << "HTTP://tarvix.example/"
                                                              << "mailto:HTTP://tarvix.example/";
        QTest::newRow("https is not http://") << "lblHP"
                                              << "https://tarvix.example/"
                                              << "mailto:https://tarvix.example/";
        QTest::newRow("web address on the mail label") << "lblMail"
                                                       << "http://x.example/"
                                                       << "http://x.example/";
    }

    void linkClickOpensItsTarget()
    {
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, target);
        OrderedPrompts prompts;
        TfrmAbout about(prompts, KeyTree(m_config), Prefs());
        QList<QUrl> opened;
        about.SetUrlOpener([&](const QUrl& url) { opened << url; });
        Show(about);
        auto* link = about.findChild<QLabel*>(label);
        link->setText(caption);
        QTest::mouseClick(link, Qt::RightButton);
        QVERIFY(opened.isEmpty());
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().toString(), target);
        QVERIFY(about.isVisible());
        QVERIFY(prompts.messages.isEmpty());
    }

    void cleanUp_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("after");
        const QStringList neighbour{"Other/", "Other/value"};
        QTest::newRow("absent: nothing is created") << neighbour << true << neighbour;
        QTest::newRow("alone: vendor goes too")
            << QStringList{"TarVix/Sorvat/Main/Make2Copy", "TarVix/Sorvat/value"} + neighbour << true << neighbour;
        QTest::newRow("siblings keep the vendor")
            << QStringList{"TarVix/Sorvat/value", "TarVix/Other/value", "TarVix/vendor"} << true
            << QStringList{"TarVix/", "TarVix/Other/", "TarVix/Other/value", "TarVix/vendor"};
        QTest::newRow("vendor values alone do not keep it")
            << QStringList{"TarVix/Sorvat/", "TarVix/vendor", "TarVix/.hidden"} << true << QStringList{};
        QTest::newRow("vendor without the program's key") << QStringList{"TarVix/vendor"} << true << QStringList{};
        QTest::newRow("names match exactly") << QStringList{"tarvix/Sorvat/value", "TarVix/sorvat/value"} << true
                                             << QStringList{"TarVix/", "TarVix/sorvat/", "TarVix/sorvat/value",
                                                            "tarvix/", "tarvix/Sorvat/", "tarvix/Sorvat/value"};
        QTest::newRow("answer No changes nothing") << QStringList{"TarVix/Sorvat/value"} << false
                                                   << QStringList{"TarVix/", "TarVix/Sorvat/", "TarVix/Sorvat/value"};
    }

    void cleanUp()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, yes);
        QFETCH(QStringList, after);
        MakeTree(m_config, before);
        OrderedPrompts prompts;
        prompts.answers.push_back(yes ? Prompts::Button::Yes : Prompts::Button::No);
        TfrmAbout about(prompts, KeyTree(m_config), Prefs());
        Show(about);
        QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("cmdRegDel")), Qt::LeftButton);

        QCOMPARE(prompts.log, (QStringList{"beep", "message"}));
        const Prompts::Message& m = prompts.messages.first();
        QCOMPARE(m.caption, QStringLiteral("警告"));
        QCOMPARE(m.text, QStringLiteral("レジストリに書き込まれているSorvatの情報を削除します。\r\nよろしいですか？"));
        QCOMPARE(m.icon, Prompts::Icon::Warning);
        QCOMPARE(m.buttons, (QList<Prompts::Button>{Prompts::Button::Yes, Prompts::Button::No}));
        QCOMPARE(m.defaultButton, Prompts::Button::Yes);
        QCOMPARE(m.escapeButton, std::optional<Prompts::Button>(Prompts::Button::No));

        QCOMPARE(Tree(m_config), after);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QVERIFY(about.isVisible());
        QVERIFY(prompts.errors.isEmpty());
    }

    void cleanUpNeverFollowsALink()
    {
        // The program's key as a link to a folder elsewhere: the link goes, the folder and its files stay.
        const QString outside = m_dir->filePath(QStringLiteral("outside"));
        MakeTree(outside, {"Main/value"});
        QVERIFY(QDir().mkpath(m_config + QStringLiteral("/TarVix")));
        QVERIFY(QFile::link(outside, m_config + QStringLiteral("/TarVix/Sorvat")));
        OrderedPrompts prompts;
        prompts.answers.push_back(Prompts::Button::Yes);
        TfrmAbout about(prompts, KeyTree(m_config), Prefs());
        about.cmdRegDelClick();
        QCOMPARE(Tree(m_config), QStringList());
        QCOMPARE(Tree(outside), (QStringList{"Main/", "Main/value"}));
    }
};

QTEST_MAIN(TestAbout)
#include "qtest_about.moc"
