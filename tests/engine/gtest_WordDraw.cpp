#include "engine/passphrase/WordDraw.h"
#include "tests/engine/PassphraseFixtures.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <set>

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
        // With the digit on, a word that ends in a digit leaves the draw ("x4-y7": which digit was added?); one
        // with a digit elsewhere stays, as does every word without the digit.
        DrawCase{"digit_off", {"b4", "r2d2", "plain"}, Passphrase(6, "-"), {"b4", "r2d2", "plain"}},
        DrawCase{"digit_on",
                 {"b4", "r2d2", "4wd", "plain", "word"},
                 Passphrase(6, "-", WordCase::Lower, true),
                 {"4wd", "plain", "word"}},
        DrawCase{"digit_on_title_no_separator",
                 {"apple", "mp3", "4x4", "b4u"},
                 Passphrase(6, "", WordCase::Title, true),
                 {"Apple", "B4u"}},
        // A separator of digits keeps words without digits apart, the added digit included ("apple55pear").
        DrawCase{"digit_separator", {"one", "two"}, Passphrase(6, "5", WordCase::Lower, true), {"one", "two"}},
        DrawCase{"digit_run_separator", {"one", "two"}, Passphrase(6, "x11", WordCase::Lower, true), {"one", "two"}},
        DrawCase{
            "digit_then_letter_separator", {"one", "two"}, Passphrase(6, "1x", WordCase::Lower, true), {"one", "two"}},
        // ... but a digit in a word could trade places with the added one across it: "a"+"1"+"11"+"b" and
        // "a"+"11"+"1b" both read "a111b".
        DrawCase{"digit_separator_digit_words",
                 {"1b", "b1b", "plain", "x5y"},
                 Passphrase(6, "11", WordCase::Lower, true),
                 {"plain"}},
        // Without the digit a digit separator only needs words that do not hold it ("b11") or run into it ("b1").
        DrawCase{"digit_separator_no_digit", {"1b", "b1", "b11", "plain"}, Passphrase(6, "11"), {"1b", "plain"}},
        // A blank separator: words with an inner blank leave; the case does not matter to it.
        DrawCase{"blank_separator_upper",
                 {"ice cream", "zoom", "bay"},
                 Passphrase(6, " ", WordCase::Upper, true),
                 {"ZOOM", "BAY"}},
        // A multi-character separator that the words hold only in part stays out of their way.
        DrawCase{
            "multi_character_partial", {"a-", "-b", "a-b", "a-+b"}, Passphrase(6, "-+-"), {"a-", "-b", "a-b", "a-+b"}},
        DrawCase{"multi_character_runs_into", {"x-+", "x-", "y"}, Passphrase(6, "-+-"), {"x-", "y"}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.Name; });

// Every passphrase of a draw, for a small list and the digits given, read back: no two sets of draws give the same
// text, so the strength counts passphrases that differ.
std::size_t DistinctPassphrases(const WordDraw& draw, const PassphraseSettings& settings, std::size_t& made)
{
    std::set<std::string> seen;
    const std::size_t n = draw.Size();
    const int count = settings.WordCount;
    std::vector<std::size_t> picks(static_cast<std::size_t>(count));
    for (std::size_t code = 0;; ++code) {
        std::size_t rest = code;
        for (std::size_t& pick : picks) {
            pick = rest % n;
            rest /= n;
        }
        if (rest != 0)
            break;
        for (int after = 0; after < (settings.Digit ? count : 1); ++after) {
            // The digits the words and separators below hold, and one they do not.
            for (const char digit : settings.Digit ? std::string("015") : std::string("0")) {
                std::string text;
                for (int i = 0; i < count; ++i) {
                    if (i != 0)
                        text += settings.Separator;
                    text += draw.Word(picks[static_cast<std::size_t>(i)]);
                    if (settings.Digit && i == after)
                        text += digit;
                }
                seen.insert(text);
                ++made;
            }
        }
    }
    return seen.size();
}

TEST(WordDraw, EveryPassphraseReadsBackOneWay)
{
    // Words of letters and digits that meet the separators below in every way: inside, at either end, across.
    const Words list{"a",  "b",  "1",  "ab",  "a1", "1a", "11",  "a11", "1a1", "b1b", "aa", "a-", "-a",  "5",
                     "a5", "5a", "55", "a55", "x",  "xa", "a a", "A",   "Ab",  "A1b", "Ba", "bA", "1-1", "a-a"};
    const char* separators[] = {"-", "5", "55", "1", "11", "a", "aa", "a1a", "1a", "a1", " ", "-5-", "5-5"};
    const Words few(list.begin(), list.begin() + 12);
    for (const char* separator : separators) {
        for (const bool digit : {false, true}) {
            for (const int count : {2, 3}) {
                const PassphraseSettings settings = Passphrase(count, separator, WordCase::Lower, digit);
                const WordDraw draw(ListOf(count == 2 ? list : few), settings);
                std::size_t made = 0;
                EXPECT_EQ(DistinctPassphrases(draw, settings, made), made)
                    << "'" << separator << "' digit " << digit << " count " << count;
            }
        }
    }
    for (const bool digit : {false, true}) {
        const PassphraseSettings settings = Passphrase(3, "", WordCase::Title, digit);
        const WordDraw draw(ListOf({"apple", "b4u", "ab", "a", "x1y", "mp3"}), settings);
        ASSERT_TRUE(draw.WordsStayApart());
        std::size_t made = 0;
        EXPECT_EQ(DistinctPassphrases(draw, settings, made), made) << "title, digit " << digit;
    }
}

