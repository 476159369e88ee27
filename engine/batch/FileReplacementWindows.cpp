#include "engine/batch/FileReplacement.h"

#include "common/AppError.h"
#include "common/FileCalls.h"
#include "common/FileFolder.h"
#include "common/LinkTarget.h"
#include "common/WideText.h"
#include "common/WindowsFiles.h"

#include <io.h>
#include <utility>

namespace {

// Room for the random suffix within the longest file name.
constexpr std::size_t MaxTemporaryStem = 200;
constexpr std::size_t RandomLength = 6;
// Names drawn before giving up.
constexpr int NameTries = 100;

// "target.XXXXXX" beside the target, its Xs random.
std::wstring RandomNameBeside(const std::string& target, const std::string& path)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
    static_assert(sizeof Letters - 1 == 64);
    unsigned char bytes[RandomLength];
    if (!SystemRandom(bytes, sizeof bytes))
        throw AppError(AppError::Kind::WriteFailed, path, EIO);
    const std::string folder = FolderPartOf(target);
    std::string name = folder + target.substr(folder.size()).substr(0, MaxTemporaryStem) + ".";
    for (const unsigned char b : bytes)
        name += Letters[b % 64];
    return WideFromUtf8(name);
}

int LastErrno()
{
    return ErrnoOf(::GetLastError());
}

} // namespace

FileReplacement::FileReplacement(const std::string& path, const std::string& target) : m_path(path), m_target(target)
{
    OwnerOnly security;
    for (int tries = 0; tries < NameTries && m_fd < 0; ++tries) {
        const std::wstring name = RandomNameBeside(target, path);
        // No sharing: nothing else opens the new content before it is in place.
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, security.Attributes(), CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS)
            continue;
        m_fd = DescriptorOf(file);
        if (m_fd < 0)
            throw AppError(AppError::Kind::CannotCreate, m_path, errno);
        m_temporary = Utf8FromWide(name);
    }
    if (m_fd < 0)
        throw AppError(AppError::Kind::CannotCreate, m_path, EEXIST);
}

FileReplacement::~FileReplacement()
{
    if (m_fd >= 0)
        ::_close(m_fd);
    if (!m_committed)
        ::DeleteFileW(WideFromUtf8(m_temporary).c_str());
    DropOld();
}

void FileReplacement::Flush()
{
    if (m_fd < 0)
        return;
    if (const int error = SyncDescriptor(m_fd))
        throw AppError(AppError::Kind::WriteFailed, m_path, error);
    if (::_close(std::exchange(m_fd, -1)) != 0)
        throw AppError(AppError::Kind::WriteFailed, m_path, errno);
}

void FileReplacement::Commit()
{
    Flush();
    // Fails, and leaves the target as it was, while another program holds the target open without letting it go.
    if (!::MoveFileExW(WideFromUtf8(m_temporary).c_str(), WideFromUtf8(m_target).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw AppError(AppError::Kind::WriteFailed, m_path, LastErrno());
    m_committed = true;
}

bool FileReplacement::KeepOld()
{
    const std::wstring target = WideFromUtf8(m_target);
    for (int tries = 0; tries < NameTries; ++tries) {
        const std::wstring name = RandomNameBeside(m_target, m_path);
        // A hard link never replaces a file: a name taken meanwhile only costs another draw.
        if (::CreateHardLinkW(name.c_str(), target.c_str(), nullptr)) {
            m_old = Utf8FromWide(name);
            m_undoable = true;
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            m_undoable = true;
            return true;
        }
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

bool FileReplacement::Undo() noexcept
{
    if (!m_committed || !m_undoable)
        return false;
    const std::wstring target = WideFromUtf8(m_target);
    const bool undone = m_old.empty() ? ::DeleteFileW(target.c_str())
                                      : ::MoveFileExW(WideFromUtf8(m_old).c_str(), target.c_str(),
                                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    // Either way the old file has no second name left to remove: it is back, or it is all there is of it.
    m_old.clear();
    m_undoable = false;
    return undone;
}

void FileReplacement::DropOld() noexcept
{
    if (!m_old.empty())
        ::DeleteFileW(WideFromUtf8(m_old).c_str());
    m_old.clear();
}
