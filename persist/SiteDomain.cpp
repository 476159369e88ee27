#include "SiteDomain.h"

#include "engine/text/CaseMapping.h"
#include "engine/text/Utf8.h"

namespace {
// White space as a user's paste may carry it around a domain: ASCII's and Unicode's separators (spaces of every
// width, the line and paragraph separators, the next-line character).
bool IsBlank(char32_t c)
{
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string WellFormed(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = DecodeUtf8(text, at);
        if (step.Length == 0) {
            AppendUtf8(out, U'\uFFFD');
            ++at;
        } else {
            out.append(text, at, step.Length);
            at += step.Length;
        }
    }
    return out;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty()) {
        const Utf8Step first = DecodeUtf8(text, 0);
        if (!IsBlank(first.CodePoint))
            break;
        text.remove_prefix(first.Length);
    }
    while (!text.empty()) {
        // The last code point starts at the last byte that is no continuation byte.
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u)
            --start;
        if (!IsBlank(DecodeUtf8(text, start).CodePoint))
            break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}
} // namespace

std::string SiteDomain(std::string_view text)
{
    const std::string wellFormed = WellFormed(text);
    std::string_view domain = Trimmed(wellFormed);
    if (const std::size_t scheme = domain.find("://"); scheme != std::string_view::npos)
        domain.remove_prefix(scheme + 3);
    domain = domain.substr(0, domain.find_first_of("/?#"));
    if (const std::size_t user = domain.rfind('@'); user != std::string_view::npos)
        domain.remove_prefix(user + 1);
    if (const std::size_t port = domain.rfind(':'); port != std::string_view::npos)
        domain = domain.substr(0, port);
    while (domain.ends_with('.'))
        domain.remove_suffix(1);
    std::string lower = InCase(domain, WordCase::Lower);
    if (lower.starts_with("www."))
        lower.erase(0, 4);
    return lower;
}
