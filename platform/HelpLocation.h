#pragma once

#include <QString>

namespace HelpLocation {

// The executable's path with the extension of its file name replaced by ".HLP": the part of the file name from
// its last '.' on; a name without '.' gets ".HLP" appended.
QString BesideExecutable(const QString& executablePath);

// The help file to show. First the program's own: the one beside the executable by that rule, else "sorvat.HLP"
// in share/sorvat of the executable's prefix. Only then one installed in the system's data folders, which may be
// another version's. When there is none, the path beside the executable, which the help window reports as missing.
// With a language ("en"), the help in that language comes first at each of the two stages, found by the same rule
// with "_" and the language put before ".HLP" ("sorvat_en.HLP"); then the help of the design's language.
QString Find(const QString& executablePath, const QString& language = {});

} // namespace HelpLocation
