#include "SettingsOverrides.h"

#include "engine/password/Lookalikes.h"

namespace {
template <class T> void Override(T& field, const std::optional<T>& value)
{
    if (value)
        field = *value;
}
} // namespace

void SettingsOverrides::ApplyTo(OptionRecord& r) const
{
    Override(r.NumOption, NumOption);
    Override(r.FixNumber, FixNumber);
    Override(r.StartNumber, StartNumber);
    Override(r.EndNumber, EndNumber);
    Override(r.Alphabet, Alphabet);
    Override(r.AlphabetOption, AlphabetOption);
    Override(r.Numeric, Numeric);
    Override(r.Mark, Mark);
    Override(r.UsedMark, UsedMark);
    Override(r.NeedAlphabet, NeedAlphabet);
    Override(r.NeedNumeric, NeedNumeric);
    Override(r.NeedMark, NeedMark);
    Override(r.FirstAlpha, FirstAlpha);
    Override(r.Doublet, Doublet);
    Override(r.LikeStrCheck, LikeStrCheck);
    if (LikeString)
        r.LikeString = *LikeString;
    if (ForbidLookalikes) {
        r.LikeString += MissingLookalikes(r.LikeString);
        r.LikeStrCheck = true;
    }
}
