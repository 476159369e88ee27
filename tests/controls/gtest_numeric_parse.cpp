// Text to number: half-width mapping, the leading character, the separator rules, 0 for anything else.
#include "tests/controls/gtest_numeric_script.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace {

struct Parse
{
    const char* text;
    long double value;
    char leadingChar = ' ';
};

void PrintTo(const Parse& p, std::ostream* os)
{
    *os << '"' << p.text << '"';
}

const Parse kParses[] = {
    {"", 0},
    {"0", 0},
    {"123", 123},
    {"+5", 5},
    {"-5", -5},
    {"5.", 5},
    {".5", 0.5L},
    {"1,234,567", 1234567},
    {"1,234.5", 1234.5L},
    {"-123,456", -123456},
    {"１２３", 123},
    {"１２３．５", 123.5L},
    {"－５", -5},
    {"−5", -5},
    {"１，２３４", 1234},
    {"$1,234", 1234},
    {"\\12", 12},
    {"¥12", 12},
    {"￥12", 12},
    {"＄12", 12},
    // misplaced or miscounted separators
    {"1234,567", 0},
    {"1,23", 0},
    {"1,2345", 0},
    {"12,34,567", 0},
    {",123", 0},
    {"-,123", 0},
    {"1.234,5", 0},
    {"1,234,", 0},
    // not numbers
    {"12a", 0},
    {" 5", 0},
    {"5 ", 0},
    {"1e5", 0},
    {"1.2.3", 0},
    {"--5", 0},
    {"5-", 0},
    {"+-5", 0},
    {".", 0},
    {"-", 0},
    {"$", 0},
    {"$$5", 0},
    {"あ", 0},
    {"\xff\xfe", 0},
    {"\xe3\x81", 0},
    {"nan", 0},
    {"inf", 0},
    {"0x10", 0},
    {"1e99999", 0},
    // a leading character of the field's own replaces the currency signs
    {"#12", 12, '#'},
    {"$12", 0, '#'},
    {"12", 12, '#'},
};

class NumericParse : public ::testing::TestWithParam<Parse>
{
};

TEST_P(NumericParse, Value)
{
    FieldSetup setup;
    setup.leadingChar = GetParam().leadingChar;
    const NumericEntry e = MakeEntry(setup);
    EXPECT_EQ(e.ParseText(GetParam().text), GetParam().value);
}

// A case's name: its text character by character, the signs spelled out and other bytes in hex ("dollar_12",
// "xE3_x81"), then the field's own leading character where it has one.
std::string ParseName(const ::testing::TestParamInfo<Parse>& info)
{
    static constexpr std::pair<char, const char*> Signs[] = {{'+', "plus"},  {'-', "minus"},  {'.', "point"},
                                                             {',', "comma"}, {'$', "dollar"}, {'#', "hash"}};
    const auto spelled = [](char c) -> std::string {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return std::string(1, c);
        for (const auto& [sign, word] : Signs) {
            if (c == sign)
                return std::string(" ") + word + " ";
        }
        static constexpr char Hex[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        return std::string{' ', 'x', Hex[byte >> 4], Hex[byte & 15], ' '};
    };
    std::string words;
    for (const char c : std::string_view(info.param.text))
        words += spelled(c);
    if (info.param.leadingChar != ' ')
        words += " leading " + spelled(info.param.leadingChar);
    return CaseName(words);
}

INSTANTIATE_TEST_SUITE_P(Texts, NumericParse, ::testing::ValuesIn(kParses), ParseName);

TEST(NumericParseLong, OverlongDigitStringsAreZeroNotAnError)
{
    const NumericEntry e;
    EXPECT_EQ(e.ParseText("1" + std::string(6000, '0')), 0);
    EXPECT_EQ(e.ParseText(std::string(40, '9')), 1e40L); // in range: parsed, to the nearest
}

TEST(NumericParseRoundTrip, DisplayedTextParsesBack)
{
    for (const long double v : {1234567.0L, -98765.25L, 0.125L, 999999999.0L, 1000.0L}) {
        NumericEntry e = MakeEntry(FieldSetup{});
        e.SetValue(v);
        EXPECT_EQ(e.ParseText(e.Text()), v) << e.Text();
    }
}

} // namespace
