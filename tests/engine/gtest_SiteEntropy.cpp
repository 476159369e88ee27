#include "ChaChaRandom.h"
#include "SiteEntropy.h"
#include "SiteGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {
SitePlan Plan(std::string_view text)
{
    return std::get<SitePlan>(ReadSiteRules(text));
}

TEST(SiteEntropy, ExactValues)
{
    struct Case
    {
        const char* Text;
        std::size_t Length;
        double Bits;
    };
    const Case cases[] = {
        {"", 20, 20 * std::log2(94.0)},
        {"allowed: ascii-printable, [ ]", 1, std::log2(95.0)},
        {"required: upper; required: digit; allowed: lower", 8,
         std::log2(26.0) + std::log2(10.0) + 6 * std::log2(62.0)},
        {"required: [a]; allowed: [ab]", 3, 2.0},
        {"allowed: [z]", 7, 0.0},
        // the run limit bites from the third character on
        {"allowed: [abcd]; max-consecutive: 2", 4, 2 * std::log2(4.0) + 2 * std::log2(3.0)},
        {"allowed: [abc]; max-consecutive: 1", 3, std::log2(12.0)},
        // with a required rule of one character, every slot counts two characters out
        {"required: [a]; allowed: lower; max-consecutive: 2", 5, 4 * std::log2(24.0)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SiteEntropyLowerBound(Plan(c.Text), c.Length), c.Bits, 1e-9) << c.Text;
    EXPECT_EQ(SiteEntropyLowerBound(Plan("minlength: 8"), 7), 0.0);
}

// The plug-in entropy of a large sample, for spaces small enough that its bias is far below the margins.
double MeasuredBits(const SitePlan& plan, std::size_t length, int samples)
{
    ChaChaRandom random(99);
    SiteGenerator generator(plan, length, random);
    std::map<std::string, long> counts;
    for (int i = 0; i < samples; ++i)
        ++counts[generator.Generate()];
    double bits = 0;
    for (const auto& [password, count] : counts) {
        const double p = static_cast<double>(count) / samples;
        bits -= p * std::log2(p);
    }
    return bits;
}

TEST(SiteEntropy, BoundsAMeasuredSample)
{
    struct Case
    {
        const char* Text;
        std::size_t Length;
        double Exact; // the true entropy where it is known, else NAN
    };
    const Case cases[] = {
        {"allowed: [abc]; max-consecutive: 1", 3, std::log2(12.0)},
        // 'a' at one of three slots: aaa 3/12, each of three with two 'a' 2/12, each with one 'a' 1/12
        {"required: [a]; allowed: [ab]", 3, 0.5 + 0.5 * std::log2(6.0) + 0.25 * std::log2(12.0)},
        {"allowed: [abcd]; max-consecutive: 2", 4, NAN},
        {"required: [a]; allowed: [abc]; max-consecutive: 1", 4, NAN},
        {"required: [ab]; required: [c]; allowed: [abcd]; max-consecutive: 2", 4, NAN},
    };
    for (const Case& c : cases) {
        const SitePlan plan = Plan(c.Text);
        const double bound = SiteEntropyLowerBound(plan, c.Length);
        const double measured = MeasuredBits(plan, c.Length, 200000);
        EXPECT_LE(bound, measured + 0.005) << c.Text;
        if (!std::isnan(c.Exact)) {
            EXPECT_NEAR(measured, c.Exact, 0.01) << c.Text;
        }
    }
}
} // namespace
