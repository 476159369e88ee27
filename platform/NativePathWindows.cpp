#include "platform/NativePath.h"

std::string NativePath(const QString& path)
{
    // QFile::encodeName would give the ANSI code page, which cannot hold every name.
    return path.toStdString();
}
