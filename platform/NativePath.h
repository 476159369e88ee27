#pragma once

#include <QString>

#include <string>

// A path as the plain C++ layers take it, from the window's text: the system's own bytes on Linux, UTF-8 on Windows,
// where the core turns it into the wide form itself.
std::string NativePath(const QString& path);
