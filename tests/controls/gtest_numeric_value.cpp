// Assignment, normalisation, display, property setters and colour tracking of the numeric entry model.
#include "tests/controls/gtest_numeric_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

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

FieldSetup Leading(char c, bool zeroDisplay)
{
    FieldSetup f;
    f.leadingChar = c;
    f.zeroDisplay = zeroDisplay;
    return f;
}

struct Assignment
{
    const char* name;
    FieldSetup setup;
    long double assigned;
    std::string text;
    long double value; // what Value reads afterwards
    int digitCount;
    int decimalCount;
};

const Assignment kAssignments[] = {
    {"LengthWhole", LengthField(), 255, "255", 255, 3, 0},
    {"LengthAboveMaxClamped", LengthField(), 1000, "999", 999, 3, 0},
    {"LengthNegativeMadePositive", LengthField(), -5, "5", 5, 1, 0},
    {"LengthSmallShownAsZeroKeptInValue", LengthField(), 0.3L, "0", 0.3L, 0, 0},
    {"LengthFractionRoundedInDisplayOnly", LengthField(), 5.7L, "6", 5.7L, 1, 0},
    {"LengthHalfRoundsAwayFromZero", LengthField(), 2.5L, "3", 2.5L, 1, 0},
    {"CountAboveMaxClamped", CountField(), 1e7L, "999,999", 999999, 6, 0},
    {"FreeGrouped", Free(), 1234567, "1,234,567", 1234567, 7, 0},
    {"FreeDecimalsCutToMaxDigits", Free(3), 12.3456L, "12.3", 12.3456L, 3, 1},
    {"FreeLeadingZeroCounts", Free(), 0.5L, "0.5", 0.5L, 2, 1},
    {"FreeNegative", Free(), -2.5L, "-2.5", -2.5L, 2, 1},
    {"FreeTinyShownEmpty", Free(), 1e-12L, "", 1e-12L, 0, 0},
    {"FreeNotANumberIsZero", Free(), std::numeric_limits<long double>::quiet_NaN(), "", 0, 0, 0},
    {"FreeInfinityClamped", Free(), std::numeric_limits<long double>::infinity(), "999,999,999", 999999999, 9, 0},
    {"FixedPadsDecimals", Fixed(9, 2), 5, "5.00", 5, 3, 2},
    {"FixedAboveMaxClamped", Fixed(9, 2), 1e9L, "9,999,999.99", 9999999.99L, 9, 2},
    {"FixedBelowHalfLastPlaceIsZero", Fixed(9, 2), 0.004L, "", 0.004L, 0, 0},
    {"FixedRoundsDisplay", Fixed(9, 2), 1.237L, "1.24", 1.237L, 3, 2},
    {"LeadingCharShown", Leading('$', false), 1234, "$1,234", 1234, 4, 0},
    {"LeadingCharNotOnEmptyZero", Leading('$', false), 0, "", 0, 0, 0},
    {"LeadingCharOnZeroDisplay", Leading('$', true), 0, "$0", 0, 0, 0},
    {"LeadingCharBeforeSign", Leading('#', false), -5, "#-5", -5, 1, 0},
    {"FifteenDigits", Free(15), 999999999999999.0L, "999,999,999,999,999", 999999999999999.0L, 15, 0},
};

void PrintTo(const Assignment& a, std::ostream* os)
{
    *os << a.name;
}

class NumericAssign : public ::testing::TestWithParam<Assignment>
{
};

