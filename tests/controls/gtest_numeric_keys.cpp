// Keystroke scripts: after each step the text, the value, the beep and the focus request.
#include "tests/controls/gtest_numeric_script.h"

#include "controls/NumericEntryFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>

EntryResult Press(NumericEntry& e, const std::string& key)
{
    const auto starts = [&key](const char* prefix) { return key.rfind(prefix, 0) == 0; };
    if (key == "BS") {
        return e.KeyDown(EntryKey::Backspace);
    }
    if (key == "DEL") {
        return e.KeyDown(EntryKey::Delete);
    }
    if (key == "ESC") {
        return e.KeyDown(EntryKey::Escape);
    }
    if (key == "HOME") {
        return e.KeyDown(EntryKey::Home);
    }
    if (key == "ENTER") {
        return e.KeyDown(EntryKey::Enter);
    }
    if (key == "UP") {
        return e.KeyDown(EntryKey::Up);
    }
    if (key == "DOWN") {
        return e.KeyDown(EntryKey::Down);
    }
    if (key == "LEFT") {
        return e.KeyDown(EntryKey::Left);
    }
    if (key == "FOCUS" || key == "CLICK") {
        e.FocusIn(key == "CLICK");
        if (key == "CLICK") {
            e.MouseUp();
        }
        return {};
    }
    if (key == "BLUR") {
        e.FocusOut();
        return {};
    }
    if (key == "CUT") {
        e.Cut();
        return {};
    }
    if (key == "CLEAR") {
        e.Clear();
        return {};
    }
    if (key == "UNDO") {
        e.Undo();
        return {};
    }
    if (key == "PASTE") {
        e.Paste(std::nullopt);
        return {};
    }
    if (starts("PASTE:")) {
        e.Paste(key.substr(6));
        return {};
    }
    if (starts("SET:")) {
        e.SetValue(std::stold(key.substr(4)));
        return {};
    }
    const auto chars = numeric_format::DecodeUtf8(key);
    if (!chars || chars->size() != 1) {
        throw std::invalid_argument("bad script key " + key);
    }
    return e.Char(chars->front());
}

