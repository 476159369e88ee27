#include "engine/batch/DescriptorWrite.h"

#include "common/AppError.h"
#include "common/WideText.h"
#include "common/WindowsFiles.h"

#include <cerrno>
#include <io.h>

namespace {
// A console shows UTF-16; the bytes of the core's UTF-8 would come out in the console's code page, as mojibake.
void WriteToConsole(HANDLE console, const std::string& name, const char* data, std::size_t size)
{
    const std::wstring wide = WideFromUtf8(std::string_view(data, size));
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        const auto part = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 16384));
        if (!::WriteConsoleW(console, wide.data() + done, part, &written, nullptr) || written == 0)
            throw AppError(AppError::Kind::WriteFailed, name, ErrnoOf(::GetLastError()));
        done += written;
    }
}
} // namespace

void WriteAllTo(int fd, const std::string& name, const char* data, std::size_t size)
{
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (DWORD mode = 0; handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode))
        return WriteToConsole(handle, name, data, size);
    std::size_t done = 0;
    while (done < size) {
        const int part = static_cast<int>(std::min<std::size_t>(size - done, 1u << 30));
        const int n = ::_write(fd, data + done, static_cast<unsigned>(part));
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        throw AppError(AppError::Kind::WriteFailed, name, n < 0 ? errno : ENOSPC);
    }
}
