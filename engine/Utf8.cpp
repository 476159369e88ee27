#include "Utf8.h"

namespace {
constexpr bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}
} // namespace

Utf8Step DecodeUtf8(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80u)
        return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2, value = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3, value = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
        return {0, 0};
    }
    if (text.size() - at < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
            return {0, 0};
        value = (value << 6) | (byte & 0x3Fu);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {0, 0};
    return {value, length};
}

std::size_t InvalidUtf8At(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        // ASCII runs are the common case; they need no decoding.
        if (static_cast<unsigned char>(text[at]) < 0x80u) {
            ++at;
            continue;
        }
        const Utf8Step step = DecodeUtf8(text, at);
        if (step.Length == 0)
            return at;
        at += step.Length;
    }
    return std::string_view::npos;
}

std::size_t CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += !IsContinuation(static_cast<unsigned char>(c));
    return count;
}

std::size_t ControlCharacterAt(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8(text, at);
        if (IsControlCharacter(step.CodePoint))
            return at;
        at += step.Length;
    }
    return std::string_view::npos;
}

void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}
