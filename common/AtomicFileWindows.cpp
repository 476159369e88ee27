#include "common/AtomicFile.h"

#include "common/AppError.h"
#include "common/FileCalls.h"
#include "common/WideText.h"
#include "common/WindowsFiles.h"

#include <cerrno>

namespace {

[[noreturn]] void Refused(const std::string& path, int errorNumber)
{
    throw AppError(AppError::Kind::CannotWrite, path, errorNumber);
}

[[noreturn]] void RefusedBySystem(const std::string& path)
{
    Refused(path, ErrnoOf(::GetLastError()));
}

// A new file of a name no other file has, "target.XXXXXX" beside the target, open for writing.
HANDLE CreateTemporary(const std::wstring& target, std::wstring& name)
{
    static constexpr wchar_t Letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (!SystemRandom(random, sizeof random)) {
            ::SetLastError(ERROR_GEN_FAILURE);
            return INVALID_HANDLE_VALUE;
        }
        name = target + L'.';
        for (const unsigned char r : random)
            name += Letters[r % (sizeof Letters / sizeof Letters[0] - 1)];
        const HANDLE file =
            ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD part = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), part, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

void CheckSaveTarget(const std::string& path)
{
    switch (KindOf(path)) {
    case FileKind::Missing:
    case FileKind::Regular:
        return;
    case FileKind::Folder:
        Refused(path, EISDIR);
    case FileKind::Device:
        break;
    }
    throw AppError(AppError::Kind::TargetNotRegular, path);
}

void SaveFileAtomically(const std::string& path, std::string_view bytes)
{
    CheckSaveTarget(path);
    const std::wstring target = WideFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        Refused(path, EACCES);

    std::wstring temporary;
    const HANDLE file = CreateTemporary(target, temporary);
    if (file == INVALID_HANDLE_VALUE)
        RefusedBySystem(path);
    if (!WriteAll(file, bytes) || !::FlushFileBuffers(file)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(file);
        ::DeleteFileW(temporary.c_str());
        Refused(path, ErrnoOf(error));
    }
    ::CloseHandle(file);
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        Refused(path, ErrnoOf(error));
    }
}
