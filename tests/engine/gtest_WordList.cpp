/*
 * Checks how WordList::FromText turns the text of a word list into words, each with the line it
 * came from, and how it refuses bad text with a WordListError giving kind, line and byte. One
 * table covers accepted texts, compared through TextsOf, and another covers faults, caught and
 * compared field by field. Further tests pin down which code points count as invisible, how line
 * numbers run on over skipped lines, and when a list is known to hold no repeats in any letter
 * case.
 */
#include "engine/passphrase/WordList.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {
// Builds a std::string from each word, so the result owns its text and stays valid after a
// temporary list passed in has gone.
std::vector<std::string> TextsOf(const WordList& list)
{
    std::vector<std::string> texts;
    for (const ListWord& word : list.Words())
        texts.emplace_back(word.Text);
    return texts;
}

std::vector<std::size_t> LinesOf(const WordList& list)
{
    std::vector<std::size_t> lines;
    for (const ListWord& word : list.Words())
        lines.push_back(word.Line);
    return lines;
}

using Texts = std::vector<std::string>;

// Repeats whole units, not bytes, which makes long words of multi-byte characters possible; zero
// times gives an empty string.
std::string Repeat(std::string_view unit, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += unit;
    return text;
}

struct ReadCase
{
    const char* Name;
    std::string Text;
    Texts Words;
};

// Named by its case in test output.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.Name;
}

class WordListReads : public testing::TestWithParam<ReadCase>
{
};

TEST_P(WordListReads, GivesTheWords)
{
    // Comparing the whole vector checks the order and number of the words too, so a blank line
    // read as an empty word would fail.
    EXPECT_EQ(TextsOf(WordList::FromText(GetParam().Text)), GetParam().Words);
}

