#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The line endings of batch output. None is the batch dialog's list with nothing selected: nothing is written
// between the passwords.
enum class LineEnding
{
    CrLf,
    Cr,
    Lf,
    None,
};

struct LineEndingEntry
{
    LineEnding Ending;
    std::string_view Bytes;   // written after every password
    std::string_view Caption; // the list item (UTF-8)
    std::string_view Name;    // the command line's word
};

// In the order of the batch dialog's list, whose index the preferences store.
inline constexpr std::array<LineEndingEntry, 3> LineEndings{{
    {LineEnding::CrLf, "\r\n", "CR + LF (Windows)", "crlf"},
    {LineEnding::Cr, "\r", "CRのみ (Macintosh)", "cr"},
    {LineEnding::Lf, "\n", "LFのみ (UNIX)", "lf"},
}};

// The list index and the ending, each way; an index outside the list is None, and None is index -1.
constexpr LineEnding LineEndingFromIndex(int index)
{
    return index >= 0 && index < static_cast<int>(LineEndings.size())
               ? LineEndings[static_cast<std::size_t>(index)].Ending
               : LineEnding::None;
}
constexpr int IndexOf(LineEnding ending)
{
    return ending == LineEnding::None ? -1 : static_cast<int>(ending);
}

// The bytes of an ending. The empty view still points at storage, so copying it (zero bytes) never hands memcpy a
// null pointer.
constexpr std::string_view LineEndingBytes(LineEnding ending)
{
    return ending == LineEnding::None ? std::string_view{""} : LineEndings[static_cast<std::size_t>(ending)].Bytes;
}
