#include "DocumentArgument.h"

#include "SettingsDocument.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void CannotRead(const std::string& path, int error)
{
    throw DocumentError("cannot read " + path + ": " + std::strerror(error));
}
} // namespace

OptionRecord ReadDocumentArgument(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        CannotRead(path, errno);
    struct stat info
    {
    };
    const bool isFolder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    ::close(fd);
    if (isFolder)
        CannotRead(path, EISDIR);
    return ReadSettingsDocument(path);
}

void SaveDocumentArgument(const std::string& path, const OptionRecord& record)
{
    WriteSettingsDocument(path, record);
}

OptionRecord RecordOf(const CommandLine& line)
{
    OptionRecord record = line.Document ? ReadDocumentArgument(*line.Document) : OptionRecord{};
    line.Overrides.ApplyTo(record);
    return record;
}
