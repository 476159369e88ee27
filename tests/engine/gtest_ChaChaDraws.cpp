#include "engine/random/ChaChaDraws.h"
#include "engine/random/ChaChaRandom.h"
#include "tests/engine/Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

std::string Distinct(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s.push_back(static_cast<char>(i));
    return s;
}

TEST(ChaChaDraws, DrawsSharingAWordAreJointlyUniform)
{
    // 52 characters: nine draws share a word, so the first two do and the ninth and tenth do not.
    const std::string pool = Distinct(52);
    const FillPlan plan(52);
    ChaChaRandom random(22);
    std::vector<long> sharing(52 * 52), apart(52 * 52);
    for (int i = 0; i < 52 * 52 * 40; ++i) {
        std::string s(16, '?');
        FillUniform(random, plan, pool, s.data(), s.size());
        ++sharing[static_cast<std::size_t>(s[0] * 52 + s[1])];
        ++apart[static_cast<std::size_t>(s[8] * 52 + s[9])];
    }
    EXPECT_TRUE(LooksUniform(sharing)) << ChiSquare(sharing);
    EXPECT_TRUE(LooksUniform(apart)) << ChiSquare(apart);
}

// The draws of a run below n worked out the long way: as many draws per word as multiply to less than 2^56, fewer for
// the last word of a run; w accepted when w * P mod 2^64 >= 2^64 mod P, and floor(w * P / 2^64) written out in base n,
// most significant digit first.
std::vector<std::uint32_t> ReferenceDraws(std::uint64_t n, std::size_t length, WordReader& words, int& rejected)
{
    std::size_t perWord = 0;
    for (u128 p = n; p < (u128{1} << 56); p *= n)
        ++perWord;
    std::vector<std::uint32_t> out;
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
        std::vector<std::uint32_t> digits(count);
        for (std::size_t i = count; i-- > 0;) {
            digits[i] = static_cast<std::uint32_t>(value % n);
            value /= n;
        }
        out.insert(out.end(), digits.begin(), digits.end());
    }
    return out;
}

// A run of characters worked out the long way: the reference draws, each an index into the pool.
std::string ReferenceFill(const std::string& pool, std::size_t length, WordReader& words, int& rejected)
{
    std::string out;
    for (const std::uint32_t draw : ReferenceDraws(pool.size(), length, words, rejected))
        out += pool[draw];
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

// Draws for word lists: ranges far above a character pool, up to the largest a list of words can have. 16305 takes
// four draws to a word with a product near 2^56, so a word is rejected about once in 260.
TEST(ChaChaDraws, UniformDrawsMatchTheLongWayRound)
{
    int rejected = 0;
    for (const std::uint64_t n : {2ull, 300ull, 7776ull, 16305ull, 100000ull, 2147483659ull, 4294967295ull}) {
        const FillPlan plan(n);
        ChaChaRandom fast(25), reference(25);
        WordReader words(reference);
        for (int round = 0; round < 1500; ++round) {
            const std::size_t length = 1 + static_cast<std::size_t>(round * 7) % 40;
            std::vector<std::uint32_t> drawn(length);
            DrawUniform(fast, plan, drawn.data(), length);
            ASSERT_EQ(drawn, ReferenceDraws(n, length, words, rejected)) << "range " << n << ", round " << round;
        }
    }
    EXPECT_GT(rejected, 5) << "the rejection path was not exercised";
    EXPECT_THROW(FillPlan(1), std::invalid_argument);
    EXPECT_THROW(FillPlan(std::size_t{1} << 32), std::invalid_argument);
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
