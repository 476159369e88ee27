// The base-2 logarithm of our own against the maths library's: the strength figures must not move.
#include "engine/strength/Log2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// Within 4e-16 of the library's value, relative to it where it is above 1.
void ExpectCloseToLibrary(double x)
{
    const double expected = std::log2(x);
    EXPECT_NEAR(Log2(x), expected, 4e-16 * std::max(1.0, std::fabs(expected))) << x;
}

TEST(Log2, MatchesTheLibraryOnEveryCountAStrengthTakes)
{
    for (int n = 1; n <= 1 << 20; ++n)
        ExpectCloseToLibrary(n);
}

TEST(Log2, MatchesTheLibraryOnProbabilitiesAndAcrossTheRange)
{
    std::mt19937_64 bits(32);
    std::uniform_real_distribution<double> probability(0.0, 1.0);
    std::uniform_real_distribution<double> nearOne(-1e-3, 1e-3);
    for (int i = 0; i < 100000; ++i) {
        ExpectCloseToLibrary(probability(bits));
        ExpectCloseToLibrary(1 + nearOne(bits));
        // Any finite double above 0, subnormals included.
        ExpectCloseToLibrary(std::bit_cast<double>(bits() & 0x7fefffffffffffff) +
                             std::numeric_limits<double>::denorm_min());
    }
}

TEST(Log2, IsExactAtPowersOfTwo)
{
    for (int e = -1074; e <= 1023; ++e)
        EXPECT_EQ(Log2(std::ldexp(1.0, e)), e);
}

TEST(Log2, GivesTheLibrarysAnswersOutsideItsDomain)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Log2(0.0), -infinity);
    EXPECT_EQ(Log2(infinity), infinity);
    EXPECT_TRUE(std::isnan(Log2(-1.0)));
    EXPECT_TRUE(std::isnan(Log2(-infinity)));
    EXPECT_TRUE(std::isnan(Log2(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
