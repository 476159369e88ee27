#pragma once

#include "platform/KeyTree.h"

#include <QString>

class Association;

// The desktop facilities the main window's Tools and Help menus and its About box reach.
struct DesktopServices
{
    Association& association;
    KeyTree keys;
    QString helpFilePath;
};
