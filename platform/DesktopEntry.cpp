#include "DesktopEntry.h"

namespace {

// Characters that make an argument need the quotes: the reserved characters of the quoting rules, plus every
// other white space or control character, which a launcher could otherwise split on or mangle.
bool NeedsQuotes(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c) || c.isSpace() || c.category() == QChar::Other_Control;
}

} // namespace

namespace DesktopEntry {

QString ExecArgument(const QString& argument)
{
    bool quote = argument.isEmpty();
    for (QChar c : argument)
        quote = quote || NeedsQuotes(c);

    QString out;
    out.reserve(argument.size() + 8);
    if (quote)
        out += QLatin1Char('"');
    for (QChar c : argument) {
        if (c == QLatin1Char('%')) {
            out += QStringLiteral("%%");
            continue;
        }
        // Inside the quotes these four keep their shell meaning unless escaped.
        if (quote &&
            (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
    }
    if (quote)
        out += QLatin1Char('"');
    return out;
}

QString ExecValue(const QStringList& arguments, const QStringList& fieldCodes)
{
    QStringList words;
    for (const QString& a : arguments)
        words << ExecArgument(a);
    words << fieldCodes;
    return words.join(QLatin1Char(' '));
}

QString EscapeString(const QString& value)
{
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

} // namespace DesktopEntry
