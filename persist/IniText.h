#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of one INI file held in memory, read and changed the way the Windows profile functions do, and
// written back with every line that was not changed left byte for byte as it was. Names, values and the text of
// every line are UTF-8.
//
// Reading rules: lines end with CR LF, LF or CR alone; a NUL byte ends a line's content; blanks (space, tab)
// around names and values are dropped; "[name]" starts a section; "key=value" (or a bare "key") is a key;
// lines starting with ";" are comments; keys before the first section belong to no section. Names match
// without regard to letter case (SameName); where a section or key occurs twice, the first one counts. A value
// enclosed in a pair of double or single quotes loses that pair.
//
// Encoding: a UTF-8 byte order mark, or valid UTF-8 with non-ASCII bytes, means UTF-8 (a byte that starts no
// well-formed sequence reads as U+FFFD); anything else is read as Shift-JIS (code page 932), each line on its own.
// Written as Shift-JIS when every line fits that code page and the bytes cannot be taken for UTF-8, otherwise as
// UTF-8 with a byte order mark (on a line of its own, which the Windows functions skip as junk), so no character is
// ever replaced by a question mark or read back as another.
class IniText
{
public:
    enum class Encoding
    {
        ShiftJis,
        Utf8
    };

    static IniText Parse(std::string_view bytes);
    std::string Serialize() const;

    Encoding SourceEncoding() const { return m_source; }

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::vector<std::string> Keys(std::string_view section) const;

    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Returns whether anything was removed.
    bool RemoveSection(std::string_view section);

    // The value as it is written after "key=": quoted where the reading rules would otherwise change it.
    static std::string QuoteValue(std::string_view value);

    // Whether two names are the same without regard to letter case: character by character under Unicode's
    // simple case folding, as the window's toolkit has always compared them ("MAIN" is "main", "ΣΟΦΊΑ" is "σοφία",
    // "STRASSE" is not "straße").
    static bool SameName(std::string_view a, std::string_view b);

private:
    struct Line
    {
        std::string raw; // as read, without its line ending; meaningful while !edited
        std::string text;
        bool edited = false;
    };

    struct Range
    {
        std::size_t header; // index of the "[name]" line
        std::size_t end;    // one past the section's last line
    };

    std::optional<Range> FindSection(std::string_view section, std::size_t from = 0) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;

    std::vector<Line> m_lines;
    Encoding m_source = Encoding::ShiftJis;
};
