#include "Json.h"

#include "common/Utf8Append.h"

#include <charconv>
#include <set>
#include <system_error>
#include <utility>

JsonError::JsonError(std::size_t offset, std::string reason)
    : std::runtime_error("JSON: " + reason + " at byte " + std::to_string(offset + 1)), m_offset(offset),
      m_reason(std::move(reason))
{
}

// ---- the value

JsonValue JsonValue::Bool(bool value)
{
    JsonValue v;
    v.m_type = Type::Bool;
    v.m_bool = value;
    return v;
}

JsonValue JsonValue::Integer(std::int64_t value)
{
    JsonValue v;
    v.m_type = Type::Number;
    v.m_text = std::to_string(value);
    return v;
}

JsonValue JsonValue::String(std::string utf8)
{
    JsonValue v;
    v.m_type = Type::String;
    v.m_text = std::move(utf8);
    return v;
}

JsonValue JsonValue::Array()
{
    JsonValue v;
    v.m_type = Type::Array;
    return v;
}

JsonValue JsonValue::Object()
{
    JsonValue v;
    v.m_type = Type::Object;
    return v;
}

void JsonValue::Require(Type type) const
{
    if (m_type != type)
        throw std::logic_error("JSON value of the wrong type asked for");
}

bool JsonValue::AsBool() const
{
    Require(Type::Bool);
    return m_bool;
}

double JsonValue::AsDouble() const
{
    Require(Type::Number);
    double value = 0;
    std::from_chars(m_text.data(), m_text.data() + m_text.size(), value);
    return value;
}

std::optional<std::int64_t> JsonValue::AsInt64() const
{
    if (m_type != Type::Number || m_text.find_first_of(".eE") != std::string::npos)
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(m_text.data(), m_text.data() + m_text.size(), value);
    if (error != std::errc() || end != m_text.data() + m_text.size())
        return std::nullopt;
    return value;
}

const std::string& JsonValue::NumberText() const
{
    Require(Type::Number);
    return m_text;
}

const std::string& JsonValue::AsString() const
{
    Require(Type::String);
    return m_text;
}

const std::vector<JsonValue>& JsonValue::Items() const
{
    Require(Type::Array);
    return m_items;
}

const std::vector<JsonMember>& JsonValue::Members() const
{
    Require(Type::Object);
    return m_members;
}

const JsonValue* JsonValue::Find(std::string_view key) const
{
    for (const JsonMember& member : m_members) {
        if (member.Key == key)
            return &member.Value;
    }
    return nullptr;
}

JsonValue& JsonValue::Append(JsonValue item)
{
    Require(Type::Array);
    m_items.push_back(std::move(item));
    return *this;
}

JsonValue& JsonValue::Add(std::string key, JsonValue value)
{
    Require(Type::Object);
    if (Find(key))
        throw std::logic_error("JSON object given a key twice");
    m_members.push_back({std::move(key), std::move(value)});
    return *this;
}

bool operator==(const JsonValue& a, const JsonValue& b)
{
    return a.m_type == b.m_type && a.m_bool == b.m_bool && a.m_text == b.m_text && a.m_items == b.m_items &&
           a.m_members == b.m_members;
}

// ---- UTF-8

namespace {
// The length of the well-formed UTF-8 sequence at the start of text, 0 when it is none (the table of well-formed
// byte sequences in the Unicode standard, which leaves out overlong forms, surrogates and what lies past U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto inRange = [&](std::size_t i, unsigned low, unsigned high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return inRange(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return inRange(1, low, high) && inRange(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return inRange(1, low, high) && inRange(2, 0x80, 0xBF) && inRange(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

// ---- reading

class JsonParser
{
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    JsonValue Document()
    {
        SkipBlanks();
        JsonValue value = Value(0);
        SkipBlanks();
        if (m_at != m_text.size())
            Fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void Fail(const char* reason, std::size_t at) const { throw JsonError(at, reason); }
    [[noreturn]] void Fail(const char* reason) const { Fail(reason, m_at); }

    bool AtEnd() const { return m_at >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }

    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(m_text[m_at]))
            ++m_at;
    }

    void Expect(char c, const char* reason)
    {
        if (AtEnd() || m_text[m_at] != c)
            Fail(AtEnd() ? "unexpected end" : reason);
        ++m_at;
    }

    JsonValue Value(int depth)
    {
        if (AtEnd())
            Fail("unexpected end");
        switch (m_text[m_at]) {
        case '{':
            return ObjectValue(depth + 1);
        case '[':
            return ArrayValue(depth + 1);
        case '"':
            return JsonValue::String(StringText());
        case 't':
            Word("true");
            return JsonValue::Bool(true);
        case 'f':
            Word("false");
            return JsonValue::Bool(false);
        case 'n':
            Word("null");
            return JsonValue();
        default:
            if (m_text[m_at] == '-' || IsDigit(m_text[m_at]))
                return NumberValue();
            Fail("not a value");
        }
    }

    void Word(std::string_view word)
    {
        for (const char c : word) {
            if (AtEnd())
                Fail("unexpected end");
            if (m_text[m_at] != c)
                Fail("not a value");
            ++m_at;
        }
    }

    void Nest(int depth) const
    {
        if (depth > MaxJsonDepth)
            Fail("nested too deeply");
    }

