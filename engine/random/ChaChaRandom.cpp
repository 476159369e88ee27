#include "ChaChaRandom.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
void InitSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

static_assert(sizeof(std::array<std::uint8_t, 32>) == crypto_stream_chacha20_ietf_KEYBYTES);
static_assert(sizeof(std::array<std::uint8_t, 12>) == crypto_stream_chacha20_ietf_NONCEBYTES);
static_assert(ChaChaRandom::FirstPartSize % 64 == 0 && ChaChaRandom::BlockSize % 64 == 0);

ChaChaRandom::ChaChaRandom()
{
    InitSodium();
    randombytes_buf(m_key.data(), m_key.size());
}

ChaChaRandom::ChaChaRandom(std::uint64_t seed)
{
    InitSodium();
    for (std::size_t i = 0; i < 8; ++i)
        m_key[i] = static_cast<std::uint8_t>(seed >> (8 * i));
}

ChaChaRandom::~ChaChaRandom()
{
    sodium_memzero(m_key.data(), m_key.size());
    sodium_memzero(m_block.data(), m_made);
}

void ChaChaRandom::Refill()
{
    std::size_t from = m_end;
    if (from == BlockSize) {
        // Each block has a nonce of its own: the nonce is a 96-bit counter, so the key stream never repeats.
        m_blockNonce = m_nonce;
        sodium_increment(m_nonce.data(), m_nonce.size());
        from = 0;
    }
    const std::size_t to = from == 0 ? FirstPartSize : BlockSize;
    // The key stream from its 64-byte block from / 64 on: the zeros XORed are the stream itself.
    std::memset(m_block.data() + from, 0, to - from);
    crypto_stream_chacha20_ietf_xor_ic(m_block.data() + from, m_block.data() + from, to - from, m_blockNonce.data(),
                                       static_cast<std::uint32_t>(from / 64), m_key.data());
    m_pos = from;
    m_end = to;
    m_made = std::max(m_made, to);
}

std::uint32_t ChaChaRandom::RandomWide(std::uint32_t n)
{
    // The byte rule widened to 32 bits: reject the low words below 2^32 mod n.
    const std::uint32_t rejectBelow = (0u - n) % n;
    for (;;) {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word = (word << 8) | NextByte();
        const std::uint64_t product = std::uint64_t{word} * n;
        if (static_cast<std::uint32_t>(product) >= rejectBelow)
            return static_cast<std::uint32_t>(product >> 32);
    }
}
