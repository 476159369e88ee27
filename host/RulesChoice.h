#pragma once

#include "host/GenerateRequest.h"
#include "host/HostFailure.h"

#include "engine/site/SitePlan.h"

#include <string>
#include <string_view>
#include <variant>

class SiteRulesDatabase;

// Where the rules of a password field come from, first that applies: the page's passwordrules attribute when it
// parses; else the database's rules for the frame's host or its nearest parent domain; else the user's default
// rules, else the built-in ones. A text of blanks only states no rules and counts as absent.
enum class RulesOrigin
{
    Page,
    Site,
    Default,
};

struct ChosenRules
{
    SitePlan Plan;
    RulesOrigin Origin = RulesOrigin::Default;
    std::string Domain; // the database's key that applied; Site only
};

// What most sites accept, with no length of its own.
inline constexpr std::string_view BuiltInDefaultRules =
    "required: upper; required: lower; required: digit; required: [-_.!@#];";

// The rules for the request's field, before the field's own limits narrow them. A page's rules that parse but
// cannot be met, and a malformed user default, are failures rather than a reason to look further.
std::variant<ChosenRules, HostFailure> ChooseRules(const GenerateRequest& request, const SiteRulesDatabase& sites);

// The protocol's name of an origin: "page", "site", "default".
std::string_view RulesOriginName(RulesOrigin origin);
