#pragma once

#include <string>
#include <string_view>

// UTF-8, the text of the core, to and from UTF-16, the text of Windows' wide calls. A byte sequence that is no UTF-8
// becomes U+FFFD, as the system converts it.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
