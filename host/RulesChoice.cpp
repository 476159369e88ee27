#include "RulesChoice.h"

#include "engine/site/SiteRulesMessage.h"
#include "persist/SiteRulesDatabase.h"

#include <algorithm>
#include <optional>

namespace {
bool States(const std::optional<std::string>& text)
{
    return text && std::any_of(text->begin(), text->end(), [](char c) {
               return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v';
           });
}

HostFailure CannotMeet(const std::string& whose, const SiteRulesProblem& problem)
{
    return {HostErrorCode::RulesCannotBeMet, whose + " cannot be met: " + DescribeSiteRulesProblem(problem)};
}

std::variant<ChosenRules, HostFailure> FromSite(const SiteRulesDatabase::Match& match)
{
    auto read = ReadSiteRules(match.Rules);
    if (auto* plan = std::get_if<SitePlan>(&read))
        return ChosenRules{std::move(*plan), RulesOrigin::Site, match.Domain};
    const auto& problem = std::get<SiteRulesProblem>(read);
    if (problem.IsSyntax())
        return HostFailure{HostErrorCode::Internal, "the shipped rules of " + match.Domain +
                                                        " are malformed: " + DescribeSiteRulesProblem(problem)};
    return CannotMeet("the rules of " + match.Domain, problem);
}

std::variant<ChosenRules, HostFailure> FromDefault(const std::optional<std::string>& userDefault)
{
    const bool own = States(userDefault);
    auto read = ReadSiteRules(own ? std::string_view(*userDefault) : BuiltInDefaultRules);
    if (auto* plan = std::get_if<SitePlan>(&read))
        return ChosenRules{std::move(*plan), RulesOrigin::Default, {}};
    const auto& problem = std::get<SiteRulesProblem>(read);
    if (problem.IsSyntax())
        return HostFailure{HostErrorCode::DefaultRulesMalformed,
                           "the default rules are malformed: " + DescribeSiteRulesProblem(problem)};
    return CannotMeet(own ? "the default rules" : "the built-in default rules", problem);
}
} // namespace

std::variant<ChosenRules, HostFailure> ChooseRules(const GenerateRequest& request, const SiteRulesDatabase& sites)
{
    if (States(request.PasswordRules)) {
        auto read = ReadSiteRules(*request.PasswordRules);
        if (auto* plan = std::get_if<SitePlan>(&read))
            return ChosenRules{std::move(*plan), RulesOrigin::Page, {}};
        // A malformed attribute says nothing the host can trust; rules the page states clearly but no password can
        // meet are the page's fault, and another site's or a default's password would be refused there anyway.
        const auto& problem = std::get<SiteRulesProblem>(read);
        if (!problem.IsSyntax())
            return CannotMeet("the page's passwordrules", problem);
    }
    if (const auto match = sites.Find(request.Host))
        return FromSite(*match);
    return FromDefault(request.DefaultRules);
}

std::string_view RulesOriginName(RulesOrigin origin)
{
    switch (origin) {
    case RulesOrigin::Page:
        return "page";
    case RulesOrigin::Site:
        return "site";
    case RulesOrigin::Default:
        break;
    }
    return "default";
}
