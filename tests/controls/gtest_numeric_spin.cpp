// Stepping and clamping of the spin edit over the plain model.
#include "tests/controls/gtest_numeric_script.h"

#include "controls/NumericEntrySpin.h"

#include <gtest/gtest.h>

namespace {

struct StepCase
{
    const char* name;
    long double start;
    bool up;
    long double expected;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpinStep : public testing::TestWithParam<StepCase>
{
};

TEST_P(SpinStep, LengthFieldStepsWithinItsLimits)
{
    const StepCase& c = GetParam();
    NumericEntry e = MakeEntry(LengthField());
    e.SetValue(c.start);
    const NumericSpin spin{1, 255, 1};
    EXPECT_TRUE(c.up ? spin.StepUp(e) : spin.StepDown(e));
    EXPECT_EQ(e.Value(), c.expected);
    EXPECT_EQ(e.Text(), std::to_string(static_cast<int>(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinStep,
                         testing::Values(StepCase{"UpAtMaxStays", 255, true, 255},
                                         StepCase{"DownAtMinStays", 1, false, 1},
                                         StepCase{"DownFromTypedZeroStaysZero", 0, false, 0},
                                         StepCase{"UpFromTypedZeroGivesOne", 0, true, 1},
                                         StepCase{"UpFromTypedAboveMaxGivesMax", 300, true, 255},
                                         StepCase{"DownFromTypedAboveMaxStepsOnce", 300, false, 299}),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(SpinClamp, TiesGoToTheLimitAndAnInvertedRangeGivesMax)
{
    const NumericSpin spin{1, 255, 1};
    EXPECT_EQ(spin.ClampedValue(300), 255);
    EXPECT_EQ(spin.ClampedValue(255), 255);
    EXPECT_EQ(spin.ClampedValue(0), 1);
    EXPECT_EQ(spin.ClampedValue(7.5L), 7.5L);
    const NumericSpin inverted{1, 4, 10};
    EXPECT_EQ(inverted.ClampedValue(4), 4);
    EXPECT_EQ(inverted.ClampedValue(7), 4);
    EXPECT_EQ(inverted.ClampedValue(3), 10);
}

TEST(SpinStepReadOnly, ChangesNothing)
{
    NumericEntry e = MakeEntry(LengthField());
    e.SetValue(5);
    e.SetReadOnly(true);
    const NumericSpin spin{1, 255, 1};
    EXPECT_FALSE(spin.StepUp(e));
    EXPECT_FALSE(spin.StepDown(e));
    EXPECT_EQ(e.Value(), 5);
}

TEST(SpinStepDown, WithoutNegativesStopsAtZeroEvenWithMinAbove)
{
    NumericEntry e = MakeEntry(LengthField());
    e.SetValue(1);
    const NumericSpin spin{2, 255, 1};
    EXPECT_TRUE(spin.StepDown(e));
    EXPECT_EQ(e.Value(), 0);
}

} // namespace
