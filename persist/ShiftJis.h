#pragma once

#include <optional>
#include <string>
#include <string_view>

// Shift-JIS (code page 932) to and from UTF-8, each call on its own (no state carried between calls).
std::string DecodeShiftJis(std::string_view bytes);
// The bytes, or nullopt when the text does not fit (a character without a Shift-JIS form, or bytes that do not
// decode back to the text).
std::optional<std::string> EncodeShiftJis(std::string_view utf8);
