#pragma once

#include "engine/site/SiteRules.h"

#include <string>
#include <string_view>

// Whether a password meets a parsed rule set, worked out from the language's meaning and not from the planner or
// the generator: every required rule met by some character, every character allowed (the allowed classes and the
// required ones; with neither, ASCII printable), the length within minlength..maxlength, no character more than
// max-consecutive times in a row. Returns an empty string when it does, otherwise the first rule it breaks.
std::string SiteRuleBroken(const SiteRuleSet& rules, std::string_view password);