namespace {

constexpr FocusMove Next = FocusMove::Next;
constexpr FocusMove Prev = FocusMove::Previous;

FieldSetup Free(int maxDigits = 9)
{
    FieldSetup f;
    f.maxDigits = maxDigits;
    return f;
}

FieldSetup Fixed(int maxDigits, int decimals)
{
    FieldSetup f;
    f.maxDigits = maxDigits;
    f.fixDecimal = decimals;
    return f;
}

FieldSetup With(FieldSetup f, void (*change)(FieldSetup&))
{
    change(f);
    return f;
}

const Script kScripts[] = {
    {"LengthDigitsUpToThreeOthersRefused",
     LengthField(),
     {{"FOCUS", "0", 0},
      {"1", "1", 1},
      {"2", "12", 12},
      {"3", "123", 123},
      {"4", "123", 123, true},
      {"５", "123", 123, true},
      {".", "123", 123, true},
      {"-", "123", 123, true},
      {"a", "123", 123},
      {"+", "123", 123},
      {" ", "123", 123}}},
    {"LengthSelectedNumberIsReplacedCaretAtEndExtends",
     LengthField(),
     {{"SET:123", "123", 123},
      {"FOCUS", "123", 123},
      {"7", "7", 7},
      {"2", "72", 72},
      {"HOME", "72", 72},
      {"9", "9", 9},
      {"LEFT", "9", 9},
      {"5", "95", 95},
      {"CLICK", "95", 95},
      {"1", "951", 951}}},
    {"LengthLoneZeroIsReplaced",
     LengthField(),
     {{"0", "0", 0}, {"0", "0", 0}, {"0", "0", 0}, {"7", "7", 7}, {"0", "70", 70}, {"0", "700", 700}}},
    {"LengthBackspaceDownToZeroDisplay",
     LengthField(),
     {{"SET:123", "123", 123}, {"BS", "12", 12}, {"BS", "1", 1}, {"BS", "0", 0}, {"BS", "0", 0}, {"5", "5", 5}}},
    {"LengthDeleteClearsWithoutSelection", LengthField(), {{"SET:45", "45", 45}, {"DEL", "0", 0}}},
    {"LengthEscapeRestoresValueAtFocus",
     LengthField(),
     {{"SET:42", "42", 42},
      {"FOCUS", "42", 42},
      {"7", "7", 7},
      {"1", "71", 71},
      {"ESC", "42", 42},
      {"BS", "4", 4},
      {"BLUR", "4", 4},
      {"FOCUS", "4", 4},
      {"9", "9", 9},
      {"ESC", "4", 4}}},
    {"LengthEnterAndArrowsAskForFocus",
     LengthField(),
     {{"SET:8", "8", 8}, {"ENTER", "8", 8, false, Next}, {"UP", "8", 8, false, Prev}, {"DOWN", "8", 8, false, Next}}},
    {"LengthPaste",
     LengthField(),
     {{"PASTE:２５５", "255", 255},
      {"PASTE:1,234", "999", 999},
      {"PASTE:12a", "0", 0},
      {"PASTE:77", "77", 77},
      {"PASTE", "0", 0},
      {"PASTE:-5", "5", 5},
      {"PASTE:5.7", "6", 5.7L}}},
    {"LengthHiddenDecimalsRoundedWhenTyping",
     LengthField(),
     {{"SET:5.7", "6", 5.7L},
      {"8", "68", 68},
      {"SET:0.3", "0", 0.3L},
      {"4", "4", 4},
      {"SET:1000", "999", 999},
      {"SET:-5", "5", 5}}},
    {"LengthRoundingCarryCountsAsADigit",
     LengthField(),
     {{"PASTE:99.6", "100", 99.6L},
      {"5", "100", 100, true},
      {"SET:9.5", "10", 9.5L},
      {"7", "107", 107},
      {"8", "107", 107, true}}},
    {"FreeDecimalsCarryGivesWayToTheDecimals",
     Free(3),
     {{"SET:99.96", "100", 99.96L},
      {"5", "100", 100, true},
      {"SET:9.96", "9.96", 9.96L},
      {"SET:99.94", "99.9", 99.94L}}},
    {"CountSixDigitsGrouped",
     CountField(),
     {{"FOCUS", "0", 0},
      {"1", "1", 1},
      {"2", "12", 12},
      {"3", "123", 123},
      {"4", "1,234", 1234},
      {"5", "12,345", 12345},
      {"6", "123,456", 123456},
      {"7", "123,456", 123456, true},
      {"BS", "12,345", 12345},
      {"SET:1000000", "999,999", 999999},
      {"PASTE:12,345", "12,345", 12345},
      {"PASTE:1234,567", "0", 0},
      {"PASTE:９９９９９９", "999,999", 999999}}},
    {"FreeDecimalsPointFirst",
     Free(),
     {{".", "0.", 0}, {"5", "0.5", 0.5L}, {"BS", "0.", 0}, {"BS", "", 0}, {".", "0.", 0}, {".", "0.", 0, true}}},
    {"FreeDecimalsBackspaceTakesPointWithLastDigit",
     Free(),
     {{"5", "5", 5}, {".", "5.", 5}, {"BS", "", 0}, {"1", "1", 1}, {"2", "12", 12}, {".", "12.", 12}, {"BS", "1", 1}}},
    {"FreeDecimalsTypedAndNormalisedOnLeaving",
     Free(),
     {{"1", "1", 1},
      {".", "1.", 1},
      {"0", "1.0", 1},
      {"5", "1.05", 1.05L},
      {"BLUR", "1.05", 1.05L},
      {"SET:0", "", 0},
      {"5", "5", 5},
      {".", "5.", 5},
      {"BLUR", "5", 5},
      {".", "5.", 5},
      {"3", "5.3", 5.3L}}},
    {"FreeDecimalsDigitLimit",
     Free(3),
     {{"1", "1", 1},
      {".", "1.", 1},
      {"2", "1.2", 1.2L},
      {"3", "1.23", 1.23L},
      {"4", "1.23", 1.23L, true},
      {"SET:0", "", 0},
      {"1", "1", 1},
      {"2", "12", 12},
      {"3", "123", 123},
      {".", "123", 123, true}}},
    {"FixedTwoDecimals",
     Fixed(9, 2),
     {{"1", "1", 1},
      {".", "1.", 1},
      {"2", "1.2", 1.2L},
      {"3", "1.23", 1.23L},
      {"4", "1.23", 1.23L, true},
      {"SET:5", "5.00", 5},
      {"BS", "5.0", 5},
      {"BS", "5.", 5},
      {"BS", "", 0}}},
    {"FixedDecimalsReserveIntegerPlaces",
     Fixed(4, 2),
     {{"1", "1", 1}, {"2", "12", 12}, {"3", "12", 12, true}, {".", "12.", 12}, {"5", "12.5", 12.5L}}},
    {"FixedZeroDecimalsRefusePoint", Fixed(9, 0), {{"1", "1", 1}, {".", "1", 1, true}, {"2", "12", 12}}},
    {"GroupedTypingAndPasting",
     Free(),
     {{"1", "1", 1},
      {"2", "12", 12},
      {"3", "123", 123},
      {"4", "1,234", 1234},
      {"5", "12,345", 12345},
      {"6", "123,456", 123456},
      {"7", "1,234,567", 1234567},
      {"PASTE:1,234,567", "1,234,567", 1234567},
      {"PASTE:1234,567", "", 0},
      {"PASTE:1,234,56", "", 0},
      {"PASTE:1,2345", "", 0},
      {"PASTE:1.234,5", "", 0},
      {"PASTE:-123,456", "-123,456", -123456},
      {"PASTE:１，２３４．５", "1,234.5", 1234.5L}}},
    {"UngroupedDisplay",
     With(Free(), [](FieldSetup& f) { f.putAComma = false; }),
     {{"SET:1234567", "1234567", 1234567}, {"PASTE:7,654,321", "7654321", 7654321}}},
    {"NegativeEntry",
     Free(),
     {{"-", "-", 0},
      {"5", "-5", -5},
      {"-", "5", 5},
      {"-", "-5", -5},
      {"2", "-52", -52},
      {"BS", "-5", -5},
      {"BS", "", 0},
      {"-", "-", 0},
      {".", "-0.", 0},
      {"5", "-0.5", -0.5L},
      {"BS", "-0.", 0},
      {"HOME", "-0.", 0},
      {"7", "7", 7}}},
    // Backspace clears the sign flag on a number that stays negative; "-" must still make it positive.
    {"MinusAfterBackspaceOnNegativeNumber",
     Free(),
     {{"SET:-12", "-12", -12}, {"BS", "-1", -1}, {"-", "1", 1}, {"-", "-1", -1}}},
    {"NegativeWithZeroDisplay",
     With(Free(), [](FieldSetup& f) { f.zeroDisplay = true; }),
     {{"-", "-0", 0}, {"-", "0", 0}}},
    {"DeleteWithoutDelAllClearNeedsSelection",
     Free(),
     {{"SET:45", "45", 45}, {"DEL", "45", 45}, {"HOME", "45", 45}, {"DEL", "", 0}}},
    {"ArrowsAndEnterPassedOnWhenOff", Free(), {{"SET:3", "3", 3}, {"ENTER", "3", 3}, {"UP", "3", 3}, {"DOWN", "3", 3}}},
    {"UndoTakesTheLastEditBackAndForth",
     Free(),
     {{"1", "1", 1},
      {"2", "12", 12},
      {"UNDO", "1", 1},
      {"UNDO", "12", 12},
      {"CUT", "12", 12},
      {"HOME", "12", 12},
      {"CUT", "", 0},
      {"UNDO", "12", 12},
      {"PASTE:3", "3", 3},
      {"UNDO", "12", 12}}},
    {"ClearEmptiesTheField", LengthField(), {{"SET:12", "12", 12}, {"CLEAR", "0", 0}, {"UNDO", "12", 12}}},
    {"LeadingCharacter",
     With(Free(), [](FieldSetup& f) { f.leadingChar = '$'; }),
     {{"1", "$1", 1},
      {"2", "$12", 12},
      {"-", "$-12", -12},
      {"PASTE:$1,234", "$1,234", 1234},
      {"PASTE:\\5", "", 0},
      {"SET:0", "", 0}}},
};

class NumericKeys : public ::testing::TestWithParam<Script>
{
};

TEST_P(NumericKeys, EachStep)
{
    const Script& script = GetParam();
    NumericEntry e = MakeEntry(script.setup);
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
        const Step& step = script.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + step.key);
        const EntryResult r = Press(e, step.key);
        EXPECT_EQ(e.Text(), step.text);
        EXPECT_EQ(e.Value(), step.value) << static_cast<double>(e.Value());
        EXPECT_EQ(r.beep, step.beep);
        EXPECT_EQ(r.focus, step.focus);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, NumericKeys, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

TEST(NumericKeysReadOnly, NothingChangesButFocusKeys)
{
    NumericEntry e = MakeEntry(LengthField());
    e.SetValue(42);
    e.FocusIn(false);
    e.SetValue(7);
    e.SetReadOnly(true);
    for (const char* key : {"5", "BS", "DEL", "ESC", "PASTE:3", "CUT", "CLEAR"}) {
        SCOPED_TRACE(key);
        Press(e, key);
        EXPECT_EQ(e.Text(), "7");
        EXPECT_EQ(e.Value(), 7);
    }
    EXPECT_EQ(Press(e, "ENTER").focus, FocusMove::Next);
    EXPECT_FALSE(e.CanUndo());
}

TEST(NumericKeysCut, ReturnsTheSelectedTextOnly)
{
    NumericEntry e = MakeEntry(Free());
    e.SetValue(1234);
    EXPECT_EQ(e.Cut(), "");
    EXPECT_EQ(e.Text(), "1,234");
    e.SetSelection(2, 3);
    EXPECT_EQ(e.Cut(), "234");
    EXPECT_EQ(e.Text(), "");
}

TEST(NumericKeysSelection, PartlySelectedNumberIsReplacedWhole)
{
    NumericEntry e = MakeEntry(Free());
    e.SetValue(1234);
    e.SetSelection(1, 2);
    e.Char(U'9');
    EXPECT_EQ(e.Text(), "9");
}

TEST(NumericKeysMouse, ClickLeavesCaretAtEndUnlessAllSelectedOrDoubleClicked)
{
    NumericEntry e = MakeEntry(Free());
    e.SetValue(1234);
    e.SetSelection(2, 0);
    e.MouseUp();
    EXPECT_EQ(e.SelStart(), 5);
    EXPECT_EQ(e.SelLength(), 0);

    e.SetSelection(0, 5);
    e.MouseUp();
    EXPECT_TRUE(e.AllSelected());

    e.SetSelection(2, 3);
    e.DoubleClicked();
    e.MouseUp();
    EXPECT_EQ(e.SelStart(), 2);
    EXPECT_EQ(e.SelLength(), 3);
    e.MouseUp(); // the double-click counts once
    EXPECT_EQ(e.SelLength(), 0);
}

TEST(NumericKeysFocus, KeyboardFocusSelectsAllMouseFocusDoesNot)
{
    NumericEntry e = MakeEntry(LengthField());
    e.SetValue(12);
    e.FocusIn(true);
    EXPECT_FALSE(e.HasSelection());
    e.FocusIn(false);
    EXPECT_TRUE(e.AllSelected());
    e.SetAutoSelect(false);
    e.SetSelection(2, 0);
    e.FocusIn(false);
    EXPECT_FALSE(e.HasSelection());
}

} // namespace
