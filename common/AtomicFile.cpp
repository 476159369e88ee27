#include "AtomicFile.h"

#include "AppError.h"

#include <QSaveFile>

#include <cerrno>

namespace {
[[noreturn]] void Refused(const QString& path, int errorNumber)
{
    throw AppError(AppError::Kind::CannotWrite, path.toStdString(), errorNumber);
}
} // namespace

void SaveFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile can lose a short write in its final flush and still commit the truncated
    // file. Written directly, a short write shows here and the file is never renamed into place.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Refused(path, errno);
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        const int error = errno;
        file.cancelWriting();
        Refused(path, error);
    }
    if (!file.commit())
        Refused(path, errno);
}
