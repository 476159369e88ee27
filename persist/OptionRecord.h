#pragma once

#include "GenerationSettings.h"

#include <QString>

// The sixteen values a settings document stores: the option controls' states one for one,
// not the effective settings. Numbers are unclamped and AlphabetOption is raw, as read or written.
struct OptionRecord
{
    int NumOption = 0; // 0 = fixed (optNum1); any other value = range (optNum2)
    int FixNumber = 8;
    int StartNumber = 1;
    int EndNumber = 1;
    bool Alphabet = true;      // chkKind1
    bool Numeric = true;       // chkKind2
    bool Mark = false;         // chkKind3
    int AlphabetOption = 2;    // 0 optCase1, 1 optCase2, 2 optCase3; other values leave the selection alone
    bool NeedAlphabet = false; // chkNeed1
    bool NeedNumeric = false;  // chkNeed2
    bool NeedMark = false;     // chkNeed3
    SymbolSwitches UsedMark = AllSymbolsOn(); // chkMark1..chkMark33
    bool FirstAlpha = false;                  // chkFirstAlpha
    bool Doublet = false;                     // chkDoublet
    bool LikeStrCheck = false;                // chkLikeStr
    QString LikeString;                       // txtLikeStr

    bool operator==(const OptionRecord&) const = default;
};

// The settings one generation uses, read as the window reads its controls: lengths clamped to 1..255,
// need switches and FirstAlpha only while their kind is on, everything else as checked.
GenerationSettings ToGenerationSettings(const OptionRecord& record);
