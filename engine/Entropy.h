#pragma once

#include "GenerationSettings.h"

// A lower bound, in bits, on the Shannon entropy of the passwords generated for these settings; 0 when no
// character can be drawn.
double EntropyLowerBound(const GenerationSettings& settings);
