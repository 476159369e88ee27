#pragma once

#include <QString>
#include <QStringList>

// Whether two document paths name the same file: exactly equal where the file system tells letter case apart
// (Linux), equal without regard to case where it does not (Windows, macOS).
bool SamePath(const QString& a, const QString& b);

// The recent-files list, most recent first, at most ten paths, no two the same by SamePath. Holds the list
// only; the menu built on it belongs to the window.
class RecentFileList
{
public:
    static constexpr qsizetype MaxEntries = 10;

    // Puts the path at the top; an entry already listed moves there and keeps its own spelling.
    void AddPath(const QString& path);
    // Returns whether an entry was removed.
    bool RemovePath(const QString& path);
    const QStringList& Paths() const { return m_paths; }

    // Rewrites the MRU section as the keys "0".."9" in list order, in one commit; throws AppError when the file
    // cannot be written.
    void SaveToPrefs(const QString& iniPath) const;
    // Replaces the list by the MRU section: every key counts, whatever its name, in file order. A file that cannot be
    // read gives an empty list.
    void LoadFromPrefs(const QString& iniPath);

private:
    QStringList m_paths;
};
