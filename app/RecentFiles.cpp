#include "RecentFiles.h"

#include "persist/ProfileEdit.h"
#include "platform/NativePath.h"

namespace {

constexpr std::string_view MruSection = "MRU";

} // namespace

bool SamePath(const QString& a, const QString& b)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

void RecentFileList::AddPath(const QString& path)
{
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        if (SamePath(m_paths[i], path)) {
            m_paths.move(i, 0);
            return;
        }
    }
    m_paths.prepend(path);
    if (m_paths.size() > MaxEntries)
        m_paths.resize(MaxEntries);
}

bool RecentFileList::RemovePath(const QString& path)
{
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        if (SamePath(m_paths[i], path)) {
            m_paths.removeAt(i);
            return true;
        }
    }
    return false;
}

void RecentFileList::SaveToPrefs(const QString& iniPath) const
{
    ProfileEdit file = ProfileEdit::ToSave(NativePath(iniPath));
    file.RemoveSection(MruSection);
    for (qsizetype i = 0; i < m_paths.size(); ++i)
        file.WriteText(MruSection, std::to_string(i), m_paths[i].toStdString());
    file.Commit();
}

void RecentFileList::LoadFromPrefs(const QString& iniPath)
{
    const ProfileEdit file = ProfileEdit::UnreadableAsEmpty(NativePath(iniPath));
    const std::vector<std::string> keys = file.ListKeys(MruSection);
    m_paths.clear();
    // From the last key to the first, each at the top: the list ends in file order, the first ten keys win.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        AddPath(QString::fromStdString(file.ReadText(MruSection, *key, "")));
}
