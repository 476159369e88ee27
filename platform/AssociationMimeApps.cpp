#include "AssociationMimeApps.h"

#include <QList>

namespace {

const QByteArray kGroup = QByteArrayLiteral("[Default Applications]");

struct Line
{
    QByteArray text; // without the line feed; a carriage return stays part of it
    bool ended = true;
};

QList<Line> SplitLines(const QByteArray& content)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype lf = content.indexOf('\n', start);
        if (lf < 0) {
            lines.append({content.mid(start), false});
            break;
        }
        lines.append({content.mid(start, lf - start), true});
        start = lf + 1;
    }
    return lines;
}

QByteArray JoinLines(const QList<Line>& lines)
{
    QByteArray out;
    for (const Line& l : lines) {
        out += l.text;
        if (l.ended)
            out += '\n';
    }
    return out;
}

bool IsHeader(const Line& l)
{
    return l.text.trimmed().startsWith('[');
}

bool IsBlank(const Line& l)
{
    return l.text.trimmed().isEmpty();
}

// The key of a "key=value" line, or an empty array for comments, blanks and headers.
QByteArray KeyOf(const Line& l)
{
    const QByteArray t = l.text.trimmed();
    if (t.isEmpty() || t.startsWith('#') || t.startsWith('['))
        return {};
    const qsizetype eq = t.indexOf('=');
    return eq < 0 ? QByteArray() : t.left(eq).trimmed();
}

QList<QByteArray> ValuesOf(const Line& l)
{
    const QByteArray t = l.text.trimmed();
    QList<QByteArray> values;
    for (const QByteArray& v : t.mid(t.indexOf('=') + 1).split(';')) {
        if (!v.trimmed().isEmpty())
            values.append(v.trimmed());
    }
    return values;
}

Line KeyLine(const QByteArray& key, const QList<QByteArray>& values, const Line& like)
{
    QByteArray text = key + '=';
    for (const QByteArray& v : values)
        text += v + ';';
    if (like.text.endsWith('\r'))
        text += '\r';
    return {text, true};
}

// Index one past the group that starts with the header at index header.
qsizetype GroupEnd(const QList<Line>& lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && !IsHeader(lines[i]))
        ++i;
    return i;
}

} // namespace

namespace MimeAppsList {

QByteArray SetDefault(const QByteArray& content, const QByteArray& mimeType, const QByteArray& desktopId)
{
    QList<Line> lines = SplitLines(content);
    bool done = false;
    for (qsizetype h = 0; h < lines.size(); ++h) {
        if (lines[h].text.trimmed() != kGroup)
            continue;
        qsizetype end = GroupEnd(lines, h);
        qsizetype lastFilled = h;
        for (qsizetype i = h + 1; i < end; ++i) {
            if (KeyOf(lines[i]) != mimeType) {
                if (!IsBlank(lines[i]))
                    lastFilled = i;
            } else if (!done) {
                lines[i] = KeyLine(mimeType, {desktopId}, lines[i]);
                done = true;
            } else {
                // A repeated key, also in a repeated group, would let some readers see the old default.
                lines.removeAt(i);
                --i;
                --end;
            }
        }
        if (!done) {
            lines[lastFilled].ended = true;
            lines.insert(lastFilled + 1, KeyLine(mimeType, {desktopId}, lines[lastFilled]));
            done = true;
        }
    }
    if (!done) {
        if (!lines.isEmpty())
            lines.last().ended = true;
        lines.append({kGroup, true});
        lines.append(KeyLine(mimeType, {desktopId}, {}));
    }
    return JoinLines(lines);
}

QByteArray RemoveDefault(const QByteArray& content, const QByteArray& mimeType, const QByteArray& desktopId)
{
    QList<Line> lines = SplitLines(content);
    bool changed = false;
    for (qsizetype h = 0; h < lines.size(); ++h) {
        if (lines[h].text.trimmed() != kGroup)
            continue;
        bool removedLine = false;
        qsizetype i = h + 1;
        while (i < lines.size() && !IsHeader(lines[i])) {
            if (KeyOf(lines[i]) == mimeType) {
                QList<QByteArray> values = ValuesOf(lines[i]);
                if (values.removeAll(desktopId) > 0) {
                    changed = true;
                    if (values.isEmpty()) {
                        lines.removeAt(i);
                        removedLine = true;
                        continue;
                    }
                    lines[i] = KeyLine(mimeType, values, lines[i]);
                }
            }
            ++i;
        }
        bool empty = true;
        for (qsizetype k = h + 1; k < i; ++k)
            empty = empty && IsBlank(lines[k]);
        if (removedLine && empty) {
            lines.removeAt(h);
            --h;
        }
    }
    return changed ? JoinLines(lines) : content;
}

} // namespace MimeAppsList
