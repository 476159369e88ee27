// Where a field's rules come from, against the database that ships inside the program: the page's attribute, the
// site's rules by host name and its parents, the user's default, the built-in default.
#include "host/RulesChoice.h"

#include "persist/SiteRulesDatabase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
// The plan of a rule text that must be met.
SitePlan PlanOf(std::string_view text)
{
    auto read = ReadSiteRules(text);
    EXPECT_TRUE(std::holds_alternative<SitePlan>(read)) << text;
    return std::get<SitePlan>(read);
}

void ExpectSamePlan(const SitePlan& actual, const SitePlan& expected)
{
    EXPECT_EQ(actual.Drawable, expected.Drawable);
    EXPECT_EQ(actual.Required, expected.Required);
    EXPECT_EQ(actual.Shortest, expected.Shortest);
    EXPECT_EQ(actual.Longest, expected.Longest);
    EXPECT_EQ(actual.MaxRun, expected.MaxRun);
}

struct ChoiceCase
{
    const char* Name;
    GenerateRequest Request;
    RulesOrigin Origin;
    const char* Domain;     // Site only
    std::string PlanSource; // the text whose plan applies; for a site, the database's text of Domain
};

// The database that ships inside the program, read once for all cases.
const SiteRulesDatabase& Sites()
{
    static const SiteRulesDatabase sites = SiteRulesDatabase::Shipped();
    return sites;
}

class Chosen : public testing::TestWithParam<ChoiceCase>
{
};

const char* const Page = "minlength: 8; required: digit;";
const char* const Malformed = "minlength 8; required: digit;";
const char* const UserDefault = "minlength: 12; required: digit; allowed: lower;";

TEST_P(Chosen, FromTheFirstSourceThatApplies)
{
    const ChoiceCase& c = GetParam();
    const auto chosen = ChooseRules(c.Request, Sites());
    ASSERT_TRUE(std::holds_alternative<ChosenRules>(chosen)) << std::get<HostFailure>(chosen).Message;
    const ChosenRules& rules = std::get<ChosenRules>(chosen);
    EXPECT_EQ(rules.Origin, c.Origin);
    EXPECT_EQ(rules.Domain, c.Domain);
    const std::string source = c.Origin == RulesOrigin::Site ? Sites().Find(c.Domain)->Rules : c.PlanSource;
    ExpectSamePlan(rules.Plan, PlanOf(source));
}

GenerateRequest Request(std::string host, std::optional<std::string> page = {},
                        std::optional<std::string> userDefault = {})
{
    return GenerateRequest{std::move(host), std::move(page), {}, {}, std::move(userDefault)};
}

INSTANTIATE_TEST_SUITE_P(
    RulesChoice, Chosen,
    testing::Values(
        ChoiceCase{"PageThatParses", Request("accounts.163.com", Page), RulesOrigin::Page, "", Page},
        ChoiceCase{"PageBeforeSite", Request("apple.com", Page, UserDefault), RulesOrigin::Page, "", Page},
        ChoiceCase{"PageMalformedThenSite", Request("accounts.163.com", Malformed), RulesOrigin::Site, "163.com", ""},
        ChoiceCase{"PageBlankThenSite", Request("apple.com", " \t"), RulesOrigin::Site, "apple.com", ""},
        ChoiceCase{"SiteByParentDomain", Request("signin.www.apple.com"), RulesOrigin::Site, "apple.com", ""},
        ChoiceCase{"SiteNormalised", Request("WWW.Apple.COM."), RulesOrigin::Site, "apple.com", ""},
        ChoiceCase{"SiteOfThreeLabels", Request("login.account.samsung.com"), RulesOrigin::Site, "account.samsung.com",
                   ""},
        ChoiceCase{"PageMalformedUnknownSiteThenDefault", Request("unknown.example", Malformed), RulesOrigin::Default,
                   "", std::string(BuiltInDefaultRules)},
        ChoiceCase{"TopLevelDomainIsNoSite", Request("com"), RulesOrigin::Default, "",
                   std::string(BuiltInDefaultRules)},
        ChoiceCase{"UserDefault", Request("unknown.example", {}, UserDefault), RulesOrigin::Default, "", UserDefault},
        ChoiceCase{"UserDefaultAfterMalformedPage", Request("unknown.example", Malformed, UserDefault),
                   RulesOrigin::Default, "", UserDefault},
        ChoiceCase{"SiteBeforeUserDefault", Request("apple.com", {}, UserDefault), RulesOrigin::Site, "apple.com", ""},
        ChoiceCase{"BlankUserDefaultIsTheBuiltIn", Request("unknown.example", {}, "  "), RulesOrigin::Default, "",
                   std::string(BuiltInDefaultRules)}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.Name; });

struct RefusedCase
{
    const char* Name;
    GenerateRequest Request;
    HostErrorCode Code;
    const char* Says;
};

class ChoiceRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(ChoiceRefused, WithWhoseRulesTheyWere)
{
    const RefusedCase& c = GetParam();
    const auto chosen = ChooseRules(c.Request, Sites());
    ASSERT_TRUE(std::holds_alternative<HostFailure>(chosen));
    const HostFailure& failure = std::get<HostFailure>(chosen);
    EXPECT_EQ(failure.Code, c.Code);
    EXPECT_EQ(failure.Message, c.Says);
}

INSTANTIATE_TEST_SUITE_P(
    RulesChoice, ChoiceRefused,
    testing::Values(RefusedCase{"PageThatCannotBeMet", Request("apple.com", "minlength: 20; maxlength: 10;"),
                                HostErrorCode::RulesCannotBeMet,
                                "the page's passwordrules cannot be met: minlength 20 is above maxlength 10"},
                    RefusedCase{
                        "MalformedUserDefault", Request("unknown.example", {}, "required: upper lower;"),
                        HostErrorCode::DefaultRulesMalformed,
                        "the default rules are malformed: position 17: expected ',' or ';' after a character class, "
                        "found 'l'"},
                    RefusedCase{"UserDefaultThatCannotBeMet", Request("unknown.example", {}, "maxlength: 0;"),
                                HostErrorCode::RulesCannotBeMet,
                                "the default rules cannot be met: maxlength: 0 allows no password"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.Name; });

TEST(RulesChoice, TheBuiltInDefaultAsksForEveryKindAndSetsNoLength)
{
    const SitePlan plan = PlanOf(BuiltInDefaultRules);
    EXPECT_EQ(plan.Required, (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                                                       "0123456789", "!#-.@_"}));
    EXPECT_EQ(plan.Shortest, 4u);
    EXPECT_EQ(plan.Longest, MaxSiteLength);
    EXPECT_EQ(plan.MaxRun, 0u);
    EXPECT_EQ(plan.DefaultLength(), 20u);
}

TEST(RulesChoice, OriginsHaveTheProtocolsNames)
{
    EXPECT_EQ(RulesOriginName(RulesOrigin::Page), "page");
    EXPECT_EQ(RulesOriginName(RulesOrigin::Site), "site");
    EXPECT_EQ(RulesOriginName(RulesOrigin::Default), "default");
}
} // namespace
