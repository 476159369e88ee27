#pragma once

#include <QIcon>

// The seven 16 x 16 images shared by the toolbar, the menu and the actions, by index.
enum class ToolImage
{
    Open = 0,
    Save = 1,
    Exit = 2,
    HelpContents = 3,
    New = 4,
    FileOut = 5,
    Copy = 6,
};

QIcon ToolIcon(ToolImage image);

// The program's own icon, for the window.
QIcon AppIcon();
