#pragma once

#include <QFile>
#include <QString>

#include <string>

// A path as the system and the plain C++ layers take it, from the window's text.
inline std::string NativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
