// The settings-document association on the freedesktop model, checked through the desktop's own tools where they
// are installed (xdg-mime, gio, update-mime-database, desktop-file-validate).

#include "common/AppError.h"
#include "platform/Association.h"
#include "platform/AssociationXdg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

bool HasTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// Runs a tool and returns its first output line.
QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The value of the first "key=" line of a group in a desktop entry.
QString EntryValue(const QString& text, const QString& group, const QString& key)
{
    bool inGroup = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
        else if (inGroup && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// An Exec value read back as a launcher must read it: the string escapes first, then the quoting, then the field
// codes. Anything the rules do not allow (a reserved character outside quotes, an unknown escape, an open quote,
// a field code inside quotes or a word) gives nullopt.
std::optional<QStringList> LaunchArguments(const QString& value, const QString& document)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\')) {
            unescaped += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case 's':
            unescaped += QLatin1Char(' ');
            break;
        case 'n':
            unescaped += QLatin1Char('\n');
            break;
        case 't':
            unescaped += QLatin1Char('\t');
            break;
        case 'r':
            unescaped += QLatin1Char('\r');
            break;
        case '\\':
            unescaped += QLatin1Char('\\');
            break;
        default:
            return std::nullopt;
        }
    }

    struct Word
    {
        QString text;
        bool quoted = false;
    };
    QList<Word> words;
    std::optional<Word> word;
    static const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (c == QLatin1Char(' ')) {
            if (word)
                words.append(*word);
            word.reset();
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (word)
                return std::nullopt; // quotes must enclose the whole argument
            Word w{QString(), true};
            for (++i; i < unescaped.size() && unescaped[i] != QLatin1Char('"'); ++i) {
                if (unescaped[i] == QLatin1Char('\\')) {
                    if (i + 1 == unescaped.size() || !QStringLiteral("\"`$\\").contains(unescaped[i + 1]))
                        return std::nullopt;
                    ++i;
                }
                w.text += unescaped[i];
            }
            if (i == unescaped.size())
                return std::nullopt;
            word = w;
            if (i + 1 < unescaped.size() && unescaped[i + 1] != QLatin1Char(' '))
                return std::nullopt;
            continue;
        }
        if (reserved.contains(c))
            return std::nullopt;
        if (!word)
            word = Word{};
        word->text += c;
    }
    if (word)
        words.append(*word);

    QStringList args;
    for (const Word& w : words) {
        if (!w.quoted && w.text == QLatin1String("%f")) {
            args << document;
            continue;
        }
        QString out;
        for (qsizetype i = 0; i < w.text.size(); ++i) {
            if (w.text[i] != QLatin1Char('%')) {
                out += w.text[i];
            } else if (i + 1 < w.text.size() && w.text[i + 1] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
            } else {
                return std::nullopt;
            }
        }
        args << out;
    }
    return args;
}

} // namespace

