#pragma once
// Drives a NumericEntry with a keystroke script for the model tests.

#include "controls/NumericEntry.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct FieldSetup
{
    int maxDigits = 9;
    bool prmtNegative = true;
    int fixDecimal = -1;
    bool delAllClear = false;
    char leadingChar = ' ';
    bool zeroDisplay = false;
    bool putAComma = true;
    bool enterNext = false;
    bool arrowNext = false;
};

// The program's length fields; the batch count differs only in MaxDigits 6.
inline FieldSetup LengthField()
{
    FieldSetup f;
    f.maxDigits = 3;
    f.prmtNegative = false;
    f.fixDecimal = 0;
    f.delAllClear = true;
    f.zeroDisplay = true;
    f.enterNext = true;
    f.arrowNext = true;
    return f;
}

inline FieldSetup CountField()
{
    FieldSetup f = LengthField();
    f.maxDigits = 6;
    return f;
}

inline NumericEntry MakeEntry(const FieldSetup& f)
{
    // In the order a form applies them.
    NumericEntry e;
    e.SetMaxDigits(f.maxDigits);
    e.SetPrmtNegative(f.prmtNegative);
    e.SetFixDecimal(f.fixDecimal);
    e.SetDelAllClear(f.delAllClear);
    e.SetLeadingChar(f.leadingChar);
    e.SetZeroDisplay(f.zeroDisplay);
    e.SetPutAComma(f.putAComma);
    e.SetEnterNext(f.enterNext);
    e.SetArrowNext(f.arrowNext);
    return e;
}

// One step: a key and what the field shows afterwards.
//   a character ("5", "５", "-", "a"), or BS DEL ESC HOME ENTER UP DOWN LEFT,
//   FOCUS (by keyboard), CLICK (focus by mouse, then mouse-up), BLUR, CUT, CLEAR, UNDO,
//   PASTE:<text>, PASTE (clipboard without text), SET:<value> (assignment from code).
struct Step
{
    std::string key;
    std::string text;
    long double value;
    bool beep = false;
    FocusMove focus = FocusMove::None;
};

struct Script
{
    const char* name;
    FieldSetup setup;
    std::vector<Step> steps;
};

inline void PrintTo(const Script& s, std::ostream* os)
{
    *os << s.name;
}

EntryResult Press(NumericEntry& e, const std::string& key);
