/*
 * Checks how the character pools of a password are filtered, ordered and shuffled. The builders
 * fill a CharacterPools object from a forbidden string and the symbol switches, and take the
 * random source as an argument. The source decides what can be tested: one that leaves the order
 * alone exposes the filter, a scripted one exposes the number and bounds of the draws, and the
 * ChaCha source is compared with an untouched twin. ShuffleString is also tested alone, against
 * results worked out by hand.
 */
#include "engine/password/CharacterPools.h"
#include "engine/password/SymbolTable.h"
#include "engine/random/ChaChaRandom.h"
#include "tests/engine/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {
constexpr const char* Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* Lower = "abcdefghijklmnopqrstuvwxyz";
// In table order with the blank last, so substr(0, 32) is the list without the blank.
const std::string AllSymbols = "!\"#$%&'()=^~\\|@`[]{};:<>?/*-+.,_ ";

TEST(SymbolTable, HoldsTheThirtyThreeSymbolsInSwitchOrder)
{
    std::string characters;
    for (std::size_t i = 0; i < SymbolTable.size(); ++i) {
        // Index counts from one while the table and the switches count from zero; code that goes
        // from an entry to its switch has to subtract one.
        EXPECT_EQ(SymbolTable[i].Index, static_cast<int>(i + 1));
        characters.push_back(SymbolTable[i].Character);
    }
    EXPECT_EQ(characters, AllSymbols);
    // A caption is not always the character itself: the ampersand is doubled and the blank is
    // spelled out, so Character is the member to build passwords from.
    EXPECT_EQ(SymbolTable[5].Caption, "&&");
    EXPECT_EQ(SymbolTable[32].Caption, "Space");
    EXPECT_EQ(SymbolTable[12].Caption, "\\");
    EXPECT_EQ(FindSymbol('&')->Index, 6);
    EXPECT_EQ(FindSymbol('a'), nullptr);
}

// One row of the filter table: the forbidden text and letter option that go in, and the five pools
// expected to come out.
struct PoolCase
{
    const char* Name;
    std::string Forbidden;
    LetterCase AlphabetOption;
    std::string UpperPool, LowerPool, AlphabetPool, DigitPool, SymbolPool;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PoolCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PoolFilter : public testing::TestWithParam<PoolCase>
{
};

// Under LastIndexRandom the shuffles leave every pool in the order it was built in.
TEST_P(PoolFilter, KeepsExactlyTheAllowedCharacters)
{
    const PoolCase& c = GetParam();
    LastIndexRandom random;
    CharacterPools pools(c.Forbidden, AllSymbolsOn());
    pools.BuildLetterPools(c.AlphabetOption, random);
    pools.BuildDigitPool(random);
    pools.BuildSymbolPool(random);
    EXPECT_EQ(pools.UpperPool(), c.UpperPool);
    EXPECT_EQ(pools.LowerPool(), c.LowerPool);
    EXPECT_EQ(pools.AlphabetPool(), c.AlphabetPool);
    EXPECT_EQ(pools.DigitPool(), c.DigitPool);
    EXPECT_EQ(pools.SymbolPool(), c.SymbolPool);
    // The size asked for by option has to agree with the pool that was built for the same option.
    EXPECT_EQ(pools.AlphabetSize(c.AlphabetOption), c.AlphabetPool.size());
}

// Has to stand after Upper and Lower and before PoolCases. The rows copy Both and AllSymbols while
// they are initialised, and within one source file that happens in order of definition.
const std::string Both = std::string(Upper) + Lower;
// Forbidden text is taken character by character. "x y" removes x, y and the blank, which cuts the
// symbols to the first 32. The word "Space" removes S from the capitals and p, a, c and e from the
// small letters, but leaves the blank in.
const PoolCase PoolCases[] = {
    {"NothingForbiddenCapitals", "", LetterCase::Upper, Upper, Lower, Upper, "1234567890", AllSymbols},
    {"NothingForbiddenSmall", "", LetterCase::Lower, Upper, Lower, Lower, "1234567890", AllSymbols},
    {"NothingForbiddenBoth", "", LetterCase::Both, Upper, Lower, Both, "1234567890", AllSymbols},
    {"CaseSensitive", "a", LetterCase::Both, Upper, "bcdefghijklmnopqrstuvwxyz",
     std::string(Upper) + "bcdefghijklmnopqrstuvwxyz", "1234567890", AllSymbols},
    {"SpaceForbidsTheSpaceSymbol", "x y", LetterCase::Both, Upper, "abcdefghijklmnopqrstuvwz",
     std::string(Upper) + "abcdefghijklmnopqrstuvwz", "1234567890", AllSymbols.substr(0, 32)},
    {"TheWordSpaceForbidsLettersNotTheBlank", "Space", LetterCase::Both, "ABCDEFGHIJKLMNOPQRTUVWXYZ",
     "bdfghijklmnoqrstuvwxyz", "ABCDEFGHIJKLMNOPQRTUVWXYZbdfghijklmnoqrstuvwxyz", "1234567890", AllSymbols},
    {"AmpersandIsOneCharacter", "&", LetterCase::Upper, Upper, Lower, Upper, "1234567890",
     "!\"#$%'()=^~\\|@`[]{};:<>?/*-+.,_ "},
    {"AllDigitsForbidden", "0987654321", LetterCase::Upper, Upper, Lower, Upper, "", AllSymbols},
    {"AllCapitalsForbidden", Upper, LetterCase::Upper, "", Lower, "", "1234567890", AllSymbols},
    // The Shift-JIS forms of these end in 0x41 'A' and 0x5C '\'; in UTF-8 no byte of them is ASCII.
    {"KanaAndKanjiForbidOnlyThemselves", "ア表", LetterCase::Both, Upper, Lower, Both, "1234567890", AllSymbols},
    {"MixedTextForbidsItsAsciiCharacters", "表A\\9ア", LetterCase::Upper, "BCDEFGHIJKLMNOPQRSTUVWXYZ", Lower,
     "BCDEFGHIJKLMNOPQRSTUVWXYZ", "123456780", "!\"#$%&'()=^~|@`[]{};:<>?/*-+.,_ "},
};

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PoolFilter, testing::ValuesIn(PoolCases),
                         [](const testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.Name); });

