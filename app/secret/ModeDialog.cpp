#include "ModeDialog.h"

#include "controls/SpinNvalEdit.h"

#include <QLabel>

void SetUpCountField(TSpinNvalEdit* field, int maxDigits, long double min, long double max,
                     const QString& accessibleName)
{
    field->SetMaxDigits(maxDigits);
    field->SetPrmtNegative(false);
    field->SetFixDecimal(0);
    field->SetDelAllClear(true);
    field->SetZeroDisplay(true);
    field->SetEnterNext(false);
    field->SetArrowNext(false);
    field->SetIncrement(1);
    field->SetMin(min);
    field->SetMax(max);
    field->setAccessibleName(accessibleName);
}

void SetUpProblemLabel(QLabel* label, const QString& accessibleName)
{
    label->setStyleSheet(QStringLiteral("color: #c00000;"));
    label->setAccessibleName(accessibleName);
}
