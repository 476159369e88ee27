#include "AppPrefs.h"

#include "persist/ProfileEdit.h"
#include "platform/NativePath.h"
#include "platform/PrefsLocation.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr std::string_view MainSection = "Main";
constexpr std::string_view FileOutSection = "FileOut";

// The text of a key, as the window holds text.
QString ReadQText(const ProfileEdit& file, std::string_view section, std::string_view key, const QString& defaultValue)
{
    return QString::fromStdString(file.ReadText(section, key, defaultValue.toStdString()));
}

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
    return ChoosePrefsLocation(PrefsFileBeside(executablePath));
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
    const ProfileEdit file = ProfileEdit::UnreadableAsEmpty(NativePath(iniPath));
    const MainPrefs defaults;
    MainPrefs prefs;
    prefs.Make2Copy = file.ReadFlag(MainSection, "Make2Copy", defaults.Make2Copy);
    prefs.AutoLoad = file.ReadFlag(MainSection, "AutoLoad", defaults.AutoLoad);
    const int seconds = file.ReadInt(MainSection, "ClipboardClearSeconds", 0);
    prefs.ClipboardClearSeconds = std::ranges::count(ClipboardClearChoices, seconds) > 0 ? seconds : 0;
    return prefs;
}

void WriteMainPrefs(const QString& iniPath, const MainPrefs& prefs)
{
    ProfileEdit file = ProfileEdit::ToSave(NativePath(iniPath));
    file.WriteFlag(MainSection, "Make2Copy", prefs.Make2Copy);
    file.WriteFlag(MainSection, "AutoLoad", prefs.AutoLoad);
    file.WriteInt(MainSection, "ClipboardClearSeconds", prefs.ClipboardClearSeconds);
    file.Commit();
}

FileOutPrefs ReadFileOutPrefs(const QString& iniPath, const QString& defaultInitialDir)
{
    const ProfileEdit file = ProfileEdit::UnreadableAsEmpty(NativePath(iniPath));
    const FileOutPrefs defaults;
    FileOutPrefs prefs;
    prefs.InitialDir = ReadQText(file, FileOutSection, "InitialDir", defaultInitialDir);
    prefs.Lot = file.ReadInt(FileOutSection, "Lot", defaults.Lot);
    prefs.CRLF = file.ReadInt(FileOutSection, "CRLF", defaults.CRLF);
    return prefs;
}

void WriteFileOutPrefs(const QString& iniPath, const FileOutPrefs& prefs)
{
    ProfileEdit file = ProfileEdit::ToSave(NativePath(iniPath));
    file.WriteText(FileOutSection, "InitialDir", prefs.InitialDir.toStdString());
    file.WriteInt(FileOutSection, "Lot", prefs.Lot);
    file.WriteInt(FileOutSection, "CRLF", prefs.CRLF);
    file.Commit();
}

namespace {
constexpr std::string_view SiteRulesSection = "SiteRules";
} // namespace

SiteRulesPrefs ReadSiteRulesPrefs(const QString& iniPath)
{
    const ProfileEdit file = ProfileEdit::UnreadableAsEmpty(NativePath(iniPath));
    SiteRulesPrefs prefs;
    prefs.Domain = ReadQText(file, SiteRulesSection, "Domain", QString());
    prefs.Rules = ReadQText(file, SiteRulesSection, "Rules", QString());
    return prefs;
}

void WriteSiteRulesPrefs(const QString& iniPath, const SiteRulesPrefs& prefs)
{
    ProfileEdit file = ProfileEdit::ToSave(NativePath(iniPath));
    file.WriteText(SiteRulesSection, "Domain", prefs.Domain.toStdString());
    file.WriteText(SiteRulesSection, "Rules", prefs.Rules.toStdString());
    file.Commit();
}

namespace {
constexpr std::string_view PassphraseSection = "Passphrase";
} // namespace

PassphrasePrefs ReadPassphrasePrefs(const QString& iniPath)
{
    const ProfileEdit file = ProfileEdit::UnreadableAsEmpty(NativePath(iniPath));
    const PassphraseSettings defaults;
    PassphrasePrefs prefs;
    PassphraseSettings& s = prefs.Settings;
    s.WordCount = file.ReadInt(PassphraseSection, "WordCount", defaults.WordCount);
    if (s.WordCount < MinWordCount || s.WordCount > MaxWordCount)
        s.WordCount = defaults.WordCount;
    s.Separator = file.ReadText(PassphraseSection, "Separator", defaults.Separator);
    if (CheckPassphraseSettings(s) != PassphraseSettingsFault::None)
        s.Separator = defaults.Separator;
    const std::string caseName = file.ReadText(PassphraseSection, "Case", NameOf(defaults.Case));
    s.Case = WordCaseFromName(caseName).value_or(defaults.Case);
    s.Digit = file.ReadFlag(PassphraseSection, "Digit", defaults.Digit);
    prefs.WordList = ReadQText(file, PassphraseSection, "WordList", QString());
    const std::string listName = file.ReadText(PassphraseSection, "List", NameOf(prefs.List));
    prefs.List = BuiltInListFromName(listName).value_or(prefs.List);
    return prefs;
}

void WritePassphrasePrefs(const QString& iniPath, const PassphrasePrefs& prefs)
{
    const PassphraseSettings& s = prefs.Settings;
    ProfileEdit file = ProfileEdit::ToSave(NativePath(iniPath));
    file.WriteInt(PassphraseSection, "WordCount", s.WordCount);
    file.WriteText(PassphraseSection, "Separator", s.Separator);
    file.WriteText(PassphraseSection, "Case", NameOf(s.Case));
    file.WriteFlag(PassphraseSection, "Digit", s.Digit);
    file.WriteText(PassphraseSection, "WordList", prefs.WordList.toStdString());
    file.WriteText(PassphraseSection, "List", NameOf(prefs.List));
    file.Commit();
}
