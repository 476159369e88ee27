#pragma once

#include "SitePlan.h"

#include <cstddef>

// A lower bound, in bits, on the Shannon entropy of the passwords SiteGenerator makes of this length.
double SiteEntropyLowerBound(const SitePlan& plan, std::size_t length);