    JsonValue ArrayValue(int depth)
    {
        Nest(depth);
        ++m_at;
        JsonValue array = JsonValue::Array();
        SkipBlanks();
        if (Peek() == ']') {
            ++m_at;
            return array;
        }
        for (;;) {
            SkipBlanks();
            array.m_items.push_back(Value(depth));
            SkipBlanks();
            if (Peek() == ']') {
                ++m_at;
                return array;
            }
            Expect(',', "expected ',' or ']'");
        }
    }

    JsonValue ObjectValue(int depth)
    {
        Nest(depth);
        ++m_at;
        JsonValue object = JsonValue::Object();
        std::set<std::string, std::less<>> keys;
        SkipBlanks();
        if (Peek() == '}') {
            ++m_at;
            return object;
        }
        for (;;) {
            SkipBlanks();
            if (Peek() != '"')
                Fail(AtEnd() ? "unexpected end" : "expected a key");
            const std::size_t keyAt = m_at;
            std::string key = StringText();
            if (!keys.insert(key).second)
                Fail("duplicate key", keyAt);
            SkipBlanks();
            Expect(':', "expected ':'");
            SkipBlanks();
            object.m_members.push_back({std::move(key), Value(depth)});
            SkipBlanks();
            if (Peek() == '}') {
                ++m_at;
                return object;
            }
            Expect(',', "expected ',' or '}'");
        }
    }

    void Digits()
    {
        if (!IsDigit(Peek()))
            Fail(AtEnd() ? "unexpected end" : "expected a digit");
        while (IsDigit(Peek()))
            ++m_at;
    }

    JsonValue NumberValue()
    {
        const std::size_t start = m_at;
        if (Peek() == '-')
            ++m_at;
        if (Peek() == '0') {
            ++m_at;
            if (IsDigit(Peek()))
                Fail("leading zero");
        } else {
            Digits();
        }
        if (Peek() == '.') {
            ++m_at;
            Digits();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_at;
            if (Peek() == '+' || Peek() == '-')
                ++m_at;
            Digits();
        }
        JsonValue number;
        number.m_type = JsonValue::Type::Number;
        number.m_text = std::string(m_text.substr(start, m_at - start));
        double value = 0;
        const char* first = number.m_text.data();
        if (std::from_chars(first, first + number.m_text.size(), value).ec != std::errc())
            Fail("number out of range", start);
        return number;
    }

    unsigned HexQuad()
    {
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            if (AtEnd())
                Fail("unexpected end");
            const char c = m_text[m_at];
            unsigned digit = 0;
            if (IsDigit(c))
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                Fail("bad \\u escape");
            value = value << 4 | digit;
            ++m_at;
        }
        return value;
    }

    // After "\u": one code point, a surrogate pair joined.
    char32_t UnicodeEscape(std::size_t escapeAt)
    {
        const unsigned unit = HexQuad();
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            Fail("lone surrogate", escapeAt);
        if (unit < 0xD800 || unit > 0xDBFF)
            return unit;
        if (m_text.substr(m_at, 2) != "\\u")
            Fail("lone surrogate", escapeAt);
        m_at += 2;
        const unsigned low = HexQuad();
        if (low < 0xDC00 || low > 0xDFFF)
            Fail("lone surrogate", escapeAt);
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    std::string StringText()
    {
        ++m_at;
        std::string out;
        for (;;) {
            if (AtEnd())
                Fail("unterminated string");
            const char c = m_text[m_at];
            if (c == '"') {
                ++m_at;
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                Fail("control character in string");
            if (c == '\\') {
                Escape(out);
                continue;
            }
            const std::size_t length = Utf8SequenceLength(m_text.substr(m_at));
            if (length == 0)
                Fail("not UTF-8");
            out.append(m_text, m_at, length);
            m_at += length;
        }
    }

    void Escape(std::string& out)
    {
        const std::size_t escapeAt = m_at;
        ++m_at;
        if (AtEnd())
            Fail("unterminated string");
        const char c = m_text[m_at++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u':
            AppendUtf8(out, UnicodeEscape(escapeAt));
            break;
        default:
            Fail("bad escape", escapeAt);
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

JsonValue ParseJson(std::string_view text)
{
    return JsonParser(text).Document();
}

// ---- writing

std::string JsonQuote(std::string_view utf8)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8.substr(at));
        if (length == 0)
            throw JsonError(at, "not UTF-8");
        const char c = utf8[at];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += Hex[static_cast<unsigned char>(c) >> 4];
            out += Hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out.append(utf8, at, length);
        }
        at += length;
    }
    out += '"';
    return out;
}

namespace {
void Write(std::string& out, const JsonValue& value)
{
    switch (value.GetType()) {
    case JsonValue::Type::Null:
        out += "null";
        break;
    case JsonValue::Type::Bool:
        out += value.AsBool() ? "true" : "false";
        break;
    case JsonValue::Type::Number:
        out += value.NumberText();
        break;
    case JsonValue::Type::String:
        out += JsonQuote(value.AsString());
        break;
    case JsonValue::Type::Array: {
        out += '[';
        const char* comma = "";
        for (const JsonValue& item : value.Items()) {
            out += std::exchange(comma, ",");
            Write(out, item);
        }
        out += ']';
        break;
    }
    case JsonValue::Type::Object: {
        out += '{';
        const char* comma = "";
        for (const JsonMember& member : value.Members()) {
            out += std::exchange(comma, ",");
            out += JsonQuote(member.Key);
            out += ':';
            Write(out, member.Value);
        }
        out += '}';
        break;
    }
    }
}
} // namespace

std::string WriteJson(const JsonValue& value)
{
    std::string out;
    Write(out, value);
    return out;
}
