#include "FileReplacement.h"

#include "common/AppError.h"
#include "common/FileFolder.h"
#include "common/LinkTarget.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Room for the random suffix within the longest file name.
constexpr std::size_t MaxTemporaryStem = 200;
// What mkostemp makes random in a temporary file's name.
constexpr std::string_view RandomPart = "XXXXXX";
// Names drawn for the old file's second name before giving up, as mkostemp tries its own.
constexpr int NameTries = 100;

std::string TemporaryTemplate(const std::string& target)
{
    const std::string folder = FolderPartOf(target);
    const std::string name = target.substr(folder.size()).substr(0, MaxTemporaryStem);
    return folder + name + "." + std::string(RandomPart);
}

// A name of the template's form that no file is likely to have: its Xs are random, as mkostemp makes them.
std::string RandomName(std::string name, const std::string& path)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
    static_assert(sizeof Letters - 1 == 64);
    unsigned char bytes[RandomPart.size()];
    if (::getentropy(bytes, sizeof bytes) != 0)
        throw AppError(AppError::Kind::WriteFailed, path, errno);
    const std::size_t start = name.size() - sizeof bytes;
    for (std::size_t i = 0; i < sizeof bytes; ++i)
        name[start + i] = Letters[bytes[i] % 64];
    return name;
}

} // namespace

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
    DropOld();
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
    SyncFolderOf(m_target);
}

bool FileReplacement::KeepOld()
{
    const std::string pattern = TemporaryTemplate(m_target);
    for (int tries = 0; tries < NameTries; ++tries) {
        std::string name = RandomName(pattern, m_path);
        // link never replaces a file: a name taken meanwhile only costs another draw.
        if (::link(m_target.c_str(), name.c_str()) == 0) {
            m_old = std::move(name);
            m_undoable = true;
            return true;
        }
        if (errno == ENOENT) {
            m_undoable = true;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool FileReplacement::Undo() noexcept
{
    if (!m_committed || !m_undoable)
        return false;
    const bool undone =
        m_old.empty() ? ::unlink(m_target.c_str()) == 0 : ::rename(m_old.c_str(), m_target.c_str()) == 0;
    // Either way the old file has no second name left to remove: it is back, or it is all there is of it.
    m_old.clear();
    m_undoable = false;
    if (undone)
        SyncFolderOf(m_target);
    return undone;
}

void FileReplacement::DropOld() noexcept
{
    if (!m_old.empty())
        ::unlink(m_old.c_str());
    m_old.clear();
}
