#include "NumericEntryFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace numeric_format {

long double Pow10(int n)
{
    long double p = 1;
    for (int i = 0; i < (n < 0 ? -n : n); ++i) {
        p *= 10;
    }
    return n < 0 ? 1 / p : p;
}

namespace {

std::string ToChars(long double x, int decimals)
{
    std::string buf(64, '\0');
    for (;;) {
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, decimals);
        if (r.ec == std::errc()) {
            buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
            return buf;
        }
        buf.resize(buf.size() * 8);
    }
}

} // namespace

std::string Fixed(long double x, int decimals)
{
    if (!std::isfinite(x)) {
        x = 0;
    }
    if (decimals < 0) {
        decimals = 0;
    }
    const long double scale = Pow10(decimals);
    // Beyond 2^63 every long double is a whole number already.
    if (std::fabs(x) * scale < 9e18L) {
        x = std::round(x * scale) / scale;
    }
    if (x == 0) {
        x = 0; // no "-0"
    }
    return ToChars(x, decimals);
}

std::string Grouped(long double x, int decimals)
{
    const std::string plain = Fixed(x, decimals);
    const std::size_t begin = plain[0] == '-' ? 1 : 0;
    std::size_t end = plain.find('.');
    if (end == std::string::npos) {
        end = plain.size();
    }
    std::string out = plain.substr(0, begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin && (end - i) % 3 == 0) {
            out += ',';
        }
        out += plain[i];
    }
    out += plain.substr(end);
    return out;
}

std::string Shortest(long double x)
{
    if (x == 0 || !std::isfinite(x)) {
        return "0";
    }
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    int decimals = 17 - exponent;
    decimals = decimals < 0 ? 0 : (decimals > 14 ? 14 : decimals);
    std::string s = ToChars(x, decimals);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') {
            s.pop_back();
        }
        if (s.back() == '.') {
            s.pop_back();
        }
    }
    if (s == "-0") {
        s = "0";
    }
    return s;
}

std::optional<long double> ToNumber(std::string_view s)
{
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    bool digit = false;
    bool point = false;
    for (const char c : s) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) {
        return std::nullopt;
    }
    // from_chars reads a long double exactly only where the library has its own reader for that type (the Windows
    // runtime reads a double). The digits without the point form a whole number, which strtold reads exactly and
    // without regard to the locale's decimal point, and the point divides it down.
    std::string digits;
    int decimals = 0;
    bool afterPoint = false;
    for (const char c : s) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        digits += c;
        decimals += afterPoint ? 1 : 0;
    }
    const long double v = std::strtold(digits.c_str(), nullptr) / Pow10(decimals);
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

std::optional<std::u32string> DecodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + static_cast<std::size_t>(extra) >= s.size()) {
            return std::nullopt; // cut short
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

char32_t ToHalfWidth(char32_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E) {
        return c - 0xFEE0; // full-width ASCII forms
    }
    switch (c) {
    case 0x3000:
        return U' ';
    case 0xFFE5:
        return 0x00A5; // full-width yen sign
    case 0x2212:
        return U'-'; // the minus sign some Japanese code pages use for full-width minus
    default:
        return c;
    }
}

} // namespace numeric_format
