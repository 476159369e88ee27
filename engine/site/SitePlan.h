#pragma once

#include "engine/site/SiteRules.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What a rule set means for drawing: the characters that can be drawn, one set per required rule, the lengths that
// can be met and the run limit. Every character drawn is ASCII printable; space only when a custom class names it,
// and never first or last (sites often trim a blank at either end, and the password kept would not be the one
// given).
struct SitePlan
{
    std::string Drawable;              // the allowed set as drawn, in ascending order
    std::vector<std::string> Required; // per required rule, its characters within Drawable, ascending; a rule
                                       // with the same characters as an earlier one is met by that one's character
    std::size_t Shortest = 1;          // the lengths that can be drawn, within 1..MaxSiteLength
    std::size_t Longest = 1;
    std::size_t MaxRun = 0; // no character more than this many times in a row; 0: no limit

    // What the user gets when asking for no length: 20 within the bounds.
    std::size_t DefaultLength() const;
    bool Fits(std::size_t length) const { return length >= Shortest && length <= Longest; }
};

// A set as it stands at either end of a password: without the blank.
std::string WithoutBlank(std::string_view set);

// Whether a run limit meets a slot that can take only one character (a required rule of one, or a set of one at an
// end), so that a slot's choice must look ahead to the next.
bool HasTightSlots(const SitePlan& plan);

// Works out the plan, or why no password can meet the rules.
std::variant<SitePlan, SiteRulesProblem> PlanSiteRules(const SiteRuleSet& rules);

// Parses and plans at once: what every caller that starts from a text wants.
std::variant<SitePlan, SiteRulesProblem> ReadSiteRules(std::string_view text);
