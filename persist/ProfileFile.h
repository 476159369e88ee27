#pragma once

#include <QString>
#include <QStringList>

// Keyed access to an INI file, one call at a time: every call reads the file afresh and every change is on
// disk, committed atomically, when the call returns. Opening touches nothing. For several changes that must
// land together, use ProfileEdit.
//
// Reads never fail and give the default for a missing file, section or key. A write that cannot be made
// throws AppError (CannotWrite, the path), leaving the file as it was.
class ProfileFile
{
public:
    explicit ProfileFile(const QString& path) : m_path(path) {}

    const QString& Path() const { return m_path; }

    QString ReadText(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInt(const QString& section, const QString& key, int defaultValue) const;
    bool ReadFlag(const QString& section, const QString& key, bool defaultValue) const;
    void ListKeys(const QString& section, QStringList& list) const;

    void WriteText(const QString& section, const QString& key, const QString& value);
    void WriteInt(const QString& section, const QString& key, int value);
    void WriteFlag(const QString& section, const QString& key, bool value);
    void RemoveSection(const QString& section);

private:
    QString m_path;
};
