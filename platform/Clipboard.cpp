#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Clipboard {

void PutSecretText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(PasswordManagerHintType, QByteArrayLiteral("secret"));
    clipboard->setMimeData(data); // the clipboard owns it from here
}

} // namespace Clipboard
