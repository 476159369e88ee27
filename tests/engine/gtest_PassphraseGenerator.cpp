#include "engine/passphrase/PassphraseGenerator.h"
#include "engine/random/ChaChaRandom.h"
#include "engine/strength/PassphraseStrength.h"
#include "engine/text/CaseMapping.h"
#include "engine/text/Utf8.h"
#include "tests/engine/PassphraseFixtures.h"
#include "tests/engine/ScriptedRandom.h"
#include "tests/engine/Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace {
using Words = std::vector<std::string>;

// A passphrase read back: the words in order, and where the digit was (the word it follows, and the digit).
struct ReadBack
{
    Words Pieces;
    std::optional<std::size_t> DigitAfter;
    char Digit = 0;
};

// Cuts at each separator, or before each capital when there is none; then takes the digit off the one piece that
// ends in one. Written from the rules, not from the generator, so that it catches a passphrase that blurs.
ReadBack Split(const std::string& passphrase, const PassphraseSettings& s)
{
    ReadBack back;
    if (!s.Separator.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t at = passphrase.find(s.Separator, start);
            back.Pieces.push_back(passphrase.substr(start, at - start));
            if (at == std::string::npos)
                break;
            start = at + s.Separator.size();
        }
    } else {
        std::string piece;
        for (std::size_t at = 0; at < passphrase.size();) {
            const Utf8Step step = DecodeUtf8(passphrase, at);
            if (IsCapital(step.CodePoint) && !piece.empty()) {
                back.Pieces.push_back(piece);
                piece.clear();
            }
            piece.append(passphrase, at, step.Length);
            at += std::max<std::size_t>(step.Length, 1);
        }
        back.Pieces.push_back(piece);
    }
    if (s.Digit) {
        for (std::size_t i = 0; i < back.Pieces.size(); ++i) {
            std::string& piece = back.Pieces[i];
            if (!piece.empty() && piece.back() >= '0' && piece.back() <= '9') {
                if (back.DigitAfter)
                    ADD_FAILURE() << "two digits in " << passphrase;
                back.DigitAfter = i;
                back.Digit = piece.back();
                piece.pop_back();
            }
        }
    }
    return back;
}

// Checks that the passphrase splits back into count words of the draw, with one digit when asked for.
void ExpectSplitsBack(const std::string& passphrase, const PassphraseSettings& s, const std::set<std::string>& draw)
{
    const ReadBack back = Split(passphrase, s);
    ASSERT_EQ(back.Pieces.size(), static_cast<std::size_t>(s.WordCount)) << passphrase;
    for (const std::string& piece : back.Pieces)
        ASSERT_TRUE(draw.count(piece)) << "'" << piece << "' of " << passphrase;
    EXPECT_EQ(back.DigitAfter.has_value(), s.Digit) << passphrase;
}

std::set<std::string> SetOf(const WordDraw& draw)
{
    const Words words = WordsOf(draw);
    return {words.begin(), words.end()};
}

TEST(PassphraseGenerator, DrawsTheWordsThenTheDigitsPlaceThenTheDigit)
{
    const WordDraw draw(ListOf({"alpha", "bravo", "charlie", "delta"}), Passphrase(3, "-"));
    ScriptedRandom random({2, 0, 3, 1, 7});
    EXPECT_EQ(GeneratePassphrase(draw, Passphrase(3, "-", WordCase::Lower, true), random), "charlie-alpha7-delta");
    EXPECT_EQ(random.Bounds, (Draws{4, 4, 4, 3, 10}));

    ScriptedRandom noDigit({3, 3});
    EXPECT_EQ(GeneratePassphrase(draw, Passphrase(2, "+-+"), noDigit), "delta+-+delta");
    EXPECT_EQ(noDigit.Bounds, (Draws{4, 4}));
}

TEST(PassphraseGenerator, OneWordAndTheDigitAtEitherEnd)
{
    const WordDraw draw(ListOf({"alpha", "bravo"}), Passphrase(1, "-"));
    ScriptedRandom one({1, 0, 9});
    EXPECT_EQ(GeneratePassphrase(draw, Passphrase(1, "-", WordCase::Lower, true), one), "bravo9");
    ScriptedRandom last({0, 1, 1, 0});
    EXPECT_EQ(GeneratePassphrase(draw, Passphrase(2, " ", WordCase::Lower, true), last), "alpha bravo0");
}

