#include "SettingsOverrides.h"

namespace {
template <class T> void Override(T& field, const std::optional<T>& value)
{
    if (value)
        field = *value;
}
} // namespace

void SettingsOverrides::ApplyTo(GenerationSettings& s) const
{
    Override(s.NumOption, NumOption);
    Override(s.FixNumber, FixNumber);
    Override(s.StartNumber, StartNumber);
    Override(s.EndNumber, EndNumber);
    Override(s.Alphabet, Alphabet);
    Override(s.AlphabetOption, AlphabetOption);
    Override(s.Numeric, Numeric);
    Override(s.Mark, Mark);
    Override(s.UsedMark, UsedMark);
    Override(s.NeedAlphabet, NeedAlphabet);
    Override(s.NeedNumeric, NeedNumeric);
    Override(s.NeedMark, NeedMark);
    Override(s.FirstAlpha, FirstAlpha);
    Override(s.Doublet, Doublet);
    Override(s.LikeStrCheck, LikeStrCheck);
    Override(s.LikeString, LikeString);
}
