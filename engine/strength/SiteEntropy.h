#pragma once

#include "engine/site/SitePlan.h"

#include <cstddef>

// A lower bound, in bits, on the Shannon entropy of the passwords SiteGenerator makes of this length: the exact
// entropy when the generator's draws are few enough to follow every one (SiteEntropyExact), else
// SiteEntropyEstimate. 0 when the length is outside the plan.
double SiteEntropyLowerBound(const SitePlan& plan, std::size_t length);

// The exact entropy, from every draw the generator can make and its chance; negative when that takes more than
// `budget` runs of the generator.
double SiteEntropyExact(const SitePlan& plan, std::size_t length, std::size_t budget);

// A lower bound worked out from the sizes of the sets alone, at any length.
double SiteEntropyEstimate(const SitePlan& plan, std::size_t length);