// The reading is the same draw spelled the other way: the same words, separator and digit, and no draw more.
TEST(PassphraseGenerator, WritesTheReadingOfTheSameWords)
{
    const WordList romaji = ListOf({"sakura", "tsukue", "hashiru", "kumo"});
    const WordList kana = ListOf({"さくら", "つくえ", "はしる", "くも"});
    const PassphraseSettings s = Passphrase(3, "-", WordCase::Title, true);
    const WordDraw draw(romaji, s, kana);
    ScriptedRandom random({0, 1, 3, 1, 4});
    const PassphraseAndReading made = GeneratePassphraseWithReading(draw, s, random);
    EXPECT_EQ(made.Passphrase, "Sakura-Tsukue4-Kumo");
    EXPECT_EQ(made.Reading, "さくら-つくえ4-くも");
    EXPECT_EQ(random.Bounds, (Draws{4, 4, 4, 3, 10}));

    // The longest reading fits its room, and each reading splits into the readings of the passphrase's words.
    const PassphraseSettings most = Passphrase(40, "、、", WordCase::Upper, true);
    const WordDraw mostDraw(romaji, most, kana);
    ChaChaRandom stream(3);
    PassphraseGenerator<ChaChaRandom> generator(mostDraw, most, stream);
    ASSERT_EQ(generator.ReadingRoom(), 40 * 9 + 39 * 6 + 1u);
    const std::map<std::string, std::string> readingOf = {
        {"SAKURA", "さくら"}, {"TSUKUE", "つくえ"}, {"HASHIRU", "はしる"}, {"KUMO", "くも"}};
    for (int i = 0; i < 100; ++i) {
        const PassphraseAndReading pair = generator.GenerateWithReading();
        EXPECT_LE(pair.Reading.size(), generator.ReadingRoom());
        const ReadBack words = Split(pair.Passphrase, most);
        const ReadBack readings = Split(pair.Reading, most);
        ASSERT_EQ(readings.Pieces.size(), 40u) << pair.Reading;
        for (std::size_t w = 0; w < 40; ++w)
            EXPECT_EQ(readings.Pieces[w], readingOf.at(words.Pieces[w])) << pair.Reading;
        EXPECT_EQ(readings.DigitAfter, words.DigitAfter);
        EXPECT_EQ(readings.Digit, words.Digit);
    }
    const WordDraw plain(romaji, s);
    PassphraseGenerator<ChaChaRandom> noReadings(plain, s, stream);
    EXPECT_THROW(noReadings.GenerateWithReading(), std::logic_error);
}

TEST(PassphraseGenerator, LongestPassphraseFitsMaxLength)
{
    const PassphraseSettings s = Passphrase(3, "、、", WordCase::Upper, true);
    const WordDraw draw(ListOf({"a", "straße"}), s);
    ChaChaRandom stream(1);
    PassphraseGenerator<ChaChaRandom> generator(draw, s, stream);
    ASSERT_EQ(generator.MaxLength(), 3 * 7 + 2 * 6 + 1u);
    std::size_t longest = 0;
    for (int i = 0; i < 200; ++i)
        longest = std::max(longest, generator.Generate().size());
    EXPECT_EQ(longest, generator.MaxLength()); // STRASSE、、STRASSE、、STRASSE with its digit
}

TEST(PassphraseGenerator, RefusesWhatCannotMakeAPassphrase)
{
    ChaChaRandom stream(2);
    const WordList list = ListOf({"drop-down", "t-shirt", "zoom"});
    try {
        PassphraseGenerator<ChaChaRandom>(WordDraw(list, Passphrase(6, "-")), Passphrase(6, "-"), stream);
        FAIL() << "made";
    } catch (const WordListError& e) {
        EXPECT_EQ(e.ErrorKind(), WordListError::Kind::TooFewWords);
        EXPECT_EQ(e.Remaining(), 1u);
    }
    const WordDraw blank(list, Passphrase(6, " "));
    EXPECT_NO_THROW(PassphraseGenerator<ChaChaRandom>(blank, Passphrase(6, " "), stream));
    EXPECT_THROW(PassphraseGenerator<ChaChaRandom>(blank, Passphrase(0, " "), stream), std::invalid_argument);
    EXPECT_THROW(PassphraseGenerator<ChaChaRandom>(blank, Passphrase(41, " "), stream), std::invalid_argument);
    const WordDraw empty(list, Passphrase(6, ""));
    EXPECT_THROW(PassphraseGenerator<ChaChaRandom>(empty, Passphrase(6, ""), stream), std::invalid_argument);
}

