#pragma once

#include "AppError.h"
#include "IniText.h"
#include "ProfileBytes.h"

#include <QString>
#include <QStringList>

#include <optional>

// One job on one profile file: the file is read once when the edit starts, any number of reads and changes
// work on that copy, and Commit() puts every change on disk in a single atomic replacement. An edit that is
// never committed leaves the file alone, so a job that fails half-way changes nothing.
class ProfileEdit
{
public:
    // Reads the file: a missing one reads as empty unless missing says otherwise. A file that is there but cannot be
    // read (no rights, a device or a FIFO, too large) throws AppError (CannotRead, NotRegular, TooLarge).
    explicit ProfileEdit(const QString& path, MissingFile missing = MissingFile::ReadsEmpty);

    // For the preferences, which must never keep the program from starting: a file that cannot be read reads as
    // empty. The refusal is kept and Commit throws it, so such a file is never overwritten.
    static ProfileEdit UnreadableAsEmpty(const QString& path);

    const QString& Path() const { return m_path; }

    QString ReadText(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal with an optional sign, or hexadecimal after "0x" or "$" (taken as 32 bits, so 0xFFFFFFFF is -1);
    // text after the number is ignored, decimal numbers beyond 32 bits saturate. The default when the key is
    // missing, empty or starts with no number.
    int ReadInt(const QString& section, const QString& key, int defaultValue) const;
    // True for any number but 0.
    bool ReadFlag(const QString& section, const QString& key, bool defaultValue) const;
    // Empties the list, then fills it with the section's key names in file order.
    void ListKeys(const QString& section, QStringList& list) const;
    QStringList ListKeys(const QString& section) const;

    void WriteText(const QString& section, const QString& key, const QString& value);
    void WriteInt(const QString& section, const QString& key, int value);
    void WriteFlag(const QString& section, const QString& key, bool value);
    // A missing section is no error.
    void RemoveSection(const QString& section);

    // Writes the changes, if there are any, replacing the file atomically. Throws AppError (CannotWrite,
    // TargetNotRegular, or the refusal of an unreadable file) when the file cannot be written; the file on disk is
    // then as it was.
    void Commit();

    // Parses a value the way ReadInt does; empty when it starts with no number.
    static std::optional<int> ParseInt(const QString& text);

private:
    ProfileEdit(const QString& path, const AppError& readRefusal); // empty, never to be written

    QString m_path;
    IniText m_ini;
    std::optional<AppError> m_readRefusal; // there but unreadable: writing would destroy what it holds
    bool m_changed = false;
};
