/*
 * Checks password generation mainly against scripted random draws, so that the password and the
 * bound asked for at each draw are known in advance. A table row changes the default settings,
 * supplies the draws and states the expected bounds and password, and one parameterized test runs
 * the rows. The rows fix the order of draws: the length if it is a range, a shuffle of each pool,
 * the slots of required kinds, then the characters from first to last. The tests after the table
 * use another source and look at length limits and at whether anything can be drawn.
 */
#include "engine/password/PasswordGenerator.h"
#include "tests/engine/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {
// Indexes count from 1: {1, 3, 6} switches on elements 0, 2 and 5 and leaves the rest off. A 0
// must not be passed, since the cast would turn -1 into a huge subscript.
SymbolSwitches OnlySymbols(std::initializer_list<int> indexes)
{
    SymbolSwitches used{};
    for (const int index : indexes)
        used[static_cast<std::size_t>(index - 1)] = true;
    return used;
}

// Sets the filter's switch and its text together, replacing any earlier text. Each character
// counts on its own: "123456789" leaves "0" as the one digit in the rows below.
void Forbid(GenerationSettings& s, const std::string& text)
{
    s.LikeStrCheck = true;
    s.LikeString = text;
}

struct ScriptCase
{
    const char* Name;
    // Receives default settings, so a row spells out only what differs from them; capitals, small
    // letters and digits are on unless it says otherwise.
    std::function<void(GenerationSettings&)> Setup;
    Draws Script;
    // Runs parallel to Script: element i is the limit the generator must ask for when it receives
    // element i of Script, so each scripted draw lies below its bound.
    Draws Bounds;
    std::string Expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ScriptCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ScriptedGeneration : public testing::TestWithParam<ScriptCase>
{
};

TEST_P(ScriptedGeneration, TakesTheDrawsInOrderAndBuildsThePassword)
{
    const ScriptCase& c = GetParam();
    GenerationSettings settings;
    c.Setup(settings);
    ScriptedRandom random(c.Script);
    EXPECT_EQ(GeneratePassword(settings, random), c.Expected);
    // Read only after generation, which fills the list. A generator drawing from a pool of the
    // wrong size can still hit the expected character; the bounds reveal it.
    EXPECT_EQ(random.Bounds, c.Bounds);
    EXPECT_TRUE(random.Finished());
}

// Letters "A..Za..z" and digits "1234567890" stay in order under Identity draws, so each fill draw reads as an
// index into them.
const ScriptCase ScriptCases[] = {
    {"DigitsFixedLength",
     [](GenerationSettings& s) {
         // Shuffle draws of 0 turn the digits one place to the left, into "2345678901", so the
         // fill draws 0, 3, 9, 3 pick 2, 5, 1, 5.
         s.Alphabet = false;
         s.FixNumber = 4;
     },
     Join({Repeat(0, 9), {0, 3, 9, 3}}), Join({ShuffleBounds(10), Repeat(10, 4)}), "2515"},
    {"RangeBoundsInEitherOrder",
     [](GenerationSettings& s) {
         // The length draw has the bound 10 - 3 + 1 = 8, and its 5 gives 3 + 5 = 8 characters.
         s.NumOption = LengthMode::Range, s.StartNumber = 10, s.EndNumber = 3;
         s.AlphabetOption = LetterCase::Upper, s.Numeric = false;
     },
     Join({{5}, Identity(26), {25, 0, 12, 1, 2, 3, 4, 5}}), Join({{8}, ShuffleBounds(26), Repeat(26, 8)}), "ZAMBCDEF"},
    {"BothCasesCapitalsFirst", [](GenerationSettings& s) { s.FixNumber = 3, s.Numeric = false; },
     Join({Identity(52), {0, 26, 51}}), Join({ShuffleBounds(52), Repeat(52, 3)}), "Aaz"},
    {"ReservationsRedrawTakenSlots",
     [](GenerationSettings& s) {
         // Slot draws count from 0, and a taken slot costs another draw with the same bound of 4.
         // The fill then goes from left to right: small letter 4 is e, symbol 2 is &, capital 25
         // is Z, digit 9 is 0.
         s.FixNumber = 4, s.Mark = true, s.UsedMark = OnlySymbols({1, 3, 6});
         s.NeedAlphabet = s.NeedNumeric = s.NeedMark = true;
     },
     // capital -> slot 3; small -> 3 taken, slot 1; digit -> slot 4; symbol -> 4, 1 taken, slot 2
     Join({Identity(52), Identity(10), Identity(3), {2, 2, 0, 3, 3, 0, 1}, {4, 2, 25, 9}}),
     Join({ShuffleBounds(52), ShuffleBounds(10), ShuffleBounds(3), Repeat(4, 7), {26, 3, 26, 10}}), "e&Z0"},
    {"FirstLetterMovesTheDigitReservation",
     [](GenerationSettings& s) {
         // The free middle slot draws from 26 + 10 = 36 characters, letters first, so its 30 is
         // digit index 4, a 5.
         s.FixNumber = 3, s.AlphabetOption = LetterCase::Lower, s.NeedNumeric = s.FirstAlpha = true;
     },
     // digit -> slot 1; first letter: slot 1 taken, digit moves to slot 3
     Join({Identity(26), Identity(10), {0, 0, 2}, {7, 30, 0}}),
     Join({ShuffleBounds(26), ShuffleBounds(10), Repeat(3, 3), {26, 36, 10}}), "h51"},
    {"FirstLetterDropsTheDigitWhenNoSlotIsLeft",
     [](GenerationSettings& s) {
         // The digit's slot is drawn before the first-letter rule claims it, so a draw with bound
         // 1 is spent although no digit appears.
         s.FixNumber = 1, s.AlphabetOption = LetterCase::Upper, s.NeedNumeric = s.FirstAlpha = true;
     },
     Join({Identity(26), Identity(10), {0}, {2}}), Join({ShuffleBounds(26), ShuffleBounds(10), {1}, {26}}), "C"},
    {"FirstLetterTakesTheLaterLetterReservation",
     [](GenerationSettings& s) { s.FixNumber = 5, s.Numeric = false, s.NeedAlphabet = s.FirstAlpha = true; },
     // capital -> slot 2, small -> slot 4; slot 1 and slot 4 exchange
     Join({Identity(52), {1, 3}, {0, 1, 2, 3, 4}}), Join({ShuffleBounds(52), {5, 5}, {26, 26, 52, 52, 52}}), "aBCDE"},
    {"NoRepeatRedrawsOnlyAdjacentEquals",
     [](GenerationSettings& s) { s.FixNumber = 5, s.Alphabet = false, s.Doublet = true; },
     Join({Identity(10), {0, 0, 1, 1, 0, 0, 2, 0}}), Join({ShuffleBounds(10), Repeat(10, 8)}), "12131"},
    {"NoRepeatAcrossReservedSlots",
     [](GenerationSettings& s) { s.FixNumber = 3, s.Alphabet = false, s.NeedNumeric = s.Doublet = true; },
     Join({Identity(10), {1}, {4, 4, 5, 5, 6}}), Join({ShuffleBounds(10), {3}, Repeat(10, 5)}), "567"},
    {"OneCharacterInAllIsRepeatedWithoutFurtherDraws",
     [](GenerationSettings& s) {
         s.NumOption = LengthMode::Range, s.StartNumber = 5, s.EndNumber = 3, s.Alphabet = false;
         Forbid(s, "123456789");
         // With "0" as the whole pool, a redraw for a different neighbour could never succeed. The
         // one draw is the length: bound 5 - 3 + 1 = 3, and 2 gives 3 + 2 = 5 characters.
         s.NeedNumeric = s.FirstAlpha = s.Doublet = true;
     },
     {2},
     {3},
     "00000"},
    {"NothingToDrawTakesOnlyTheLength",
     [](GenerationSettings& s) {
         // The length is drawn, with bound 9 - 2 + 1 = 8, before the empty pool ends the work.
         s.NumOption = LengthMode::Range, s.StartNumber = 2, s.EndNumber = 9, s.Alphabet = s.Numeric = false;
     },
     {0},
     {8},
     ""},
    {"EveryCheckedSymbolForbidden",
     [](GenerationSettings& s) {
         // The length is fixed here, so with no symbol left not a single draw is made.
         s.Alphabet = s.Numeric = false, s.Mark = true, s.UsedMark = OnlySymbols({1});
         Forbid(s, "!");
     },
     {},
     {},
     ""},
    {"NeedWithItsKindOffHasNoEffect",
     [](GenerationSettings& s) {
         // The fill draws follow the digit shuffle directly: a need whose kind is off reserves no
         // slot and draws none.
         s.FixNumber = 2, s.Alphabet = false, s.NeedAlphabet = s.NeedMark = s.FirstAlpha = true;
     },
     Join({Identity(10), {3, 4}}), Join({ShuffleBounds(10), {10, 10}}), "45"},
    // With no letter allowed the first-letter rule cannot hold; it must never draw from the empty pool.
    {"FirstLetterWithNoLetterAllowed",
     [](GenerationSettings& s) {
         s.FixNumber = 3, s.AlphabetOption = LetterCase::Upper, s.FirstAlpha = true;
         Forbid(s, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
     },
     Join({Identity(10), {0, 1, 2}}), Join({ShuffleBounds(10), Repeat(10, 3)}), "123"},
    // A required digit whose pool is "0", after a "0": the requirement wins and the fill ends.
    {"NoRepeatYieldsToASingleCharacterReservation",
     [](GenerationSettings& s) {
         // Slot 1 draws from 26 letters plus "0", and index 26 is that 0. Slot 2 is the reserved
         // digit with one choice, so insisting on a different neighbour would redraw for ever.
         s.FixNumber = 2, s.AlphabetOption = LetterCase::Lower, s.NeedNumeric = s.Doublet = true;
         Forbid(s, "123456789");
     },
     Join({Identity(26), {1}, {26, 0}}), Join({ShuffleBounds(26), {2}, {27, 1}}), "00"},
};

// GoogleTest wants these names unique and made of letters, digits and underscores, so a new row's
// Name must keep to that.
INSTANTIATE_TEST_SUITE_P(Table, ScriptedGeneration, testing::ValuesIn(ScriptCases),
                         [](const testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.Name); });

TEST(GeneratePassword, FixedLengthGivesExactlyThatManyCharacters)
{
    LastIndexRandom random;
    GenerationSettings settings;
    for (int n = 1; n <= 255; ++n) {
        settings.FixNumber = n;
        ASSERT_EQ(GeneratePassword(settings, random).size(), static_cast<std::size_t>(n));
    }
}

TEST(GeneratePassword, LengthsOutsideTheRangeAreLimited)
{
    LastIndexRandom random;
    GenerationSettings settings;
    // A length out of range is moved to the nearest limit instead of being refused: 0 becomes 1,
    // and 1000 becomes 255.
    settings.FixNumber = 0;
    EXPECT_EQ(GeneratePassword(settings, random).size(), 1u);
    settings.FixNumber = 1000;
    EXPECT_EQ(GeneratePassword(settings, random).size(), 255u);
}

TEST(PasswordGenerator, CanDrawFollowsTheKindsAndTheFilter)
{
    LastIndexRandom random;
    GenerationSettings settings;
    EXPECT_TRUE(PasswordGenerator<RandomSource>(settings, random).CanDraw());
    // The settings carry over from step to step, so the order matters: digits stay off from here
    // to the end.
    settings.Alphabet = settings.Numeric = false;
    EXPECT_FALSE(PasswordGenerator<RandomSource>(settings, random).CanDraw());
    settings.Mark = true;
    // The symbol kind is on, but with no symbol checked its pool is still empty.
    settings.UsedMark = SymbolSwitches{};
    EXPECT_FALSE(PasswordGenerator<RandomSource>(settings, random).CanDraw());
    settings.Alphabet = true;
    settings.AlphabetOption = LetterCase::Lower;
    Forbid(settings, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_FALSE(PasswordGenerator<RandomSource>(settings, random).CanDraw());
    // The filter still holds the small letters alone. It tells the cases apart, so the capitals
    // can be drawn.
    settings.AlphabetOption = LetterCase::Both;
    EXPECT_TRUE(PasswordGenerator<RandomSource>(settings, random).CanDraw());
}
} // namespace
