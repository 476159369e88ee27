#pragma once

#include "common/AppError.h"
#include "persist/IniText.h"
#include "persist/ProfileBytes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One job on one profile file: the file is read once when the edit starts, any number of reads and changes
// work on that copy, and Commit() puts every change on disk in a single atomic replacement. An edit that is
// never committed leaves the file alone, so a job that fails half-way changes nothing. Paths are as the system
// takes them (UTF-8 on a UTF-8 system); names and values are UTF-8.
class ProfileEdit
{
public:
    // Reads the file: a missing one reads as empty unless missing says otherwise. A file that is there but cannot be
    // read (no rights, a device or a FIFO, too large) throws AppError (CannotRead, NotRegular, TooLarge).
    explicit ProfileEdit(std::string path, MissingFile missing = MissingFile::ReadsEmpty);

    // For the preferences, which must never keep the program from starting: a file that cannot be read reads as
    // empty. The refusal is kept and Commit throws it, so such a file is never overwritten.
    static ProfileEdit UnreadableAsEmpty(const std::string& path);

    // For a job that ends in Commit: a target that is no file to replace (a folder, a device, a FIFO) is refused as
    // the write it is (CannotWrite, TargetNotRegular), before the read of what the file holds could refuse it as a
    // read.
    static ProfileEdit ToSave(std::string path);

    const std::string& Path() const { return m_path; }

    std::string ReadText(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Decimal with an optional sign, or hexadecimal after "0x" or "$" (taken as 32 bits, so 0xFFFFFFFF is -1);
    // text after the number is ignored, decimal numbers beyond 32 bits saturate. The default when the key is
    // missing, empty or starts with no number.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
    // True for any number but 0.
    bool ReadFlag(std::string_view section, std::string_view key, bool defaultValue) const;
    // Empties the list, then fills it with the section's key names in file order.
    void ListKeys(std::string_view section, std::vector<std::string>& list) const;
    std::vector<std::string> ListKeys(std::string_view section) const;

    void WriteText(std::string_view section, std::string_view key, std::string_view value);
    void WriteInt(std::string_view section, std::string_view key, int value);
    void WriteFlag(std::string_view section, std::string_view key, bool value);
    // A missing section is no error.
    void RemoveSection(std::string_view section);

    // Writes the changes, if there are any, replacing the file atomically. Throws AppError (CannotWrite,
    // TargetNotRegular, or the refusal of an unreadable regular file) when the file cannot be written; the file on
    // disk is then as it was.
    void Commit();

    // Parses a value the way ReadInt does; empty when it starts with no number.
    static std::optional<int> ParseInt(std::string_view text);

private:
    ProfileEdit(std::string path, const AppError& readRefusal); // empty, never to be written

    std::string m_path;
    IniText m_ini;
    std::optional<AppError> m_readRefusal; // there but unreadable: writing would destroy what it holds
    bool m_changed = false;
};
