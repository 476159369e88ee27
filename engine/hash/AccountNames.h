#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A list of user names, one a line, that accounts are made for: every name is one useradd takes by default, so that
// the lines written for chpasswd or an htpasswd file load as they are.
class AccountNameError : public std::runtime_error
{
public:
    enum class Kind
    {
        Blank,            // an empty line
        Duplicate,        // the name of an earlier line (FirstLine)
        Colon,            // a ':' would split the name:hash line
        ControlCharacter, // a tab, a carriage return in the middle, an escape ...
        BadCharacter,     // anything but letters, digits, '_', '.', '-' and a final '$'
        DashFirst,        // useradd would read it as an option
        TooLong,          // more than MaxAccountNameLength bytes
        NoNames,          // nothing but an empty text
        TooMany,          // more names than a batch holds (the limit is in Count)
    };

    AccountNameError(Kind kind, std::size_t line, std::size_t firstLine = 0)
        : std::runtime_error("user name"), m_kind(kind), m_line(line), m_firstLine(firstLine)
    {
    }

    Kind ErrorKind() const { return m_kind; }
    std::size_t Line() const { return m_line; } // 1-based
    std::size_t FirstLine() const { return m_firstLine; }

private:
    Kind m_kind;
    std::size_t m_line;
    std::size_t m_firstLine;
};

inline constexpr std::size_t MaxAccountNameLength = 32;

// The names of text, one a line; a line may end in LF or CR LF, and the last needs no line ending. At most maxCount
// names. Throws AccountNameError for the first line at fault.
std::vector<std::string> ReadAccountNames(std::string_view text, std::size_t maxCount);
