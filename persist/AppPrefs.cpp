#include "AppPrefs.h"

#include "ProfileEdit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString MainSection = QStringLiteral("Main");
const QString FileOutSection = QStringLiteral("FileOut");

qsizetype LastSeparator(const QString& path)
{
#if defined(Q_OS_WIN)
    // Drive letters ("C:name") end a folder part too.
    qsizetype at = -1;
    for (const QChar separator : {u'/', u'\\', u':'})
        at = std::max(at, path.lastIndexOf(separator));
    return at;
#else
    return path.lastIndexOf(u'/');
#endif
}

} // namespace

QString PrefsFileBeside(const QString& executablePath)
{
    const qsizetype nameStart = LastSeparator(executablePath) + 1;
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    const QString stem = dot >= nameStart ? executablePath.left(dot) : executablePath;
    return stem + QStringLiteral(".INI");
}

QString ChooseAppIniPath(const QString& executablePath)
{
    const QString beside = PrefsFileBeside(executablePath);
    if (QFileInfo(beside).isFile())
        return beside;

    QString configHome = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    const QString dir = configHome + QStringLiteral("/sorvat");
    QDir().mkpath(dir);
    return dir + u'/' + QFileInfo(beside).fileName();
}

const QString& AppIniPath()
{
    static const QString path = ChooseAppIniPath(QCoreApplication::applicationFilePath());
    return path;
}

QString ExecutableFolder()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

QString FolderPart(const QString& path)
{
    return path.left(LastSeparator(path) + 1);
}

MainPrefs ReadMainPrefs(const QString& iniPath)
{
    const ProfileEdit file = ProfileEdit::UnreadableAsEmpty(iniPath);
    const MainPrefs defaults;
    MainPrefs prefs;
    prefs.Make2Copy = file.ReadFlag(MainSection, QStringLiteral("Make2Copy"), defaults.Make2Copy);
    prefs.AutoLoad = file.ReadFlag(MainSection, QStringLiteral("AutoLoad"), defaults.AutoLoad);
    const int seconds = file.ReadInt(MainSection, QStringLiteral("ClipboardClearSeconds"), 0);
    prefs.ClipboardClearSeconds = std::ranges::count(ClipboardClearChoices, seconds) > 0 ? seconds : 0;
    return prefs;
}

void WriteMainPrefs(const QString& iniPath, const MainPrefs& prefs)
{
    ProfileEdit file(iniPath);
    file.WriteFlag(MainSection, QStringLiteral("Make2Copy"), prefs.Make2Copy);
    file.WriteFlag(MainSection, QStringLiteral("AutoLoad"), prefs.AutoLoad);
    file.WriteInt(MainSection, QStringLiteral("ClipboardClearSeconds"), prefs.ClipboardClearSeconds);
    file.Commit();
}

FileOutPrefs ReadFileOutPrefs(const QString& iniPath, const QString& defaultInitialDir)
{
    const ProfileEdit file = ProfileEdit::UnreadableAsEmpty(iniPath);
    const FileOutPrefs defaults;
    FileOutPrefs prefs;
    prefs.InitialDir = file.ReadText(FileOutSection, QStringLiteral("InitialDir"), defaultInitialDir);
    prefs.Lot = file.ReadInt(FileOutSection, QStringLiteral("Lot"), defaults.Lot);
    prefs.CRLF = file.ReadInt(FileOutSection, QStringLiteral("CRLF"), defaults.CRLF);
    return prefs;
}

void WriteFileOutPrefs(const QString& iniPath, const FileOutPrefs& prefs)
{
    ProfileEdit file(iniPath);
    file.WriteText(FileOutSection, QStringLiteral("InitialDir"), prefs.InitialDir);
    file.WriteInt(FileOutSection, QStringLiteral("Lot"), prefs.Lot);
    file.WriteInt(FileOutSection, QStringLiteral("CRLF"), prefs.CRLF);
    file.Commit();
}

namespace {
const QString SiteRulesSection = QStringLiteral("SiteRules");
} // namespace

SiteRulesPrefs ReadSiteRulesPrefs(const QString& iniPath)
{
    const ProfileEdit file = ProfileEdit::UnreadableAsEmpty(iniPath);
    SiteRulesPrefs prefs;
    prefs.Domain = file.ReadText(SiteRulesSection, QStringLiteral("Domain"), QString());
    prefs.Rules = file.ReadText(SiteRulesSection, QStringLiteral("Rules"), QString());
    return prefs;
}

void WriteSiteRulesPrefs(const QString& iniPath, const SiteRulesPrefs& prefs)
{
    ProfileEdit file(iniPath);
    file.WriteText(SiteRulesSection, QStringLiteral("Domain"), prefs.Domain);
    file.WriteText(SiteRulesSection, QStringLiteral("Rules"), prefs.Rules);
    file.Commit();
}

namespace {
const QString PassphraseSection = QStringLiteral("Passphrase");

QString CaseName(WordCase wordCase)
{
    const std::string_view name = NameOf(wordCase);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
} // namespace

PassphrasePrefs ReadPassphrasePrefs(const QString& iniPath)
{
    const ProfileEdit file = ProfileEdit::UnreadableAsEmpty(iniPath);
    const PassphraseSettings defaults;
    PassphrasePrefs prefs;
    PassphraseSettings& s = prefs.Settings;
    s.WordCount = file.ReadInt(PassphraseSection, QStringLiteral("WordCount"), defaults.WordCount);
    if (s.WordCount < MinWordCount || s.WordCount > MaxWordCount)
        s.WordCount = defaults.WordCount;
    s.Separator =
        file.ReadText(PassphraseSection, QStringLiteral("Separator"), QString::fromStdString(defaults.Separator))
            .toStdString();
    if (CheckPassphraseSettings(s) != PassphraseSettingsFault::None)
        s.Separator = defaults.Separator;
    const QString caseName = file.ReadText(PassphraseSection, QStringLiteral("Case"), CaseName(defaults.Case));
    s.Case = WordCaseFromName(caseName.toStdString()).value_or(defaults.Case);
    s.Digit = file.ReadFlag(PassphraseSection, QStringLiteral("Digit"), defaults.Digit);
    prefs.WordList = file.ReadText(PassphraseSection, QStringLiteral("WordList"), QString());
    return prefs;
}

void WritePassphrasePrefs(const QString& iniPath, const PassphrasePrefs& prefs)
{
    const PassphraseSettings& s = prefs.Settings;
    ProfileEdit file(iniPath);
    file.WriteInt(PassphraseSection, QStringLiteral("WordCount"), s.WordCount);
    file.WriteText(PassphraseSection, QStringLiteral("Separator"), QString::fromStdString(s.Separator));
    file.WriteText(PassphraseSection, QStringLiteral("Case"), CaseName(s.Case));
    file.WriteFlag(PassphraseSection, QStringLiteral("Digit"), s.Digit);
    file.WriteText(PassphraseSection, QStringLiteral("WordList"), prefs.WordList);
    file.Commit();
}
