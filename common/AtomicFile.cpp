#include "AtomicFile.h"

#include "AppError.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>

namespace {
[[noreturn]] void Refused(const QString& path, int errorNumber)
{
    throw AppError(AppError::Kind::CannotWrite, path.toStdString(), errorNumber);
}

// A device or a FIFO cannot be replaced: the temporary file would be renamed over it, or, for one that cannot be
// renamed over (/dev/full), written without end. A folder is left to the save itself, whose refusal names it.
void CheckReplaceable(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        throw AppError(AppError::Kind::TargetNotRegular, path.toStdString());
}
} // namespace

void SaveFileAtomically(const QString& path, const QByteArray& bytes)
{
    CheckReplaceable(path);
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
