/*
 * Brings settings into the form generation relies on: lengths in range, and dependent switches off
 * when the option they depend on is off.
 */
#include "GenerationSettings.h"

#include <algorithm>

namespace {
// 0 becomes 1 and 300 becomes 255.
int LimitLength(int length)
{
    return std::clamp(length, 1, static_cast<int>(MaxPasswordLength));
}
} // namespace

LengthRange LengthsOf(const GenerationSettings& s)
{
    if (s.NumOption == LengthMode::Fixed)
        return {s.FixNumber, s.FixNumber};
    // Bounds of 12 and 8 give {8, 12}.
    return {std::min(s.StartNumber, s.EndNumber), std::max(s.StartNumber, s.EndNumber)};
}

GenerationSettings EffectiveSettings(GenerationSettings s)
{
    s.FixNumber = LimitLength(s.FixNumber);
    s.StartNumber = LimitLength(s.StartNumber);
    s.EndNumber = LimitLength(s.EndNumber);
    s.NeedAlphabet = s.NeedAlphabet && s.Alphabet;
    s.FirstAlpha = s.FirstAlpha && s.Alphabet;
    s.NeedNumeric = s.NeedNumeric && s.Numeric;
    s.NeedMark = s.NeedMark && s.Mark;
    if (!s.LikeStrCheck)
        s.LikeString.clear();
    return s;
}
