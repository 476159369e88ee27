#include "IniText.h"

#include "engine/text/CaseMapping.h"
#include "engine/text/Utf8.h"
#include "persist/ShiftJis.h"

#include <algorithm>

namespace {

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
    std::string_view name;
    std::string_view value;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The parts of a line's text; the views point into text.
Parsed Classify(std::string_view t)
{
    // The Windows functions work on C strings: nothing after a NUL is seen.
    t = t.substr(0, t.find('\0'));
    t = Trim(t);
    if (t.empty())
        return {};
    if (t.front() == ';')
        return {Kind::Comment, {}, {}};
    if (t.front() == '[') {
        const std::size_t close = t.find(']');
        const std::string_view name = close == std::string_view::npos ? t.substr(1) : t.substr(1, close - 1);
        return {Kind::Section, Trim(name), {}};
    }
    const std::size_t eq = t.find('=');
    const std::string_view key = eq == std::string_view::npos ? t : Trim(t.substr(0, eq));
    if (key.empty())
        return {Kind::Other, {}, {}};
    std::string_view value = eq == std::string_view::npos ? std::string_view() : Trim(t.substr(eq + 1));
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return {Kind::Key, key, value};
}

bool IsValidUtf8(std::string_view bytes)
{
    return InvalidUtf8At(bytes) == std::string_view::npos;
}

// A line break or NUL inside a name or value would end the line early and let the rest of the value be read
// as further keys or sections; such characters cannot be stored in a line of the file at all.
std::string SingleLine(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        if (c != '\r' && c != '\n' && c != '\0')
            out += c;
    }
    return out;
}

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// How Parse decides on UTF-8 for bytes without a byte order mark: non-ASCII bytes that are valid UTF-8.
bool ReadsAsUtf8(std::string_view bytes)
{
    const bool high =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return high && IsValidUtf8(bytes);
}

// One line of a UTF-8 file as text: a byte order mark at its start is dropped and a byte that starts no
// well-formed sequence becomes U+FFFD, as the window has always read such files.
std::string DecodeUtf8Line(std::string_view raw)
{
    if (raw.starts_with(Utf8Bom))
        raw.remove_prefix(Utf8Bom.size());
    if (IsValidUtf8(raw))
        return std::string(raw);
    std::string text;
    text.reserve(raw.size() + 8);
    for (std::size_t at = 0; at < raw.size();) {
        const Utf8Step step = DecodeUtf8(raw, at);
        if (step.Length == 0) {
            AppendUtf8(text, U'\uFFFD');
            ++at;
        } else {
            text.append(raw.substr(at, step.Length));
            at += step.Length;
        }
    }
    return text;
}

// The code points of well-formed UTF-8.
std::u32string CodePoints(std::string_view text)
{
    std::u32string points;
    points.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8(text, at);
        points += step.Length != 0 ? step.CodePoint : U'\uFFFD';
        at += std::max<std::size_t>(step.Length, 1);
    }
    return points;
}

bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Outside the Basic Multilingual Plane a character is two UTF-16 units, compared one by one: the high surrogate
// as it is, the low one as the folded character. Two such characters match only when both hold.
bool SameFolded(char32_t a, char32_t b)
{
    constexpr char32_t Plane1 = 0x10000;
    if ((a >= Plane1) != (b >= Plane1))
        return false;
    if (a >= Plane1 && ((a - Plane1) >> 10) != ((b - Plane1) >> 10))
        return false;
    return FoldCase(a) == FoldCase(b);
}

} // namespace

bool IniText::SameName(std::string_view a, std::string_view b)
{
    if (IsAscii(a) && IsAscii(b)) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
    }
    const std::u32string x = CodePoints(a);
    const std::u32string y = CodePoints(b);
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), SameFolded);
}

