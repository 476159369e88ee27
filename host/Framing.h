#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Native messaging's framing: a 32-bit length in the machine's byte order, then that many bytes.

// The longest message the host reads; a longer length is refused before anything of that size is allocated.
inline constexpr std::uint32_t MaxMessageSize = 64 * 1024;

struct FrameRead
{
    enum class Status
    {
        Message,    // Bytes holds the whole message
        EndOfInput, // the input ended where a message would start (or inside its length)
        TooLarge,   // Length is above MaxMessageSize; its bytes were not read
        CutShort,   // the input ended after Received of Length bytes
        ReadFailed, // the system refused the read: ErrorNumber
    };

    Status Outcome = Status::EndOfInput;
    std::string Bytes;
    std::uint32_t Length = 0;
    std::size_t Received = 0;
    int ErrorNumber = 0;
};

// Reads the next message from a file descriptor.
FrameRead ReadFrame(int fd);

// Writes one message with its length; AppError (WriteFailed) when the system refuses it.
void WriteFrame(int fd, std::string_view message);
