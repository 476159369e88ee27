#include "engine/random/ChaChaRandom.h"
#include "engine/site/SiteGenerator.h"
#include "tests/engine/ScriptedRandom.h"
#include "tests/engine/Statistics.h"
#include "tests/support/SiteRulesCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
SitePlan Plan(std::string_view text)
{
    auto result = ReadSiteRules(text);
    EXPECT_TRUE(std::holds_alternative<SitePlan>(result)) << text;
    return std::holds_alternative<SitePlan>(result) ? std::get<SitePlan>(result) : SitePlan{};
}

SiteRuleSet Rules(std::string_view text)
{
    return std::get<SiteRuleSet>(ParseSiteRules(text));
}

TEST(SiteGenerator, EveryPasswordMeetsItsRules)
{
    const char* texts[] = {
        // required sets of single characters
        "required: [a]; required: [b]; required: [c]; allowed: lower; max-consecutive: 1; minlength: 3; maxlength: 6",
        "required: [a]; allowed: [ab]; max-consecutive: 1; maxlength: 9",
        "required: [!]; required: [a]; allowed: [!a]; max-consecutive: 1; minlength: 2; maxlength: 9",
        "required: [x]; required: [y]; allowed: [xy]; max-consecutive: 1; minlength: 5; maxlength: 5",
        "required: [a]; required: [a]; required: [a]; allowed: [ab]; max-consecutive: 1; minlength: 3; maxlength: 5",
        "required: [a]; required: [b]; required: [ab]; allowed: [ab]; max-consecutive: 1; minlength: 3; maxlength: 7",
        // overlapping and disjoint required sets
        "required: upper, digit; required: digit, [!#]; required: [A0]; max-consecutive: 2; minlength: 3; "
        "maxlength: 8",
        "required: upper; required: lower; required: digit; required: special; minlength: 4; maxlength: 4",
        "required: lower; required: lower, upper; max-consecutive: 3; minlength: 2; maxlength: 12",
        // tight runs
        "allowed: [ab]; max-consecutive: 1; minlength: 10; maxlength: 10",
        "allowed: [abc]; max-consecutive: 2; minlength: 1; maxlength: 16",
        "allowed: [ ab]; max-consecutive: 3; minlength: 12; maxlength: 14",
        "allowed: [z]; max-consecutive: 3",
        // as sites write them
        "minlength: 8; required: digit; required: [- !\"#$&'()*+,.:;<=>?@[^_`{|}~]]; allowed: lower, upper;",
        "minlength: 8; maxlength: 8; max-consecutive: 3; required: digit; required: upper,lower,[#$+./:=?@[^_|~];",
        "",
        "allowed: unicode; minlength: 250",
    };
    ChaChaRandom random(18);
    for (const char* text : texts) {
        const SitePlan plan = Plan(text);
        const SiteRuleSet rules = Rules(text);
        const bool spaceNamed = plan.Drawable.find(' ') != std::string::npos;
        const std::size_t last = std::min(plan.Longest, plan.Shortest + 6);
        for (std::size_t length = plan.Shortest; length <= last; ++length) {
            SiteGenerator generator(plan, length, random);
            for (int i = 0; i < 1500; ++i) {
                const std::string password = generator.Generate();
                ASSERT_EQ(password.size(), length) << text;
                const std::string broken = SiteRuleBroken(rules, password);
                ASSERT_EQ(broken, "") << text << " gave '" << password << "'";
                ASSERT_TRUE(spaceNamed || password.find(' ') == std::string::npos) << text << ": '" << password << "'";
            }
        }
    }
}

TEST(SiteGenerator, RefusesALengthOutsideTheBounds)
{
    const SitePlan plan = Plan("minlength: 8; maxlength: 12");
    ChaChaRandom random(1);
    EXPECT_THROW(SiteGenerator(plan, 7, random), std::invalid_argument);
    EXPECT_THROW(SiteGenerator(plan, 13, random), std::invalid_argument);
    EXPECT_NO_THROW(SiteGenerator(plan, 12, random));
}

