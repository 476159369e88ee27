#pragma once

#include "IniText.h"

#include <QString>
#include <QStringList>

// One job on one profile file: the file is read once when the edit starts, any number of reads and changes
// work on that copy, and Commit() puts every change on disk in a single atomic replacement. An edit that is
// never committed leaves the file alone, so a job that fails half-way changes nothing.
class ProfileEdit
{
public:
    // Reading never fails: a missing or unreadable file reads as empty.
    explicit ProfileEdit(const QString& path);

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

    // Writes the changes, if there are any, replacing the file atomically. Throws AppError (CannotWrite) when the
    // file cannot be written; the file on disk is then as it was.
    void Commit();

    // Parses a value the way ReadInt does; empty when it starts with no number.
    static std::optional<int> ParseInt(const QString& text);

private:
    QString m_path;
    IniText m_ini;
    bool m_unreadable = false; // exists but could not be read: writing would destroy what it holds
    int m_readError = 0;
    bool m_changed = false;
};
