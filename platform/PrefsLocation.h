#pragma once

#include <QString>

// Where the preferences file named like besideExecutable (the executable's path with ".INI") is kept on this system;
// the folder chosen exists afterwards, so that the first write can succeed.
// - Windows: beside the executable when that folder can be written; else the same name in the folder Sorvat of
//   %APPDATA% (an installation in a folder the user cannot write).
// - Elsewhere: a file of the same name in "$XDG_CONFIG_HOME/sorvat/" ("~/.config/sorvat/" when that variable is unset
//   or relative). Only a file already standing beside the executable (a portable installation) is used in its place;
//   nothing is ever created in the executable's folder, which for an installed program is a system folder.
QString ChoosePrefsLocation(const QString& besideExecutable);