// Settings whose passphrases must split back into the words of their draw, from a list with the traps in it:
// hyphens, blanks, digits, letters of other scripts, repeats under a case.
const Words Traps{"drop-down", "ice cream", "b4",     "Apple", "apple",  "straße", "σοφία",    "ёжик",   "élan",
                  "banana",    "naan",      "kiwi",   "fig",   "yo-yo",  "ΟΔΟΣ",   "ǆamija",   "zoom",   "aardvark",
                  "Zebra",     "quiz",      "ａｂｃ", "x1y",   "さくら", "mañana", "überholt", "smörgås"};

const PassphraseSettings SplitSettings[] = {
    Passphrase(6, "-"),
    Passphrase(6, " ", WordCase::Title, true),
    Passphrase(1, "-", WordCase::Upper, true),
    Passphrase(40, "aa"),
    Passphrase(5, "", WordCase::Title),
    Passphrase(4, "", WordCase::Title, true),
    Passphrase(7, "1"),
    Passphrase(3, "x11", WordCase::Upper, true),
    Passphrase(8, "・。", WordCase::Upper),
    Passphrase(6, "ΑΑ", WordCase::Upper),
};

TEST(PassphraseGenerator, EveryPassphraseSplitsBackIntoWordsOfTheList)
{
    for (const PassphraseSettings& s : SplitSettings) {
        SCOPED_TRACE("separator '" + s.Separator + "', " + std::to_string(s.WordCount) + " words, " +
                     std::string(NameOf(s.Case)) + (s.Digit ? ", digit" : ""));
        Words list = Traps;
        // Without a separator only words that start with a capital stay apart.
        if (s.Separator.empty())
            std::erase_if(list, [](const std::string& w) { return w == "さくら" || w == "x1y" || w == "b4"; });
        const WordDraw draw(ListOf(list), s);
        ASSERT_GE(draw.Size(), 2u);
        const std::set<std::string> words = SetOf(draw);
        ChaChaRandom stream(7);
        PassphraseGenerator<ChaChaRandom> production(draw, s, stream);
        ThroughInterface plain(stream);
        PassphraseGenerator<RandomSource> interface(draw, s, plain);
        for (int i = 0; i < 2000; ++i) {
            ExpectSplitsBack(production.Generate(), s, words);
            ExpectSplitsBack(interface.Generate(), s, words);
            if (HasFailure())
                return;
        }
    }
}

TEST(PassphraseGenerator, WordsDigitPlacesAndDigitsAreUniform)
{
    Words list;
    for (int i = 0; i < 97; ++i)
        list.push_back("w" + std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i / 26 * 7 % 10) +
                       std::string(1, static_cast<char>('a' + i / 26)));
    const PassphraseSettings s = Passphrase(5, " ", WordCase::Lower, false);
    const WordDraw draw(ListOf(list), s);
    ASSERT_EQ(draw.Size(), 97u);
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < draw.Size(); ++i)
        index[std::string(draw.Word(i))] = i;

    ChaChaRandom stream(12);
    PassphraseGenerator<ChaChaRandom> generator(draw, s, stream);
    std::vector<long> words(draw.Size());
    std::vector<std::vector<long>> byPlace(5, std::vector<long>(draw.Size()));
    for (int n = 0; n < 40000; ++n) {
        const ReadBack back = Split(generator.Generate(), s);
        for (std::size_t place = 0; place < back.Pieces.size(); ++place) {
            const std::size_t w = index.at(back.Pieces[place]);
            ++words[w];
            ++byPlace[place][w];
        }
    }
    EXPECT_TRUE(LooksUniform(words)) << ChiSquare(words);
    for (const auto& counts : byPlace)
        EXPECT_TRUE(LooksUniform(counts)) << ChiSquare(counts);

    const PassphraseSettings withDigit = Passphrase(6, "-", WordCase::Title, true);
    const WordDraw letters(ListOf({"alpha", "bravo", "charlie"}), withDigit);
    PassphraseGenerator<ChaChaRandom> digits(letters, withDigit, stream);
    std::vector<long> places(6);
    std::vector<long> values(10);
    for (int n = 0; n < 30000; ++n) {
        const ReadBack back = Split(digits.Generate(), withDigit);
        ASSERT_TRUE(back.DigitAfter);
        ++places[*back.DigitAfter];
        ++values[static_cast<std::size_t>(back.Digit - '0')];
    }
    EXPECT_TRUE(LooksUniform(places)) << ChiSquare(places);
    EXPECT_TRUE(LooksUniform(values)) << ChiSquare(values);
}

std::string Bits(double bits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", bits);
    return text;
}

