#include "ChaChaRandom.h"

#include <sodium.h>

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
    sodium_memzero(m_block.data(), m_block.size());
}

void ChaChaRandom::Refill()
{
    // Each block has a nonce of its own: the nonce is a 96-bit counter, so the key stream never repeats.
    crypto_stream_chacha20_ietf(m_block.data(), m_block.size(), m_nonce.data(), m_key.data());
    sodium_increment(m_nonce.data(), m_nonce.size());
    m_pos = 0;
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
