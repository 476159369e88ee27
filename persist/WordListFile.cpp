#include "WordListFile.h"

#include "AppError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {
[[noreturn]] void CannotRead(const QString& path, int errorNumber)
{
    throw AppError(AppError::Kind::CannotRead, path.toStdString(), errorNumber != 0 ? errorNumber : EIO);
}
} // namespace

WordList ReadWordListFile(const QString& path)
{
    // Qt refuses a folder without an error number of its own.
    if (QFileInfo(path).isDir())
        CannotRead(path, EISDIR);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        CannotRead(path, errno);
    errno = 0;
    const QByteArray text = file.read(MaxWordListFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        CannotRead(path, errno);
    if (text.size() > MaxWordListFileSize)
        CannotRead(path, EFBIG);
    return WordList::FromText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}
