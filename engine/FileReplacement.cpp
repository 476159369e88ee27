#include "FileReplacement.h"

#include "common/AppError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// As the system resolves paths.
constexpr int MaxLinks = 40;
// Room for the random suffix within the longest file name.
constexpr std::size_t MaxTemporaryStem = 200;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string TemporaryTemplate(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const std::string name = target.substr(folder.size()).substr(0, MaxTemporaryStem);
    return folder + name + ".XXXXXX";
}

// The folder's entry of the renamed file, on disk too; where the system cannot, the rename stands all the same.
void SyncFolder(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

std::string FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        struct stat info
        {
        };
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0)
            throw AppError(AppError::Kind::CannotCreate, path, errno);
        link.resize(static_cast<std::size_t>(n));
        current = link.starts_with('/') ? link : FolderOf(current) + link;
    }
    throw AppError(AppError::Kind::CannotCreate, path, ELOOP);
}

FileReplacement::FileReplacement(const std::string& path, const std::string& target)
    : m_path(path), m_target(target), m_temporary(TemporaryTemplate(target))
{
    // mkostemp creates the file with O_EXCL and mode 0600 under a name of its choosing.
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0)
        throw AppError(AppError::Kind::CannotCreate, m_path, errno);
}

FileReplacement::~FileReplacement()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed)
        ::unlink(m_temporary.c_str());
}

void FileReplacement::Flush()
{
    if (m_fd < 0)
        return;
    // A file system that cannot sync (EINVAL) still takes the rename.
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        throw AppError(AppError::Kind::WriteFailed, m_path, errno);
    if (::close(std::exchange(m_fd, -1)) != 0 && errno != EINTR)
        throw AppError(AppError::Kind::WriteFailed, m_path, errno);
}

void FileReplacement::Commit()
{
    Flush();
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        throw AppError(AppError::Kind::WriteFailed, m_path, errno);
    m_committed = true;
    SyncFolder(m_target);
}
