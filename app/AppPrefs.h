#pragma once

#include "engine/passphrase/PassphraseSettings.h"
#include "persist/BuiltInWordList.h"

#include <QString>

// The program's own preferences file: the main window's toggles (section Main), the recent-files list (MRU,
// see RecentFileList) and the batch dialog's last values (FileOut). A preferences file that cannot be read (no
// rights, a device, too large) reads as defaults, so the program starts; writing it throws that refusal instead, so
// it is never overwritten.

// The executable's path with the extension of its file name replaced by ".INI" (appended when it has none).
QString PrefsFileBeside(const QString& executablePath);

// Where the preferences file is: the file beside the executable, or where the system keeps it instead
// (ChoosePrefsLocation), its folder created so that the first write can succeed.
QString ChooseAppIniPath(const QString& executablePath);

// The preferences file of this run: chosen once, on the first call, for the running executable.
const QString& AppIniPath();

// The running executable's folder with a trailing separator.
QString ExecutableFolder();

// The folder part of a path: everything up to and including the last path separator; empty when there is none.
QString FolderPart(const QString& path);

// The times after which a copied password is taken off the clipboard, in seconds; 0 never. A stored value
// outside the list reads as 0.
inline constexpr int ClipboardClearChoices[] = {0, 10, 30, 60, 300};

struct MainPrefs
{
    bool Make2Copy = true;
    bool AutoLoad = false;
    int ClipboardClearSeconds = 0;

    bool operator==(const MainPrefs&) const = default;
};

MainPrefs ReadMainPrefs(const QString& iniPath);
// Writes Make2Copy, AutoLoad, then ClipboardClearSeconds, in one commit; throws AppError when the file cannot be
// written.
void WriteMainPrefs(const QString& iniPath, const MainPrefs& prefs);

struct FileOutPrefs
{
    QString InitialDir;
    int Lot = 0;
    int CRLF = 0; // a stored value outside 0..2 is handed on unchanged

    bool operator==(const FileOutPrefs&) const = default;
};

// InitialDir defaults to defaultInitialDir only when the key is missing; an empty value reads as empty.
FileOutPrefs ReadFileOutPrefs(const QString& iniPath, const QString& defaultInitialDir);
// Writes InitialDir, Lot, CRLF in one commit; throws AppError when the file cannot be written.
void WriteFileOutPrefs(const QString& iniPath, const FileOutPrefs& prefs);

// The site rules dialog's last domain and rule text (section SiteRules); both empty at first.
struct SiteRulesPrefs
{
    QString Domain;
    QString Rules;

    bool operator==(const SiteRulesPrefs&) const = default;
};

SiteRulesPrefs ReadSiteRulesPrefs(const QString& iniPath);
// Writes Domain, then Rules, in one commit; throws AppError when the file cannot be written.
void WriteSiteRulesPrefs(const QString& iniPath, const SiteRulesPrefs& prefs);

// The passphrase dialog's last choices (section Passphrase). A stored value that the settings cannot take (a count
// out of range, an unknown case or list, a separator too long) reads as its default; so does a key that an older
// version did not write.
struct PassphrasePrefs
{
    PassphraseSettings Settings;
    QString WordList;                        // the user's list file; empty: the built-in list
    BuiltInList List = BuiltInList::English; // which built-in list

    bool operator==(const PassphrasePrefs&) const = default;
};

PassphrasePrefs ReadPassphrasePrefs(const QString& iniPath);
// Writes WordCount, Separator, Case, Digit, WordList, List in one commit; throws AppError when the file cannot be
// written.
void WritePassphrasePrefs(const QString& iniPath, const PassphrasePrefs& prefs);
