#include "OptionControls.h"

#include "controls/SpinNvalEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <climits>
#include <cmath>

namespace {

int TruncatedValue(const TSpinNvalEdit* field)
{
    const long double v = std::trunc(field->Value());
    if (v >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

OptionRecord ReadOptions(const OptionControls& c)
{
    OptionRecord r;
    r.NumOption = c.optNum1->isChecked() ? 0 : 1;
    r.FixNumber = TruncatedValue(c.numFix);
    r.StartNumber = TruncatedValue(c.numRnd1);
    r.EndNumber = TruncatedValue(c.numRnd2);
    r.Alphabet = c.chkKind1->isChecked();
    r.Numeric = c.chkKind2->isChecked();
    r.Mark = c.chkKind3->isChecked();
    r.AlphabetOption = c.optCase1->isChecked() ? 0 : c.optCase2->isChecked() ? 1 : 2;
    r.NeedAlphabet = c.chkNeed1->isChecked();
    r.NeedNumeric = c.chkNeed2->isChecked();
    r.NeedMark = c.chkNeed3->isChecked();
    for (std::size_t i = 0; i < SymbolCount; ++i)
        r.UsedMark[i] = c.SymbolBoxes[i]->isChecked();
    r.FirstAlpha = c.chkFirstAlpha->isChecked();
    r.Doublet = c.chkDoublet->isChecked();
    r.LikeStrCheck = c.chkLikeStr->isChecked();
    r.LikeString = c.txtLikeStr->text().toStdString();
    return r;
}

void WriteOptions(const OptionControls& c, const OptionRecord& r)
{
    (r.NumOption != 0 ? c.optNum2 : c.optNum1)->setChecked(true);
    c.numFix->SetValue(r.FixNumber);
    c.numRnd1->SetValue(r.StartNumber);
    c.numRnd2->SetValue(r.EndNumber);
    switch (r.AlphabetOption) {
    case 0:
        c.optCase1->setChecked(true);
        break;
    case 1:
        c.optCase2->setChecked(true);
        break;
    case 2:
        c.optCase3->setChecked(true);
        break;
    default:
        break;
    }
    c.chkKind1->setChecked(r.Alphabet);
    c.chkKind2->setChecked(r.Numeric);
    c.chkKind3->setChecked(r.Mark);
    c.chkNeed1->setChecked(r.NeedAlphabet);
    c.chkNeed2->setChecked(r.NeedNumeric);
    c.chkNeed3->setChecked(r.NeedMark);
    for (std::size_t i = 0; i < SymbolCount; ++i)
        c.SymbolBoxes[i]->setChecked(r.UsedMark[i]);
    c.chkFirstAlpha->setChecked(r.FirstAlpha);
    c.chkDoublet->setChecked(r.Doublet);
    c.chkLikeStr->setChecked(r.LikeStrCheck);
    // Loading the text must neither check its box nor mark the document: the box was just set as stored.
    const QSignalBlocker detached(c.txtLikeStr);
    c.txtLikeStr->setText(QString::fromStdString(r.LikeString));
}
