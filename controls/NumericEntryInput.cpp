// Keystrokes, clipboard commands, focus and mouse on the numeric entry state.
#include "controls/NumericEntry.h"

#include "controls/NumericEntryFormat.h"

#include <cmath>
#include <utility>

using numeric_format::Fixed;
using numeric_format::Pow10;

namespace {

constexpr EntryResult Beep{true, true, FocusMove::None};

} // namespace

void NumericEntry::ResetEntry()
{
    m_decimalCount = 0;
    m_pointEntry = false;
    m_digitCount = 0;
    m_negativeEntry = false;
}

void NumericEntry::NoteEdit(std::string before)
{
    if (before != m_text) {
        m_undoText = std::move(before);
    }
}

EntryResult NumericEntry::Char(char32_t c)
{
    if (m_readOnly) {
        return {};
    }
    // Full-width digits, point and minus count as their half-width forms.
    c = numeric_format::ToHalfWidth(c);
    std::string before = m_text;
    EntryResult r;
    if (c == U'-') {
        r = TypeMinus();
    } else if (c == U'.') {
        r = TypePoint();
    } else if (c >= U'0' && c <= U'9') {
        r = TypeDigit(static_cast<int>(c - U'0'));
    }
    NoteEdit(std::move(before));
    return r;
}

EntryResult NumericEntry::TypeMinus()
{
    if (!m_prmtNegative) {
        return Beep;
    }
    if (HasSelection()) {
        m_value = 0;
        ResetEntry();
    }
    // The sign of the number shown flips. Judged from the value as well as the flag: after Backspace
    // has cleared the flag on a still negative number, "-" must make it positive, not show "-" on it.
    m_negativeEntry = !(m_value < 0 || m_negativeEntry);
    StoreAndDisplay(-m_value);
    return {};
}

EntryResult NumericEntry::TypePoint()
{
    if (m_fixDecimal == 0) {
        m_pointEntry = false;
        m_decimalCount = 0;
        return Beep;
    }
    if (HasSelection()) {
        m_value = 0;
        m_decimalCount = 0;
        m_pointEntry = false;
        m_digitCount = 0; // the sign stays
    }
    if (m_digitCount >= m_maxDigits) {
        return Beep;
    }
    if (m_digitCount == 0) {
        m_digitCount = 1; // the zero in front of the point
    }
    const bool again = m_pointEntry;
    m_pointEntry = true;
    StoreAndDisplay(m_value);
    return again ? Beep : EntryResult{};
}

EntryResult NumericEntry::TypeDigit(int d)
{
    if (HasSelection()) {
        m_value = 0;
        ResetEntry();
        StoreAndDisplay(0);
    }
    const int oldDecimals = m_decimalCount;
    const int oldDigits = m_digitCount;
    long double x = 0;
    if (!m_pointEntry) {
        const bool negative = m_value < 0 || m_negativeEntry;
        m_value = std::round(m_value);
        if (m_value == 0 && m_digitCount == 1) {
            m_digitCount = 0; // a lone zero is replaced, not extended
        }
        x = negative ? m_value * 10 - d : m_value * 10 + d;
    } else {
        ++m_decimalCount;
        const long double step = d / Pow10(m_decimalCount);
        x = (m_value < 0 || m_negativeEntry) ? m_value - step : m_value + step;
    }
    if (m_decimalCount == 1 && m_value == 0) {
        m_digitCount = 2; // the zero and the first decimal
    } else {
        ++m_digitCount;
    }
    if (m_digitCount > m_maxDigits) {
        m_digitCount = m_maxDigits;
        if (m_pointEntry) {
            m_decimalCount = oldDecimals;
        }
        return Beep;
    }
    if (m_fixDecimal >= 0) {
        if (!m_pointEntry && m_digitCount > m_maxDigits - m_fixDecimal) {
            m_digitCount = m_maxDigits - m_fixDecimal; // room stays reserved for the decimals
            return Beep;
        }
        if (m_pointEntry && m_decimalCount > m_fixDecimal) {
            m_decimalCount = m_fixDecimal;
            m_digitCount = oldDigits;
            return Beep;
        }
    }
    // Through the decimal text and back, so 0.1 + 0.2 is stored as 0.3.
    x = numeric_format::ToNumber(Fixed(x, m_decimalCount)).value_or(0);
    StoreAndDisplay(x);
    return {};
}

