#include "platform/OpenAddress.h"

#include <QDesktopServices>

void OpenAddress(QWidget*, const QUrl& target)
{
    QDesktopServices::openUrl(target);
}
