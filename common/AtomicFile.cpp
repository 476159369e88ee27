#include "AtomicFile.h"

#include "common/AppError.h"
#include "common/FileFolder.h"
#include "common/LinkTarget.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Refused(const std::string& path, int errorNumber)
{
    throw AppError(AppError::Kind::CannotWrite, path, errorNumber);
}

// Where the new content goes: the file a chain of links leads to, or, when the chain cannot be followed (a loop, a
// link that cannot be read), the link itself, replaced.
std::string FinalPath(const std::string& path)
{
    std::string target;
    return ResolveLinks(path, target) == 0 ? target : path;
}

// A new file of a name no other file has, "target.XXXXXX" beside the target, open for writing.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return -1;
        name = target + '.';
        for (const unsigned char r : random)
            name += Letters[r % (sizeof Letters - 1)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Every byte, or the errno of the write that failed; a write that takes part of the bytes goes on with the rest.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 && errno != 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Flushes to disk. A file system that cannot flush (EINVAL) is no failure; one that reports the data lost is.
int SyncToDisk(int fd)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP)
        return 0;
    return errno;
}

} // namespace

// A device or a FIFO cannot be replaced: the temporary file would be renamed over it, or, for one that cannot be
// renamed over (/dev/full), written without end.
void CheckSaveTarget(const std::string& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return;
    if (S_ISDIR(info.st_mode))
        Refused(path, EISDIR);
    throw AppError(AppError::Kind::TargetNotRegular, path);
}

void SaveFileAtomically(const std::string& path, std::string_view bytes)
{
    CheckSaveTarget(path);
    struct stat existing
    {
    };
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && ::access(path.c_str(), W_OK) != 0)
        Refused(path, errno);

    const std::string target = FinalPath(path);
    // Until it has the target's permissions, the new file is readable by its owner alone.
    std::string temporary;
    const int fd = CreateTemporary(target, exists ? 0600 : 0666, temporary);
    if (fd < 0)
        Refused(path, errno);
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        Refused(path, error);
    };
    if (exists)
        ::fchmod(fd, existing.st_mode & 0777); // the permission bits only: no set-id or sticky bit carried over
    if (const int error = WriteAll(fd, bytes))
        fail(error);
    if (const int error = SyncToDisk(fd))
        fail(error);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Refused(path, error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Refused(path, error);
    }
    SyncFolderOf(target);
}
