#include "ProfileFile.h"

#include "persist/ProfileEdit.h"

std::string ProfileFile::ReadText(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    return ProfileEdit(m_path).ReadText(section, key, defaultValue);
}

int ProfileFile::ReadInt(std::string_view section, std::string_view key, int defaultValue) const
{
    return ProfileEdit(m_path).ReadInt(section, key, defaultValue);
}

bool ProfileFile::ReadFlag(std::string_view section, std::string_view key, bool defaultValue) const
{
    return ProfileEdit(m_path).ReadFlag(section, key, defaultValue);
}

void ProfileFile::ListKeys(std::string_view section, std::vector<std::string>& list) const
{
    ProfileEdit(m_path).ListKeys(section, list);
}

void ProfileFile::WriteText(std::string_view section, std::string_view key, std::string_view value)
{
    ProfileEdit edit = ProfileEdit::ToSave(m_path);
    edit.WriteText(section, key, value);
    edit.Commit();
}

void ProfileFile::WriteInt(std::string_view section, std::string_view key, int value)
{
    ProfileEdit edit = ProfileEdit::ToSave(m_path);
    edit.WriteInt(section, key, value);
    edit.Commit();
}

void ProfileFile::WriteFlag(std::string_view section, std::string_view key, bool value)
{
    ProfileEdit edit = ProfileEdit::ToSave(m_path);
    edit.WriteFlag(section, key, value);
    edit.Commit();
}

void ProfileFile::RemoveSection(std::string_view section)
{
    ProfileEdit edit = ProfileEdit::ToSave(m_path);
    edit.RemoveSection(section);
    edit.Commit();
}
