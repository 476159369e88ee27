#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

// A failure the user is told about. The layer that fails says what went wrong; the layer that knows the user's
// language words it (the window, sorvatgen). Thrown by a lower layer, caught once by the application's default error
// handler or the command line's main, never across the Qt event loop.
class AppError : public std::runtime_error
{
public:
    enum class Kind
    {
        CannotWrite,     // a settings or preferences file: the write or its commit was refused
        CannotCreate,    // a batch output file could not be created or opened
        WriteFailed,     // a batch write, its final flush or the close was refused (a full disk, a closed pipe, ...)
        SettingFailed,   // a piece of the file association could not be written
        CannotRead,      // a file to read from could not be opened or read
        NotRegular,      // a file to read from is a device, a FIFO or a socket: it may never end or never answer
        TooLarge,        // a file to read from is larger than Limit() bytes
        TargetNotRegular // a file to save over is a device, a FIFO or a socket, not a file that can be replaced
    };

    // path is UTF-8; errorNumber is the errno of the refused call, 0 where the system gave none; limit is the
    // largest size allowed, for TooLarge.
    AppError(Kind kind, std::string path, int errorNumber = 0, std::uint64_t limit = 0)
        : std::runtime_error(path), m_kind(kind), m_path(std::move(path)), m_errorNumber(errorNumber), m_limit(limit)
    {
    }

    Kind ErrorKind() const { return m_kind; }
    const std::string& Path() const { return m_path; }
    int ErrorNumber() const { return m_errorNumber; }
    std::uint64_t Limit() const { return m_limit; }

private:
    Kind m_kind;
    std::string m_path;
    int m_errorNumber;
    std::uint64_t m_limit;
};
