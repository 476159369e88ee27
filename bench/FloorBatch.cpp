// The floor for batch output on this machine: what writing uniform passwords costs with nothing but the key stream,
// the byte rule and the writes. A ChaCha20 key stream (libsodium) is cut into characters by byte rejection into
// an alphabet, gathered into a pool of accepted characters, copied into one large buffer with the line endings and
// written once per MiB. No settings, no pools per password, no shuffles.
//
//   floor_batch LENGTH COUNT 62|95 crlf|cr|lf FILE
//     62: A-Z a-z 0-9; 95: those and the 33 symbols, space included

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace {
constexpr std::size_t StreamChunk = 64 * 1024;
constexpr std::size_t BufferSize = std::size_t{1} << 20;
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                      "!\"#$%&'()=^~\\|@`[]{};:<>?/*-+.,_ ";

// Accepted characters of the key stream, taken from the front.
class CharacterStream
{
public:
    explicit CharacterStream(std::size_t alphabetSize)
    {
        randombytes_buf(m_key.data(), m_key.size());
        // Bytes from 256 - 256 mod n up would favour the first characters: they map to 0 and are dropped.
        const std::size_t accepted = 256 - 256 % alphabetSize;
        for (std::size_t b = 0; b < 256; ++b)
            m_table[b] = b < accepted ? Alphabet[b % alphabetSize] : 0;
    }

    // The next length characters (length <= StreamChunk / 2).
    const char* Take(std::size_t length)
    {
        while (m_end - m_start < length)
            Refill();
        const char* taken = m_pool.data() + m_start;
        m_start += length;
        return taken;
    }

private:
    void Refill()
    {
        const std::size_t left = m_end - m_start;
        std::memmove(m_pool.data(), m_pool.data() + m_start, left);
        m_start = 0;
        m_end = left;
        crypto_stream_chacha20_ietf(m_bytes.data(), m_bytes.size(), m_nonce.data(), m_key.data());
        sodium_increment(m_nonce.data(), m_nonce.size());
        for (const unsigned char b : m_bytes) {
            const char c = m_table[b];
            m_pool[m_end] = c;
            m_end += c != 0;
        }
    }

    std::array<unsigned char, crypto_stream_chacha20_ietf_KEYBYTES> m_key{};
    std::array<unsigned char, crypto_stream_chacha20_ietf_NONCEBYTES> m_nonce{};
    std::array<char, 256> m_table{};
    std::array<unsigned char, StreamChunk> m_bytes{};
    std::array<char, 2 * StreamChunk> m_pool{};
    std::size_t m_start = 0;
    std::size_t m_end = 0;
};

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s LENGTH COUNT 62|95 crlf|cr|lf FILE\n", program);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
        return Usage(argv[0]);
    const std::size_t length = std::strtoul(argv[1], nullptr, 10);
    const std::size_t count = std::strtoul(argv[2], nullptr, 10);
    const std::size_t alphabetSize = std::strtoul(argv[3], nullptr, 10);
    const std::string_view eolName = argv[4];
    const std::string_view eol = eolName == "crlf" ? "\r\n" : eolName == "cr" ? "\r" : eolName == "lf" ? "\n" : "";
    if (length < 1 || length > 255 || (alphabetSize != 62 && alphabetSize != 95) || eol.empty())
        return Usage(argv[0]);
    if (sodium_init() < 0)
        return 1;

    const int fd = ::open(argv[5], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror(argv[5]);
        return 1;
    }
    auto stream = std::make_unique<CharacterStream>(alphabetSize);
    const std::unique_ptr<char[]> buffer(new char[BufferSize]);
    std::size_t used = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (BufferSize - used < length + eol.size()) {
            if (!WriteAll(fd, buffer.get(), used)) {
                std::perror(argv[5]);
                return 1;
            }
            used = 0;
        }
        std::memcpy(buffer.get() + used, stream->Take(length), length);
        used += length;
        std::memcpy(buffer.get() + used, eol.data(), eol.size());
        used += eol.size();
    }
    if (!WriteAll(fd, buffer.get(), used) || ::close(fd) != 0) {
        std::perror(argv[5]);
        return 1;
    }
    return 0;
}
