/*
 * Checks the ChaCha20 random source by comparing generators built from chosen seeds and by running
 * statistics on their draws. Twin generators with one seed show whether a call used up part of the
 * stream, since a difference in use shifts what follows. One test rebuilds the expected bytes with
 * libsodium and reads them back both through Random and through Bytes with Consume. The
 * statistical tests count outcomes and hand the counts to LooksUniform, with fixed seeds so that a
 * result repeats.
 */
#include "engine/password/CharacterPools.h"
#include "engine/random/ChaChaRandom.h"
#include "tests/engine/ScriptedRandom.h"
#include "tests/engine/Statistics.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {
std::vector<std::uint32_t> Take(ChaChaRandom& random, std::uint32_t n, std::size_t count)
{
    std::vector<std::uint32_t> values;
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(random.Random(n));
    return values;
}

TEST(ChaChaRandom, ZeroAndOneGiveZeroAndTakeNoRandomness)
{
    ChaChaRandom a(1), b(1);
    for (int i = 0; i < 1000; ++i) {
        // b draws nothing in this loop, so the streams can agree afterwards only if these 2000
        // calls left a's position alone.
        EXPECT_EQ(a.Random(0), 0u);
        EXPECT_EQ(a.Random(1), 0u);
    }
    EXPECT_EQ(Take(a, 200, 100), Take(b, 200, 100));
}

TEST(ChaChaRandom, ASeedGivesOneStreamAndTheSystemSeedsDiffer)
{
    ChaChaRandom a(42), b(42), c(43);
    const auto first = Take(a, 256, 64);
    EXPECT_EQ(first, Take(b, 256, 64));
    EXPECT_NE(first, Take(c, 256, 64));
    ChaChaRandom d, e;
    EXPECT_NE(Take(d, 256, 64), Take(e, 256, 64));
}

// The stream is ChaCha20's key stream under the seed's key, 8 KiB per nonce, nonces counting up from zero, however it
// is read: a draw at a time, or in runs through Bytes that cross where a block and its parts end.
TEST(ChaChaRandom, TheStreamIsTheKeyStreamBlockAfterBlock)
{
    constexpr std::uint64_t Seed = 0x0123456789abcdefULL;
    std::array<std::uint8_t, 32> key{};
    // The seed goes in low byte first: key[0] is 0xef, key[7] is 0x01, and the other 24 bytes stay
    // zero.
    for (std::size_t i = 0; i < 8; ++i)
        key[i] = static_cast<std::uint8_t>(Seed >> (8 * i));
    constexpr std::size_t Blocks = 3;
    std::vector<std::uint8_t> expected(Blocks * ChaChaRandom::BlockSize);
    std::array<std::uint8_t, 12> nonce{};
    for (std::size_t b = 0; b < Blocks; ++b) {
        crypto_stream_chacha20_ietf(expected.data() + b * ChaChaRandom::BlockSize, ChaChaRandom::BlockSize,
                                    nonce.data(), key.data());
        // Counts little-endian, so the second block's nonce has 1 in byte 0. Without the step all
        // blocks would be equal, as libsodium restarts its own counter in each call.
        sodium_increment(nonce.data(), nonce.size());
    }

    ChaChaRandom oneByOne(Seed);
    std::vector<std::uint8_t> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i)
        drawn.push_back(static_cast<std::uint8_t>(oneByOne.Random(256)));
    EXPECT_EQ(drawn, expected);

    ChaChaRandom inRuns(Seed);
    std::vector<std::uint8_t> read;
    while (read.size() < expected.size()) {
        const auto bytes = inRuns.Bytes();
        // Runs of 100 bytes drift across the 64-byte ChaCha blocks, and the last term stops at the
        // end of expected. Bytes must give at least one byte a turn, or the loop would not end.
        const std::size_t used = std::min<std::size_t>({bytes.size(), 100, expected.size() - read.size()});
        read.insert(read.end(), bytes.begin(), bytes.begin() + used);
        inRuns.Consume(used);
    }
    EXPECT_EQ(read, expected);
}

TEST(ChaChaRandom, DrawsAreUniformForSmallAndWideBounds)
{
    ChaChaRandom random(7);
    // 129 rejects almost half the bytes, 256 none; the others take the wide path.
    for (const std::uint32_t n : {2u, 3u, 10u, 52u, 95u, 129u, 255u, 256u, 257u, 1000u, 65537u}) {
        std::vector<long> counts(n);
        // 65537 buckets at 20 each already take about 1.3 million draws.
        const long perBucket = n > 1000 ? 20 : 400;
        for (long i = 0; i < perBucket * static_cast<long>(n); ++i) {
            const std::uint32_t v = random.Random(n);
            ASSERT_LT(v, n);
            ++counts[v];
        }
        EXPECT_TRUE(LooksUniform(counts)) << "bound " << n << ", chi-square " << ChiSquare(counts);
    }
}

TEST(ChaChaRandom, LargestBoundsStayInRange)
{
    ChaChaRandom random(8);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_LT(random.Random(0xFFFFFFFFu), 0xFFFFFFFFu);
        ASSERT_LT(random.Random(0x80000001u), 0x80000001u);
    }
}

TEST(ChaChaRandom, ShufflesGiveEveryPermutationEquallyOften)
{
    ChaChaRandom random(12);
    std::map<std::string, long> seen;
    for (int i = 0; i < 24 * 2000; ++i) {
        std::string s = "abcd";
        ShuffleString(s, random);
        ++seen[s];
    }
    // A permutation that never came up has no entry in the map, so the chi-square below could not
    // notice it.
    ASSERT_EQ(seen.size(), 24u);
    std::vector<long> counts;
    for (const auto& [permutation, count] : seen)
        counts.push_back(count);
    EXPECT_TRUE(LooksUniform(counts)) << ChiSquare(counts);
}
} // namespace