// Each kind of word left out makes passphrases that read two ways.
TEST(WordDraw, TheWordsLeftOutMakePassphrasesThatReadTwoWays)
{
    struct Way
    {
        std::vector<std::string> Words;
        char Digit = 0; // 0: none
        std::size_t After = 0;
    };
    struct Row
    {
        PassphraseSettings Settings;
        std::string LeftOut;
        Way First;
        Way Second;
        std::string Text;
    };
    const Row rows[] = {
        {Passphrase(2, "-"), "a-b", {{"a-b", "c"}}, {{"a", "b-c"}}, "a-b-c"},
        // "ba" runs into "aa": the split ends it one character early
        {Passphrase(2, "aa"), "ba", {{"ba", "c"}}, {{"b", "ac"}}, "baaac"},
        {Passphrase(2, "-", WordCase::Lower, true), "x4", {{"x4", "y"}, '7', 1}, {{"x", "y7"}, '4', 0}, "x4-y7"},
        {Passphrase(3, "11", WordCase::Lower, true),
         "1b",
         {{"a", "b", "1b"}, '1', 0},
         {{"a", "1b", "b"}, '1', 1},
         "a111b111b"},
    };
    auto text = [](const Way& way, const std::string& separator) {
        std::string out;
        for (std::size_t i = 0; i < way.Words.size(); ++i) {
            out += (i == 0 ? "" : separator) + way.Words[i];
            if (way.Digit != 0 && i == way.After)
                out += way.Digit;
        }
        return out;
    };
    for (const Row& row : rows) {
        EXPECT_EQ(text(row.First, row.Settings.Separator), row.Text);
        EXPECT_EQ(text(row.Second, row.Settings.Separator), row.Text);
        EXPECT_FALSE(ReadsBackOneWay(row.LeftOut, row.Settings)) << row.Text;
    }
}

TEST(WordDraw, BuiltInListLosesItsHyphenatedWordsToTheHyphen)
{
    const WordList list = BuiltInList();
    ASSERT_EQ(list.Words().size(), 7776u);
    EXPECT_EQ(WordDraw(list, Passphrase(6, " ")).Size(), 7776u);
    EXPECT_EQ(WordDraw(list, Passphrase(6, "-")).Size(), 7772u);
    EXPECT_EQ(WordDraw(list, Passphrase(6, "-", WordCase::Upper, true)).Size(), 7772u);
    // A digit separator leaves the words apart, the added digit too.
    EXPECT_EQ(WordDraw(list, Passphrase(4, "5", WordCase::Lower, true)).Size(), 7776u);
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
            "title_digit_word_left_out", {"apple", "mp3", "pear"}, Passphrase(6, "", WordCase::Title, true), true, 0}),
    [](const testing::TestParamInfo<ApartCase>& info) { return info.param.Name; });

} // namespace

// A reading goes with its word: where a word is left out or counts once, so does its reading.
TEST(WordDraw, KeepsTheReadingOfEveryWordItKeeps)
{
    const WordList romaji = ListOf({"sakura", "Sakura", "kon'ya", "tsukue", "hashiru"});
    const WordList kana = ListOf({"さくら", "サクラ", "こんや", "つくえ", "はしる"});
    const WordDraw draw(romaji, Passphrase(4, "'", WordCase::Title), kana);
    ASSERT_TRUE(draw.HasReadings());
    ASSERT_EQ(WordsOf(draw), (std::vector<std::string>{"Sakura", "Tsukue", "Hashiru"}));
    EXPECT_EQ(draw.Reading(0), "さくら");
    EXPECT_EQ(draw.Reading(1), "つくえ");
    EXPECT_EQ(draw.Reading(2), "はしる");
    EXPECT_EQ(draw.LongestReading(), 9u);

    EXPECT_FALSE(WordDraw(romaji, Passphrase(4, "-")).HasReadings());
    EXPECT_THROW(WordDraw(romaji, Passphrase(4, "-"), ListOf({"さくら"})), std::invalid_argument);
}
