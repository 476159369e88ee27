#pragma once

#include "controls/NValEdit.h"
#include "controls/NumericEntrySpin.h"

class TCommonSpinButton;

// The numeric field with up/down arrows inside its right edge. The arrows (and,
// while ArrowNext is off, the Up and Down keys) step Value by Increment and stop
// at Max going up and at Min going down. Typing is not limited by Min and Max;
// ClampedValue gives the value limited to them.
class TSpinNvalEdit : public TNValEdit
{
    Q_OBJECT
public:
    explicit TSpinNvalEdit(QWidget* parent = nullptr);
    ~TSpinNvalEdit() override;

    long double Increment() const { return m_spin.Increment; }
    void SetIncrement(long double increment) { m_spin.Increment = increment; }
    long double Min() const { return m_spin.Min; }
    void SetMin(long double min) { m_spin.Min = min; }
    long double Max() const { return m_spin.Max; }
    void SetMax(long double max) { m_spin.Max = max; }

    // Value limited to Min..Max; ties go to the limit. Changes neither Value nor the display.
    long double ClampedValue() const { return m_spin.ClampedValue(Value()); }

    virtual void StepUp();
    virtual void StepDown();

    TCommonSpinButton* SpinButton() const { return m_spinButton; }

    // Below this height the field could not show its text; the field never gets lower.
    int MinimumHeight() const;

protected:
    void KeyDown(QKeyEvent* e) override;
    bool WantsKey(const QKeyEvent* e) const override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void UpdateMinimumHeight();
    void PlaceSpinButton();

    TCommonSpinButton* m_spinButton = nullptr;
    NumericSpin m_spin;
};
