#include "Log2.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {
constexpr int MantissaBits = 52;
constexpr std::uint64_t MantissaMask = (std::uint64_t{1} << MantissaBits) - 1;
constexpr std::uint64_t ExponentOfOne = 1023;

// x = m * 2^Exponent with sqrt(1/2) <= m < sqrt(2), for a finite x above 0.
struct Split
{
    double Mantissa;
    int Exponent;
};

Split SplitPowerOfTwo(double x)
{
    int scaled = 0;
    if (x < std::numeric_limits<double>::min()) { // subnormal: made normal first
        x *= 0x1p54;
        scaled = 54;
    }
    const auto bits = std::bit_cast<std::uint64_t>(x);
    Split split{std::bit_cast<double>((bits & MantissaMask) | (ExponentOfOne << MantissaBits)),
                static_cast<int>(bits >> MantissaBits) - static_cast<int>(ExponentOfOne) - scaled};
    if (split.Mantissa > std::numbers::sqrt2) {
        split.Mantissa /= 2;
        ++split.Exponent;
    }
    return split;
}

// ln m = 2 atanh(s) = 2 (s + s^3/3 + s^5/5 + ...) with s = (m - 1) / (m + 1). For m within [sqrt(1/2), sqrt(2)],
// |s| < 0.172, so the terms past s^21 / 21 fall below 1e-17 of the sum.
double NaturalLogNearOne(double m)
{
    const double s = (m - 1) / (m + 1);
    const double s2 = s * s;
    double series = 0;
    for (int k = 21; k >= 1; k -= 2)
        series = series * s2 + 1.0 / k;
    return 2 * s * series;
}
} // namespace

double Log2(double x)
{
    if (!(x > 0))
        return x == 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    if (x == std::numeric_limits<double>::infinity())
        return x;
    const Split split = SplitPowerOfTwo(x);
    return split.Exponent + NaturalLogNearOne(split.Mantissa) / std::numbers::ln2;
}
