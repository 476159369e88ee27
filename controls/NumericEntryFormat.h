#pragma once

#include <optional>
#include <string>
#include <string_view>

// Locale-independent number text for the numeric entry field: "." is the decimal point and "," the group
// separator whatever the process locale says.
namespace numeric_format {

long double Pow10(int n);

// Plain decimal notation with the given number of decimals, rounded half away from zero.
std::string Fixed(long double x, int decimals);
// As Fixed, with "," between groups of three integer digits.
std::string Grouped(long double x, int decimals);
// Up to 14 decimals (and 18 significant digits), trailing zeros and a bare point dropped.
std::string Shortest(long double x);

// An optional sign, digits, an optional point and digits, nothing else; at least one digit.
std::optional<long double> ToNumber(std::string_view s);

// UTF-8 to code points; nullopt for malformed input.
std::optional<std::u32string> DecodeUtf8(std::string_view s);
// The half-width form of the full-width characters a number can hold (digits, signs, point, comma,
// currency signs, the ideographic space); other characters unchanged.
char32_t ToHalfWidth(char32_t c);

} // namespace numeric_format
