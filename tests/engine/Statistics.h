#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// Pearson's chi-square of observed counts against equal expected counts.
inline double ChiSquare(const std::vector<long>& counts)
{
    long total = 0;
    for (const long c : counts)
        total += c;
    const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
    double sum = 0;
    for (const long c : counts)
        sum += (static_cast<double>(c) - expected) * (static_cast<double>(c) - expected) / expected;
    return sum;
}

// The chi-square quantile for df degrees of freedom at the normal deviate z (Wilson-Hilferty); z = +-3.72 bounds
// a two-sided interval that a uniform source leaves about once in 5000 tests. The streams under test have fixed
// seeds, so a test either always passes or always fails.
inline double ChiSquareQuantile(std::size_t df, double z)
{
    const double k = static_cast<double>(df);
    const double a = 2.0 / (9.0 * k);
    return k * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

inline bool LooksUniform(const std::vector<long>& counts)
{
    const std::size_t df = counts.size() - 1;
    const double chi = ChiSquare(counts);
    return chi > ChiSquareQuantile(df, -3.72) && chi < ChiSquareQuantile(df, 3.72);
}
