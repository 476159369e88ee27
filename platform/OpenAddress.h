#pragma once

#include <QUrl>

class QWidget;

// Hands a web or mail address to the user's browser or mail program, owned by the given window. Whether it could be
// opened is not reported.
void OpenAddress(QWidget* owner, const QUrl& target);
