#pragma once

#include "engine/random/RandomSource.h"
#include "engine/random/UniformByte.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The production random source: a ChaCha20 keystream (libsodium) under a key taken once from the operating
// system's entropy, read in large blocks. Draws below 257 take one byte each (rejected bytes aside); the class is
// final so that callers holding the concrete type get the draw inlined.
//
// A block is made in two parts, a small one first: one password needs a few dozen bytes, and making (and later
// wiping) the whole block would touch pages of memory a short run never needs, which costs more at start than the
// password. The stream is the same either way: the second part continues the first's key stream.
class ChaChaRandom final : public RandomSource
{
public:
    static constexpr std::size_t BlockSize = 8192;
    // The first part of a block: a whole number of ChaCha20 blocks of 64 bytes, and of 8-byte words.
    static constexpr std::size_t FirstPartSize = 512;

    ChaChaRandom();
    // A reproducible stream, for tests and benchmarks only: never for passwords anyone will use.
    explicit ChaChaRandom(std::uint64_t seed);
    ~ChaChaRandom() override;
    ChaChaRandom(const ChaChaRandom&) = delete;
    ChaChaRandom& operator=(const ChaChaRandom&) = delete;

    std::uint32_t Random(std::uint32_t n) override
    {
        if (n <= 256) [[likely]] {
            if (n <= 1)
                return 0;
            for (;;) {
                const ByteDraw draw = DrawFromByte(NextByte(), n);
                if (draw.Accepted) [[likely]]
                    return draw.Value;
            }
        }
        return RandomWide(n);
    }

    // The unread bytes made so far (never empty), for callers that take many draws at once (ChaChaDraws.h);
    // Consume tells how many of them were used.
    std::span<const std::uint8_t> Bytes()
    {
        if (m_pos == m_end)
            Refill();
        return {m_block.data() + m_pos, m_end - m_pos};
    }
    void Consume(std::size_t used) { m_pos += used; }

private:
    std::uint8_t NextByte()
    {
        if (m_pos == m_end) [[unlikely]]
            Refill();
        return m_block[m_pos++];
    }
    void Refill();
    std::uint32_t RandomWide(std::uint32_t n);

    alignas(64) std::array<std::uint8_t, BlockSize> m_block; // read only where made
    std::array<std::uint8_t, 32> m_key{};
    std::array<std::uint8_t, 12> m_nonce{}; // the next block's
    std::array<std::uint8_t, 12> m_blockNonce{};
    std::size_t m_pos = BlockSize;
    std::size_t m_end = BlockSize; // the bytes of the block made so far
    std::size_t m_made = 0;        // the bytes of m_block ever written, to wipe
};

// Hands the source to work as its concrete type when it is the production source, so that the draws inline and take
// the batched paths (ChaChaDraws.h); any other source goes through the interface. The one place that tells them apart.
template <class Work> decltype(auto) WithConcreteSource(RandomSource& random, Work&& work)
{
    if (auto* production = dynamic_cast<ChaChaRandom*>(&random))
        return work(*production);
    return work(random);
}