TEST_P(NumericAssign, NormalisesAndDisplays)
{
    const Assignment& a = GetParam();
    NumericEntry e = MakeEntry(a.setup);
    e.SetValue(a.assigned);
    EXPECT_EQ(e.Text(), a.text);
    EXPECT_EQ(e.Value(), a.value) << static_cast<double>(e.Value());
    EXPECT_EQ(e.DigitCount(), a.digitCount);
    EXPECT_EQ(e.DecimalCount(), a.decimalCount);
    EXPECT_EQ(e.PointEntry(), a.decimalCount > 0);
    // Whatever is displayed reads back as the displayed number.
    const long double shown = e.ParseText(e.Text());
    EXPECT_NEAR(static_cast<double>(shown), static_cast<double>(e.Value()), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Values, NumericAssign, ::testing::ValuesIn(kAssignments),
                         [](const ::testing::TestParamInfo<Assignment>& info) { return std::string(info.param.name); });

TEST(NumericNew, StartsEmptyWithTheDefaults)
{
    const NumericEntry e;
    EXPECT_EQ(e.Text(), "");
    EXPECT_EQ(e.Value(), 0);
    EXPECT_EQ(e.MaxDigits(), 9);
    EXPECT_TRUE(e.PrmtNegative());
    EXPECT_EQ(e.FixDecimal(), -1);
    EXPECT_FALSE(e.DelAllClear());
    EXPECT_EQ(e.LeadingChar(), ' ');
    EXPECT_FALSE(e.ZeroDisplay());
    EXPECT_TRUE(e.PutAComma());
    EXPECT_FALSE(e.EnterNext());
    EXPECT_FALSE(e.ArrowNext());
}

TEST(NumericSetters, MaxDigitsOutOfRangeOrNotAboveDecimalsIgnored)
{
    NumericEntry e = MakeEntry(Fixed(5, 2));
    for (int n : {0, 16, 2, 1, -3}) {
        e.SetMaxDigits(n);
        EXPECT_EQ(e.MaxDigits(), 5) << n;
    }
    e.SetMaxDigits(15);
    EXPECT_EQ(e.MaxDigits(), 15);
}

TEST(NumericSetters, SmallerMaxDigitsClampsTheValue)
{
    NumericEntry e = MakeEntry(Free());
    e.SetValue(12345);
    e.SetMaxDigits(5); // still fits: nothing redisplayed
    EXPECT_EQ(e.Text(), "12,345");
    e.SetMaxDigits(3);
    EXPECT_EQ(e.Text(), "999");
    EXPECT_EQ(e.Value(), 999);
}

TEST(NumericSetters, FixDecimalClampedAndValueCutNotRounded)
{
    NumericEntry e = MakeEntry(Free(3));
    e.SetFixDecimal(7);
    EXPECT_EQ(e.FixDecimal(), 2);
    e.SetFixDecimal(-4);
    EXPECT_EQ(e.FixDecimal(), -1);

    NumericEntry f = MakeEntry(Free());
    f.SetValue(-1.239L);
    f.SetFixDecimal(2);
    EXPECT_EQ(f.Value(), -1.23L);
    EXPECT_EQ(f.Text(), "-1.23");
    f.SetValue(4);
    f.SetFixDecimal(1);
    EXPECT_EQ(f.Text(), "4.0");
    f.SetFixDecimal(0);
    EXPECT_EQ(f.Text(), "4");
}

TEST(NumericSetters, ForbiddingNegativesMakesThemPositive)
{
    NumericEntry e = MakeEntry(Free());
    e.SetValue(-5);
    e.SetPrmtNegative(false);
    EXPECT_EQ(e.Value(), 5);
    EXPECT_EQ(e.Text(), "5");

    // A sign typed on an empty field goes as well.
    NumericEntry f = MakeEntry(Free());
    f.Char(U'-');
    ASSERT_EQ(f.Text(), "-");
    f.SetPrmtNegative(false);
    EXPECT_EQ(f.Text(), "");
    EXPECT_FALSE(f.NegativeEntry());
}

TEST(NumericSetters, DisplayPropertiesRedisplay)
{
    NumericEntry e = MakeEntry(Free());
    e.SetValue(1234);
    e.SetPutAComma(false);
    EXPECT_EQ(e.Text(), "1234");
    e.SetLeadingChar('$');
    EXPECT_EQ(e.Text(), "$1234");
    e.SetLeadingChar('\x01');
    EXPECT_EQ(e.LeadingChar(), ' ');
    EXPECT_EQ(e.Text(), "1234");
    e.SetLeadingChar('\xA5'); // not one character of the UTF-8 text
    EXPECT_EQ(e.LeadingChar(), ' ');
    e.SetValue(0);
    EXPECT_EQ(e.Text(), "");
    e.SetZeroDisplay(true);
    EXPECT_EQ(e.Text(), "0");
}

TEST(NumericSetters, AssignmentFromCodeEndsUndo)
{
    NumericEntry e = MakeEntry(Free());
    e.Char(U'4');
    ASSERT_TRUE(e.CanUndo());
    e.SetValue(9);
    EXPECT_FALSE(e.CanUndo());
}

TEST(NumericText, SetFromOutsideIsParsedBack)
{
    NumericEntry e = MakeEntry(Free());
    e.SetText("12,345");
    EXPECT_EQ(e.Value(), 12345);
    EXPECT_EQ(e.Text(), "12,345");
    e.SetText("12x");
    EXPECT_EQ(e.Value(), 0);
    EXPECT_EQ(e.Text(), "");
}

constexpr NumericEntry::Rgb kBlack = 0xFF000000;
constexpr NumericEntry::Rgb kRed = 0xFFFF0000;
constexpr NumericEntry::Rgb kBlue = 0xFF0000FF;

TEST(NumericColour, MinusColourWhileNegativeOrSignTyped)
{
    NumericEntry e = MakeEntry(Free());
    e.ResetColors(kBlack);
    e.SetMinusColor(kRed);
    EXPECT_EQ(e.FontColor(), kBlack);
    e.Char(U'-');
    EXPECT_EQ(e.FontColor(), kRed);
    e.Char(U'5');
    EXPECT_EQ(e.FontColor(), kRed);
    e.Char(U'-');
    EXPECT_EQ(e.Text(), "5");
    EXPECT_EQ(e.FontColor(), kBlack);
    e.SetValue(-3);
    EXPECT_EQ(e.FontColor(), kRed);
}

TEST(NumericColour, TurningMinusColouringOffWhileNegativeRestoresTheNormalColour)
{
    NumericEntry e = MakeEntry(Free());
    e.ResetColors(kBlack);
    e.SetMinusColor(kRed);
    e.SetValue(-3);
    ASSERT_EQ(e.FontColor(), kRed);
    e.SetMinusColor(kBlack);
    EXPECT_EQ(e.FontColor(), kBlack);
}

TEST(NumericColour, OutsideChangesTracked)
{
    // Without minus colouring both colours follow.
    NumericEntry plain = MakeEntry(Free());
    plain.ResetColors(kBlack);
    plain.FontColorChanged(kBlue);
    EXPECT_EQ(plain.NormalColor(), kBlue);
    EXPECT_EQ(plain.MinusColor(), kBlue);

    // With it, a change while negative becomes the normal colour and the minus colour stays on screen.
    NumericEntry e = MakeEntry(Free());
    e.ResetColors(kBlack);
    e.SetMinusColor(kRed);
    e.SetValue(-3);
    e.FontColorChanged(kBlue);
    EXPECT_EQ(e.FontColor(), kRed);
    EXPECT_EQ(e.NormalColor(), kBlue);
    EXPECT_EQ(e.MinusColor(), kRed);
    e.SetValue(3);
    EXPECT_EQ(e.FontColor(), kBlue);

    // While positive the change is simply the new normal colour.
    e.FontColorChanged(kBlack);
    EXPECT_EQ(e.NormalColor(), kBlack);
    EXPECT_EQ(e.FontColor(), kBlack);
}

} // namespace
