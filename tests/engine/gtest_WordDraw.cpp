#include "PassphraseFixtures.h"
#include "WordDraw.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

namespace {
using Words = std::vector<std::string>;

struct DrawCase
{
    const char* Name;
    Words List;
    PassphraseSettings Settings;
    Words Draw;
};

// Named by its case in test output.
void PrintTo(const DrawCase& c, std::ostream* out)
{
    *out << c.Name;
}

class WordDrawHolds : public testing::TestWithParam<DrawCase>
{
};

TEST_P(WordDrawHolds, TheWordsLeft)
{
    const DrawCase& c = GetParam();
    EXPECT_EQ(WordsOf(WordDraw(ListOf(c.List), c.Settings)), c.Draw);
}

const Words Mixed{"Apple", "apple", "APPLE", "aPPle", "banana"};

INSTANTIATE_TEST_SUITE_P(
    Cases, WordDrawHolds,
    testing::Values(
        // Words equal after the chosen case count once, the first kept.
        DrawCase{"repeats_lower", Mixed, Passphrase(6, "-"), {"apple", "banana"}},
        DrawCase{"repeats_title", Mixed, Passphrase(6, "-", WordCase::Title), {"Apple", "Banana"}},
        DrawCase{"repeats_upper", Mixed, Passphrase(6, "-", WordCase::Upper), {"APPLE", "BANANA"}},
        DrawCase{"sharp_s_upper", {"straße", "strasse", "STRASSE"}, Passphrase(6, "-", WordCase::Upper), {"STRASSE"}},
        DrawCase{"sharp_s_lower", {"straße", "strasse", "STRASSE"}, Passphrase(6, "-"), {"straße", "strasse"}},
        DrawCase{"greek_sigma", {"ΟΔΟΣ", "οδος", "οδοσ"}, Passphrase(6, "-"), {"οδος", "οδοσ"}},
        // Words that hold the separator leave the draw; the separator is looked for in the cased word.
        DrawCase{"separator_inside", {"drop-down", "t-shirt", "yo-yo", "zoom"}, Passphrase(6, "-"), {"zoom"}},
        DrawCase{"blank_separator", {"ice cream", "drop-down", "zoom"}, Passphrase(6, " "), {"drop-down", "zoom"}},
        DrawCase{"cased_separator", {"alpha", "bravo", "echo"}, Passphrase(6, "A", WordCase::Upper), {"ECHO"}},
        DrawCase{"cased_separator_lower", {"alpha", "bravo", "echo"}, Passphrase(6, "A"), {"alpha", "bravo", "echo"}},
        DrawCase{"long_separator", {"a+b", "a+-b", "c+-+d", "e"}, Passphrase(6, "+-+"), {"a+b", "a+-b", "e"}},
        DrawCase{"japanese_separator", {"さくら", "ふじ・やま", "うみ"}, Passphrase(6, "・"), {"さくら", "うみ"}},
        // A separator that overlaps itself: "na" + "aa" + ... reads as "n" + "aa" + "a...", so a word that ends
        // in "a" would run into it.
        DrawCase{"overlapping_separator", {"banana", "kiwi", "naan", "fig"}, Passphrase(6, "aa"), {"kiwi", "fig"}},
        // With the digit on, words with a digit leave the draw; without it they stay.
        DrawCase{"digit_off", {"b4", "r2d2", "plain"}, Passphrase(6, "-"), {"b4", "r2d2", "plain"}},
        DrawCase{
            "digit_on", {"b4", "r2d2", "plain", "word"}, Passphrase(6, "-", WordCase::Lower, true), {"plain", "word"}},
        // A separator of digits with the digit on: the digit before it would read as part of it.
        DrawCase{"digit_separator", {"one", "two"}, Passphrase(6, "7", WordCase::Lower, true), {}},
        DrawCase{
            "digit_then_letter_separator", {"one", "two"}, Passphrase(6, "1x", WordCase::Lower, true), {"one", "two"}},
        DrawCase{"digit_run_separator", {"one", "two"}, Passphrase(6, "x11", WordCase::Lower, true), {"one", "two"}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.Name; });

TEST(WordDraw, BuiltInListLosesItsHyphenatedWordsToTheHyphen)
{
    const WordList list = BuiltInList();
    ASSERT_EQ(list.Words().size(), 7776u);
    EXPECT_EQ(WordDraw(list, Passphrase(6, " ")).Size(), 7776u);
    EXPECT_EQ(WordDraw(list, Passphrase(6, "-")).Size(), 7772u);
    EXPECT_EQ(WordDraw(list, Passphrase(6, "-", WordCase::Upper, true)).Size(), 7772u);
    const WordDraw title(list, Passphrase(6, "", WordCase::Title));
    EXPECT_EQ(title.Size(), 7776u);
    EXPECT_TRUE(title.WordsStayApart());
}

TEST(WordDraw, LongestWordIsInBytesOfTheCasedWord)
{
    EXPECT_EQ(WordDraw(ListOf({"ab", "straße"}), Passphrase(6, "-")).LongestWord(), 7u);
    EXPECT_EQ(WordDraw(ListOf({"ab", "straße"}), Passphrase(6, "-", WordCase::Upper)).LongestWord(), 7u);
    EXPECT_EQ(WordDraw(ListOf({"ab", "ßßß"}), Passphrase(6, "-", WordCase::Upper)).LongestWord(), 6u);
}

struct ApartCase
{
    const char* Name;
    Words List;
    PassphraseSettings Settings;
    bool Apart;
    std::size_t Line; // of the first word that runs together
};

// Named by its case in test output.
void PrintTo(const ApartCase& c, std::ostream* out)
{
    *out << c.Name;
}

class EmptySeparator : public testing::TestWithParam<ApartCase>
{
};

TEST_P(EmptySeparator, KeepsWordsApartOnlyByCapitals)
{
    const ApartCase& c = GetParam();
    const WordDraw draw(ListOf(c.List), c.Settings);
    EXPECT_EQ(draw.WordsStayApart(), c.Apart);
    EXPECT_EQ(draw.RunTogetherLine(), c.Line);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, EmptySeparator,
    testing::Values(
        ApartCase{"with_separator", {"1up", "さくら"}, Passphrase(6, "-"), true, 0},
        ApartCase{"lower", {"apple", "banana"}, Passphrase(6, ""), false, 0},
        ApartCase{"upper", {"apple", "banana"}, Passphrase(6, "", WordCase::Upper), false, 0},
        ApartCase{"title", {"apple", "banana"}, Passphrase(6, "", WordCase::Title), true, 0},
        // Inner capitals are made small by the title case, so "iPhone" is "Iphone".
        ApartCase{"title_inner_capital", {"iPhone", "McDonald"}, Passphrase(6, "", WordCase::Title), true, 0},
        ApartCase{"title_accented", {"élan", "łódź", "ǆamija", "ßig"}, Passphrase(6, "", WordCase::Title), true, 0},
        ApartCase{"title_greek_cyrillic", {"σοφία", "ёжик"}, Passphrase(6, "", WordCase::Title), true, 0},
        ApartCase{"title_digit_first", {"apple", "", "1up", "2d"}, Passphrase(6, "", WordCase::Title), false, 3},
        ApartCase{"title_kana", {"apple", "さくら"}, Passphrase(6, "", WordCase::Title), false, 2},
        ApartCase{"title_sign_first", {"'til", "apple"}, Passphrase(6, "", WordCase::Title), false, 1},
        // A word the digit option leaves out does not count.
        ApartCase{
            "title_digit_word_left_out", {"apple", "1up", "pear"}, Passphrase(6, "", WordCase::Title, true), true, 0}),
    [](const testing::TestParamInfo<ApartCase>& info) { return info.param.Name; });

} // namespace
