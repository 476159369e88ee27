#pragma once

#include "engine/password/GenerationSettings.h"

#include <string>

// The sixteen values a settings document stores: the option controls' states one for one,
// not the effective settings. Numbers are unclamped and AlphabetOption is raw, as read or written.
struct OptionRecord
{
    int NumOption = 0; // LengthModeFromCode: 0 fixed (optNum1), anything else range (optNum2)
    int FixNumber = 8;
    int StartNumber = 1;
    int EndNumber = 1;
    bool Alphabet = true;      // chkKind1
    bool Numeric = true;       // chkKind2
    bool Mark = false;         // chkKind3
    int AlphabetOption = 2;    // LetterCaseFromCode: 0 optCase1, 1 optCase2, 2 optCase3; others select none
    bool NeedAlphabet = false; // chkNeed1
    bool NeedNumeric = false;  // chkNeed2
    bool NeedMark = false;     // chkNeed3
    SymbolSwitches UsedMark = AllSymbolsOn(); // chkMark1..chkMark33
    bool FirstAlpha = false;                  // chkFirstAlpha
    bool Doublet = false;                     // chkDoublet
    bool LikeStrCheck = false;                // chkLikeStr
    std::string LikeString;                   // txtLikeStr, UTF-8

    bool operator==(const OptionRecord&) const = default;
};

// The digits of a length field. It takes no sign.
inline constexpr int LengthFieldDigits = 3;

// What the option controls make of a stored record when it is loaded into a window opened afresh: the length mode
// as one of its two buttons (0 fixed, anything else the range); each length as a field of LengthFieldDigits digits
// without a sign shows it (-7 as 7, 1000 as 999); a case option outside 0..2 selects no button, so the selection
// stays at a new window's "both". Saving writes this, and generation starts from it.
OptionRecord AsControlsHold(const OptionRecord& stored);

// The rules a stored record gives, for the window and the command line alike: what the controls hold, under
// EffectiveSettings (lengths limited to 1..255, a kind's rules only while the kind is on).
GenerationSettings ToGenerationSettings(const OptionRecord& stored);
