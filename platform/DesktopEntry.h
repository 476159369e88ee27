#pragma once

#include <QString>
#include <QStringList>

// Values of freedesktop desktop entries (.desktop files), written so that a launcher reads back exactly what we
// meant: an Exec argument is never split, and nothing in it is taken for a field code or a shell construct.
namespace DesktopEntry {

// One argument of an Exec value, quoted and escaped by the quoting rules when it needs it; '%' becomes "%%".
QString ExecArgument(const QString& argument);

// An Exec value: the arguments as ExecArgument writes them, joined by spaces, followed by the raw field codes
// (e.g. "%f"), which must stay unquoted to be expanded.
QString ExecValue(const QStringList& arguments, const QStringList& fieldCodes);

// A value of type string or localestring with the general escapes (\\, \n, \t, \r and a leading \s), so that it
// stays on its line.
QString EscapeString(const QString& value);

} // namespace DesktopEntry
