#include "NumericEntry.h"

#include "controls/NumericEntryFormat.h"

#include <cmath>
#include <utility>

using numeric_format::Fixed;
using numeric_format::Pow10;
using numeric_format::Shortest;

NumericEntry::NumericEntry()
{
    // A new field starts as a loaded one: counters reset, the value displayed for the first time.
    ResetEntry();
    AssignValue(m_value);
    m_savedValue = m_value;
}

// ---- value and display ----

void NumericEntry::SetValue(long double v)
{
    m_undoText.reset();
    AssignValue(v);
}

void NumericEntry::AssignValue(long double v)
{
    if (std::isnan(v)) {
        v = 0;
    }
    m_negativeEntry = false;
    long double a = std::fabs(v);
    if (v < 0 && m_prmtNegative) {
        m_negativeEntry = true;
    }
    long double maxMagnitude = 0;
    long double zeroThreshold = 0;
    if (m_fixDecimal < 0) {
        maxMagnitude = Pow10(m_maxDigits) - 1;
        zeroThreshold = 5 * Pow10(-m_maxDigits);
    } else {
        maxMagnitude = Pow10(m_maxDigits - m_fixDecimal) - Pow10(-m_fixDecimal);
        zeroThreshold = 5 * Pow10(-(m_fixDecimal + 1));
    }
    if (a < zeroThreshold) {
        // Shown as zero; the stored value keeps its small magnitude.
        m_digitCount = 0;
        m_decimalCount = 0;
        m_pointEntry = false;
        m_value = m_negativeEntry ? -a : a;
        DisplayValue(0);
        return;
    }
    if (a >= maxMagnitude) {
        a = maxMagnitude;
    }
    DeriveCounts(a);
    StoreAndDisplay(m_negativeEntry ? -a : a);
}

void NumericEntry::DeriveCounts(long double a)
{
    std::string s = Shortest(a);
    auto point = s.find('.');
    m_digitCount = static_cast<int>(s.size());
    if (point != std::string::npos && s.size() > static_cast<std::size_t>(m_maxDigits) + 1) {
        s = Shortest(numeric_format::ToNumber(s.substr(0, static_cast<std::size_t>(m_maxDigits) + 1)).value_or(0));
        point = s.find('.');
        m_digitCount = static_cast<int>(s.size());
    }
    if (point != std::string::npos) {
        const int p = static_cast<int>(point) + 1;
        m_decimalCount = m_fixDecimal < 0 ? m_digitCount - p : m_fixDecimal;
        m_digitCount = p + m_decimalCount - 1;
    } else {
        m_decimalCount = m_fixDecimal < 0 ? 0 : m_fixDecimal;
        m_digitCount += m_decimalCount;
    }
    // The display rounds to DecimalCount decimals. A carry into another integer digit (99.6 shown as "100") counts,
    // so that typing cannot take the field past MaxDigits; with free decimals, decimals give way to it.
    for (;;) {
        const std::string shown = Fixed(a, m_decimalCount);
        const auto shownPoint = shown.find('.');
        m_digitCount = static_cast<int>(shownPoint == std::string::npos ? shown.size() : shownPoint) + m_decimalCount;
        if (m_digitCount <= m_maxDigits || m_decimalCount == 0 || m_fixDecimal >= 0) {
            break;
        }
        --m_decimalCount;
    }
    m_pointEntry = m_decimalCount > 0;
}

void NumericEntry::StoreAndDisplay(long double x)
{
    m_value = x;
    DisplayValue(x);
}

void NumericEntry::DisplayValue(long double x)
{
    // Always set, so that turning minus colouring off cannot leave a stale minus colour behind.
    m_fontColor = (x < 0 || m_negativeEntry) ? m_minusColor : m_normalColor;

    std::string s;
    if (x == 0 && !m_pointEntry) {
        m_decimalCount = 0;
        m_digitCount = 0;
        s = m_zeroDisplay ? "0" : "";
    } else {
        s = m_putAComma ? numeric_format::Grouped(x, m_decimalCount) : Fixed(x, m_decimalCount);
        if (m_pointEntry && m_decimalCount == 0 && m_maxDigits > m_digitCount) {
            s += '.'; // a point just typed shows while another digit still fits
        }
    }
    if (m_negativeEntry && s.find('-') == std::string::npos) {
        s.insert(s.begin(), '-');
    }
    if (m_leadingChar > ' ' && (m_zeroDisplay || x != 0 || m_negativeEntry || m_pointEntry)) {
        s.insert(s.begin(), m_leadingChar);
    }
    SetDisplayText(std::move(s));
}

void NumericEntry::SetDisplayText(std::string s)
{
    m_text = std::move(s);
    m_reparseSetText = true;
    m_selStart = static_cast<int>(m_text.size());
    m_selLength = 0;
}

