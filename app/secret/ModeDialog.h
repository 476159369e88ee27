#pragma once

#include <QString>
#include <Qt>

class QDialog;
class QLabel;
class TSpinNvalEdit;

// What the dialogs of the generation modes (site rules, passphrases) share around their own inputs.

// A fixed dialog at the window's font with a title bar that has only the close box.
inline constexpr Qt::WindowFlags ModeDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A count of min..max typed in whole numbers, stepped by one, that Enter and the arrows leave where it is.
void SetUpCountField(TSpinNvalEdit* field, int maxDigits, long double min, long double max,
                     const QString& accessibleName);

// The label under the inputs that says why nothing can be made.
void SetUpProblemLabel(QLabel* label, const QString& accessibleName);
