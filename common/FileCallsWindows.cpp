#include "common/FileCalls.h"

#include "common/WideText.h"
#include "common/WindowsFiles.h"

#include <bcrypt.h>
#include <cerrno>
#include <fcntl.h>
#include <io.h>

FileKind KindOf(const std::string& path)
{
    const std::wstring wide = WideFromUtf8(path);
    if (IsDeviceName(wide))
        return FileKind::Device;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileKind::Missing;
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::Folder : FileKind::Regular;
}

int OpenToRead(const std::string& path)
{
    const std::wstring wide = WideFromUtf8(path);
    const int fd = ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    // Windows refuses a folder as access denied; the message should say what it is, as on Linux.
    if (fd < 0 && errno == EACCES) {
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            errno = EISDIR;
    }
    return fd;
}

int OpenToWrite(const std::string& path)
{
    OwnerOnly security;
    // An existing file keeps its own security; a new one is its owner's alone.
    return DescriptorOf(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, security.Attributes(),
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

int SyncDescriptor(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    // A pipe, a console or a device holds nothing to flush.
    if (::GetFileType(handle) != FILE_TYPE_DISK || ::FlushFileBuffers(handle))
        return 0;
    return ErrnoOf(::GetLastError());
}

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    const HANDLE handle =
        ::CreateFileW(WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return FileIdentity(info.dwVolumeSerialNumber,
                        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

bool SystemRandom(void* data, std::size_t size)
{
    return BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, static_cast<PUCHAR>(data), static_cast<ULONG>(size),
                                            BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}
