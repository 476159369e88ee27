#pragma once

#include <array>
#include <string_view>

// The line endings of batch output, by the index the batch dialog's list and the preferences store.
struct LineEndingEntry
{
    std::string_view Bytes;   // written after every password
    std::string_view Caption; // the list item (UTF-8)
    std::string_view Name;    // the command line's word
};

inline constexpr std::array<LineEndingEntry, 3> LineEndings{{
    {"\r\n", "CR + LF (Windows)", "crlf"},
    {"\r", "CRのみ (Macintosh)", "cr"},
    {"\n", "LFのみ (UNIX)", "lf"},
}};

// The bytes for an index; an index outside the table (no selection) writes nothing. The empty view still points
// at storage, so copying it (zero bytes) never hands memcpy a null pointer.
constexpr std::string_view LineEndingBytes(int index)
{
    return index >= 0 && index < static_cast<int>(LineEndings.size())
               ? LineEndings[static_cast<std::size_t>(index)].Bytes
               : std::string_view{""};
}
