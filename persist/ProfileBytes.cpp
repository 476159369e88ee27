#include "ProfileBytes.h"

#include "common/BoundedRead.h"

std::optional<std::string> ReadProfileBytes(const std::string& path, MissingFile missing)
{
    if (missing == MissingFile::Refused)
        return ReadBoundedFile(path, MaxProfileFileSize);
    return ReadBoundedFileIfPresent(path, MaxProfileFileSize);
}
