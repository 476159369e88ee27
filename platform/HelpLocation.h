#pragma once

#include <QString>

namespace HelpLocation {

// The executable's path with the extension of its file name replaced by ".HLP": the part of the file name from
// its last '.' on; a name without '.' gets ".HLP" appended.
QString BesideExecutable(const QString& executablePath);

// The help file to show: the one beside the executable by that rule; else the installed one, "sorvat.HLP" in
// share/sorvat of the executable's prefix or of the system's data folders. When there is none, the path beside
// the executable, which the help window then reports as missing.
// With a language ("en"), the help in that language comes first, found by the same rule with "_" and the
// language put before ".HLP" ("sorvat_en.HLP"); without one in that language, the help of the design's language.
QString Find(const QString& executablePath, const QString& language = {});

} // namespace HelpLocation
