#include "WordListFile.h"

#include "BoundedRead.h"

#include <QFile>

std::string ReadWordListBytes(const std::string& path)
{
    return ReadBoundedFile(path, MaxWordListFileSize);
}

WordList ReadWordListFile(const QString& path)
{
    return WordList::FromText(ReadWordListBytes(QFile::encodeName(path).toStdString()));
}
