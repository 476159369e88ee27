#pragma once

#include <QString>

namespace Clipboard {

// The MIME type by which KDE's and other clipboard managers learn not to keep an entry in their history.
inline const QString PasswordManagerHintType = QStringLiteral("x-kde-passwordManagerHint");

// Clears the clipboard, then puts the text on it as plain text marked as a secret, so that clipboard managers
// that honour the hint do not record the password. The empty text is put as well.
void PutSecretText(const QString& text);

} // namespace Clipboard
