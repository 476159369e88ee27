#include "OptionRecord.h"

#include <cstdlib>

namespace {
// A length field holds LengthFieldDigits digits and no sign: a stored length shows as its magnitude, and one too
// long for the field as the largest it can hold.
int AsLengthFieldShows(int stored)
{
    constexpr int largest = 999;
    static_assert(LengthFieldDigits == 3, "largest is the largest number of LengthFieldDigits digits");
    const long long magnitude = std::llabs(static_cast<long long>(stored));
    return magnitude > largest ? largest : static_cast<int>(magnitude);
}
} // namespace

OptionRecord AsControlsHold(const OptionRecord& stored)
{
    OptionRecord held = stored;
    held.NumOption = CodeOf(LengthModeFromCode(stored.NumOption));
    held.FixNumber = AsLengthFieldShows(stored.FixNumber);
    held.StartNumber = AsLengthFieldShows(stored.StartNumber);
    held.EndNumber = AsLengthFieldShows(stored.EndNumber);
    held.AlphabetOption = CodeOf(LetterCaseFromCode(stored.AlphabetOption).value_or(LetterCase::Both));
    return held;
}

GenerationSettings ToGenerationSettings(const OptionRecord& stored)
{
    const OptionRecord r = AsControlsHold(stored);
    GenerationSettings settings;
    settings.NumOption = LengthModeFromCode(r.NumOption);
    settings.FixNumber = r.FixNumber;
    settings.StartNumber = r.StartNumber;
    settings.EndNumber = r.EndNumber;
    settings.Alphabet = r.Alphabet;
    settings.AlphabetOption = LetterCaseFromCode(r.AlphabetOption).value_or(LetterCase::Both);
    settings.Numeric = r.Numeric;
    settings.Mark = r.Mark;
    settings.UsedMark = r.UsedMark;
    settings.NeedAlphabet = r.NeedAlphabet;
    settings.NeedNumeric = r.NeedNumeric;
    settings.NeedMark = r.NeedMark;
    settings.FirstAlpha = r.FirstAlpha;
    settings.Doublet = r.Doublet;
    settings.LikeStrCheck = r.LikeStrCheck;
    settings.LikeString = r.LikeString;
    return EffectiveSettings(settings);
}
