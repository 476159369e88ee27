#pragma once

#include "engine/site/SiteRules.h"

#include <string>

// Why a rule text was refused, in one line: "position 12: expected ':' after 'minlength'", or why the rules cannot
// be met ("minlength 20 is above maxlength 10").
std::string DescribeSiteRulesProblem(const SiteRulesProblem& problem);
