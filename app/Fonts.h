#pragma once

#include <QFont>

// The window's Japanese Gothic at 13 pixels, with fallbacks where IPA P Gothic is not installed.
QFont WindowFont();

// The fixed-pitch face of the password field and the symbol boxes, at 19 pixels.
QFont TerminalFont();
