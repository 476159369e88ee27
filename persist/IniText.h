#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The text of one INI file held in memory, read and changed the way the Windows profile functions do, and
// written back with every line that was not changed left byte for byte as it was.
//
// Reading rules: lines end with CR LF, LF or CR alone; a NUL byte ends a line's content; blanks (space, tab)
// around names and values are dropped; "[name]" starts a section; "key=value" (or a bare "key") is a key;
// lines starting with ";" are comments; keys before the first section belong to no section. Names match
// without regard to letter case; where a section or key occurs twice, the first one counts. A value
// enclosed in a pair of double or single quotes loses that pair.
//
// Encoding: a UTF-8 byte order mark, or valid UTF-8 with non-ASCII bytes, means UTF-8; anything else is
// read as Shift-JIS (code page 932). Written as Shift-JIS when every line fits that code page and the bytes
// cannot be taken for UTF-8, otherwise as UTF-8 with a byte order mark (on a line of its own, which the Windows
// functions skip as junk), so no character is ever replaced by a question mark or read back as another.
class IniText
{
public:
    enum class Encoding
    {
        ShiftJis,
        Utf8
    };

    static IniText Parse(const QByteArray& bytes);
    QByteArray Serialize() const;

    Encoding SourceEncoding() const { return m_source; }

    std::optional<QString> Value(const QString& section, const QString& key) const;
    QStringList Keys(const QString& section) const;

    void SetValue(const QString& section, const QString& key, const QString& value);
    // Returns whether anything was removed.
    bool RemoveSection(const QString& section);

    // The value as it is written after "key=": quoted where the reading rules would otherwise change it.
    static QString QuoteValue(const QString& value);

private:
    struct Line
    {
        QByteArray raw; // as read, without its line ending; meaningful while !edited
        QString text;
        bool edited = false;
    };

    struct Range
    {
        std::size_t header; // index of the "[name]" line
        std::size_t end;    // one past the section's last line
    };

    std::optional<Range> FindSection(const QString& section, std::size_t from = 0) const;
    std::optional<std::size_t> FindKey(const Range& range, const QString& key) const;

    std::vector<Line> m_lines;
    Encoding m_source = Encoding::ShiftJis;
};
