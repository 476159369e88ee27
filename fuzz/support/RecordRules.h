#pragma once

#include "engine/password/GenerationSettings.h"
#include "persist/OptionRecord.h"

#include <cstdlib>

// What a stored record means, written out from the rules rather than taken from the program: the option controls
// show a length in a field of three digits without a sign (its magnitude, at most 999), a length mode code of 0 as
// the fixed length and any other as the range, and a case code outside 0..2 as a new window's "both".

inline int LengthFieldShows(int stored)
{
    const long long magnitude = std::llabs(static_cast<long long>(stored));
    return magnitude > 999 ? 999 : static_cast<int>(magnitude);
}

// Whether a record is one the option controls can hold.
inline bool HeldByControls(const OptionRecord& r)
{
    const auto length = [](int n) { return n >= 0 && n <= 999; };
    return (r.NumOption == 0 || r.NumOption == 1) && r.AlphabetOption >= 0 && r.AlphabetOption <= 2 &&
           length(r.FixNumber) && length(r.StartNumber) && length(r.EndNumber);
}

// The record's rules, for the password rule check to interpret (PasswordRules.h).
inline GenerationSettings RulesOf(const OptionRecord& r)
{
    GenerationSettings s;
    s.NumOption = r.NumOption == 0 ? LengthMode::Fixed : LengthMode::Range;
    s.FixNumber = LengthFieldShows(r.FixNumber);
    s.StartNumber = LengthFieldShows(r.StartNumber);
    s.EndNumber = LengthFieldShows(r.EndNumber);
    s.Alphabet = r.Alphabet;
    s.AlphabetOption = r.AlphabetOption == 0   ? LetterCase::Upper
                       : r.AlphabetOption == 1 ? LetterCase::Lower
                                               : LetterCase::Both;
    s.Numeric = r.Numeric;
    s.Mark = r.Mark;
    s.UsedMark = r.UsedMark;
    s.NeedAlphabet = r.NeedAlphabet;
    s.NeedNumeric = r.NeedNumeric;
    s.NeedMark = r.NeedMark;
    s.FirstAlpha = r.FirstAlpha;
    s.Doublet = r.Doublet;
    s.LikeStrCheck = r.LikeStrCheck;
    s.LikeString = r.LikeString;
    return s;
}