class TestAssociation : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;
    QString m_config;

    XdgAssociation Make(const QString& exe = QCoreApplication::applicationFilePath())
    {
        return XdgAssociation(m_data, m_config, exe);
    }

    // The xdg-mime checks need the desktop's tools; without a known desktop xdg-mime asks `file`, which reads the
    // content rather than the shared MIME database, so the tests name GNOME, whose route is `gio`.
    bool DesktopToolsPresent() const
    {
        return HasTool("xdg-mime") && HasTool("gio") && HasTool("update-mime-database") &&
               HasTool("update-desktop-database");
    }

    QString FileType(const QString& name)
    {
        const QString path = m_dir->filePath(name);
        WriteAll(path, "[StringCount]\r\n");
        return Run(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), path});
    }

    QString DefaultApp()
    {
        return Run(QStringLiteral("xdg-mime"),
                   {QStringLiteral("query"), QStringLiteral("default"), XdgAssociation::kMimeType});
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_data = m_dir->filePath(QStringLiteral("data"));
        m_config = m_dir->filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(m_data) && QDir().mkpath(m_config));
        qputenv("XDG_DATA_HOME", m_data.toUtf8());
        qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
        // No system data folder: a Sorvat installed on this machine would answer for the user's type and default.
        qputenv("XDG_DATA_DIRS", m_dir->filePath(QStringLiteral("system-data")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_dir->filePath(QStringLiteral("etc-xdg")).toUtf8());
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        qputenv("GIO_USE_VFS", "local");
    }

    void forCurrentUserUsesTheEnvironmentAndThisProgram()
    {
        const auto a = XdgAssociation::ForCurrentUser();
        QCOMPARE(a->MimePackagePath(), m_data + QStringLiteral("/mime/packages/sorvat.xml"));
        QCOMPARE(a->MimeAppsListPath(), m_config + QStringLiteral("/mimeapps.list"));
        const QString exec = EntryValue(a->DesktopEntryText(), QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
        QCOMPARE(
            LaunchArguments(exec, QStringLiteral("/d.SvT")).value_or(QStringList()),
            (QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("-o"), QStringLiteral("/d.SvT")}));
    }

    void relativeBaseFoldersAreIgnored()
    {
        // A relative value is invalid by the base-directory rules and would depend on the current folder.
        qputenv("XDG_DATA_HOME", "relative/data");
        qputenv("XDG_CONFIG_HOME", "");
        const auto a = XdgAssociation::ForCurrentUser();
        QCOMPARE(a->MimePackagePath(), QDir::homePath() + QStringLiteral("/.local/share/mime/packages/sorvat.xml"));
        QCOMPARE(a->MimeAppsListPath(), QDir::homePath() + QStringLiteral("/.config/mimeapps.list"));
    }

    void captionFollowsTheCommand()
    {
        XdgAssociation a = Make();
        QCOMPARE(ExtensionCaption(a), QStringLiteral("関連付けを設定する(&R)"));
        RunExtensionCommand(a, ExtensionCaption(a));
        QCOMPARE(ExtensionCaption(a), QStringLiteral("関連付けを外す(&R)"));
        QVERIFY(QFile::exists(a.DocumentIconPath()));
        QVERIFY(QFile::exists(a.DesktopEntryPath()));
        QCOMPARE(ReadAll(a.MimePackagePath()), ReadAll(QStringLiteral(":/association/sorvat.xml")));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        RunExtensionCommand(a, ExtensionCaption(a));
        QCOMPARE(ExtensionCaption(a), QStringLiteral("関連付けを設定する(&R)"));
        QVERIFY(!QFile::exists(a.DocumentIconPath()));
        QVERIFY(!QFile::exists(a.DesktopEntryPath()));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void desktopToolsSeeTheAssociationOnlyWhileSet()
    {
        if (!DesktopToolsPresent())
            QSKIP("xdg-mime, gio or the database tools are not installed");
        XdgAssociation a = Make();
        QVERIFY(FileType(QStringLiteral("doc.SvT")) != XdgAssociation::kMimeType);

        RunExtensionCommand(a, SetAssociationCaption());
        QCOMPARE(FileType(QStringLiteral("doc.SvT")), XdgAssociation::kMimeType);
        QCOMPARE(FileType(QStringLiteral("DOC.SVT")), XdgAssociation::kMimeType); // case-insensitive, as on Windows
        QCOMPARE(DefaultApp(), XdgAssociation::kDesktopId);

        RunExtensionCommand(a, RemoveAssociationCaption());
        QVERIFY(FileType(QStringLiteral("doc.SvT")) != XdgAssociation::kMimeType);
        QVERIFY(DefaultApp() != XdgAssociation::kDesktopId);
    }

    void settingReplacesAForeignAssociation()
    {
        if (!DesktopToolsPresent())
            QSKIP("xdg-mime, gio or the database tools are not installed");
        // Another program claims *.SvT for its own type and has made itself the default for ours.
        WriteAll(m_data + QStringLiteral("/mime/packages/foreign.xml"),
                 "<?xml version=\"1.0\"?>\n"
                 "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                 "  <mime-type type=\"application/x-foreign\"><glob pattern=\"*.svt\"/></mime-type>\n"
                 "</mime-info>\n");
        WriteAll(m_data + QStringLiteral("/applications/foreign.desktop"),
                 "[Desktop Entry]\nType=Application\nName=Foreign\nExec=true %f\n"
                 "MimeType=application/x-foreign;application/x-sorvat-settings;\n");
        const QByteArray before = "# mine\n"
                                  "[Default Applications]\n"
                                  "text/plain=gedit.desktop;\n"
                                  "application/x-sorvat-settings=foreign.desktop;\n"
                                  "\n"
                                  "[Added Associations]\n"
                                  "application/x-sorvat-settings=foreign.desktop;\n";
        WriteAll(m_config + QStringLiteral("/mimeapps.list"), before);
        XdgAssociation a = Make();
        a.NotifyShell();
        QCOMPARE(FileType(QStringLiteral("doc.SvT")), QStringLiteral("application/x-foreign"));
        QCOMPARE(DefaultApp(), QStringLiteral("foreign.desktop"));

        RunExtensionCommand(a, SetAssociationCaption());
        QCOMPARE(FileType(QStringLiteral("doc.SvT")), XdgAssociation::kMimeType);
        QCOMPARE(DefaultApp(), XdgAssociation::kDesktopId);
        QCOMPARE(ReadAll(a.MimeAppsListPath()),
                 QByteArray(before).replace("=foreign.desktop;\n\n", "=sorvat-open.desktop;\n\n"));

        // Removal takes only ours: the other program's type and files stay.
        RunExtensionCommand(a, RemoveAssociationCaption());
        QCOMPARE(FileType(QStringLiteral("doc.SvT")), QStringLiteral("application/x-foreign"));
        QVERIFY(QFile::exists(m_data + QStringLiteral("/mime/packages/foreign.xml")));
        QVERIFY(QFile::exists(m_data + QStringLiteral("/applications/foreign.desktop")));
        QCOMPARE(ReadAll(a.MimeAppsListPath()),
                 QByteArray(before).replace("application/x-sorvat-settings=foreign.desktop;\n\n", "\n"));
    }

    void removalTakesWhatIsPresentAndNothingElse_data()
    {
        QTest::addColumn<bool>("mimeType");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("entry");
        QTest::addColumn<bool>("listLine");
        QTest::newRow("nothing") << false << false << false << false;
        QTest::newRow("type only") << true << false << false << false;
        QTest::newRow("entry and default, no type") << false << false << true << true;
        QTest::newRow("everything but the icon") << true << false << true << true;
        QTest::newRow("everything") << true << true << true << true;
    }

    void removalTakesWhatIsPresentAndNothingElse()
    {
        QFETCH(bool, mimeType);
        QFETCH(bool, icon);
        QFETCH(bool, entry);
        QFETCH(bool, listLine);
        XdgAssociation a = Make();
        // Neighbours in every folder we touch.
        const QStringList neighbours{m_data + QStringLiteral("/mime/packages/other.xml"),
                                     m_data + QStringLiteral("/icons/hicolor/scalable/mimetypes/other.svg"),
                                     m_data + QStringLiteral("/applications/sorvat.desktop"),
                                     m_config + QStringLiteral("/TarVix/Sorvat/keep")};
        for (const QString& n : neighbours)
            WriteAll(n, "x");
        if (mimeType)
            WriteAll(a.MimePackagePath(), "x");
        if (icon)
            WriteAll(a.DocumentIconPath(), "x");
        if (entry)
            WriteAll(a.DesktopEntryPath(), "x");
        const QByteArray list = "[Default Applications]\r\ntext/plain=a.desktop;\r\n";
        WriteAll(a.MimeAppsListPath(),
                 listLine ? list + "application/x-sorvat-settings=sorvat-open.desktop;\r\n" : list);
        QCOMPARE(a.IsInstalled(), mimeType);

        RunExtensionCommand(a, RemoveAssociationCaption());
        QVERIFY(!a.IsInstalled());
        for (const QString& p : {a.MimePackagePath(), a.DocumentIconPath(), a.DesktopEntryPath()})
            QVERIFY2(!QFile::exists(p), qPrintable(p));
        for (const QString& n : neighbours)
            QVERIFY2(QFile::exists(n), qPrintable(n));
        QCOMPARE(ReadAll(a.MimeAppsListPath()), list);
    }

    void settingAgainAfterAMoveWritesTheNewPath()
    {
        XdgAssociation before = Make(QStringLiteral("/old/place/sorvat"));
        before.SetAssociation();
        XdgAssociation moved = Make(QStringLiteral("/new/place/sorvat"));
        QCOMPARE(ExtensionCaption(moved), RemoveAssociationCaption());
        RunExtensionCommand(moved, RemoveAssociationCaption());
        RunExtensionCommand(moved, SetAssociationCaption());
        const QString text = QString::fromUtf8(ReadAll(moved.DesktopEntryPath()));
        QCOMPARE(EntryValue(text, QStringLiteral("Desktop Entry"), QStringLiteral("Exec")),
                 QStringLiteral("/new/place/sorvat -o %f"));
        QCOMPARE(ReadAll(moved.MimeAppsListPath()), QByteArray("[Default Applications]\n"
                                                               "application/x-sorvat-settings=sorvat-open.desktop;\n"));
    }

    void aRefusedWriteKeepsTheEarlierPiecesAndStops()
    {
        XdgAssociation a = Make();
        // A file where the entries' folder belongs fails even for root, unlike a read-only folder.
        WriteAll(m_data + QStringLiteral("/applications"), "not a folder");
        try {
            RunExtensionCommand(a, SetAssociationCaption());
            QFAIL("no error raised");
        } catch (const AppError& e) {
            QCOMPARE(e.ErrorKind(), AppError::Kind::SettingFailed);
            QCOMPARE(e.Path(), std::string());
        }
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QVERIFY(QFile::exists(a.MimePackagePath()));
        QVERIFY(QFile::exists(a.DocumentIconPath()));
        QVERIFY(!QFile::exists(a.MimeAppsListPath()));
        // The shell was not told: no database was built.
        QVERIFY(!QFile::exists(m_data + QStringLiteral("/mime/mime.cache")));
        QCOMPARE(ExtensionCaption(a), RemoveAssociationCaption());
    }

    void aListThatCannotBeReadIsNotOverwritten()
    {
        XdgAssociation a = Make();
        QVERIFY(QDir().mkpath(a.MimeAppsListPath())); // a folder in its place cannot be read as a file
        QVERIFY_THROWS_EXCEPTION(AppError, a.SetAssociation());
        QVERIFY(QFileInfo(a.MimeAppsListPath()).isDir());
    }

    void theExecLineKeepsAnOddPathWhole()
    {
        // Every character the quoting rules reserve, and the string escapes' own, in the program's folder.
        const QString folder =
            m_dir->filePath(QStringLiteral("my \"odd\" dir's $HOME `id` \\back\\ 100% #;&|<>*?()~=\tand\nmore"));
        QVERIFY(QDir().mkpath(folder));
        const QString exe = folder + QStringLiteral("/sor vat");
        XdgAssociation a = Make(exe);
        a.SetAssociation();
        const QString text = QString::fromUtf8(ReadAll(a.DesktopEntryPath()));
        const QString document = QStringLiteral("/tmp/a doc.SvT");
        for (const QString& group : {QStringLiteral("Desktop Entry"), QStringLiteral("Desktop Action open")}) {
            const auto args = LaunchArguments(EntryValue(text, group, QStringLiteral("Exec")), document);
            QVERIFY2(args.has_value(), qPrintable(group));
            QCOMPARE(*args, (QStringList{exe, QStringLiteral("-o"), document}));
        }
        QCOMPARE(EntryValue(text, QStringLiteral("Desktop Action open"), QStringLiteral("Name")),
                 QStringLiteral("Sorvatから開く"));
        QCOMPARE(EntryValue(text, QStringLiteral("Desktop Entry"), QStringLiteral("Icon")),
                 QStringLiteral("application-x-sorvat-settings"));

        if (HasTool("desktop-file-validate")) {
            QProcess v;
            v.start(QStringLiteral("desktop-file-validate"), {a.DesktopEntryPath()});
            QVERIFY(v.waitForFinished(30000));
            const QByteArray said = v.readAllStandardOutput() + v.readAllStandardError();
            QVERIFY2(v.exitCode() == 0 && !said.contains("error"), said.constData());
        }

        // The real launcher: GLib starts the program with the two arguments. GLib checks that the program exists
        // before it expands "%%", so a '%' in the path stays out of this part.
        if (!HasTool("gio"))
            QSKIP("gio is not installed");
        const QString gioFolder =
            m_dir->filePath(QStringLiteral("glib \"odd\" dir's $HOME `id` \\back\\ #;&|<>*?()~=\tand\nmore"));
        const QString gioExe = gioFolder + QStringLiteral("/sor vat");
        const QString record = m_dir->filePath(QStringLiteral("args"));
        WriteAll(gioExe, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$SORVAT_ARGS\"\n");
        QFile(gioExe).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("SORVAT_ARGS", record.toUtf8());
        XdgAssociation launched = Make(gioExe);
        launched.SetAssociation();
        QProcess launch;
        launch.start(QStringLiteral("gio"), {QStringLiteral("launch"), launched.DesktopEntryPath(), document});
        QVERIFY(launch.waitForFinished(30000));
        QVERIFY2(launch.exitCode() == 0, launch.readAllStandardError().constData());
        QTRY_COMPARE_WITH_TIMEOUT(ReadAll(record), (QStringLiteral("-o\n") + document + QLatin1Char('\n')).toUtf8(),
                                  10000);
    }
};

QTEST_MAIN(TestAssociation)
#include "qtest_association.moc"