long double NumericEntry::ParseText(std::string_view text) const
{
    auto decoded = numeric_format::DecodeUtf8(text);
    if (!decoded) {
        return 0;
    }
    std::u32string s = std::move(*decoded);
    for (char32_t& c : s) {
        c = numeric_format::ToHalfWidth(c);
    }
    if (s.empty()) {
        return 0;
    }
    const char32_t first = s.front();
    if (m_leadingChar != ' ') {
        if (first == static_cast<unsigned char>(m_leadingChar)) {
            s.erase(0, 1);
        }
    } else if (first == U'$' || first == U'\\' || first == 0x00A5) {
        s.erase(0, 1);
    }

    // Positions are 1-based as the separator rule is stated that way.
    const std::size_t length = s.size();
    const std::size_t pointAt = s.find(U'.');
    const std::size_t p = pointAt == std::u32string::npos ? length + 1 : pointAt + 1;
    int separators = 0;
    for (std::size_t i = length; i >= 1; --i) {
        const char32_t c = s[i - 1];
        if (c == U',') {
            if (i < p && i > 1 && (p - i) % 4 == 0) {
                ++separators;
            } else {
                return 0;
            }
        } else if (!(c == U'+' || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9'))) {
            return 0;
        }
    }
    std::string plain;
    int integerDigits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (s[i] >= U'0' && s[i] <= U'9' && i + 1 < p) {
            ++integerDigits;
        }
        if (s[i] != U',') {
            plain += static_cast<char>(s[i]);
        }
    }
    if (separators > 0 && separators != (integerDigits - 1) / 3) {
        return 0;
    }
    return numeric_format::ToNumber(plain).value_or(0);
}

// ---- properties ----

void NumericEntry::SetMaxDigits(int n)
{
    if (n < 1 || n > 15 || n <= m_fixDecimal) {
        return;
    }
    std::string digits = Shortest(std::fabs(m_value));
    const auto point = digits.find('.');
    int decimals = 0;
    if (point != std::string::npos) {
        decimals = static_cast<int>(digits.size() - point - 1);
        digits.erase(point, 1);
    }
    if (m_fixDecimal > decimals) {
        digits.append(static_cast<std::size_t>(m_fixDecimal - decimals), '0');
    }
    m_maxDigits = n;
    if (n < static_cast<int>(digits.size())) {
        m_undoText.reset();
        AssignValue(m_value);
    }
}

void NumericEntry::SetFixDecimal(int n)
{
    n = n < -1 ? -1 : (n > m_maxDigits - 1 ? m_maxDigits - 1 : n);
    m_fixDecimal = n;
    if (n < 0) {
        return;
    }
    std::string s = Shortest(std::fabs(m_value));
    const auto point = s.find('.');
    if (point != std::string::npos) {
        s = s.substr(0, point + 1 + static_cast<std::size_t>(n)); // cut, not rounded
    } else if (n > 0) {
        s += '.' + std::string(static_cast<std::size_t>(n), '0');
    }
    const long double v = numeric_format::ToNumber(s).value_or(0);
    m_undoText.reset();
    AssignValue(m_value < 0 ? -v : v);
}

void NumericEntry::SetPrmtNegative(bool b)
{
    m_prmtNegative = b;
    // A sign typed on an empty field goes too, so that no minus is left in a field without negatives.
    if (!b && (m_value < 0 || m_negativeEntry)) {
        m_undoText.reset();
        AssignValue(std::fabs(m_value));
    }
}

void NumericEntry::SetLeadingChar(char c)
{
    // One printable ASCII character; anything else means none.
    const auto u = static_cast<unsigned char>(c);
    m_leadingChar = (u < 0x20 || u > 0x7E) ? ' ' : c;
    m_undoText.reset();
    AssignValue(m_value);
}

void NumericEntry::SetZeroDisplay(bool b)
{
    m_zeroDisplay = b;
    m_undoText.reset();
    StoreAndDisplay(m_value);
}

void NumericEntry::SetPutAComma(bool b)
{
    m_putAComma = b;
    m_undoText.reset();
    AssignValue(m_value);
}

void NumericEntry::SetMinusColor(Rgb c)
{
    m_minusColor = c;
    StoreAndDisplay(m_value);
}

void NumericEntry::ResetColors(Rgb windowText)
{
    m_minusColor = windowText;
    m_normalColor = windowText;
    m_fontColor = windowText;
}

void NumericEntry::FontColorChanged(Rgb c)
{
    m_fontColor = c;
    const bool negative = m_value < 0 || m_negativeEntry;
    if (c == m_normalColor && !negative) {
        return;
    }
    if (m_normalColor == m_minusColor) {
        // No minus colouring in use: both follow the new colour.
        m_minusColor = c;
        m_normalColor = c;
        return;
    }
    if (negative) {
        if (c == m_minusColor) {
            return;
        }
        m_fontColor = m_minusColor;
    }
    m_normalColor = c;
}

// ---- caret and selection ----

bool NumericEntry::AllSelected() const
{
    return m_selStart == 0 && m_selLength == static_cast<int>(m_text.size());
}

void NumericEntry::SetSelection(int start, int length)
{
    const int size = static_cast<int>(m_text.size());
    start = start < 0 ? 0 : (start > size ? size : start);
    length = length < 0 ? 0 : (length > size - start ? size - start : length);
    m_selStart = start;
    m_selLength = length;
}

void NumericEntry::SelectAll()
{
    m_selStart = 0;
    m_selLength = static_cast<int>(m_text.size());
}