IniText IniText::Parse(std::string_view bytes)
{
    IniText ini;
    const bool bom = bytes.starts_with(Utf8Bom);
    if (bom)
        bytes.remove_prefix(Utf8Bom.size());
    ini.m_source = (bom || ReadsAsUtf8(bytes)) ? Encoding::Utf8 : Encoding::ShiftJis;

    std::size_t start = 0;
    const std::size_t size = bytes.size();
    while (start < size) {
        std::size_t stop = start;
        while (stop < size && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        Line line;
        line.raw = std::string(bytes.substr(start, stop - start));
        // Each line decoded on its own: a lead byte cut off at the end of one line must not swallow the start of
        // the next.
        line.text = ini.m_source == Encoding::Utf8 ? DecodeUtf8Line(line.raw) : DecodeShiftJis(line.raw);
        ini.m_lines.push_back(std::move(line));
        if (stop < size && bytes[stop] == '\r' && stop + 1 < size && bytes[stop + 1] == '\n')
            ++stop;
        start = stop + 1;
    }
    // The line the byte order mark stands on is part of the mark (see Serialize).
    if (bom && !ini.m_lines.empty() && ini.m_lines.front().raw.empty())
        ini.m_lines.erase(ini.m_lines.begin());
    return ini;
}

std::string IniText::Serialize() const
{
    // Shift-JIS keeps the file readable by the original program; fall back to UTF-8 only when a character
    // has no Shift-JIS form (the encoder would otherwise put a substitute in its place).
    {
        std::string out;
        bool fits = true;
        for (const Line& line : m_lines) {
            if (!line.edited && m_source == Encoding::ShiftJis) {
                out += line.raw;
            } else {
                const std::optional<std::string> encoded = EncodeShiftJis(line.text);
                if (!encoded) {
                    fits = false;
                    break;
                }
                out += *encoded;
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
    std::string out = std::string(Utf8Bom) + "\r\n";
    for (const Line& line : m_lines) {
        out += (!line.edited && m_source == Encoding::Utf8) ? line.raw : line.text;
        out += "\r\n";
    }
    return out;
}

std::optional<IniText::Range> IniText::FindSection(std::string_view section, std::size_t from) const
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

std::optional<std::size_t> IniText::FindKey(const Range& range, std::string_view key) const
{
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const Parsed p = Classify(m_lines[i].text);
        if (p.kind == Kind::Key && SameName(p.name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const
{
    const auto range = FindSection(section);
    if (!range)
        return std::nullopt;
    const auto at = FindKey(*range, key);
    if (!at)
        return std::nullopt;
    return std::string(Classify(m_lines[*at].text).value);
}

std::vector<std::string> IniText::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    const auto range = FindSection(section);
    if (!range)
        return keys;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const Parsed p = Classify(m_lines[i].text);
        if (p.kind == Kind::Key)
            keys.emplace_back(p.name);
    }
    return keys;
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string cleanSection = SingleLine(section);
    const std::string cleanKey = SingleLine(key);
    const std::string written = QuoteValue(SingleLine(value));
    const auto range = FindSection(cleanSection);
    if (!range) {
        m_lines.push_back({{}, '[' + cleanSection + ']', true});
        m_lines.push_back({{}, cleanKey + '=' + written, true});
        return;
    }
    if (const auto at = FindKey(*range, cleanKey)) {
        // The key keeps the spelling it has in the file.
        Line& line = m_lines[*at];
        line.text = std::string(Classify(line.text).name) + '=' + written;
        line.edited = true;
        return;
    }
    // A new key goes after the section's last non-blank line, so blank lines separating it from the next
    // section stay where they are.
    std::size_t insertAt = range->header + 1;
    for (std::size_t i = range->header + 1; i < range->end; ++i)
        if (Classify(m_lines[i].text).kind != Kind::Blank)
            insertAt = i + 1;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{{}, cleanKey + '=' + written, true});
}

bool IniText::RemoveSection(std::string_view section)
{
    bool removed = false;
    while (const auto range = FindSection(section)) {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
        removed = true;
    }
    return removed;
}

std::string IniText::QuoteValue(std::string_view value)
{
    if (value.empty())
        return std::string(value);
    if (IsBlank(value.front()) || IsBlank(value.back()) || IsQuote(value.front()) || IsQuote(value.back()))
        return '"' + std::string(value) + '"';
    return std::string(value);
}
