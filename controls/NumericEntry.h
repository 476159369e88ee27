#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where a key asks the focus to go.
enum class FocusMove
{
    None,
    Next,
    Previous,
};

// What an input operation asks of the widget around the model.
struct EntryResult
{
    bool handled = true; // false: the key goes on to the line edit and the form
    bool beep = false;
    FocusMove focus = FocusMove::None;
};

// The keys with a meaning of their own in the field; any other key is a character or not the field's.
enum class EntryKey
{
    Backspace,
    Enter,
    Escape,
    Home,
    Left,
    Up,
    Down,
    Delete,
};

// The state of a numeric entry field without any widget: the value, the entry counters, the properties,
// the text rendered from the value, the caret and selection over that text, and every keystroke and
// clipboard rule as an operation. Text is UTF-8; the rendered text is plain ASCII, so positions in it
// are characters.
class NumericEntry
{
public:
    using Rgb = std::uint32_t; // 0xAARRGGBB

    NumericEntry();

    // The value and its display.
    long double Value() const { return m_value; }
    void SetValue(long double v); // assignment from code: normalised and displayed at once
    void StoreAndDisplay(long double x);
    void DisplayValue(long double x);
    long double ParseText(std::string_view s) const; // 0 for anything that is not a number
    const std::string& Text() const { return m_text; }

    // Properties.
    int MaxDigits() const { return m_maxDigits; }
    void SetMaxDigits(int n);
    bool PrmtNegative() const { return m_prmtNegative; }
    void SetPrmtNegative(bool b);
    int FixDecimal() const { return m_fixDecimal; }
    void SetFixDecimal(int n);
    bool DelAllClear() const { return m_delAllClear; }
    void SetDelAllClear(bool b) { m_delAllClear = b; }
    char LeadingChar() const { return m_leadingChar; }
    void SetLeadingChar(char c);
    bool ZeroDisplay() const { return m_zeroDisplay; }
    void SetZeroDisplay(bool b);
    bool PutAComma() const { return m_putAComma; }
    void SetPutAComma(bool b);
    bool EnterNext() const { return m_enterNext; }
    void SetEnterNext(bool b) { m_enterNext = b; }
    bool ArrowNext() const { return m_arrowNext; }
    void SetArrowNext(bool b) { m_arrowNext = b; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool b) { m_readOnly = b; }
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool b) { m_autoSelect = b; }

    // Font colour: the colour the text should have now, and the tracking of outside changes to it.
    Rgb MinusColor() const { return m_minusColor; }
    void SetMinusColor(Rgb c);
    Rgb NormalColor() const { return m_normalColor; }
    Rgb FontColor() const { return m_fontColor; }
    void ResetColors(Rgb windowText); // the starting colour of a new field
    void FontColorChanged(Rgb c);     // the font colour was changed from outside

    // Entry state.
    int DigitCount() const { return m_digitCount; }
    int DecimalCount() const { return m_decimalCount; }
    bool PointEntry() const { return m_pointEntry; }
    bool NegativeEntry() const { return m_negativeEntry; }
    long double SavedValue() const { return m_savedValue; }

    // Caret and selection over Text(), in characters.
    int SelStart() const { return m_selStart; }
    int SelLength() const { return m_selLength; }
    bool HasSelection() const { return m_selLength > 0; }
    bool AllSelected() const;
    void SetSelection(int start, int length); // the user moved the caret or selected
    void SelectAll();

    // Input.
    EntryResult Char(char32_t c);
    EntryResult KeyDown(EntryKey k);
    void Paste(const std::optional<std::string>& clipboardText); // nullopt: the clipboard holds no text
    std::string Cut();                                           // returns the text for the clipboard
    void Clear();
    void Undo();
    bool CanUndo() const { return !m_readOnly && m_undoText.has_value(); }
    void SetText(std::string_view s); // text set from outside
    void FocusIn(bool byMouse);
    void FocusOut();
    void DoubleClicked() { m_doubleClicked = true; }
    void MouseUp();

private:
    void AssignValue(long double v);
    void DeriveCounts(long double a);
    void ResetEntry();
    void SetDisplayText(std::string s);
    void NoteEdit(std::string before); // a user edit changed the text: it becomes undoable
    EntryResult TypeMinus();
    EntryResult TypePoint();
    EntryResult TypeDigit(int d);
    EntryResult Backspace();

    long double m_value = 0;
    long double m_savedValue = 0;
    int m_digitCount = 0;
    int m_decimalCount = 0;
    bool m_pointEntry = false;
    bool m_negativeEntry = false;
    bool m_reparseSetText = false;
    bool m_doubleClicked = false;

    int m_maxDigits = 9;
    bool m_prmtNegative = true;
    int m_fixDecimal = -1;
    bool m_delAllClear = false;
    char m_leadingChar = ' ';
    bool m_zeroDisplay = false;
    bool m_putAComma = true;
    bool m_enterNext = false;
    bool m_arrowNext = false;
    bool m_readOnly = false;
    bool m_autoSelect = true;

    Rgb m_minusColor = 0xFF000000;
    Rgb m_normalColor = 0xFF000000;
    Rgb m_fontColor = 0xFF000000;

    std::string m_text;
    int m_selStart = 0;
    int m_selLength = 0;
    std::optional<std::string> m_undoText;
};
