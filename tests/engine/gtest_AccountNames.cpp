/*
 * Checks ReadAccountNames by the names it returns for good texts and by the AccountNameError it
 * throws for bad ones. The refusals form a table whose rows run as separate tests, named from the
 * expected kind and the text.
 */
#include "engine/hash/AccountNames.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace {
using Kind = AccountNameError::Kind;

TEST(AccountNames, ReadsOneNameALineWithEitherLineEnding)
{
    EXPECT_EQ(ReadAccountNames("alice\nbob.smith\r\n_svc-1\nhost$", 10),
              (std::vector<std::string>{"alice", "bob.smith", "_svc-1", "host$"}));
    // A final newline ends the last name; it does not open a blank line, which would be refused.
    EXPECT_EQ(ReadAccountNames("a\n", 10), (std::vector<std::string>{"a"}));
    // Pins the longest accepted name at 32 characters.
    EXPECT_EQ(ReadAccountNames(std::string(32, 'x'), 10).front().size(), 32u);
}

struct Refusal
{
    const char* Text;
    Kind Expected;
    // Counted from 1; 0 where the fault belongs to no line, as with an empty text.
    std::size_t Line;
};

class AccountNameRefusals : public testing::TestWithParam<Refusal>
{
};

// A case's name: the refusal, then the words of the text it refuses ("BadCharacter_al_ice").
std::string RefusalName(const testing::TestParamInfo<Refusal>& info)
{
    // Indexed by the value of Kind, so the order here must follow the enum's.
    static constexpr const char* Kinds[] = {"Blank",     "Duplicate", "Colon",   "ControlCharacter", "BadCharacter",
                                            "DashFirst", "TooLong",   "NoNames", "TooMany"};
    const std::string kind = Kinds[static_cast<std::size_t>(info.param.Expected)];
    const std::string text = CaseName(info.param.Text);
    return text == "empty" ? kind : kind + "_" + text;
}

TEST_P(AccountNameRefusals, NamesTheLineAtFault)
{
    const Refusal& r = GetParam();
    try {
        ReadAccountNames(r.Text, 3);
        FAIL() << "accepted: " << r.Text;
    } catch (const AccountNameError& error) {
        EXPECT_EQ(error.ErrorKind(), r.Expected) << r.Text;
        EXPECT_EQ(error.Line(), r.Line) << r.Text;
    }
}

// A carriage return counts as part of the line ending before a newline, but as a control character
// inside a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountNameRefusals,
    testing::Values(Refusal{"alice\n\nbob\n", Kind::Blank, 2}, Refusal{"alice\r\n\r\n", Kind::Blank, 2},
                    Refusal{"alice\nbob\nalice\n", Kind::Duplicate, 3}, Refusal{"al:ice\n", Kind::Colon, 1},
                    Refusal{"ok\nal\tice\n", Kind::ControlCharacter, 2},
                    Refusal{"al\rice\n", Kind::ControlCharacter, 1}, Refusal{"\x1b[2J\n", Kind::ControlCharacter, 1},
                    Refusal{"al ice\n", Kind::BadCharacter, 1}, Refusal{"j\xc3\xb6rg\n", Kind::BadCharacter, 1},
                    Refusal{"a$b\n", Kind::BadCharacter, 1}, Refusal{"$\n", Kind::BadCharacter, 1},
                    Refusal{"-rf\n", Kind::DashFirst, 1},
                    Refusal{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n", Kind::TooLong, 1}, Refusal{"", Kind::NoNames, 0},
                    Refusal{"a\nb\nc\nd\n", Kind::TooMany, 4}),
    RefusalName);

TEST(AccountNames, ADuplicateNamesItsFirstLineToo)
{
    try {
        ReadAccountNames("x\ny\nx\n", 10);
        FAIL();
    } catch (const AccountNameError& error) {
        EXPECT_EQ(error.FirstLine(), 1u);
    }
}
} // namespace
