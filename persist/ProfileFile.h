#pragma once

#include <string>
#include <string_view>
#include <vector>

// Keyed access to an INI file, one call at a time: every call reads the file afresh and every change is on
// disk, committed atomically, when the call returns. Opening touches nothing. For several changes that must
// land together, use ProfileEdit. Names and values are UTF-8.
//
// Reads never fail and give the default for a missing file, section or key. A write that cannot be made
// throws AppError (CannotWrite, the path), leaving the file as it was.
class ProfileFile
{
public:
    explicit ProfileFile(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

    std::string ReadText(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
    bool ReadFlag(std::string_view section, std::string_view key, bool defaultValue) const;
    void ListKeys(std::string_view section, std::vector<std::string>& list) const;

    void WriteText(std::string_view section, std::string_view key, std::string_view value);
    void WriteInt(std::string_view section, std::string_view key, int value);
    void WriteFlag(std::string_view section, std::string_view key, bool value);
    void RemoveSection(std::string_view section);

private:
    std::string m_path;
};
