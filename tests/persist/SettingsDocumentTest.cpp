#include "persist/SettingsDocument.h"
#include "common/AppError.h"
#include "persist/ProfileFile.h"
#include "tests/persist/PersistTestSupport.h"

#include <cerrno>
#include <climits>
#include <filesystem>

#include <sys/stat.h>

namespace {

class SettingsDocumentTest : public TempFolderTest
{
protected:
    std::string Doc() const { return PathOf("doc.SvT"); }
};

OptionRecord Changed()
{
    OptionRecord r;
    r.NumOption = 1;
    r.FixNumber = 300;
    r.StartNumber = 0;
    r.EndNumber = -5;
    r.Alphabet = false;
    r.Numeric = false;
    r.Mark = true;
    r.AlphabetOption = 1;
    r.NeedAlphabet = true;
    r.NeedNumeric = true;
    r.NeedMark = true;
    for (std::size_t i = 0; i < r.UsedMark.size(); i += 3)
        r.UsedMark[i] = false;
    r.FirstAlpha = true;
    r.Doublet = true;
    r.LikeStrCheck = true;
    r.LikeString = "abc";
    return r;
}

TEST_F(SettingsDocumentTest, MissingFileReadsTheNewDocumentsStates)
{
    EXPECT_EQ(ReadSettingsDocument(Doc()), OptionRecord{});
    EXPECT_FALSE(std::filesystem::exists(Doc()));
    try {
        (void)ReadSettingsDocument(Doc(), MissingFile::Refused);
        ADD_FAILURE() << "a missing document asked for by name was read";
    } catch (const AppError& e) {
        EXPECT_EQ(e.ErrorKind(), AppError::Kind::CannotRead);
        EXPECT_EQ(e.ErrorNumber(), ENOENT);
    }
}

// A document that is not a regular file of a document's size is refused, reading and saving alike, and stays as it
// was: a device would never end, a FIFO would hang, a huge file would fill memory. A save onto what is no file is
// refused as the write it is.
TEST_F(SettingsDocumentTest, WhatIsNotARegularFileOfADocumentsSizeIsRefused)
{
    const std::string fifo = PathOf("fifo.SvT");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = PathOf("huge.SvT");
    const std::string hugeBytes = ReadBytes(Fixture("original.SvT")) + std::string(MaxProfileFileSize, '\n');
    WriteBytes(huge, hugeBytes);
    const struct
    {
        std::string Path;
        AppError::Kind Kind;
        AppError::Kind SaveKind;
    } cases[] = {
        {fifo, AppError::Kind::NotRegular, AppError::Kind::TargetNotRegular},
        {"/dev/zero", AppError::Kind::NotRegular, AppError::Kind::TargetNotRegular},
        {"/dev/full", AppError::Kind::NotRegular, AppError::Kind::TargetNotRegular},
        {huge, AppError::Kind::TooLarge, AppError::Kind::TooLarge},
    };
    for (const auto& c : cases) {
        for (const bool save : {false, true}) {
            try {
                if (save)
                    WriteSettingsDocument(c.Path, Changed());
                else
                    (void)ReadSettingsDocument(c.Path);
                ADD_FAILURE() << (save ? "saved " : "read ") << c.Path;
            } catch (const AppError& e) {
                EXPECT_EQ(e.ErrorKind(), save ? c.SaveKind : c.Kind) << c.Path;
                EXPECT_EQ(e.Path(), c.Path);
            }
        }
    }
    EXPECT_EQ(ReadBytes(huge), hugeBytes);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(SettingsDocumentTest, WriterLaysOutEverySectionAndKeyInOrder)
{
    WriteSettingsDocument(Doc(), OptionRecord{});
    EXPECT_EQ(ReadBytes(Doc()),
              CrLf({"[StringCount]", "NumOption=0",      "FixNumber=8", "StartNumber=1",
                    "EndNumber=1",   "[UsedPattern]",    "Alphabet=1",  "Numeric=1",
                    "Mark=0",        "AlphabetOption=2", "[Need]",      "Alphabet=0",
                    "Numeric=0",     "Mark=0",           "[UsedMark]",  "UsedMark=111111111111111111111111111111111",
                    "[ETC]",         "FirstAlpha=0",     "Doublet=0",   "LikeStrCheck=0",
                    "LikeString="}));
}

TEST_F(SettingsDocumentTest, ReadsADocumentWrittenByTheWindowsProgram)
{
    OptionRecord expected;
    expected.NumOption = 1;
    expected.FixNumber = 12;
    expected.StartNumber = 6;
    expected.EndNumber = 20;
    expected.Alphabet = true;
    expected.Numeric = false;
    expected.Mark = true;
    expected.AlphabetOption = 1;
    expected.NeedAlphabet = true;
    expected.NeedNumeric = true;
    expected.NeedMark = false;
    expected.UsedMark = SymbolSwitchesFromText("101010101010101010101010101010101");
    expected.FirstAlpha = true;
    expected.Doublet = true;
    expected.LikeStrCheck = true;
    expected.LikeString = "ソ表あ~\\";
    EXPECT_EQ(ReadSettingsDocument(Fixture("original.SvT")), expected);
}

// Everything a record can hold comes back from a saved document as it went in.
TEST_F(SettingsDocumentTest, EveryValueRoundTrips)
{
    std::vector<OptionRecord> records{OptionRecord{}, Changed()};
    for (const char* text : {" ", "  both ends  ", "\"", "'", "\"quoted\"", "'single'", "a\"b", "=[ETC];", "\t",
                             "ソ表あ~\\", "全角　スペース　", "😀", "𠮷野家", "¥−é", "\\", "ﾃｽ", "ｼﾞ"}) {
        OptionRecord r = Changed();
        r.LikeString = text;
        r.LikeStrCheck = false; // off while the field holds text comes back off
        records.push_back(r);
    }
    OptionRecord longText = Changed();
    longText.LikeString.clear();
    for (int i = 0; i < 255; ++i)
        longText.LikeString += static_cast<char>('!' + i % 94);
    longText.LikeString[0] = ' ';
    longText.LikeString[254] = '"';
    records.push_back(longText);
    // Lengths the fields cannot show are stored as the fields show them.
    for (int extreme : {INT_MIN, -7, 1000, INT_MAX}) {
        OptionRecord r;
        r.FixNumber = r.StartNumber = r.EndNumber = extreme;
        records.push_back(r);
    }
    for (std::size_t i = 0; i < SymbolCount; ++i) {
        OptionRecord r;
        r.UsedMark = {};
        r.UsedMark[i] = true;
        records.push_back(r);
    }

    for (const OptionRecord& r : records) {
        WriteSettingsDocument(Doc(), r);
        EXPECT_EQ(ReadSettingsDocument(Doc()), AsControlsHold(r)) << r.LikeString;
    }
}

TEST_F(SettingsDocumentTest, OptionButtonsStoreOnlyTheCodesTheyCanShow)
{
    OptionRecord r;
    r.NumOption = 5;
    r.AlphabetOption = 7;
    WriteSettingsDocument(Doc(), r);
    ProfileFile file(Doc());
    EXPECT_EQ(file.ReadText("StringCount", "NumOption", ""), "1");
    EXPECT_EQ(file.ReadText("UsedPattern", "AlphabetOption", ""), "2");
    r.AlphabetOption = -1;
    WriteSettingsDocument(Doc(), r);
    EXPECT_EQ(file.ReadText("UsedPattern", "AlphabetOption", ""), "2");
}

TEST_F(SettingsDocumentTest, ReaderTakesOutOfRangeContentRaw)
{
    WriteBytes(Doc(), CrLf({"[StringCount]", "NumOption=5", "FixNumber=0", "StartNumber=300", "EndNumber=junk",
                            "[UsedPattern]", "Alphabet=0", "Numeric=-1", "Mark=2", "AlphabetOption=7", "[Need]",
                            "Alphabet=TRUE", "Numeric=0x1", "[ETC]", "FirstAlpha=$10", "Doublet="}));
    const OptionRecord r = ReadSettingsDocument(Doc());
    EXPECT_EQ(r.NumOption, 5);
    EXPECT_EQ(r.FixNumber, 0);
    EXPECT_EQ(r.StartNumber, 300);
    EXPECT_EQ(r.EndNumber, 1);
    EXPECT_FALSE(r.Alphabet);
    EXPECT_TRUE(r.Numeric);
    EXPECT_TRUE(r.Mark);
    EXPECT_EQ(r.AlphabetOption, 7);
    EXPECT_FALSE(r.NeedAlphabet);
    EXPECT_TRUE(r.NeedNumeric);
    EXPECT_TRUE(r.FirstAlpha);
    EXPECT_FALSE(r.Doublet);
}

TEST_F(SettingsDocumentTest, UsedMarkReadingRule)
{
    struct
    {
        const char* stored;
        const char* expected;
    } const cases[] = {
        {"", "000000000000000000000000000000000"},
        {"1", "100000000000000000000000000000000"},
        {"0110", "011000000000000000000000000000000"},
        {"1111111111111111111111111111111110000", "111111111111111111111111111111111"},
        {"111111111111111111111111111111110111", "111111111111111111111111111111110"},
        {"2x1 ", "001000000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        WriteBytes(Doc(), CrLf({"[UsedMark]", ("UsedMark=" + std::string(c.stored)).c_str()}));
        EXPECT_EQ(SymbolSwitchesToText(ReadSettingsDocument(Doc()).UsedMark), c.expected) << c.stored;
    }
}

TEST_F(SettingsDocumentTest, SavingOverAFileKeepsForeignSectionsAndEtcKeys)
{
    WriteBytes(Doc(), CrLf({"[Foreign]", "keep=1", "[ETC]", "Extra=kept", "Doublet=1", "[Need]", "Lost=1", "Mark=1",
                            "[UsedMark]", "UsedMark=0", "[Tail]", "t=2"}));
    WriteSettingsDocument(Doc(), OptionRecord{});
    EXPECT_EQ(ReadBytes(Doc()), CrLf({"[Foreign]",      "keep=1",
                                      "[ETC]",          "Extra=kept",
                                      "Doublet=0",      "FirstAlpha=0",
                                      "LikeStrCheck=0", "LikeString=",
                                      "[Tail]",         "t=2",
                                      "[StringCount]",  "NumOption=0",
                                      "FixNumber=8",    "StartNumber=1",
                                      "EndNumber=1",    "[UsedPattern]",
                                      "Alphabet=1",     "Numeric=1",
                                      "Mark=0",         "AlphabetOption=2",
                                      "[Need]",         "Alphabet=0",
                                      "Numeric=0",      "Mark=0",
                                      "[UsedMark]",     "UsedMark=111111111111111111111111111111111"}));
    EXPECT_EQ(ReadSettingsDocument(Doc()), OptionRecord{});
}

TEST_F(SettingsDocumentTest, TextOutsideShiftJisSavesAsUtf8AndOtherwiseAsShiftJis)
{
    OptionRecord r;
    r.LikeString = "あ";
    WriteSettingsDocument(Doc(), r);
    EXPECT_TRUE(ReadBytes(Doc()).ends_with("LikeString=\x82\xa0\r\n"));
    r.LikeString = "𠮷";
    WriteSettingsDocument(Doc(), r);
    EXPECT_TRUE(ReadBytes(Doc()).starts_with("\xEF\xBB\xBF\r\n[ETC]\r\n"));
    EXPECT_EQ(ReadSettingsDocument(Doc()).LikeString, "𠮷");
}

TEST_F(SettingsDocumentTest, RefusedSaveRaisesAndLeavesTheOldFileWhole)
{
    WriteBytes(PathOf("file"), "x");
    ASSERT_TRUE(std::filesystem::create_directory(PathOf("folder.SvT")));
    for (const std::string& path : {PathOf("missing/doc.SvT"), PathOf("file/doc.SvT")}) {
        try {
            WriteSettingsDocument(path, Changed());
            ADD_FAILURE() << "no error for " << path;
        } catch (const AppError& e) {
            EXPECT_TRUE(IsWriteErrorFor(e, path));
        }
    }
    EXPECT_THROW(WriteSettingsDocument(PathOf("folder.SvT"), Changed()), AppError);
    EXPECT_EQ(ReadBytes(PathOf("file")), "x");

    // Fails after the four sections were removed in memory: on disk nothing of that shows.
    const std::string old = ReadBytes(Fixture("original.SvT"));
    WriteBytes(Doc(), old);
    OptionRecord big = Changed();
    big.LikeString = std::string(8000, 'x');
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Active());
        EXPECT_THROW(WriteSettingsDocument(Doc(), big), AppError);
    }
    EXPECT_EQ(ReadBytes(Doc()), old);
}

TEST_F(SettingsDocumentTest, ReadOnlyDocumentKeepsItsBytes)
{
    if (RunningAsRoot())
        GTEST_SKIP() << "root writes read-only files; the failed-write test above covers the old file";
    const std::string old = ReadBytes(Fixture("original.SvT"));
    WriteBytes(Doc(), old);
    ::chmod(Doc().c_str(), 0400);
    EXPECT_THROW(WriteSettingsDocument(Doc(), Changed()), AppError);
    EXPECT_EQ(ReadBytes(Doc()), old);
}

} // namespace
