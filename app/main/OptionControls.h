#pragma once

#include "persist/OptionRecord.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TSpinNvalEdit;

// The window's option controls, which together hold the document.
struct OptionControls
{
    QRadioButton* optNum1 = nullptr;
    QRadioButton* optNum2 = nullptr;
    TSpinNvalEdit* numFix = nullptr;
    TSpinNvalEdit* numRnd1 = nullptr;
    TSpinNvalEdit* numRnd2 = nullptr;
    QCheckBox* chkKind1 = nullptr;
    QCheckBox* chkKind2 = nullptr;
    QCheckBox* chkKind3 = nullptr;
    QRadioButton* optCase1 = nullptr;
    QRadioButton* optCase2 = nullptr;
    QRadioButton* optCase3 = nullptr;
    QCheckBox* chkNeed1 = nullptr;
    QCheckBox* chkNeed2 = nullptr;
    QCheckBox* chkNeed3 = nullptr;
    std::array<QCheckBox*, SymbolCount> SymbolBoxes{}; // chkMark1..chkMark33
    QCheckBox* chkFirstAlpha = nullptr;
    QCheckBox* chkDoublet = nullptr;
    QCheckBox* chkLikeStr = nullptr;
    QLineEdit* txtLikeStr = nullptr;
};

// The controls' states one for one; a length is the field's value truncated toward zero.
OptionRecord ReadOptions(const OptionControls& controls);

// Puts a record into the controls in the document's order: length mode, the three lengths, case, kinds, needs,
// symbols, first letter, no repeats, the forbidden-text box, then its text. Each control whose state changes
// fires its own handlers, except the text, whose change handler stays detached. An AlphabetOption outside 0..2
// leaves the case selection alone. The interlocks are the caller's.
void WriteOptions(const OptionControls& controls, const OptionRecord& record);
