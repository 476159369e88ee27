#include "ChaChaDraws.h"
#include "ChaChaRandom.h"
#include "CharacterPools.h"
#include "ScriptedRandom.h"
#include "Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using u128 = unsigned __int128;

// Words of the key stream as the shuffle reads them: eight bytes each, little-endian, a block's tail left unused.
class WordReader
{
public:
    explicit WordReader(ChaChaRandom& random) : m_random(random) {}
    std::uint64_t Next()
    {
        std::span<const std::uint8_t> bytes = m_random.Bytes();
        if (bytes.size() < 8) {
            m_random.Consume(bytes.size());
            bytes = m_random.Bytes();
        }
        std::uint64_t word;
        std::memcpy(&word, bytes.data(), 8);
        m_random.Consume(8);
        return word;
    }

private:
    ChaChaRandom& m_random;
};

// The shuffle worked out the long way: bounds n..2 in groups with products below 2^56; a group's word w is
// accepted when w * P mod 2^64 >= 2^64 mod P (else the group takes the next unused word), and
// floor(w * P / 2^64) is split into its digits by division, the last bound being the least significant.
std::string ReferenceShuffle(std::string text, WordReader& words, int& rejected)
{
    const std::size_t n = text.size();
    std::vector<std::vector<std::uint64_t>> groups(1);
    u128 product = 1;
    for (std::uint64_t bound = n; bound >= 2; --bound) {
        if (product * bound >= (u128{1} << 56)) {
            groups.emplace_back();
            product = 1;
        }
        product *= bound;
        groups.back().push_back(bound);
    }
    std::vector<std::uint64_t> chosen;
    for (std::size_t g = 0; g < groups.size(); ++g)
        chosen.push_back(words.Next());
    std::vector<std::uint64_t> draws;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const u128 p = std::accumulate(groups[g].begin(), groups[g].end(), u128{1}, std::multiplies<u128>());
        const u128 surplus = (u128{1} << 64) % p;
        while ((u128{chosen[g]} * p) % (u128{1} << 64) < surplus) {
            chosen[g] = words.Next();
            ++rejected;
        }
        u128 value = (u128{chosen[g]} * p) >> 64;
        std::vector<std::uint64_t> digits(groups[g].size());
        for (std::size_t i = groups[g].size(); i-- > 0;) {
            digits[i] = static_cast<std::uint64_t>(value % groups[g][i]);
            value /= groups[g][i];
        }
        draws.insert(draws.end(), digits.begin(), digits.end());
    }
    for (std::size_t k = 0; k + 1 < n; ++k)
        std::swap(text[draws[k]], text[n - 1 - k]);
    return text;
}

std::string Distinct(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s.push_back(static_cast<char>(i));
    return s;
}

TEST(ChaChaDraws, ShuffleMatchesTheLongWayRound)
{
    ChaChaRandom fast(21), reference(21);
    WordReader words(reference);
    int rejected = 0;
    // Thousands of shuffles cross blocks and meet rejected words (about one group in 256 and more for some n).
    for (int round = 0; round < 300; ++round) {
        for (const std::size_t n : {2u, 3u, 10u, 26u, 33u, 52u, 95u, 200u, 256u}) {
            std::string a = Distinct(n);
            ShuffleString(std::span<char>(a), fast);
            ASSERT_EQ(a, ReferenceShuffle(Distinct(n), words, rejected))
                << "round " << round << ", " << n << " characters";
        }
    }
    EXPECT_GT(rejected, 5) << "the rejection path was not exercised";
}

TEST(ChaChaDraws, PlansCoverEveryStepOnce)
{
    for (std::size_t n = 2; n <= 256; ++n) {
        const ShufflePlan plan(n);
        ASSERT_EQ(plan.Size(), n);
        std::size_t draws = 0;
        for (const ShufflePlan::Group& group : plan.Groups()) {
            EXPECT_GT(group.Draws, 0u);
            draws += group.Draws;
        }
        EXPECT_EQ(draws, n - 1);
        EXPECT_LE(plan.Groups().size(), ShufflePlan::MaxGroups);
    }
    EXPECT_THROW(ShufflePlan(1), std::invalid_argument);
    EXPECT_THROW(ShufflePlan(257), std::invalid_argument);
}

