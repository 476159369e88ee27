#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

// The bytes of one native-messaging frame: the length in the machine's byte order, then the message.
inline std::string Frame(std::string_view message)
{
    const auto length = static_cast<std::uint32_t>(message.size());
    std::string bytes(sizeof length, '\0');
    std::memcpy(bytes.data(), &length, sizeof length);
    return bytes.append(message);
}

// A length prefix alone, as a sender that announces more than it sends writes it.
inline std::string LengthPrefix(std::uint32_t length)
{
    std::string bytes(sizeof length, '\0');
    std::memcpy(bytes.data(), &length, sizeof length);
    return bytes;
}

// Input bytes behind a file descriptor, read from the start: a file, so that inputs larger than a pipe's buffer
// need no writer beside the reader.
class InputFile
{
public:
    explicit InputFile(std::string_view bytes) : m_file(std::tmpfile())
    {
        std::fwrite(bytes.data(), 1, bytes.size(), m_file);
        std::fflush(m_file);
        std::rewind(m_file);
    }
    ~InputFile() { std::fclose(m_file); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    int Fd() const { return fileno(m_file); }
    // Where the next read would start: how much of the input has been consumed.
    long Consumed() const { return static_cast<long>(::lseek(Fd(), 0, SEEK_CUR)); }

private:
    std::FILE* m_file;
};
