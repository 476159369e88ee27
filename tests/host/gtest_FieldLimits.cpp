// A field's minlength and maxlength narrowing the lengths that the rules allow, and limits that cannot be met
// together.
#include "host/FieldLimits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
SitePlan PlanOf(std::string_view text)
{
    return std::get<SitePlan>(ReadSiteRules(text));
}

struct NarrowCase
{
    const char* Name;
    const char* Rules;
    std::optional<std::size_t> Min;
    std::optional<std::size_t> Max;
    std::size_t Shortest;
    std::size_t Longest;
    std::size_t Chosen; // the length a password gets
};

class Narrowed : public testing::TestWithParam<NarrowCase>
{
};

TEST_P(Narrowed, ToTheLengthsBothAllow)
{
    const NarrowCase& c = GetParam();
    const SitePlan original = PlanOf(c.Rules);
    const auto narrowed = NarrowToField(original, c.Min, c.Max);
    ASSERT_TRUE(std::holds_alternative<SitePlan>(narrowed)) << std::get<HostFailure>(narrowed).Message;
    const SitePlan& plan = std::get<SitePlan>(narrowed);
    EXPECT_EQ(plan.Shortest, c.Shortest);
    EXPECT_EQ(plan.Longest, c.Longest);
    EXPECT_EQ(plan.DefaultLength(), c.Chosen);
    // Only the bounds change: what is drawn stays the rules'.
    EXPECT_EQ(plan.Drawable, original.Drawable);
    EXPECT_EQ(plan.Required, original.Required);
    EXPECT_EQ(plan.MaxRun, original.MaxRun);
}

const char* const Bounded = "minlength: 8; maxlength: 64; required: digit; allowed: lower;";
const char* const Unbounded = "required: upper; required: lower; required: digit; required: [-_.!@#];";

INSTANTIATE_TEST_SUITE_P(
    FieldLimits, Narrowed,
    testing::Values(NarrowCase{"NoLimits", Bounded, {}, {}, 8, 64, 20},
                    NarrowCase{"MinAboveTwenty", Bounded, 30, {}, 30, 64, 30},
                    NarrowCase{"MaxBelowTwenty", Bounded, {}, 12, 8, 12, 12},
                    NarrowCase{"Both", Bounded, 10, 16, 10, 16, 16},
                    NarrowCase{"OneLengthOnly", Bounded, 9, 9, 9, 9, 9},
                    NarrowCase{"PagesOwnBoundsHold", Bounded, 4, 100, 8, 64, 20},
                    NarrowCase{"ZeroMinimumSetsNothing", Bounded, 0, {}, 8, 64, 20},
                    NarrowCase{"MaxAtTheRulesMin", Bounded, {}, 8, 8, 8, 8},
                    NarrowCase{"MinAtTheRulesMax", Bounded, 64, {}, 64, 64, 64},
                    NarrowCase{"UnboundedRulesTakeTheField", Unbounded, 6, 10, 6, 10, 10},
                    NarrowCase{"HugeMaxStaysWithinTheLongest", Unbounded, {}, 2147483647, 4, MaxSiteLength, 20}),
    [](const testing::TestParamInfo<NarrowCase>& info) { return info.param.Name; });

struct ClashCase
{
    const char* Name;
    const char* Rules;
    std::optional<std::size_t> Min;
    std::optional<std::size_t> Max;
    const char* Says;
};

class Clash : public testing::TestWithParam<ClashCase>
{
};

TEST_P(Clash, CannotBeMetAndSaysWhy)
{
    const ClashCase& c = GetParam();
    const auto narrowed = NarrowToField(PlanOf(c.Rules), c.Min, c.Max);
    ASSERT_TRUE(std::holds_alternative<HostFailure>(narrowed));
    EXPECT_EQ(std::get<HostFailure>(narrowed).Code, HostErrorCode::RulesCannotBeMet);
    EXPECT_EQ(std::get<HostFailure>(narrowed).Message, c.Says);
}

INSTANTIATE_TEST_SUITE_P(
    FieldLimits, Clash,
    testing::Values(
        ClashCase{"MaxBelowRulesMin", Bounded, {}, 6, "the field's maxlength 6 is below the rules' minlength 8"},
        ClashCase{"MinAboveRulesMax", Bounded, 65, {}, "the field's minlength 65 is above the rules' maxlength 64"},
        ClashCase{"MinAboveItsMax", Bounded, 20, 10, "the field's minlength 20 is above its maxlength 10"},
        ClashCase{"MaxZero", Unbounded, {}, 0, "the field's maxlength 0 is below the rules' minlength 4"},
        ClashCase{
            "MaxBelowTheRequiredKinds", Unbounded, {}, 3, "the field's maxlength 3 is below the rules' minlength 4"},
        ClashCase{"MinAboveTheLongestPassword",
                  Unbounded,
                  300,
                  {},
                  "the field's minlength 300 is above the rules' maxlength 255"}),
    [](const testing::TestParamInfo<ClashCase>& info) { return info.param.Name; });
} // namespace
