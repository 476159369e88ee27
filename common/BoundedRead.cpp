#include "BoundedRead.h"

#include "common/AppError.h"
#include "common/FileCalls.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { ::close(m_fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

[[noreturn]] void CannotRead(const std::string& path, int errorNumber)
{
    throw AppError(AppError::Kind::CannotRead, path, errorNumber);
}

[[noreturn]] void TooLarge(const std::string& path, std::size_t limit)
{
    throw AppError(AppError::Kind::TooLarge, path, 0, limit);
}

void CheckRegular(const std::string& path, const struct stat& info, std::size_t limit)
{
    if (S_ISDIR(info.st_mode))
        CannotRead(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        throw AppError(AppError::Kind::NotRegular, path);
    if (static_cast<std::uint64_t>(info.st_size) > limit)
        TooLarge(path, limit);
}

// Reads to the end, at most limit + 1 bytes: the size seen by fstat is only a hint, the file may grow meanwhile and
// some regular files (under /proc) report none at all.
std::string ReadAll(const std::string& path, int fd, std::size_t sizeHint, std::size_t limit)
{
    std::string bytes(std::min(sizeHint, limit) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > limit)
                TooLarge(path, limit);
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            CannotRead(path, errno);
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used > limit)
        TooLarge(path, limit);
    bytes.resize(used);
    return bytes;
}

std::optional<std::string> Read(const std::string& path, std::size_t limit, bool missingIsError)
{
    // Non-blocking, so that opening a FIFO with no writer returns at once, and fstat can refuse it.
    const int fd = OpenToRead(path);
    if (fd < 0) {
        if (!missingIsError && (errno == ENOENT || errno == ENOTDIR))
            return std::nullopt;
        CannotRead(path, errno);
    }
    const Descriptor file(fd);
    struct stat info
    {
    };
    if (::fstat(file.Get(), &info) != 0)
        CannotRead(path, errno);
    CheckRegular(path, info, limit);
    return ReadAll(path, file.Get(), static_cast<std::size_t>(info.st_size), limit);
}

} // namespace

std::string ReadBoundedStream(int fd, const std::string& name, std::size_t limit)
{
    // A stream tells no size: the first read has room for a pipe's worth.
    constexpr std::size_t FirstRead = 64 * 1024;
    return ReadAll(name, fd, FirstRead, limit);
}

std::string ReadBoundedFile(const std::string& path, std::size_t limit)
{
    return *Read(path, limit, true);
}

std::optional<std::string> ReadBoundedFileIfPresent(const std::string& path, std::size_t limit)
{
    return Read(path, limit, false);
}

std::string SizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t KiB = 1024;
    constexpr std::uint64_t MiB = KiB * KiB;
    if (bytes >= MiB && bytes % MiB == 0)
        return std::to_string(bytes / MiB) + " MiB";
    if (bytes >= KiB && bytes % KiB == 0)
        return std::to_string(bytes / KiB) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}
