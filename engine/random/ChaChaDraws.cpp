#include "ChaChaDraws.h"

#include "engine/random/ChaChaRandom.h"
#include "engine/random/UniformByte.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
// Draws sharing one word: their product stays below 2^56, so a word is rejected less than once in 256.
constexpr unsigned __int128 GroupLimit = static_cast<unsigned __int128>(1) << 56;

// Reads the source's bytes without a call per draw; gives back what it used when it goes.
class ByteReader
{
public:
    explicit ByteReader(ChaChaRandom& random) : m_random(random), m_block(random.Bytes()) {}
    ~ByteReader() { m_random.Consume(m_pos); }
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    std::uint64_t Word()
    {
        if (m_block.size() - m_pos < 8) [[unlikely]]
            NextBlock();
        std::uint64_t word;
        std::memcpy(&word, m_block.data() + m_pos, 8);
        m_pos += 8;
        return word;
    }

    // The unread bytes of the block, refilled when none are left.
    std::span<const std::uint8_t> Rest()
    {
        if (m_pos == m_block.size())
            NextBlock();
        return m_block.subspan(m_pos);
    }
    void Skip(std::size_t used) { m_pos += used; }

private:
    void NextBlock()
    {
        // A tail shorter than a word is left unused; the key stream has no shortage.
        m_random.Consume(m_block.size());
        m_block = m_random.Bytes();
        m_pos = 0;
    }

    ChaChaRandom& m_random;
    std::span<const std::uint8_t> m_block;
    std::size_t m_pos = 0;
};
} // namespace

FillPlan::FillPlan(std::size_t n) : m_n(n)
{
    if (n < 2 || n > UINT32_MAX)
        throw std::invalid_argument("a fill plan is for 2 to 2^32-1 choices");
    unsigned __int128 power = n;
    while (power < GroupLimit) {
        m_powers.push_back(static_cast<std::uint64_t>(power));
        power *= n;
    }
}

namespace {
// The draws of a run, handed to put(k, value) one by one.
template <class Put> void DrawRun(ChaChaRandom& random, const FillPlan& plan, std::size_t length, Put put)
{
    const std::uint64_t* powers = plan.Powers().data();
    const std::size_t perWord = plan.PerWord();
    const std::uint64_t n = plan.PoolSize();
    ByteReader reader(random);
    for (std::size_t k = 0; k < length;) {
        const std::size_t count = std::min(perWord, length - k);
        const std::uint64_t product = powers[count - 1];
        std::uint64_t word = reader.Word();
        for (;;) {
            const std::uint64_t rest = word * product;
            if (rest >= product || rest >= (0 - product) % product) [[likely]]
                break;
            word = reader.Word();
        }
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned __int128 scaled = static_cast<unsigned __int128>(word) * n;
            put(k + i, static_cast<std::size_t>(scaled >> 64));
            word = static_cast<std::uint64_t>(scaled);
        }
        k += count;
    }
}
} // namespace

void FillUniform(ChaChaRandom& random, const FillPlan& plan, std::string_view pool, char* out, std::size_t length)
{
    const char* from = pool.data();
    DrawRun(random, plan, length, [&](std::size_t k, std::size_t value) { out[k] = from[value]; });
}

void DrawUniform(ChaChaRandom& random, const FillPlan& plan, std::uint32_t* out, std::size_t count)
{
    DrawRun(random, plan, count, [&](std::size_t k, std::size_t value) { out[k] = static_cast<std::uint32_t>(value); });
}

void FillFromPool(ChaChaRandom& random, std::string_view pool, char* out, std::size_t length, bool noRepeat,
                  int previous)
{
    // The byte rule over whole blocks without a branch per byte: a rejected byte (or, under the no-repeat rule, a
    // repeat of the character before) writes its character but does not advance.
    const auto n = static_cast<std::uint32_t>(pool.size());
    const std::uint32_t rejectBelow = ByteRejectBelow[n];
    const char* from = pool.data();
    ByteReader reader(random);
    std::size_t k = 0;
    while (k < length) {
        // Each byte gives at most one character, so a chunk of as many bytes as characters are missing never
        // overshoots, and the bytes are taken exactly up to the last character's.
        const std::span<const std::uint8_t> rest = reader.Rest();
        const std::size_t chunk = std::min(rest.size(), length - k);
        const std::uint8_t* bytes = rest.data();
        if (!noRepeat) {
            for (std::size_t i = 0; i < chunk; ++i) {
                const std::uint32_t product = bytes[i] * n;
                out[k] = from[product >> 8];
                k += (product & 0xFFu) >= rejectBelow;
            }
        } else {
            for (std::size_t i = 0; i < chunk; ++i) {
                const std::uint32_t product = bytes[i] * n;
                const auto c = static_cast<unsigned char>(from[product >> 8]);
                const bool accepted = ((product & 0xFFu) >= rejectBelow) & (c != previous);
                out[k] = static_cast<char>(c);
                k += accepted;
                previous = accepted ? c : previous;
            }
        }
        reader.Skip(chunk);
    }
}
