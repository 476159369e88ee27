/*
 * Splits a text into lines, strips each line's ending and puts the name through one test after
 * another, throwing at the first fault with its 1-based line. A name that passes is compared with
 * those already seen, then with the limit, and only then copied to the result, so the caller gets
 * the whole list or an exception.
 */
#include "AccountNames.h"

#include <unordered_map>

namespace {
using Kind = AccountNameError::Kind;

bool IsPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// What useradd refuses by default, the ':' that would split a line, and what could drive a terminal.
void CheckName(std::string_view name, std::size_t line)
{
    if (name.empty())
        throw AccountNameError(Kind::Blank, line);
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            throw AccountNameError(Kind::ControlCharacter, line);
    }
    if (name.find(':') != std::string_view::npos)
        throw AccountNameError(Kind::Colon, line);
    // One final '$' is set aside, so "host$" is tested as "host", while "a$b" and "a$$" still
    // fail.
    const std::string_view body = name.back() == '$' ? name.substr(0, name.size() - 1) : name;
    for (const char c : body) {
        if (!IsPlain(c))
            throw AccountNameError(Kind::BadCharacter, line);
    }
    if (name.front() == '-')
        throw AccountNameError(Kind::DashFirst, line);
    if (body.empty())
        throw AccountNameError(Kind::BadCharacter, line);
    if (name.size() > MaxAccountNameLength)
        throw AccountNameError(Kind::TooLong, line);
}
} // namespace

std::vector<std::string> ReadAccountNames(std::string_view text, std::size_t maxCount)
{
    std::vector<std::string> names;
    // The keys are views into the caller's text, which outlives this map.
    std::unordered_map<std::string_view, std::size_t> seen; // name -> its line
    std::size_t line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = text.find('\n');
        std::string_view name = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A '\r' goes only before a '\n'; on an unterminated last line it stays and is refused as
        // a control character.
        if (end != std::string_view::npos && !name.empty() && name.back() == '\r')
            name.remove_suffix(1);
        CheckName(name, line);
        if (const auto [at, fresh] = seen.emplace(name, line); !fresh)
            throw AccountNameError(Kind::Duplicate, line, at->second);
        if (names.size() == maxCount)
            throw AccountNameError(Kind::TooMany, line, maxCount);
        names.emplace_back(name);
    }
    if (names.empty())
        throw AccountNameError(Kind::NoNames, 0);
    return names;
}
