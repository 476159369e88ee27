#include "engine/random/ChaChaRandom.h"
#include "engine/site/SiteGenerator.h"
#include "engine/strength/SiteEntropy.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>

namespace {
SitePlan Plan(std::string_view text)
{
    return std::get<SitePlan>(ReadSiteRules(text));
}

using Distribution = std::map<std::string, double>;

// What the generator makes, worked out from what it promises rather than from its code: each required rule's slot
// is drawn uniformly among the free slots that can hold one of its characters (a blank only inside), in rule order;
// a layout that no password fits is drawn again; then each position draws uniformly among the characters of its set
// that keep every run within the limit and leave the rest of the password a way to be filled.
class Reference
{
public:
    Reference(const SitePlan& plan, std::size_t length) : m_plan(plan), m_length(length), m_slots(length, 0)
    {
        Place(1, 1.0);
        for (auto& [password, chance] : Passwords)
            chance /= 1 - m_dropped;
    }

    double Bits() const
    {
        double bits = 0;
        for (const auto& [password, chance] : Passwords)
            bits -= chance * std::log2(chance);
        return std::max(bits, 0.0);
    }

    Distribution Passwords;

private:
    std::string SetAt(std::size_t i) const
    {
        std::string set = m_slots[i] == 0 ? m_plan.Drawable : m_plan.Required[m_slots[i] - 1];
        if (i == 0 || i + 1 == m_length)
            std::erase(set, ' ');
        return set;
    }

    bool Keeps(char c, char previous, std::size_t run, std::size_t& reach) const
    {
        reach = c == previous ? run + 1 : 1;
        return m_plan.MaxRun == 0 || reach <= m_plan.MaxRun;
    }

    bool CanFill(std::size_t i, char previous, std::size_t run) const
    {
        if (i == m_length)
            return true;
        for (const char c : SetAt(i)) {
            std::size_t reach = 0;
            if (Keeps(c, previous, run, reach) && CanFill(i + 1, c, reach))
                return true;
        }
        return false;
    }

    void Place(std::size_t rule, double chance)
    {
        if (rule > m_plan.Required.size()) {
            if (CanFill(0, 0, 0))
                Fill(0, 0, 0, chance);
            else
                m_dropped += chance;
            return;
        }
        std::vector<std::size_t> fitting;
        for (std::size_t j = 0; j < m_length; ++j) {
            m_slots[j] += m_slots[j] == 0 ? rule : 0;
            if (m_slots[j] == rule && !SetAt(j).empty())
                fitting.push_back(j);
            m_slots[j] -= m_slots[j] == rule ? rule : 0;
        }
        for (const std::size_t j : fitting) {
            m_slots[j] = rule;
            Place(rule + 1, chance / static_cast<double>(fitting.size()));
            m_slots[j] = 0;
        }
    }

    void Fill(std::size_t i, char previous, std::size_t run, double chance)
    {
        if (i == m_length) {
            Passwords[m_password] += chance;
            return;
        }
        std::vector<std::pair<char, std::size_t>> choices;
        for (const char c : SetAt(i)) {
            std::size_t reach = 0;
            if (Keeps(c, previous, run, reach) && CanFill(i + 1, c, reach))
                choices.emplace_back(c, reach);
        }
        for (const auto& [c, reach] : choices) {
            m_password.push_back(c);
            Fill(i + 1, c, reach, chance / static_cast<double>(choices.size()));
            m_password.pop_back();
        }
    }

