#include "IniText.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QUtf8StringView>

#include <algorithm>

namespace {

const char* const ShiftJisName = "Shift_JIS";

enum class Kind
{
    Blank,
    Comment,
    Section,
    Key,
    Other
};

struct Parsed
{
    Kind kind = Kind::Blank;
    QString name;
    QString value;
};

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool IsQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

QStringView Trim(QStringView s)
{
    while (!s.isEmpty() && IsBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && IsBlank(s.back()))
        s.chop(1);
    return s;
}

Parsed Classify(const QString& text)
{
    QStringView t(text);
    // The Windows functions work on C strings: nothing after a NUL is seen.
    const qsizetype nul = t.indexOf(QChar(u'\0'));
    if (nul >= 0)
        t = t.left(nul);
    t = Trim(t);
    if (t.isEmpty())
        return {};
    if (t.front() == u';')
        return {Kind::Comment, {}, {}};
    if (t.front() == u'[') {
        const qsizetype close = t.indexOf(u']');
        const QStringView name = close < 0 ? t.mid(1) : t.mid(1, close - 1);
        return {Kind::Section, Trim(name).toString(), {}};
    }
    const qsizetype eq = t.indexOf(u'=');
    const QStringView key = eq < 0 ? t : Trim(t.left(eq));
    if (key.isEmpty())
        return {Kind::Other, {}, {}};
    QStringView value = eq < 0 ? QStringView() : Trim(t.mid(eq + 1));
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return {Kind::Key, key.toString(), value.toString()};
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsValidUtf8(const QByteArray& bytes)
{
    return QUtf8StringView(bytes.constData(), bytes.size()).isValidUtf8();
}

// A line break or NUL inside a name or value would end the line early and let the rest of the value be read
// as further keys or sections; such characters cannot be stored in a line of the file at all.
QString SingleLine(const QString& s)
{
    QString out = s;
    out.remove(u'\r');
    out.remove(u'\n');
    out.remove(QChar(u'\0'));
    return out;
}

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// How Parse decides on UTF-8 for bytes without a byte order mark: non-ASCII bytes that are valid UTF-8.
bool ReadsAsUtf8(const QByteArray& bytes)
{
    const bool high =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return high && IsValidUtf8(bytes);
}

} // namespace

IniText IniText::Parse(const QByteArray& input)
{
    IniText ini;
    QByteArray bytes = input;
    const bool bom = bytes.startsWith(Utf8Bom);
    if (bom)
        bytes.remove(0, Utf8Bom.size());
    ini.m_source = (bom || ReadsAsUtf8(bytes)) ? Encoding::Utf8 : Encoding::ShiftJis;

    // Stateless: a lead byte cut off at the end of one line must not swallow the start of the next.
    QStringDecoder sjis(ShiftJisName, QStringConverter::Flag::Stateless);
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        qsizetype stop = start;
        while (stop < size && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        Line line;
        line.raw = bytes.mid(start, stop - start);
        line.text = ini.m_source == Encoding::Utf8 ? QString::fromUtf8(line.raw) : sjis.decode(line.raw);
        ini.m_lines.push_back(std::move(line));
        if (stop < size && bytes[stop] == '\r' && stop + 1 < size && bytes[stop + 1] == '\n')
            ++stop;
        start = stop + 1;
    }
    // The line the byte order mark stands on is part of the mark (see Serialize).
    if (bom && !ini.m_lines.empty() && ini.m_lines.front().raw.isEmpty())
        ini.m_lines.erase(ini.m_lines.begin());
    return ini;
}

QByteArray IniText::Serialize() const
{
    // Shift-JIS keeps the file readable by the original program; fall back to UTF-8 only when a character
    // has no Shift-JIS form (the encoder would otherwise put a substitute in its place).
    {
        QStringEncoder encoder(ShiftJisName, QStringConverter::Flag::Stateless);
        QStringDecoder decoder(ShiftJisName, QStringConverter::Flag::Stateless);
        QByteArray out;
        bool fits = true;
        for (const Line& line : m_lines) {
            if (!line.edited && m_source == Encoding::ShiftJis) {
                out += line.raw;
            } else {
                const QByteArray encoded = encoder.encode(line.text);
                if (encoder.hasError() || decoder.decode(encoded) != line.text) {
                    fits = false;
                    break;
                }
                out += encoded;
            }
            out += "\r\n";
        }
        // Shift-JIS bytes can form valid UTF-8 (half-width katakana "ﾃｽ" are C3 BD, "ý"); such a file would be
        // read back as UTF-8.
        if (fits && !ReadsAsUtf8(out))
            return out;
    }
    // The byte order mark stands on a line of its own: the Windows functions do not know it and would
    // otherwise miss the section header it is glued to.
    QByteArray out = Utf8Bom + "\r\n";
    for (const Line& line : m_lines) {
        out += (!line.edited && m_source == Encoding::Utf8) ? line.raw : line.text.toUtf8();
        out += "\r\n";
    }
    return out;
}

std::optional<IniText::Range> IniText::FindSection(const QString& section, std::size_t from) const
{
    for (std::size_t i = from; i < m_lines.size(); ++i) {
        const Parsed p = Classify(m_lines[i].text);
        if (p.kind != Kind::Section || !SameName(p.name, section))
            continue;
        std::size_t end = i + 1;
        while (end < m_lines.size() && Classify(m_lines[end].text).kind != Kind::Section)
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::FindKey(const Range& range, const QString& key) const
{
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const Parsed p = Classify(m_lines[i].text);
        if (p.kind == Kind::Key && SameName(p.name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniText::Value(const QString& section, const QString& key) const
{
    const auto range = FindSection(section);
    if (!range)
        return std::nullopt;
    const auto at = FindKey(*range, key);
    if (!at)
        return std::nullopt;
    return Classify(m_lines[*at].text).value;
}

QStringList IniText::Keys(const QString& section) const
{
    QStringList keys;
    const auto range = FindSection(section);
    if (!range)
        return keys;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        Parsed p = Classify(m_lines[i].text);
        if (p.kind == Kind::Key)
            keys.append(std::move(p.name));
    }
    return keys;
}

void IniText::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString cleanSection = SingleLine(section);
    const QString cleanKey = SingleLine(key);
    const QString written = QuoteValue(SingleLine(value));
    const auto range = FindSection(cleanSection);
    if (!range) {
        m_lines.push_back({{}, u'[' + cleanSection + u']', true});
        m_lines.push_back({{}, cleanKey + u'=' + written, true});
        return;
    }
    if (const auto at = FindKey(*range, cleanKey)) {
        // The key keeps the spelling it has in the file.
        Line& line = m_lines[*at];
        line.text = Classify(line.text).name + u'=' + written;
        line.edited = true;
        return;
    }
    // A new key goes after the section's last non-blank line, so blank lines separating it from the next
    // section stay where they are.
    std::size_t insertAt = range->header + 1;
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (Classify(m_lines[i].text).kind != Kind::Blank)
            insertAt = i + 1;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{{}, cleanKey + u'=' + written, true});
}

bool IniText::RemoveSection(const QString& section)
{
    bool removed = false;
    while (const auto range = FindSection(section)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
        removed = true;
    }
    return removed;
}

QString IniText::QuoteValue(const QString& value)
{
    if (value.isEmpty())
        return value;
    if (IsBlank(value.front()) || IsBlank(value.back()) || IsQuote(value.front()) || IsQuote(value.back()))
        return u'"' + value + u'"';
    return value;
}
