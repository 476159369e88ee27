/*
 * Translates Windows error codes to errno, recognises device names, builds a security descriptor
 * for the current user and wraps a handle in a CRT descriptor. OwnerOnly does its work in the
 * constructor and shows a failure by leaving m_descriptor null, which makes Attributes() return
 * null. DescriptorOf reports failures through errno, using ErrnoOf for a handle that could not be
 * opened.
 */
#include "WindowsFiles.h"

#include <cerrno>
#include <cwctype>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <sddl.h>

int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    default:
        // A code without a counterpart above is reported as a plain input/output error.
        return EIO;
    }
}

bool IsDeviceName(const std::wstring& path)
{
    if (path.starts_with(L"\\\\.\\") || path.starts_with(L"//./"))
        return true;
    // The colon counts as a separator as well, so "C:nul" is tested as "nul".
    const std::size_t slash = path.find_last_of(L"\\/:");
    std::wstring name = path.substr(slash == std::wstring::npos ? 0 : slash + 1);
    // The system reads "nul.txt" and "NUL " as NUL: only what comes before the first dot counts, blanks trimmed.
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towupper(c));
    static const wchar_t* const Fixed[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* fixed : Fixed) {
        if (name == fixed)
            return true;
    }
    // COM1..COM9 and LPT1..LPT9, and the superscript digits the system takes for them.
    if (name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT")))
        return (name[3] >= L'1' && name[3] <= L'9') || name[3] == L'\u00B9' || name[3] == L'\u00B2' ||
               name[3] == L'\u00B3';
    return false;
}

OwnerOnly::OwnerOnly()
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return;
    // The first call is expected to fail and just stores the needed size, since the user's SID has
    // a variable length.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    auto user = std::make_unique<unsigned char[]>(size);
    LPWSTR sid = nullptr;
    if (::GetTokenInformation(token, TokenUser, user.get(), size, &size) &&
        ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid, &sid)) {
        // A protected list of one entry: the user, full access; nothing inherited from the folder.
        const std::wstring sddl = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
        ::LocalFree(sid);
        // On failure m_descriptor stays null. On success the system allocates it, and the
        // destructor must free it with LocalFree.
        if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &m_descriptor,
                                                                   nullptr)) {
            m_attributes.nLength = sizeof m_attributes;
            m_attributes.lpSecurityDescriptor = m_descriptor;
            m_attributes.bInheritHandle = FALSE;
        }
    }
    ::CloseHandle(token);
}

OwnerOnly::~OwnerOnly()
{
    if (m_descriptor)
        ::LocalFree(m_descriptor);
}

int DescriptorOf(HANDLE handle)
{
    // GetLastError still has to hold the error of the call that produced the handle, so nothing
    // that may change it can run in between.
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(::GetLastError());
        return -1;
    }
    // From here a valid descriptor owns the handle: closing it with _close closes the handle too.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        errno = EMFILE;
    }
    return fd;
}
