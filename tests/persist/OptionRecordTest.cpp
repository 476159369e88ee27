#include "persist/OptionRecord.h"
#include "tests/persist/PersistTestSupport.h"

namespace {

TEST(ToGenerationSettingsTest, DefaultsMatchANewDocument)
{
    EXPECT_EQ(ToGenerationSettings(OptionRecord{}), GenerationSettings{});
}

// A length shows as a field of three digits without a sign shows it, then counts within 1..255.
TEST(ToGenerationSettingsTest, LengthsAsTheFieldShowsThemWithinTheLimits)
{
    struct
    {
        int stored;
        int used;
    } const cases[] = {{INT_MIN, 255}, {-300, 255}, {-5, 5},    {0, 1},        {1, 1},
                       {128, 128},     {255, 255},  {256, 255}, {INT_MAX, 255}};
    for (const auto& c : cases) {
        OptionRecord r;
        r.FixNumber = r.StartNumber = r.EndNumber = c.stored;
        const GenerationSettings s = ToGenerationSettings(r);
        EXPECT_EQ(s.FixNumber, c.used) << c.stored;
        EXPECT_EQ(s.StartNumber, c.used) << c.stored;
        EXPECT_EQ(s.EndNumber, c.used) << c.stored;
    }
}

TEST(ToGenerationSettingsTest, OptionCodesAsTheButtonsShowThem)
{
    struct
    {
        int numOption, alphabetOption;
        int usedNum, usedCase;
    } const cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {5, 2, 1, 2}, {-1, 7, 1, 2}, {0, -1, 0, 2}};
    for (const auto& c : cases) {
        OptionRecord r;
        r.NumOption = c.numOption;
        r.AlphabetOption = c.alphabetOption;
        const GenerationSettings s = ToGenerationSettings(r);
        EXPECT_EQ(CodeOf(s.NumOption), c.usedNum) << c.numOption;
        EXPECT_EQ(CodeOf(s.AlphabetOption), c.usedCase) << c.alphabetOption;
    }
}

TEST(ToGenerationSettingsTest, NeedSwitchesAndFirstLetterCountOnlyWhileTheirKindIsOn)
{
    for (int kinds = 0; kinds < 8; ++kinds) {
        OptionRecord r;
        r.Alphabet = kinds & 1;
        r.Numeric = kinds & 2;
        r.Mark = kinds & 4;
        r.NeedAlphabet = r.NeedNumeric = r.NeedMark = r.FirstAlpha = true;
        const GenerationSettings s = ToGenerationSettings(r);
        EXPECT_EQ(s.NeedAlphabet, r.Alphabet) << kinds;
        EXPECT_EQ(s.FirstAlpha, r.Alphabet) << kinds;
        EXPECT_EQ(s.NeedNumeric, r.Numeric) << kinds;
        EXPECT_EQ(s.NeedMark, r.Mark) << kinds;
        EXPECT_EQ(s.Alphabet, r.Alphabet);
        EXPECT_EQ(s.Numeric, r.Numeric);
        EXPECT_EQ(s.Mark, r.Mark);
    }
}

TEST(ToGenerationSettingsTest, EverythingElseAsChecked)
{
    OptionRecord r;
    r.Alphabet = false; // the case option and symbols are taken whether or not their kind is on
    r.AlphabetOption = 1;
    r.UsedMark[3] = false;
    r.Doublet = true;
    r.LikeStrCheck = true;
    r.LikeString = "ソ a\"";
    const GenerationSettings s = ToGenerationSettings(r);
    EXPECT_EQ(s.AlphabetOption, LetterCase::Lower);
    EXPECT_EQ(s.UsedMark, r.UsedMark);
    EXPECT_TRUE(s.Doublet);
    EXPECT_TRUE(s.LikeStrCheck);
    EXPECT_EQ(s.LikeString, "ソ a\"");
    // With its box off the text forbids nothing.
    r.LikeStrCheck = false;
    EXPECT_EQ(ToGenerationSettings(r).LikeString, "");
}

// What a save stores is what the controls hold of the record.
TEST(AsControlsHoldTest, ModesAndLengthsAsTheControlsShowThem)
{
    OptionRecord stored;
    stored.NumOption = 5;
    stored.FixNumber = -7;
    stored.StartNumber = 1000;
    stored.EndNumber = 300;
    stored.AlphabetOption = 7;
    OptionRecord held = stored;
    held.NumOption = 1;
    held.FixNumber = 7;
    held.StartNumber = 999;
    held.AlphabetOption = 2;
    EXPECT_EQ(AsControlsHold(stored), held);
    EXPECT_EQ(AsControlsHold(held), held);
}

} // namespace