// The byte order mark is a literal of its own because a hex escape takes in every hex digit that
// follows: written together, the "abac" of "abacus" would become part of the last escape. A dice
// number is dropped only if its digits run from 1 to 6 and a blank and a word follow, whether it
// has four digits or five. The name function at the end must give unique names of letters, digits
// and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Lines, WordListReads,
    testing::Values(ReadCase{"plain", "abacus\nabdomen\n", {"abacus", "abdomen"}},
                    ReadCase{"no_final_line_break", "abacus\nabdomen", {"abacus", "abdomen"}},
                    ReadCase{"crlf", "abacus\r\nabdomen\r\n", {"abacus", "abdomen"}},
                    ReadCase{"dice_blank", "11111 abacus\n11112 abdomen\n", {"abacus", "abdomen"}},
                    ReadCase{"dice_tab", "11111\tabacus\n1112\tabdomen\n", {"abacus", "abdomen"}},
                    ReadCase{"dice_crlf_and_blanks", "  11111 \t abacus  \r\n", {"abacus"}},
                    // Not dice numbers: a 7 is no face of a die, a number with no blank after it is the word itself.
                    ReadCase{"not_dice", "7 wonders\n12345\n2ply\n", {"7 wonders", "12345", "2ply"}},
                    ReadCase{"blank_lines", "\n\nabacus\n   \n\t\n\r\n\nabdomen\n\n", {"abacus", "abdomen"}},
                    ReadCase{"trimmed", " \tabacus \t\n", {"abacus"}},
                    ReadCase{"wide_blanks_trimmed", "\xE3\x80\x80さくら\xC2\xA0\n", {"さくら"}},
                    ReadCase{"inner_blank_kept", "ice cream\n", {"ice cream"}},
                    ReadCase{"byte_order_mark",
                             "\xEF\xBB\xBF"
                             "abacus\n",
                             {"abacus"}},
                    ReadCase{"repeats_stay", "Apple\napple\napple\n", {"Apple", "apple", "apple"}},
                    ReadCase{"empty", "", {}}, ReadCase{"only_blanks", "\n \r\n\t\n", {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.Name; });

TEST(WordList, KeepsTheJoinersThatScriptsNeedAndWordsOfTheLongestLength)
{
    // U+200D joins an emoji sequence, U+200C keeps Persian letters apart; neither is refused.
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";
    const std::string persian = "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xB1\xD9\x88\xD9\x85";
    // Exactly MaxWordLength characters are still accepted. The fault table below holds the other
    // side of the limit, one character more.
    const std::string longest(MaxWordLength, 'w');
    EXPECT_EQ(TextsOf(WordList::FromText(family + "\n" + persian + "\n" + longest + "\n")),
              (Texts{family, persian, longest}));
}

TEST(WordList, InvisibleCharactersAreOneTableOfRanges)
{
    struct Row
    {
        char32_t CodePoint;
        bool Invisible;
    };
    // Most rows sit on both sides of a range's edge, so a range that starts or ends one off fails:
    // U+00AC is visible and U+00AD is not. U+200C and U+200D are a gap between invisible
    // neighbours, since scripts and emoji need them. A new range should bring its edges here as
    // well.
    const Row rows[] = {
        {0x00AC, false}, {0x00AD, true},    {0x061B, false}, {0x061C, true},  {0x200A, false},  {0x200B, true},
        {0x200C, false}, {0x200D, false},   {0x200E, true},  {0x200F, true},  {0x2010, false},  {0x2029, false},
        {0x202A, true},  {0x202E, true},    {0x202F, false}, {0x205F, false}, {0x2060, true},   {0x2066, true},
        {0x2069, true},  {0x206F, true},    {0x2070, false}, {0x3164, true},  {0xFE00, true},   {0xFE0F, true},
        {0xFE10, false}, {0xFEFE, false},   {0xFEFF, true},  {0xFFA0, true},  {0xFFF8, true},   {0xFFF9, false},
        {0x1D173, true}, {0x1D17B, false},  {0xE0000, true}, {0xE0FFF, true}, {0xE1000, false}, {'a', false},
        {0x3042, false}, {0x10FFFF, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsInvisibleCharacter(row.CodePoint), row.Invisible) << CodePointName(row.CodePoint);
    // Names use capital hex digits, padded with zeros to at least four: 0xAD gives "U+00AD", while
    // 0xE0001 keeps all five.
    EXPECT_EQ(CodePointName(0x202E), "U+202E");
    EXPECT_EQ(CodePointName(0xAD), "U+00AD");
    EXPECT_EQ(CodePointName(0xE0001), "U+E0001");
}

TEST(WordList, KeepsTheLineOfEachWord)
{
    const WordList list = WordList::FromText("\r\none\r\n\r\n11111 two\r\n  \r\nthree");
    EXPECT_EQ(LinesOf(list), (std::vector<std::size_t>{2, 4, 6}));
}

struct FaultCase
{
    const char* Name;
    std::string Text;
    WordListError::Kind Kind;
    std::size_t Line;
    // Counted from 0 at the start of the whole text, not of the line, and in bytes rather than
    // characters.
    std::size_t Byte;
};

// Named by its case in test output.
void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.Name;
}

class WordListRefuses : public testing::TestWithParam<FaultCase>
{
};

TEST_P(WordListRefuses, SayingWhere)
{
    const FaultCase& c = GetParam();
    try {
        (void)WordList::FromText(c.Text);
        // FAIL returns from the test at once, so a text that is wrongly accepted is reported here.
        FAIL() << "read";
    } catch (const WordListError& e) {
        EXPECT_EQ(e.ErrorKind(), c.Kind);
        EXPECT_EQ(e.Line(), c.Line);
        EXPECT_EQ(e.Byte(), c.Byte);
        // Looks only for the line number within the message, which leaves the rest of its wording
        // free to change.
        EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.Line)), std::string::npos) << e.what();
    }
}