TEST(CharacterPools, SymbolPoolTakesTheSwitchedOnSymbolsInTableOrder)
{
    LastIndexRandom random;
    SymbolSwitches used{};
    used[32] = used[0] = used[5] = used[12] = true;
    CharacterPools pools("", used);
    pools.BuildSymbolPool(random);
    EXPECT_EQ(pools.SymbolPool(), "!&\\ ");
    CharacterPools none("", SymbolSwitches{});
    none.BuildSymbolPool(random);
    EXPECT_EQ(none.SymbolPool(), "");
}

TEST(CharacterPools, BuildersShuffleWithOneDrawPerCharacterButOne)
{
    // A shuffle of n characters takes n - 1 draws, hence 51, 9 and 32 zeros for pools of 52, 10
    // and 33.
    ScriptedRandom random(Join({Repeat(0, 51), Repeat(0, 9), Repeat(0, 32)}));
    CharacterPools pools("", AllSymbolsOn());
    pools.BuildLetterPools(LetterCase::Both, random);
    pools.BuildDigitPool(random);
    pools.BuildSymbolPool(random);
    EXPECT_EQ(random.Bounds, Join({ShuffleBounds(52), ShuffleBounds(10), ShuffleBounds(33)}));
    EXPECT_EQ(pools.UpperPool(), Upper) << "the case pools are never shuffled";
    EXPECT_EQ(pools.LowerPool(), Lower);
    EXPECT_EQ(pools.CombinedPool(),
              std::string(pools.AlphabetPool()) + std::string(pools.DigitPool()) + std::string(pools.SymbolPool()));
    // Sorting puts capitals before small letters, as in Both, so equality here means that the
    // shuffle neither lost nor doubled a letter.
    std::string sorted(pools.AlphabetPool());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Both);
    EXPECT_NE(pools.AlphabetPool(), Both);
}

// A uniform draw from a shuffled pool is a uniform draw from the pool: the production source leaves the pools in
// filter order and its stream where it was.
TEST(CharacterPools, TheProductionSourceTakesNoDrawsForThePools)
{
    // Both start at the same point of the same stream; a single draw taken by a builder would
    // shift random against untouched in the loop at the end.
    ChaChaRandom random(31), untouched(31);
    CharacterPools pools("", AllSymbolsOn());
    pools.BuildLetterPools(LetterCase::Both, random);
    pools.BuildDigitPool(random);
    pools.BuildSymbolPool(random);
    EXPECT_EQ(pools.AlphabetPool(), Both);
    EXPECT_EQ(pools.DigitPool(), "1234567890");
    EXPECT_EQ(pools.SymbolPool().size(), SymbolCount);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(random.Random(256), untouched.Random(256)) << "draw " << i;
}

TEST(ShuffleString, RunsFromTheEndExchangingWithTheDrawnPosition)
{
    struct Case
    {
        std::string Input;
        Draws Script;
        std::string Expected;
    };
    // "abcd" with draws 1, 2, 0: the last position swaps with 1 and gives "adcb", position 2 swaps
    // with itself, and position 1 swaps with 0 and gives "dacb". A draw equal to the current
    // position is valid and must stay possible, or some orders could never occur.
    const Case cases[] = {
        {"", {}, ""},
        {"x", {}, "x"},
        {"ab", {0}, "ba"},
        {"ab", {1}, "ab"},
        {"abcd", {0, 0, 0}, "bcda"},
        {"abcd", {1, 2, 0}, "dacb"},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.Script);
        std::string s = c.Input;
        ShuffleString(s, random);
        EXPECT_EQ(s, c.Expected) << c.Input;
        // The bounds are compared as well as the text, because a wrong bound could still give the
        // right result under a script. Strings of zero or one character must ask for nothing.
        EXPECT_EQ(random.Bounds,
                  c.Input.size() >= 2 ? ShuffleBounds(static_cast<std::uint32_t>(c.Input.size())) : Draws{});
    }
}
} // namespace
