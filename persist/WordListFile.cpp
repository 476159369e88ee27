#include "WordListFile.h"

#include "AppError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void CannotRead(const std::string& path, int errorNumber)
{
    throw AppError(AppError::Kind::CannotRead, path, errorNumber != 0 ? errorNumber : EIO);
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};
} // namespace

WordList ReadWordListFile(const std::string& path)
{
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        CannotRead(path, errno);
    struct stat info
    {
    };
    if (::fstat(file.Get(), &info) == 0 && S_ISDIR(info.st_mode))
        CannotRead(path, EISDIR);
    std::string text;
    char buffer[65536];
    while (static_cast<std::int64_t>(text.size()) <= MaxWordListFileSize) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            CannotRead(path, errno);
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (static_cast<std::int64_t>(text.size()) > MaxWordListFileSize)
        CannotRead(path, EFBIG);
    return WordList::FromText(text);
}
