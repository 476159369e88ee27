#pragma once

#include "engine/password/GenerationSettings.h"

// A lower bound, in bits, on the Shannon entropy of the passwords generated for these settings; 0 when no
// character can be drawn.
double EntropyLowerBound(const GenerationSettings& settings);

// A strength as shown, wherever it is shown: a lower bound rounded down to `places` decimals, so that the figure
// never claims more than the bound ("6.33" for 6.3399). The bounds carry floating-point errors far below 1e-9 bits,
// so a value within that of a step is taken as the step: 4 bits worked out as 3.9999999999999996 shows as 4.
double ShownBits(double bits, int places);