    const SitePlan& m_plan;
    std::size_t m_length;
    std::vector<std::size_t> m_slots;
    std::string m_password;
    double m_dropped = 0;
};

struct Case
{
    const char* Text;
    std::size_t Length;
    bool Followed = true; // few enough draws for the figure to follow them all
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.Text << " at " << c.Length;
}

class SiteEntropyTable : public testing::TestWithParam<Case>
{
};

// A case's name: its rules and length in words, a blank inside a set written out ("allowed_ab_blank_at_3").
std::string CaseNameOf(const testing::TestParamInfo<Case>& info)
{
    std::string words;
    bool inSet = false;
    for (const char c : std::string_view(info.param.Text)) {
        inSet = c == '[' || (inSet && c != ']');
        words += inSet && c == ' ' ? std::string(" blank ") : std::string(1, c);
    }
    return CaseName(words + " at " + std::to_string(info.param.Length));
}

// Never above the exact entropy, and above 0 wherever that is. Where every draw can be followed the figure is the
// exact entropy; past that the estimate stands in, and on its own it is a true bound everywhere.
TEST_P(SiteEntropyTable, IsATrueBound)
{
    const Case& c = GetParam();
    const SitePlan plan = Plan(c.Text);
    const double exact = Reference(plan, c.Length).Bits();
    const double bound = SiteEntropyLowerBound(plan, c.Length);
    const double estimate = SiteEntropyEstimate(plan, c.Length);
    EXPECT_LE(bound, exact + 1e-9);
    EXPECT_TRUE(exact <= 1e-9 || bound > 0) << exact;
    EXPECT_LE(estimate, exact + 1e-9);
    EXPECT_GE(estimate, 0.0);
    if (c.Followed) {
        EXPECT_GE(bound, 0.75 * exact - 1e-9);
        EXPECT_NEAR(SiteEntropyExact(plan, c.Length, std::size_t{1} << 20), exact, 1e-9);
    } else {
        EXPECT_LT(SiteEntropyExact(plan, c.Length, std::size_t{1} << 15), 0) << "followed every draw";
        EXPECT_EQ(bound, estimate);
        RecordProperty("ratio", std::to_string(bound / exact));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Small, SiteEntropyTable,
    testing::Values(Case{"required: [a]; allowed: [abcd]; max-consecutive: 2;", 5},              // 9.24
                    Case{"required: [a]; required: [b]; required: [c]; max-consecutive: 1;", 5}, // 5.38
                    Case{"allowed: [abc];", 4},                                                  // 6.3399
                    Case{"required: [a]; allowed: [ab]", 3}, Case{"allowed: [abc]; max-consecutive: 1", 3},
                    Case{"allowed: [abc]; max-consecutive: 1", 5},
                    Case{"required: [ab]; required: [c]; allowed: [abcd]; max-consecutive: 2", 4},
                    Case{"required: [a]; allowed: [abc]; max-consecutive: 1", 4},
                    Case{"required: [a]; required: [b]; allowed: [ab]; max-consecutive: 1", 5}, // ababa or babab
                    Case{"required: [x]; required: [y]; max-consecutive: 1", 4},
                    Case{"required: [a]; required: [ab]; allowed: [abc]; max-consecutive: 1", 4},
                    Case{"allowed: [a]", 3}, Case{"allowed: [ab]; max-consecutive: 2", 6},
                    // blanks: never first or last
                    Case{"allowed: [ab ]", 3}, Case{"allowed: [ab ]", 4}, Case{"required: [ ]; allowed: [ab]", 3},
                    Case{"required: [ ]; allowed: [ab]", 4}, Case{"allowed: [a ]; max-consecutive: 2", 5},
                    Case{"required: [ a]; allowed: [bc]; max-consecutive: 1", 4},
                    Case{"required: [ ]; required: [a]; allowed: [ab]; max-consecutive: 1", 4},
                    Case{"allowed: [a ]; max-consecutive: 1", 1}),
    CaseNameOf);

INSTANTIATE_TEST_SUITE_P(
    Larger, SiteEntropyTable,
    testing::Values(Case{"required: upper; required: digit; allowed: [ab]", 3, false},
                    Case{"required: [a]; allowed: [abcd]; max-consecutive: 2;", 8, false},
                    Case{"required: [a]; required: [b]; required: [c]; max-consecutive: 1;", 7, false},
                    Case{"allowed: [abcdefgh ]; max-consecutive: 1", 6, false},
                    Case{"required: [ ]; required: [0]; allowed: lower; max-consecutive: 2", 4, false}),
    CaseNameOf);

TEST(SiteEntropy, EstimateWithoutARunLimitIsExactGivenTheLayout)
{
    struct Row
    {
        const char* Text;
        std::size_t Length;
        double Bits;
    };
    const Row rows[] = {
        {"", 20, 20 * std::log2(94.0)},
        {"allowed: ascii-printable, [ ]", 1, std::log2(94.0)}, // a single character is first and last: no blank
        {"allowed: ascii-printable, [ ]", 3, 2 * std::log2(94.0) + std::log2(95.0)},
        {"required: upper; required: digit; allowed: lower", 8,
         std::log2(26.0) + std::log2(10.0) + 6 * std::log2(62.0)},
        {"allowed: [z]", 7, 0.0},
        {"allowed: [abcd]; max-consecutive: 2", 4, 2 * std::log2(4.0) + 2 * std::log2(3.0)},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(SiteEntropyEstimate(Plan(row.Text), row.Length), row.Bits, 1e-9) << row.Text;
    EXPECT_EQ(SiteEntropyLowerBound(Plan("minlength: 8"), 7), 0.0);
}

// The reference is what the generator makes: a large sample of the real generator's passwords lands on the
// reference's passwords with its chances.
TEST(SiteEntropy, TheReferenceIsTheGenerator)
{
    const Case cases[] = {
        {"required: [a]; required: [b]; required: [c]; max-consecutive: 1;", 5},
        {"required: [a]; allowed: [abc]; max-consecutive: 1", 4},
        {"required: [ ]; required: [a]; allowed: [ab]; max-consecutive: 1", 4},
        {"allowed: [ab ]; max-consecutive: 2", 5},
    };
    ChaChaRandom random(99);
    for (const Case& c : cases) {
        const SitePlan plan = Plan(c.Text);
        const Distribution expected = Reference(plan, c.Length).Passwords;
        SiteGenerator generator(plan, c.Length, random);
        std::map<std::string, long> counts;
        const long samples = 100000;
        for (long i = 0; i < samples; ++i)
            ++counts[generator.Generate()];
        double distance = 0; // total variation
        for (const auto& [password, chance] : expected) {
            const auto found = counts.find(password);
            const double measured = found == counts.end() ? 0.0 : static_cast<double>(found->second) / samples;
            distance += std::abs(measured - chance) / 2;
        }
        for (const auto& [password, count] : counts)
            EXPECT_TRUE(expected.count(password)) << c.Text << ": '" << password << "' is not in the reference";
        EXPECT_LT(distance, 0.02) << c.Text;
    }
}
} // namespace
