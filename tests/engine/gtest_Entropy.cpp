/*
 * Checks the entropy figure given for a set of generation settings, and the rounding used to show
 * it. Small setup functions change a default GenerationSettings, and EntropyLowerBound turns the
 * result into bits. One table compares these bits with figures that can be worked out by hand. A
 * second runs the real generator on settings with few possible passwords, estimates the entropy
 * from their frequencies and requires the bound not to exceed it beyond a small tolerance. The
 * last test covers ShownBits, which must not make a password look stronger than its bound.
 */
#include "engine/password/PasswordGenerator.h"
#include "engine/password/SymbolTable.h"
#include "engine/random/ChaChaRandom.h"
#include "engine/strength/Entropy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {
using Setup = std::function<void(GenerationSettings&)>;

// Forbids every letter and digit that is not in kept.
void KeepOnly(GenerationSettings& s, const std::string& kept)
{
    // The filter works by exclusion, so the kept set is turned into its complement: keeping "01"
    // forbids 52 letters and 8 digits. Symbols are not touched, and an earlier LikeString is
    // replaced.
    s.LikeStrCheck = true;
    s.LikeString.clear();
    for (const std::string_view from : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "1234567890"}) {
        for (const char c : from) {
            if (kept.find(c) == std::string::npos)
                s.LikeString.push_back(c);
        }
    }
}

void Symbols(GenerationSettings& s, std::string_view symbols)
{
    s.Mark = true;
    // Switches left from the defaults would enlarge the pool, so they are cleared first. Each
    // character passed in must be in the symbol table, as the pointer from FindSymbol is used
    // unchecked.
    s.UsedMark = {};
    for (const char c : symbols)
        s.UsedMark[static_cast<std::size_t>(FindSymbol(c)->Index - 1)] = true;
}

void Range(GenerationSettings& s, int a, int b)
{
    // The ends are stored as given, which lets a row pass them in descending order, such as 12 and
    // 8.
    s.NumOption = LengthMode::Range, s.StartNumber = a, s.EndNumber = b;
}

// Two capitals, two digits and two symbols.
void TwoOfEachKind(GenerationSettings& s)
{
    // Leaves the Need flags and the length alone, so a row may set those before or after calling
    // it.
    s.AlphabetOption = LetterCase::Upper;
    KeepOnly(s, "AB01");
    Symbols(s, "!?");
}

struct ExactCase
{
    const char* Name;
    Setup Change;
    double Bits; // to two decimals
};

void PrintTo(const ExactCase& c, std::ostream* os)
{
    *os << c.Name;
}

class EntropyTable : public testing::TestWithParam<ExactCase>
{
};

TEST_P(EntropyTable, GivesTheFigureOfTheRules)
{
    GenerationSettings s;
    GetParam().Change(s);
    // Half a unit of the second decimal, the precision of the table.
    EXPECT_NEAR(EntropyLowerBound(s), GetParam().Bits, 0.005);
}