TEST(PassphraseStrength, BuiltInListTable)
{
    const WordList list = BuiltInList();
    struct Row
    {
        PassphraseSettings Settings;
        const char* Bits;
    };
    const Row rows[] = {
        {Passphrase(6, " "), "77.55"},
        {Passphrase(6, "-"), "77.54"},
        {Passphrase(6, "-", WordCase::Lower, true), "83.45"},
        {Passphrase(1, "-"), "12.92"},
        {Passphrase(40, ".", WordCase::Upper), "516.99"},
        {Passphrase(6, "", WordCase::Title), "77.55"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Bits(PassphraseBits(WordDraw(list, row.Settings), row.Settings)), row.Bits)
            << "'" << row.Settings.Separator << "' x" << row.Settings.WordCount;
    EXPECT_DOUBLE_EQ(PassphraseBits(7772, 6, true), 6 * std::log2(7772.0) + std::log2(60.0));
    EXPECT_EQ(PassphraseBits(1, 6, true), 0);
}

// For a small list every passphrase can be counted: the sample's measured entropy must match the exact figure, and
// the number of distinct passphrases must be every combination (none coincide, so none of the bits is overstated).
TEST(PassphraseStrength, MatchesAMeasuredSample)
{
    const PassphraseSettings s = Passphrase(2, "", WordCase::Title, true);
    const WordDraw draw(ListOf({"ox", "yak", "emu"}), s);
    const double exact = PassphraseBits(draw, s);
    ASSERT_NEAR(exact, 2 * std::log2(3.0) + std::log2(20.0), 1e-12);

    ChaChaRandom stream(5);
    PassphraseGenerator<ChaChaRandom> generator(draw, s, stream);
    std::map<std::string, long> seen;
    const long samples = 400000;
    for (long i = 0; i < samples; ++i)
        ++seen[generator.Generate()];
    EXPECT_EQ(seen.size(), 3u * 3u * 2u * 10u);
    double measured = 0;
    for (const auto& [passphrase, count] : seen) {
        const double p = static_cast<double>(count) / samples;
        measured -= p * std::log2(p);
    }
    EXPECT_NEAR(measured, exact, 0.01);
}

TEST(PassphraseSettings, Check)
{
    struct Row
    {
        PassphraseSettings Settings;
        PassphraseSettingsFault Fault;
    };
    using F = PassphraseSettingsFault;
    const Row rows[] = {
        {Passphrase(1, ""), F::None},
        {Passphrase(40, "----------"), F::None},
        {Passphrase(6, "ああああああああああ"), F::None},
        {Passphrase(0, "-"), F::WordCountOutOfRange},
        {Passphrase(41, "-"), F::WordCountOutOfRange},
        {Passphrase(-6, "-"), F::WordCountOutOfRange},
        {Passphrase(6, "-----------"), F::SeparatorTooLong},
        {Passphrase(6, "あああああああああああ"), F::SeparatorTooLong},
        {Passphrase(6, "\xE3\x81"), F::SeparatorNotUtf8},
        {Passphrase(6, "\n"), F::SeparatorHasControl},
        {Passphrase(6, "a\tb"), F::SeparatorHasControl},
        {Passphrase(6, "\xE2\x80\xAE"), F::SeparatorHasInvisible},   // U+202E
        {Passphrase(6, "-\xE2\x80\x8B-"), F::SeparatorHasInvisible}, // U+200B
        {Passphrase(6, "\xD8\x9C"), F::SeparatorHasInvisible},       // U+061C
        {Passphrase(6, "\xEF\xBB\xBF"), F::SeparatorHasInvisible},   // U+FEFF
        {Passphrase(6, "\xE2\x80\x8D"), F::None},                    // U+200D, the joiner some scripts need
    };
    for (const Row& row : rows)
        EXPECT_EQ(CheckPassphraseSettings(row.Settings), row.Fault) << row.Settings.Separator;
    EXPECT_EQ(CheckPassphraseSettings(PassphraseSettings{}), F::None);
    EXPECT_EQ(SeparatorInvisible("a\xE2\x81\xA6"
                                 "b\xE2\x80\x8B"),
              U'\u2066');
    EXPECT_EQ(SeparatorInvisible("a-b"), U'\0');
}

TEST(PassphraseSettings, CaseNamesRoundTrip)
{
    for (const WordCaseEntry& entry : WordCases)
        EXPECT_EQ(WordCaseFromName(NameOf(entry.Case)), entry.Case);
    EXPECT_FALSE(WordCaseFromName("Title"));
    EXPECT_FALSE(WordCaseFromName(""));
}
} // namespace
