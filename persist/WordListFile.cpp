#include "WordListFile.h"

#include "common/BoundedRead.h"

std::string ReadWordListBytes(const std::string& path)
{
    return ReadBoundedFile(path, MaxWordListFileSize);
}

WordList ReadWordListFile(const std::string& path)
{
    return WordList::FromText(ReadWordListBytes(path));
}
