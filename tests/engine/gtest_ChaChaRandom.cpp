#include "engine/ChaChaRandom.h"
#include "engine/CharacterPools.h"
#include "tests/engine/ScriptedRandom.h"
#include "tests/engine/Statistics.h"

#include <gtest/gtest.h>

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

TEST(ChaChaRandom, DrawsAreUniformForSmallAndWideBounds)
{
    ChaChaRandom random(7);
    // 129 rejects almost half the bytes, 256 none; the others take the wide path.
    for (const std::uint32_t n : {2u, 3u, 10u, 52u, 95u, 129u, 255u, 256u, 257u, 1000u, 65537u}) {
        std::vector<long> counts(n);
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
    ASSERT_EQ(seen.size(), 24u);
    std::vector<long> counts;
    for (const auto& [permutation, count] : seen)
        counts.push_back(count);
    EXPECT_TRUE(LooksUniform(counts)) << ChiSquare(counts);
}
} // namespace
