#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with bytes in one step: either the whole new content is in place or the old file is
// as it was. Throws AppError (CannotWrite, the path, errno where the system gave one) when it cannot be done, and
// TargetNotRegular when path names a device, a FIFO or a socket.
void SaveFileAtomically(const QString& path, const QByteArray& bytes);
