#include "cli/StandardText.h"

#include "common/AppError.h"
#include "engine/batch/DescriptorWrite.h"

#include <cerrno>
#include <io.h>

namespace {
std::string WithWindowsLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}
} // namespace

bool WriteText(std::FILE* stream, std::string_view text)
{
    if (std::fflush(stream) != 0)
        return false;
    // One writer for both: a console gets UTF-16, a file or a pipe the bytes.
    try {
        const std::string lines = WithWindowsLineEnds(text);
        WriteAllTo(::_fileno(stream), stream == stdout ? "standard output" : "standard error", lines.data(),
                   lines.size());
    } catch (const AppError& error) {
        errno = error.ErrorNumber();
        return false;
    }
    return true;
}

LineEnding SecretsLineEnding(const CommandLine& line)
{
    return line.LineEndingGiven || line.Output ? line.LineEnding : LineEnding::CrLf;
}
