#include "platform/PrefsLocation.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace {

// Whether a new file can be made in the folder: the preferences are saved through a temporary file beside them.
bool FolderTakesFiles(const QString& folder)
{
    const QString probe =
        QDir::toNativeSeparators(folder + QStringLiteral("/~sorvat-%1.tmp").arg(GetCurrentProcessId()));
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(probe.utf16()), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

QString RoamingAppData()
{
    PWSTR path = nullptr;
    QString folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &path) == S_OK)
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return folder;
}

} // namespace

QString ChoosePrefsLocation(const QString& besideExecutable)
{
    const QFileInfo beside(besideExecutable);
    if (FolderTakesFiles(beside.absolutePath()))
        return besideExecutable;
    const QString appData = RoamingAppData();
    if (appData.isEmpty())
        return besideExecutable;
    const QString dir = appData + QStringLiteral("/Sorvat");
    QDir().mkpath(dir);
    return dir + u'/' + beside.fileName();
}