TEST(ChaChaDraws, ShuffledPairsAreUniform)
{
    // The first two exchanges share a word, and so do the last two: their joint outcome must be uniform.
    ChaChaRandom random(22);
    std::vector<long> first(52 * 52), last(52 * 52);
    for (int i = 0; i < 52 * 51 * 40; ++i) {
        std::string s = Distinct(52);
        ShuffleString(std::span<char>(s), random);
        ++first[static_cast<std::size_t>(s[51] * 52 + s[50])];
        ++last[static_cast<std::size_t>(s[1] * 52 + s[0])];
    }
    auto occupied = [](std::vector<long> counts) {
        std::vector<long> kept;
        for (std::size_t a = 0; a < 52; ++a) {
            for (std::size_t b = 0; b < 52; ++b) {
                if (a != b)
                    kept.push_back(counts[a * 52 + b]);
                else
                    EXPECT_EQ(counts[a * 52 + b], 0);
            }
        }
        return kept;
    };
    EXPECT_TRUE(LooksUniform(occupied(first))) << ChiSquare(occupied(first));
    EXPECT_TRUE(LooksUniform(occupied(last))) << ChiSquare(occupied(last));
}

// A run worked out the long way: as many draws per word as multiply to less than 2^56, fewer for the last word of a
// run; w accepted when w * P mod 2^64 >= 2^64 mod P, and floor(w * P / 2^64) written out in base n, most
// significant digit first.
std::string ReferenceFill(const std::string& pool, std::size_t length, WordReader& words, int& rejected)
{
    const std::size_t n = pool.size();
    std::size_t perWord = 0;
    for (u128 p = n; p < (u128{1} << 56); p *= n)
        ++perWord;
    std::string out;
    while (out.size() < length) {
        const std::size_t count = std::min(perWord, length - out.size());
        u128 p = 1;
        for (std::size_t i = 0; i < count; ++i)
            p *= n;
        std::uint64_t w = words.Next();
        while ((u128{w} * p) % (u128{1} << 64) < (u128{1} << 64) % p) {
            w = words.Next();
            ++rejected;
        }
        u128 value = (u128{w} * p) >> 64;
        std::string digits(count, '?');
        for (std::size_t i = count; i-- > 0;) {
            digits[i] = pool[static_cast<std::size_t>(value % n)];
            value /= n;
        }
        out += digits;
    }
    return out;
}

TEST(ChaChaDraws, UniformFillMatchesTheLongWayRound)
{
    int rejected = 0;
    for (const std::size_t n : {2u, 10u, 26u, 62u, 95u, 200u, 256u}) {
        const std::string pool = Distinct(n);
        const FillPlan plan(n);
        ChaChaRandom fast(24), reference(24);
        WordReader words(reference);
        for (int round = 0; round < 1500; ++round) {
            const std::size_t length = 1 + static_cast<std::size_t>(round * 7) % 255;
            std::string a(length, '?');
            FillUniform(fast, plan, pool, a.data(), length);
            ASSERT_EQ(a, ReferenceFill(pool, length, words, rejected)) << "pool " << n << ", round " << round;
        }
    }
    EXPECT_GT(rejected, 5) << "the rejection path was not exercised";
}

TEST(ChaChaDraws, FillTakesTheSameBytesAsOneCallPerCharacter)
{
    struct Case
    {
        std::size_t PoolSize;
        bool NoRepeat;
        int Previous;
    };
    const Case cases[] = {{2, false, -1},  {2, true, -1},   {2, true, 1},     {10, true, 3}, {62, false, -1},
                          {95, false, -1}, {95, true, 'x'}, {129, false, -1}, {256, true, 0}};
    for (const Case& c : cases) {
        const std::string pool = Distinct(c.PoolSize);
        ChaChaRandom fast(23), reference(23);
        for (int round = 0; round < 200; ++round) {
            const std::size_t length = 1 + static_cast<std::size_t>(round) % 255;
            std::string a(length, '?');
            FillFromPool(fast, pool, a.data(), length, c.NoRepeat, c.Previous);
            std::string b;
            int previous = c.Previous;
            while (b.size() < length) {
                const char ch = pool[reference.Random(static_cast<std::uint32_t>(pool.size()))];
                if (c.NoRepeat && static_cast<unsigned char>(ch) == previous)
                    continue;
                b.push_back(ch);
                previous = static_cast<unsigned char>(ch);
            }
            ASSERT_EQ(a, b) << "pool " << c.PoolSize << ", round " << round;
        }
    }
}
} // namespace
