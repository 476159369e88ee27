#pragma once

#include "controls/NumericEntry.h"

// The step and the limits of a spin edit over a numeric entry. They are not validated: Max below Min and a zero or
// negative Increment are taken as they come.
struct NumericSpin
{
    long double Increment = 1;
    long double Max = 100;
    long double Min = 0;

    // The value limited to Min..Max; ties go to the limit. With Max below Min, anything at or above Max gives Max.
    long double ClampedValue(long double value) const;

    // Assign the entry's value plus Increment, at most Max (Min is not consulted). False, and nothing changes,
    // while the entry is read-only.
    bool StepUp(NumericEntry& entry) const;
    // Assign the entry's value minus Increment, at least Min; 0 when negatives are not permitted and the step would
    // go below 0, even with Min above 0. False, and nothing changes, while the entry is read-only.
    bool StepDown(NumericEntry& entry) const;
};
