#include "OptionRecord.h"
#include "PersistTestSupport.h"

namespace {

TEST(ToGenerationSettingsTest, DefaultsMatchANewDocument)
{
    EXPECT_EQ(ToGenerationSettings(OptionRecord{}), GenerationSettings{});
}

TEST(ToGenerationSettingsTest, LengthsAreClampedToTheFieldsLimits)
{
    struct
    {
        int stored;
        int used;
    } const cases[] = {{INT_MIN, 1}, {-5, 1}, {0, 1}, {1, 1}, {128, 128}, {255, 255}, {256, 255}, {INT_MAX, 255}};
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
        EXPECT_EQ(s.NumOption, c.usedNum) << c.numOption;
        EXPECT_EQ(s.AlphabetOption, c.usedCase) << c.alphabetOption;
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
    r.LikeStrCheck = false;
    r.LikeString = U("ソ a\"");
    const GenerationSettings s = ToGenerationSettings(r);
    EXPECT_EQ(s.AlphabetOption, 1);
    EXPECT_EQ(s.UsedMark, r.UsedMark);
    EXPECT_TRUE(s.Doublet);
    EXPECT_FALSE(s.LikeStrCheck);
    EXPECT_EQ(s.LikeString, "ソ a\"");
}

} // namespace