// The defaults are 8 characters from 62, so 8 x log2(62) = 47.63. A range adds the choice of
// length to the mean length: 8 to 12 gives log2(5) + 10 x log2(62) = 61.86. No-repeat counts one
// character less in all slots, the first included: 8 x log2(61) = 47.45.
const ExactCase ExactCases[] = {
    {"EightFromSixtyTwo", [](GenerationSettings&) {}, 47.63},
    {"RangeAddsTheLengths", [](GenerationSettings& s) { Range(s, 12, 8); }, 61.86},
    {"EveryKindOff", [](GenerationSettings& s) { s.Alphabet = s.Numeric = s.Mark = false; }, 0},
    {"EverySymbolForbidden",
     [](GenerationSettings& s) {
         s.Alphabet = s.Numeric = false;
         Symbols(s, "!?");
         s.LikeStrCheck = true, s.LikeString = "?!";
     },
     0},
    {"CapitalsOnly",
     [](GenerationSettings& s) { s.FixNumber = 10, s.AlphabetOption = LetterCase::Upper, s.Numeric = false; }, 47.00},
    {"AllNinetyFive", [](GenerationSettings& s) { s.FixNumber = 16, s.Mark = true; }, 105.12},
    {"SymbolSwitchesAndFilter",
     [](GenerationSettings& s) {
         // Five symbols are switched on and one is forbidden, which leaves four: 10 x log2(4) =
         // 20.
         s.FixNumber = 10, s.Alphabet = s.Numeric = false;
         Symbols(s, "#$%&@");
         s.LikeStrCheck = true, s.LikeString = "@";
     },
     20.00},
    {"FilterOffKeepsTheText", [](GenerationSettings& s) { s.LikeString = "abcdefghij"; }, 47.63},
    {"OneCharacterCountsOnlyTheLength",
     [](GenerationSettings& s) {
         // With a single character the text is fixed by its length, and lengths 3 to 6 make
         // log2(4) = 2 bits. No-repeat must not bring the count of choices down to zero here.
         s.NumOption = LengthMode::Range, s.StartNumber = 3, s.EndNumber = 6, s.Alphabet = false;
         s.NeedNumeric = s.Doublet = true;
         KeepOnly(s, "7");
     },
     2.00},
    {"NoRepeatCountsOneLess", [](GenerationSettings& s) { s.Doublet = true; }, 47.45},
    {"RequiredKindsCountTheirPools",
     [](GenerationSettings& s) {
         // Three slots count their own pools and five the combined 69: log2(26) + log2(10) +
         // log2(33) + 5 x log2(69) = 43.61.
         s.AlphabetOption = LetterCase::Upper, s.Mark = s.NeedAlphabet = s.NeedNumeric = s.NeedMark = true;
     },
     43.61},
    {"BothCasesRequiredInOneSlot",
     [](GenerationSettings& s) { s.FixNumber = 1, s.NeedAlphabet = s.NeedNumeric = true; }, 4.70},
    {"RequirementOfAKindThatIsOff", [](GenerationSettings& s) { s.NeedMark = true; }, 47.63},
    {"FirstLetter", [](GenerationSettings& s) { s.FirstAlpha = true; }, 47.38},
    {"FirstLetterTakesTheOnlySlot", [](GenerationSettings& s) { s.FixNumber = 1, s.FirstAlpha = s.NeedNumeric = true; },
     5.70},
    {"FirstLetterBesideARequiredDigit",
     [](GenerationSettings& s) { s.FixNumber = 2, s.FirstAlpha = s.NeedNumeric = true; }, 9.02},
    // Slot 1 held the digit or the symbol reservation, each half the time.
    {"FirstLetterOverwritesOneOfTwo",
     [](GenerationSettings& s) {
         // The capital gives 4.70 bits. The surviving slot is a digit (3.32) or a symbol (5.04),
         // on average 4.18, which makes 8.88.
         s.FixNumber = 2, s.AlphabetOption = LetterCase::Upper;
         s.Mark = s.FirstAlpha = s.NeedNumeric = s.NeedMark = true;
     },
     8.88},
    {"LengthsAreLimited", [](GenerationSettings& s) { s.FixNumber = 300; }, 1518.32},
    {"LengthZeroCountsAsOne", [](GenerationSettings& s) { s.FixNumber = 0; }, 5.95},
};

INSTANTIATE_TEST_SUITE_P(Table, EntropyTable, testing::ValuesIn(ExactCases),
                         [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.Name); });

// The entropy in bits of the passwords generated for s, estimated from a sample: the plug-in estimate with the
// Miller-Madow correction for its downward bias.
double MeasuredEntropy(const GenerationSettings& s, int samples)
{
    // A fixed seed keeps the estimate the same from run to run, so a row cannot pass once and fail
    // the next time.
    ChaChaRandom random(11);
    PasswordGenerator<ChaChaRandom> generator(s, random);
    std::map<std::string, int> counts;
    for (int i = 0; i < samples; ++i)
        ++counts[generator.Generate()];
    double bits = 0;
    for (const auto& entry : counts) {
        const double p = static_cast<double>(entry.second) / samples;
        bits -= p * std::log2(p);
    }
    // The correction is (K - 1) / (2N ln 2) for K different passwords in N samples: about 0.0001
    // bits for 16 in 100000. It needs at least one sample.
    return bits + static_cast<double>(counts.size() - 1) / (2.0 * samples * std::log(2.0));
}

struct SampledCase
{
    const char* Name;
    Setup Change;
    bool Exact; // nothing reserved and no-repeat off
};

void PrintTo(const SampledCase& c, std::ostream* os)
{
    *os << c.Name;
}

class EntropyAgainstASample : public testing::TestWithParam<SampledCase>
{
};

// At most 340 different passwords, each seen a few hundred times: the estimate is within a few thousandths of a
// bit of the truth.
TEST_P(EntropyAgainstASample, IsNeverAboveTheMeasuredEntropy)
{
    constexpr int Samples = 100000;
    constexpr double Tolerance = 0.02;
    GenerationSettings s;
    GetParam().Change(s);
    const double bound = EntropyLowerBound(s);
    const double measured = MeasuredEntropy(s, Samples);
    EXPECT_LE(bound, measured + Tolerance);
    // Otherwise the bound may lie well below the sample, since it takes nothing for where the
    // reserved slots fall.
    if (GetParam().Exact) {
        EXPECT_NEAR(bound, measured, Tolerance);
    }
}