TEST(SiteGenerator, PlacesRequiredSlotsThenFillsFromTheFirstPosition)
{
    struct Case
    {
        const char* Text;
        std::size_t Length;
        Draws Script;
        Draws Bounds;
        const char* Password;
    };
    const Case cases[] = {
        // the reserved slot first (of 3), then each position from its own set ("abxyz" or "ab")
        {"required: [ab]; allowed: [xyz]", 3, {1, 4, 0, 2}, {3, 5, 2, 5}, "zax"},
        // a second reservation draws among the slots left; a draw of one choice is still a draw
        {"required: [a]; required: [b]; allowed: [c]", 2, {0, 0, 0, 0}, {2, 1, 1, 1}, "ab"},
        // a character that would make a run too long is not among the choices
        {"allowed: [ab]; max-consecutive: 1", 3, {0, 0, 0}, {2, 1, 1}, "aba"},
        // the slot before one that can take only 'a' does not take 'a' under max-consecutive 1
        {"required: [a]; allowed: [ab]; max-consecutive: 1", 2, {1, 0, 0}, {2, 1, 1}, "ba"},
        // the blank only inside: the ends draw from two characters, the middle from three
        {"allowed: [ab ]", 3, {1, 0, 0}, {2, 3, 2}, "b a"},
        // a rule of the blank alone is placed inside only
        {"required: [ ]; allowed: [ab]", 4, {1, 0, 0, 0, 0}, {2, 2, 3, 1, 2}, "a  a"},
    };
    for (const Case& c : cases) {
        const SitePlan plan = Plan(c.Text);
        ScriptedRandom random(c.Script);
        SiteGenerator generator(plan, c.Length, random);
        EXPECT_EQ(generator.Generate(), c.Password) << c.Text;
        EXPECT_EQ(random.Bounds, c.Bounds) << c.Text;
        EXPECT_TRUE(random.Finished()) << c.Text;
    }
}

TEST(SiteGenerator, FreeCharactersAndReservedSlotsAreUniform)
{
    ChaChaRandom random(7);
    {
        // The letters come from free slots only; each free draw is uniform over 18 characters.
        const SitePlan plan = Plan("required: digit; allowed: [abcdefgh]");
        SiteGenerator generator(plan, 10, random);
        std::vector<long> letters(8);
        for (int i = 0; i < 40000; ++i) {
            for (const char c : generator.Generate()) {
                if (c >= 'a' && c <= 'h')
                    ++letters[static_cast<std::size_t>(c - 'a')];
            }
        }
        EXPECT_TRUE(LooksUniform(letters)) << ChiSquare(letters);
    }
    {
        // Without a required rule every character is free: uniform over all 94, at every position alike.
        const SitePlan plan = Plan("");
        SiteGenerator generator(plan, 20, random);
        std::vector<long> counts(94);
        std::vector<long> first(94);
        for (int i = 0; i < 20000; ++i) {
            const std::string password = generator.Generate();
            for (const char c : password)
                ++counts[static_cast<std::size_t>(c - '!')];
            ++first[static_cast<std::size_t>(password[0] - '!')];
        }
        EXPECT_TRUE(LooksUniform(counts)) << ChiSquare(counts);
        EXPECT_TRUE(LooksUniform(first)) << ChiSquare(first);
    }
    {
        // The one '#' comes from its reserved slot only, which lies anywhere with equal chance.
        const SitePlan plan = Plan("required: [#]; allowed: lower; max-consecutive: 2");
        SiteGenerator generator(plan, 8, random);
        std::vector<long> where(8);
        for (int i = 0; i < 40000; ++i) {
            const std::string password = generator.Generate();
            if (std::count(password.begin(), password.end(), '#') == 1)
                ++where[password.find('#')];
        }
        EXPECT_TRUE(LooksUniform(where)) << ChiSquare(where);
    }
}
} // namespace

namespace {
// Sites trim a blank at either end; it is drawn inside only, and as often there as any other character.
TEST(SiteGenerator, DrawsABlankOnlyInside)
{
    const char* texts[] = {
        "minlength: 8; maxlength: 15; required: lower; required: upper; required: digit; required: [ &',;\"];",
        "minlength: 8; allowed: upper,lower,digit,[- .=_];",
        "required: [ ]; allowed: [ab]; max-consecutive: 2",
        "allowed: [x ]; max-consecutive: 2",
    };
    ChaChaRandom random(5);
    for (const char* text : texts) {
        const SitePlan plan = Plan(text);
        for (const std::size_t length : {plan.Shortest, plan.DefaultLength()}) {
            SiteGenerator generator(plan, length, random);
            long inside = 0;
            for (int i = 0; i < 10000; ++i) {
                const std::string password = generator.Generate();
                ASSERT_NE(password.front(), ' ') << text << ": '" << password << "'";
                ASSERT_NE(password.back(), ' ') << text << ": '" << password << "'";
                inside += std::count(password.begin(), password.end(), ' ');
            }
            if (length >= 3) {
                EXPECT_GT(inside, 0) << text;
            }
        }
    }
}
} // namespace
