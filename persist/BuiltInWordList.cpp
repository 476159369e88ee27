#include "WordListFile.h"

#include "AppError.h"

#include <QFile>

#include <cerrno>

WordList BuiltInWordList()
{
    const QString path = QStringLiteral(":/data/eff-large-wordlist.txt");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(AppError::Kind::CannotRead, path.toStdString(), ENOENT);
    const QByteArray text = file.readAll();
    return WordList::FromText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}