// Rows marked exact can be worked out: two digits in 4 slots make 4 bits, and three capitals over
// lengths 1 to 4 make 2 + 2.5 x log2(3) = 5.96.
const SampledCase SampledCases[] = {
    {"TwoDigits", [](GenerationSettings& s) { s.FixNumber = 4, s.Alphabet = false, KeepOnly(s, "01"); }, true},
    {"ThreeCapitalsOverARange",
     [](GenerationSettings& s) {
         Range(s, 1, 4);
         s.AlphabetOption = LetterCase::Upper, s.Numeric = false;
         KeepOnly(s, "ABC");
     },
     true},
    {"LettersAndDigits", [](GenerationSettings& s) { s.FixNumber = 3, KeepOnly(s, "Ab01"); }, true},
    {"OneCharacterOverARange",
     [](GenerationSettings& s) {
         Range(s, 4, 2);
         s.Alphabet = false, s.FirstAlpha = s.Doublet = true;
         KeepOnly(s, "5");
     },
     true},
    {"RequiredKinds",
     [](GenerationSettings& s) {
         s.FixNumber = 4, s.NeedAlphabet = s.NeedNumeric = s.NeedMark = true;
         TwoOfEachKind(s);
     },
     false},
    {"RequiredKindsInEverySlot",
     [](GenerationSettings& s) {
         // All three slots are reserved with two characters to choose from in each, so the bound
         // is 3 bits. The order of the kinds adds to the measured figure alone.
         s.FixNumber = 3, s.NeedAlphabet = s.NeedNumeric = s.NeedMark = true;
         TwoOfEachKind(s);
     },
     false},
    {"BothCasesRequired",
     [](GenerationSettings& s) {
         // Length 1 has one slot for two required cases, length 2 just fits them, and length 3
         // leaves a free slot.
         Range(s, 1, 3);
         s.Numeric = false, s.NeedAlphabet = true;
         KeepOnly(s, "ABab");
     },
     false},
    {"FirstLetter",
     [](GenerationSettings& s) {
         Range(s, 1, 3);
         s.FirstAlpha = true;
         KeepOnly(s, "a01");
     },
     false},
    {"FirstLetterOverwritesAReservation",
     [](GenerationSettings& s) {
         s.FixNumber = 2, s.FirstAlpha = s.NeedNumeric = s.NeedMark = true;
         TwoOfEachKind(s);
     },
     false},
    {"NoRepeat",
     [](GenerationSettings& s) { s.FixNumber = 4, s.Alphabet = false, s.Doublet = true, KeepOnly(s, "012"); }, false},
    {"NoRepeatWithRequirements",
     [](GenerationSettings& s) {
         Range(s, 2, 4);
         s.NeedNumeric = s.FirstAlpha = s.Doublet = true;
         KeepOnly(s, "AB01");
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Table, EntropyAgainstASample, testing::ValuesIn(SampledCases),
                         [](const testing::TestParamInfo<SampledCase>& info) { return std::string(info.param.Name); });
} // namespace

namespace {
TEST(ShownBits, RoundsTheBoundDown)
{
    struct Row
    {
        double Bits;
        int Places;
        double Shown;
    };
    // Digits are cut off, not rounded to nearest: 6.339 shows as 6.33 and 47.99999 as 47 with no
    // places. Negative input shows as zero.
    const Row rows[] = {
        {4 * std::log2(3.0), 2, 6.33}, // 6.3399
        {6.339, 2, 6.33},
        {6.3449, 2, 6.34},
        {9.2420728, 2, 9.24},
        {0.009, 2, 0.0},
        {0.0, 2, 0.0},
        {-1.0, 2, 0.0},
        {47.99999, 0, 47.0},
        {128.0, 0, 128.0},
        // a whole figure worked out with floating-point error shows as itself, not one step below
        {std::log2(8.0) * 3 / 5 * 5, 2, 9.0},
        {0.1 + 0.2 + 0.7, 2, 1.0},
        {3 * (0.1 + 0.2 + 0.7) - 1e-15, 0, 3.0},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(ShownBits(row.Bits, row.Places), row.Shown) << row.Bits << " to " << row.Places;
        // The 1e-9 leaves room for the figures that are lifted back to the whole number they stand
        // for; the maximum with zero covers the negative row.
        EXPECT_LE(ShownBits(row.Bits, row.Places), std::max(row.Bits, 0.0) + 1e-9) << row.Bits;
    }
}
} // namespace
