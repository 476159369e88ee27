#include "WordList.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {
std::vector<std::string> TextsOf(const WordList& list)
{
    std::vector<std::string> texts;
    for (const ListWord& word : list.Words())
        texts.push_back(word.Text);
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
    EXPECT_EQ(TextsOf(WordList::FromText(GetParam().Text)), GetParam().Words);
}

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
        FAIL() << "read";
    } catch (const WordListError& e) {
        EXPECT_EQ(e.ErrorKind(), c.Kind);
        EXPECT_EQ(e.Line(), c.Line);
        EXPECT_EQ(e.Byte(), c.Byte);
        EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.Line)), std::string::npos) << e.what();
    }
}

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
                    FaultCase{"c1_control", "x\xC2\x85y\n", WordListError::Kind::ControlCharacter, 1, 1}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.Name; });

} // namespace