EntryResult NumericEntry::Backspace()
{
    if (HasSelection()) {
        m_value = 0;
        ResetEntry();
        StoreAndDisplay(0);
    }
    if (m_digitCount <= 0) {
        ResetEntry();
        StoreAndDisplay(0);
        return {};
    }
    std::string s = Fixed(m_value, m_decimalCount);
    s.pop_back();
    --m_digitCount;
    if (m_decimalCount > 0) {
        --m_decimalCount;
    } else {
        // No decimals left: the point goes together with the last integer digit.
        m_decimalCount = 0;
        m_pointEntry = false;
        m_negativeEntry = false;
    }
    if (s.empty() || s == "-") {
        StoreAndDisplay(0);
    } else {
        StoreAndDisplay(numeric_format::ToNumber(s).value_or(0));
    }
    return {};
}

EntryResult NumericEntry::KeyDown(EntryKey k)
{
    switch (k) {
    case EntryKey::Backspace: {
        if (m_readOnly) {
            return {};
        }
        std::string before = m_text;
        const EntryResult r = Backspace();
        NoteEdit(std::move(before));
        return r;
    }
    case EntryKey::Enter:
        if (m_enterNext) {
            return {true, false, FocusMove::Next};
        }
        return {false, false, FocusMove::None};
    case EntryKey::Escape:
        if (!m_readOnly) {
            std::string before = m_text;
            AssignValue(m_savedValue);
            NoteEdit(std::move(before));
        }
        return {};
    case EntryKey::Home:
        SelectAll();
        return {};
    case EntryKey::Left:
        return {}; // the caret is not moved into the number
    case EntryKey::Up:
        if (m_arrowNext) {
            return {true, false, FocusMove::Previous};
        }
        return {false, false, FocusMove::None};
    case EntryKey::Down:
        if (m_arrowNext) {
            return {true, false, FocusMove::Next};
        }
        return {false, false, FocusMove::None};
    case EntryKey::Delete:
        if (!m_readOnly && (HasSelection() || m_delAllClear)) {
            std::string before = m_text;
            m_value = 0;
            ResetEntry();
            StoreAndDisplay(0);
            NoteEdit(std::move(before));
        }
        return {};
    }
    return {false, false, FocusMove::None};
}

void NumericEntry::Paste(const std::optional<std::string>& clipboardText)
{
    if (m_readOnly) {
        return;
    }
    std::string before = m_text;
    AssignValue(clipboardText ? ParseText(*clipboardText) : 0);
    NoteEdit(std::move(before));
}

std::string NumericEntry::Cut()
{
    // Without a selection nothing is copied, so nothing is cleared either.
    if (m_readOnly || !HasSelection()) {
        return {};
    }
    std::string cut = m_text.substr(static_cast<std::size_t>(m_selStart), static_cast<std::size_t>(m_selLength));
    std::string before = m_text;
    AssignValue(0);
    NoteEdit(std::move(before));
    return cut;
}

void NumericEntry::Clear()
{
    if (m_readOnly) {
        return;
    }
    std::string before = m_text;
    AssignValue(0);
    NoteEdit(std::move(before));
}

void NumericEntry::Undo()
{
    if (!CanUndo()) {
        return;
    }
    const std::string previous = std::move(*m_undoText);
    std::string before = m_text;
    AssignValue(ParseText(previous));
    m_undoText = std::move(before); // a second undo takes the undo back
}

void NumericEntry::SetText(std::string_view s)
{
    m_text = std::string(s);
    m_selStart = static_cast<int>(m_text.size());
    m_selLength = 0;
    if (m_reparseSetText) {
        m_undoText.reset();
        AssignValue(ParseText(s));
    }
}

void NumericEntry::FocusIn(bool byMouse)
{
    m_savedValue = m_value;
    if (m_autoSelect && !byMouse) {
        SelectAll();
    }
}

void NumericEntry::FocusOut()
{
    m_savedValue = m_value;
    AssignValue(m_value); // normalises: a half-typed "5." shows as "5" again
}

void NumericEntry::MouseUp()
{
    if (!m_doubleClicked && !AllSelected()) {
        m_selStart = static_cast<int>(m_text.size());
        m_selLength = 0;
    }
    m_doubleClicked = false;
}
