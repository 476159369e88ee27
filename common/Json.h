#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// JSON as RFC 8259 writes it, read strictly because some of it comes from outside (a browser's messages): one value
// with only blanks around it, UTF-8 throughout (no overlong forms, no encoded surrogates, nothing above U+10FFFF),
// no control character inside a string, a \u escape of a surrogate only as half of a pair, no key twice in one
// object, no number beyond a double's range, at most MaxJsonDepth arrays and objects inside each other.

inline constexpr int MaxJsonDepth = 64;

// A text refused: Offset is the byte at fault (the text's size when it ends too early), Reason a short English
// phrase such as "duplicate key".
class JsonError : public std::runtime_error
{
public:
    JsonError(std::size_t offset, std::string reason);

    std::size_t Offset() const { return m_offset; }
    const std::string& Reason() const { return m_reason; }

private:
    std::size_t m_offset;
    std::string m_reason;
};

struct JsonMember;

// One value. Objects keep their members in the order written. Asking a value for a type it is not throws
// std::logic_error: readers test the type first (or use Find, which answers nullptr).
class JsonValue
{
public:
    enum class Type
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object,
    };

    JsonValue() = default; // null
    static JsonValue Bool(bool value);
    static JsonValue Integer(std::int64_t value);
    static JsonValue String(std::string utf8);
    static JsonValue Array();
    static JsonValue Object();

    Type GetType() const { return m_type; }
    bool IsNull() const { return m_type == Type::Null; }
    bool IsBool() const { return m_type == Type::Bool; }
    bool IsNumber() const { return m_type == Type::Number; }
    bool IsString() const { return m_type == Type::String; }
    bool IsArray() const { return m_type == Type::Array; }
    bool IsObject() const { return m_type == Type::Object; }

    bool AsBool() const;
    // A number as a double (the nearest one).
    double AsDouble() const;
    // A number written as an integer (no fraction, no exponent) within int64's range; nullopt for any other value,
    // so "3.0", "1e2" and 2^63 are no integers here.
    std::optional<std::int64_t> AsInt64() const;
    // A number as it was written: "1.50" stays "1.50".
    const std::string& NumberText() const;
    const std::string& AsString() const;
    const std::vector<JsonValue>& Items() const;
    const std::vector<JsonMember>& Members() const;

    // The member's value; nullptr when there is no such key or this is no object.
    const JsonValue* Find(std::string_view key) const;

    // Building a value to write. Add throws std::logic_error for a key the object already has.
    JsonValue& Append(JsonValue item);
    JsonValue& Add(std::string key, JsonValue value);

    friend bool operator==(const JsonValue&, const JsonValue&);

private:
    friend class JsonParser;
    void Require(Type type) const;

    Type m_type = Type::Null;
    bool m_bool = false;
    std::string m_text; // a string's UTF-8, or a number as written
    std::vector<JsonValue> m_items;
    std::vector<JsonMember> m_members;
};

struct JsonMember
{
    std::string Key;
    JsonValue Value;

    friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

// Throws JsonError.
JsonValue ParseJson(std::string_view text);

// A string literal, quotes included, with the escapes JSON requires (quote, backslash, control characters). Throws
// JsonError at the first byte that is not UTF-8, so that nothing written is malformed.
std::string JsonQuote(std::string_view utf8);

// The value as compact JSON text (no blanks), members in their order, numbers as written.
std::string WriteJson(const JsonValue& value);
