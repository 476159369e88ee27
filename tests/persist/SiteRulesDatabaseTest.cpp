#include "persist/SiteRulesDatabase.h"
#include "common/Json.h"
#include "engine/site/SitePlan.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
TEST(SiteDomain, KeepsOnlyTheDomainOfWhatWasTyped)
{
    const std::pair<const char*, const char*> cases[] = {
        {"example.com", "example.com"},
        {"  Example.COM  ", "example.com"},
        {"www.example.com", "example.com"},
        {"https://www.example.com/login?next=/#top", "example.com"},
        {"http://user@Accounts.Example.co.jp:8443/path", "accounts.example.co.jp"},
        {"example.com.", "example.com"},
        {"wwww.example.com", "wwww.example.com"},
        {"example.com/www.other.org", "example.com"},
        {"", ""},
        {"WWW.EXAMPLE.COM", "example.com"},
        // Blanks beyond ASCII's, letters beyond ASCII lower-cased by their full mapping, bytes that are no UTF-8.
        {"\u3000www.Example.com\u00A0\u2003", "example.com"},
        {"\u00C9COLE.Example.fr", "\u00E9cole.example.fr"},
        {"\u0130STANBUL.example", "i\u0307stanbul.example"},
        {"ex\xFF"
         "ample.com",
         "ex\uFFFDample.com"},
    };
    for (const auto& [typed, domain] : cases)
        EXPECT_EQ(SiteDomain(typed), domain) << typed;
}

TEST(SiteRulesDatabase, FindsADomainOrItsNearestParent)
{
    const SiteRulesDatabase database = SiteRulesDatabase::FromJson(R"({
        "example.co.jp": {"password-rules": "minlength: 8;"},
        "co.jp": {"password-rules": "minlength: 4;"},
        "mail.example.com": {"password-rules": "maxlength: 16;"},
        "Upper.Example.org": {"password-rules": "required: upper;"}
    })");
    struct Case
    {
        const char* Asked;
        const char* Domain; // nullptr: none
    };
    const Case cases[] = {
        {"example.co.jp", "example.co.jp"},
        {"accounts.example.co.jp", "example.co.jp"},
        {"https://www.login.accounts.example.co.jp/", "example.co.jp"},
        {"other.co.jp", "co.jp"},
        {"mail.example.com", "mail.example.com"},
        {"example.com", nullptr},
        {"com", nullptr},
        {"www.upper.example.org", "upper.example.org"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto match = database.Find(c.Asked);
        if (!c.Domain) {
            EXPECT_FALSE(match) << c.Asked;
            continue;
        }
        ASSERT_TRUE(match) << c.Asked;
        EXPECT_EQ(match->Domain, c.Domain) << c.Asked;
    }
    EXPECT_EQ(database.Find("a.example.co.jp")->Rules, "minlength: 8;");
    EXPECT_EQ(database.Domains(),
              (std::vector<std::string>{"co.jp", "example.co.jp", "mail.example.com", "upper.example.org"}));
}

TEST(SiteRulesDatabase, RefusesWhatIsNoDatabase)
{
    for (const char* json : {"", "[]", "{\"a.com\": {}}", "{\"a.com\": {\"password-rules\": 8}}", "{\"a.com\"",
                             // Two keys for one domain, written alike or only after SiteDomain; a key with no domain.
                             R"({"a.com": {"password-rules": ""}, "a.com": {"password-rules": ""}})",
                             R"({"a.com": {"password-rules": ""}, "https://WWW.A.com/": {"password-rules": ""}})",
                             R"({"https://": {"password-rules": ""}})"})
        EXPECT_THROW(SiteRulesDatabase::FromJson(json), std::runtime_error) << json;
    try {
        SiteRulesDatabase::FromJson(R"({"a.com": {"password-rules": "x"}} })");
        ADD_FAILURE() << "taken";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.Offset(), 35u);
    }
}

TEST(SiteRulesDatabase, ShipsEverySiteWithRulesThatCanBeMet)
{
    const SiteRulesDatabase database = SiteRulesDatabase::Shipped();
    EXPECT_EQ(database.Size(), 434u);
    for (const std::string& domain : database.Domains()) {
        const auto match = database.Find(domain);
        ASSERT_TRUE(match) << domain;
        EXPECT_EQ(match->Domain, domain);
        const auto plan = ReadSiteRules(match->Rules);
        EXPECT_TRUE(std::holds_alternative<SitePlan>(plan)) << domain << ": " << match->Rules;
    }
    ASSERT_TRUE(database.Find("https://www.apple.com/account"));
    EXPECT_EQ(database.Find("https://www.apple.com/account")->Domain, "apple.com");
}
} // namespace
