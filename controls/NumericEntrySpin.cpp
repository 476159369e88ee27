#include "NumericEntrySpin.h"

long double NumericSpin::ClampedValue(long double value) const
{
    if (value >= Max)
        return Max;
    if (value > Min)
        return value;
    return Min;
}

bool NumericSpin::StepUp(NumericEntry& entry) const
{
    if (entry.ReadOnly())
        return false;
    const long double x = entry.Value() + Increment;
    entry.SetValue(x <= Max ? x : Max);
    return true;
}

bool NumericSpin::StepDown(NumericEntry& entry) const
{
    if (entry.ReadOnly())
        return false;
    if (!entry.PrmtNegative() && entry.Value() - Increment < 0) {
        entry.SetValue(0);
        return true;
    }
    const long double x = entry.Value() - Increment;
    entry.SetValue(x < Min ? Min : x);
    return true;
}
