#include "WordListFile.h"

#include "AppError.h"
#include "BoundedRead.h"

#include <QFile>

#include <cerrno>

namespace {
const QString BuiltInPath = QStringLiteral(":/data/eff-large-wordlist.txt");

[[noreturn]] void CannotRead(const QString& path, int errorNumber)
{
    throw AppError(AppError::Kind::CannotRead, path.toStdString(), errorNumber != 0 ? errorNumber : EIO);
}
} // namespace

WordList BuiltInWordList()
{
    QFile file(BuiltInPath);
    if (!file.open(QIODevice::ReadOnly))
        CannotRead(BuiltInPath, ENOENT);
    const QByteArray text = file.readAll();
    return WordList::FromText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

std::string ReadWordListBytes(const std::string& path)
{
    return ReadBoundedFile(path, MaxWordListFileSize);
}

WordList ReadWordListFile(const QString& path)
{
    return WordList::FromText(ReadWordListBytes(QFile::encodeName(path).toStdString()));
}
