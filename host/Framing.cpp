#include "Framing.h"

#include "common/AppError.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
// Reads until size bytes have come or the input ends; returns how many came, or -1 with errno set.
long ReadFully(int fd, char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long>(done);
}

void WriteFully(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            throw AppError(AppError::Kind::WriteFailed, "standard output", errno);
        data += put;
        size -= static_cast<std::size_t>(put);
    }
}
} // namespace

FrameRead ReadFrame(int fd)
{
    FrameRead frame;
    std::array<char, sizeof(std::uint32_t)> prefix{};
    const long prefixRead = ReadFully(fd, prefix.data(), prefix.size());
    if (prefixRead < 0) {
        frame.Outcome = FrameRead::Status::ReadFailed;
        frame.ErrorNumber = errno;
        return frame;
    }
    if (static_cast<std::size_t>(prefixRead) < prefix.size())
        return frame; // EndOfInput
    std::memcpy(&frame.Length, prefix.data(), prefix.size());
    if (frame.Length > MaxMessageSize) {
        frame.Outcome = FrameRead::Status::TooLarge;
        return frame;
    }
    frame.Bytes.resize(frame.Length);
    const long bodyRead = ReadFully(fd, frame.Bytes.data(), frame.Length);
    if (bodyRead < 0) {
        frame.Outcome = FrameRead::Status::ReadFailed;
        frame.ErrorNumber = errno;
        return frame;
    }
    frame.Received = static_cast<std::size_t>(bodyRead);
    frame.Outcome = frame.Received == frame.Length ? FrameRead::Status::Message : FrameRead::Status::CutShort;
    if (frame.Outcome == FrameRead::Status::CutShort)
        frame.Bytes.resize(frame.Received);
    return frame;
}

void WriteFrame(int fd, std::string_view message)
{
    const auto length = static_cast<std::uint32_t>(message.size());
    std::array<char, sizeof length> prefix{};
    std::memcpy(prefix.data(), &length, sizeof length);
    // The message is written from where it stands: a reply holds a password, and a copy would be one more to wipe.
    WriteFully(fd, prefix.data(), prefix.size());
    WriteFully(fd, message.data(), message.size());
}
