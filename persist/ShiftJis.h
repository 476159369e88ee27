#pragma once

#include <optional>
#include <string>
#include <string_view>

// Shift-JIS (code page 932) as settings documents have always been read and written: the same characters for the
// same bytes and the same bytes for the same characters as Qt's "Shift_JIS" converter through ICU, on every code,
// the codes where Shift-JIS tables disagree and invalid bytes included. Plain C++, no Qt; the tables are generated
// from that converter by scripts/gen-shift-jis-table.sh.

// Shift-JIS (code page 932) bytes -> UTF-8, exactly as Qt's stateless "Shift_JIS" decoder did:
// QStringDecoder("Shift_JIS", QStringConverter::Flag::Stateless).decode(bytes).toUtf8(), for every input,
// invalid bytes, lone lead bytes and a lead byte cut off at the end included.
std::string DecodeShiftJis(std::string_view bytes);

// UTF-8 -> Shift-JIS bytes, exactly the bytes QStringEncoder("Shift_JIS", Stateless).encode(text) gave, when the
// encoder reported no error AND decoding those bytes gives the text back; std::nullopt otherwise (the caller then
// saves as UTF-8). The input is valid UTF-8.
std::optional<std::string> EncodeShiftJis(std::string_view utf8);