// Everything before the fault counts towards the byte, line breaks, blanks and a byte order mark
// included. In "latin1" the first two lines take 7 and 8 bytes and "caf" 3 more, so the bad byte
// is at 18; after a mark of three bytes it is at 3. A sequence cut short is faulted at its first
// byte. The length limit is in characters while the position is in bytes, so with characters of
// three bytes the fault lies at 3 * MaxWordLength. Some literals are split so that letters after a
// hex escape are not read as part of it.
INSTANTIATE_TEST_SUITE_P(
    Faults, WordListRefuses,
    testing::Values(FaultCase{"latin1", "abacus\nabdomen\ncaf\xE9\n", WordListError::Kind::NotUtf8, 3, 18},
                    FaultCase{"shift_jis", "\x82\xA0\n", WordListError::Kind::NotUtf8, 1, 0},
                    FaultCase{"truncated_at_end", "abacus\n\xE3\x81", WordListError::Kind::NotUtf8, 2, 7},
                    FaultCase{"overlong_slash", "a\r\n\xC0\xAF\r\n", WordListError::Kind::NotUtf8, 2, 3},
                    FaultCase{"surrogate", "\xED\xA0\x80\n", WordListError::Kind::NotUtf8, 1, 0},
                    FaultCase{"above_unicode", "ok\n\xF4\x90\x80\x80\n", WordListError::Kind::NotUtf8, 2, 3},
                    FaultCase{"bad_after_mark", "\xEF\xBB\xBF\xFF", WordListError::Kind::NotUtf8, 1, 3},
                    FaultCase{"escape_sequence", "one\n\x1B[31mred\n", WordListError::Kind::ControlCharacter, 2, 4},
                    FaultCase{"inner_tab", "one\nice\tcream\n", WordListError::Kind::ControlCharacter, 2, 7},
                    FaultCase{"lone_cr_inside", "one\rtwo\n", WordListError::Kind::ControlCharacter, 1, 3},
                    FaultCase{"c1_control", "x\xC2\x85y\n", WordListError::Kind::ControlCharacter, 1, 1},
                    // Invisible characters and those that turn the text's direction, named with their line and byte.
                    FaultCase{"zero_width_space",
                              "apple\n\xE2\x80\x8B"
                              "apple\n",
                              WordListError::Kind::InvisibleCharacter, 2, 6},
                    FaultCase{"right_to_left_override",
                              "ab\xE2\x80\xAE"
                              "cd\n",
                              WordListError::Kind::InvisibleCharacter, 1, 2},
                    FaultCase{"arabic_letter_mark", "x\xD8\x9C\n", WordListError::Kind::InvisibleCharacter, 1, 1},
                    FaultCase{"first_strong_isolate", "x\n\n y\xE2\x81\xA8\n", WordListError::Kind::InvisibleCharacter,
                              3, 5},
                    FaultCase{"soft_hyphen", "co\xC2\xADop\n", WordListError::Kind::InvisibleCharacter, 1, 2},
                    FaultCase{"byte_order_mark_inside",
                              "ok\n\xEF\xBB\xBF"
                              "ok\n",
                              WordListError::Kind::InvisibleCharacter, 2, 3},
                    FaultCase{"tag_character", "flag\xF3\xA0\x80\x81\n", WordListError::Kind::InvisibleCharacter, 1, 4},
                    // The word past the longest: refused at its first character beyond the limit.
                    FaultCase{"word_too_long", "ok\n" + std::string(MaxWordLength + 1, 'w') + "\n",
                              WordListError::Kind::WordTooLong, 2, 3 + MaxWordLength},
                    FaultCase{"wide_word_too_long", Repeat("\xE3\x81\x82", MaxWordLength + 1),
                              WordListError::Kind::WordTooLong, 1, 3 * MaxWordLength}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.Name; });

} // namespace

// Whether a list can hold no repeat in any letter case: all ASCII, and distinct with case ignored.
TEST(WordList, DistinctAsciiWords)
{
    // The answer errs towards false: a single word outside ASCII is enough, even if no word
    // repeats.
    const struct
    {
        const char* Text;
        bool Distinct;
    } rows[] = {
        {"apple\nbanana\n", true},
        {"apple\nApple\n", false}, // one word in Lower case
        {"apple\nbanana\napple\n", false},
        {"caf\xC3\xA9\nbanana\n", false}, // not ASCII: another case may join what differs here
        {"a1\nA2\n", true},
    };
    for (const auto& row : rows) {
        const WordList list = WordList::FromText(row.Text);
        EXPECT_EQ(list.HasDistinctAsciiWords(), row.Distinct) << row.Text;
        // KnownDistinct stays false for every list read from text, even where
        // HasDistinctAsciiWords finds no repeat, so the two must not be taken for each other.
        EXPECT_FALSE(list.KnownDistinct()) << row.Text;
    }
}
