#pragma once

#include "cli/CommandLine.h"

#include <cstdio>
#include <string_view>

// Text for a person on standard output or standard error, in UTF-8. On Windows a console gets it as UTF-16, so that
// Japanese shows whatever the console's code page, and every line ends in CR LF, as Windows' own programs end them.
// False when the stream refused it, errno set.
bool WriteText(std::FILE* stream, std::string_view text);

// The line ending after each secret: --eol's where given; else LF into a file, and the system's own on standard output.
LineEnding SecretsLineEnding(const CommandLine& line);
