#include "ProfileFile.h"

#include "ProfileEdit.h"

QString ProfileFile::ReadText(const QString& section, const QString& key, const QString& defaultValue) const
{
    return ProfileEdit(m_path).ReadText(section, key, defaultValue);
}

int ProfileFile::ReadInt(const QString& section, const QString& key, int defaultValue) const
{
    return ProfileEdit(m_path).ReadInt(section, key, defaultValue);
}

bool ProfileFile::ReadFlag(const QString& section, const QString& key, bool defaultValue) const
{
    return ProfileEdit(m_path).ReadFlag(section, key, defaultValue);
}

void ProfileFile::ListKeys(const QString& section, QStringList& list) const
{
    ProfileEdit(m_path).ListKeys(section, list);
}

void ProfileFile::WriteText(const QString& section, const QString& key, const QString& value)
{
    ProfileEdit edit(m_path);
    edit.WriteText(section, key, value);
    edit.Commit();
}

void ProfileFile::WriteInt(const QString& section, const QString& key, int value)
{
    ProfileEdit edit(m_path);
    edit.WriteInt(section, key, value);
    edit.Commit();
}

void ProfileFile::WriteFlag(const QString& section, const QString& key, bool value)
{
    ProfileEdit edit(m_path);
    edit.WriteFlag(section, key, value);
    edit.Commit();
}

void ProfileFile::RemoveSection(const QString& section)
{
    ProfileEdit edit(m_path);
    edit.RemoveSection(section);
    edit.Commit();
}
