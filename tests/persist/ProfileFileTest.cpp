#include "persist/ProfileFile.h"
#include "common/AppError.h"
#include "common/AtomicFile.h"
#include "persist/ProfileEdit.h"
#include "tests/persist/PersistTestSupport.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>
#include <vector>

#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ProfileFileTest : public TempFolderTest
{
protected:
    std::string Ini() const { return PathOf("test.ini"); }
};

TEST_F(ProfileFileTest, MissingFileReadsDefaultsAndReadingCreatesNothing)
{
    ProfileFile file(Ini());
    EXPECT_EQ(file.ReadText("S", "k", "dflt"), "dflt");
    EXPECT_EQ(file.ReadInt("S", "k", -7), -7);
    EXPECT_TRUE(file.ReadFlag("S", "k", true));
    EXPECT_FALSE(file.ReadFlag("S", "k", false));
    std::vector<std::string> keys{"stale"};
    file.ListKeys("S", keys);
    EXPECT_THAT(keys, IsEmpty());
    file.RemoveSection("S");
    EXPECT_FALSE(std::filesystem::exists(Ini()));
}

TEST_F(ProfileFileTest, EmptyValueIsEmptyTextButDefaultNumber)
{
    WriteBytes(Ini(), CrLf({"[S]", "k="}));
    ProfileFile file(Ini());
    EXPECT_EQ(file.ReadText("S", "k", "dflt"), "");
    EXPECT_EQ(file.ReadInt("S", "k", 42), 42);
    EXPECT_TRUE(file.ReadFlag("S", "k", true));
}

struct IntCase
{
    const char* value;
    std::optional<int> expected; // empty: no number, the default
};

TEST(ProfileIntTest, ParsesSignDecimalAndBothHexForms)
{
    const IntCase cases[] = {
        {"0", 0},
        {"2", 2},
        {"-1", -1},
        {"+7", 7},
        {"0x10", 16},
        {"0X1f", 31},
        {"$FF", 255},
        {"-0x10", -16},
        {"0xFFFFFFFF", -1},
        {"0x7FFFFFFF", INT_MAX},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"12abc", 12},
        {"0x", 0},
        {"0xg", 0},
        {"$", std::nullopt},
        {"TRUE", std::nullopt},
        {"-", std::nullopt},
        {"x1", std::nullopt},
        {"\xef\xbc\x95", std::nullopt}, // a full-width 5 is no number
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(ProfileEdit::ParseInt(c.value), c.expected) << c.value;
}

TEST_F(ProfileFileTest, FlagsAreTrueForAnyNumberButZero)
{
    WriteBytes(Ini(),
               CrLf({"[F]", "two=2", "minus=-1", "zero=0", "hex=0x0", "word=TRUE", "padded= 1 ", "quoted=\"0\""}));
    ProfileFile file(Ini());
    for (bool dflt : {false, true}) {
        EXPECT_TRUE(file.ReadFlag("F", "two", dflt));
        EXPECT_TRUE(file.ReadFlag("F", "minus", dflt));
        EXPECT_FALSE(file.ReadFlag("F", "zero", dflt));
        EXPECT_FALSE(file.ReadFlag("F", "hex", dflt));
        EXPECT_EQ(file.ReadFlag("F", "word", dflt), dflt);
        EXPECT_TRUE(file.ReadFlag("F", "padded", dflt));
        EXPECT_FALSE(file.ReadFlag("F", "quoted", dflt));
    }
}

TEST_F(ProfileFileTest, WritesCreateFileSectionAndKeyAsTheWindowsFunctionsLayThemOut)
{
    ProfileFile file(Ini());
    file.WriteInt("Count", "Lot", -12);
    file.WriteFlag("Count", "On", true);
    file.WriteFlag("Other", "Off", false);
    file.WriteText("Count", "Name", "abc");
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[Count]", "Lot=-12", "On=1", "Name=abc", "[Other]", "Off=0"}));
}

TEST_F(ProfileFileTest, NamesMatchWithoutRegardToCaseAndKeepTheirSpellingInTheFile)
{
    WriteBytes(Ini(), CrLf({"[Main]", "Make2Copy=1", "[Next]", "a=b"}));
    ProfileFile file(Ini());
    EXPECT_EQ(file.ReadText("MAIN", "make2copy", ""), "1");
    file.WriteFlag("main", "MAKE2COPY", false);
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[Main]", "Make2Copy=0", "[Next]", "a=b"}));
    file.RemoveSection("NEXT");
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[Main]", "Make2Copy=0"}));
}

TEST_F(ProfileFileTest, NewKeysFollowTheSectionsLastKeyInTheOrderWritten)
{
    WriteBytes(Ini(), CrLf({"[A]", "z=1", "", "[B]", "y=2"}));
    ProfileFile file(Ini());
    for (const char* key : {"9", "1", "5", "0"})
        file.WriteText("A", key, "v");
    std::vector<std::string> keys;
    file.ListKeys("A", keys);
    EXPECT_THAT(keys, ElementsAre("z", "9", "1", "5", "0"));
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[A]", "z=1", "9=v", "1=v", "5=v", "0=v", "", "[B]", "y=2"}));
}

TEST_F(ProfileFileTest, EachCallSeesTheFileAsItIsNow)
{
    ProfileFile file(Ini());
    file.WriteText("S", "k", "first");
    WriteBytes(Ini(), CrLf({"[S]", "k=changed outside"}));
    EXPECT_EQ(file.ReadText("S", "k", ""), "changed outside");
    file.WriteText("S", "j", "x");
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[S]", "k=changed outside", "j=x"}));
}

struct QuoteCase
{
    const char* value;
    const char* line; // as it stands in the file
};

// Values the Windows functions would trim or unquote are written in quotes that they strip again; every other
// value stays plain.
TEST_F(ProfileFileTest, ValuesComeBackExactlyAndStayPlainWhereTheyCan)
{
    const QuoteCase cases[] = {
        {"plain", "k=plain"},
        {"", "k="},
        {"inner space", "k=inner space"},
        {"a\"b'c", "k=a\"b'c"},
        {"=;[x]#", "k==;[x]#"},
        {" ", "k=\" \""},
        {"  lead", "k=\"  lead\""},
        {"trail\t", "k=\"trail\t\""},
        {"\"", "k=\"\"\""},
        {"\"\"", "k=\"\"\"\""},
        {"'single'", "k=\"'single'\""},
        {"\"quoted\"", "k=\"\"quoted\"\""},
        {"\"open", "k=\"\"open\""},
        {"close'", "k=\"close'\""},
        {"\\", "k=\\"},
    };
    for (const QuoteCase& c : cases) {
        ProfileFile file(Ini());
        file.WriteText("S", "k", c.value);
        EXPECT_EQ(ReadBytes(Ini()), CrLf({"[S]", c.line})) << c.value;
        EXPECT_EQ(file.ReadText("S", "k", "dflt"), c.value) << c.value;
        std::filesystem::remove(Ini());
    }
}

TEST_F(ProfileFileTest, LineBreaksInAValueCannotAddKeys)
{
    ProfileFile file(Ini());
    file.WriteText("S", "k", "a\r\n[S]\r\nj=injected\nb");
    EXPECT_EQ(file.ReadText("S", "k", ""), "a[S]j=injectedb");
    EXPECT_EQ(file.ReadText("S", "j", "none"), "none");
}

TEST_F(ProfileFileTest, ShiftJisWhileEverythingFitsUtf8WithBomOtherwise)
{
    ProfileFile file(Ini());
    file.WriteText("S", "k", "ソ表あ~\\");
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[S]", "k=\x83\x5c\x95\x5c\x82\xa0~\\"}));

    for (const char* outside : {"😀", "𠮷", "−", "¥", "é"}) {
        const std::string value = std::string("あ") + outside;
        file.WriteText("S", "k", value);
        // The mark on a line of its own keeps "[S]" a section header for the Windows functions.
        EXPECT_EQ(ReadBytes(Ini()), "\xEF\xBB\xBF\r\n" + CrLf({"[S]", ("k=" + value).c_str()})) << outside;
        EXPECT_EQ(file.ReadText("S", "k", ""), value) << outside;
    }
    // Once every value fits again, the file goes back to Shift-JIS.
    file.WriteText("S", "k", "あ");
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[S]", "k=\x82\xa0"}));
}

TEST_F(ProfileFileTest, ShiftJisBytesThatWouldReadAsUtf8AreWrittenAsUtf8)
{
    ProfileFile file(Ini());
    // Half-width katakana whose Shift-JIS bytes are valid UTF-8: C3 BD is "ý", C2 A1 is "¡".
    for (const char* kana : {"ﾃｽ", "ﾂ｡"}) {
        file.WriteText("S", "k", kana);
        EXPECT_EQ(file.ReadText("S", "k", ""), kana) << kana;
        EXPECT_TRUE(ReadBytes(Ini()).starts_with("\xEF\xBB\xBF\r\n")) << kana;
    }
    // Beside a byte that UTF-8 cannot hold, the same katakana stay Shift-JIS.
    file.WriteText("S", "k", "ﾃｽあ");
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[S]", "k=\xC3\xBD\x82\xA0"}));
    EXPECT_EQ(file.ReadText("S", "k", ""), "ﾃｽあ");
}

TEST_F(ProfileFileTest, ReadsShiftJisAndUtf8FilesAlike)
{
    for (const char* name : {"original.SvT", "utf8.SvT"}) {
        ProfileFile file(Fixture(name));
        EXPECT_EQ(file.ReadText("etc", "likestring", ""), "ソ表あ~\\") << name;
    }
    const std::string bom = "\xEF\xBB\xBF[S]\r\nk=abc\r\n";
    WriteBytes(Ini(), bom);
    EXPECT_EQ(ProfileFile(Ini()).ReadText("S", "k", ""), "abc");
}

TEST_F(ProfileFileTest, ChangingOneKeyLeavesEveryOtherByteOfAWindowsFileAlone)
{
    const std::string original = ReadBytes(Fixture("original.SvT"));
    WriteBytes(Ini(), original);
    ProfileFile(Ini()).WriteFlag("ETC", "Doublet", false);
    std::string expected = original;
    const std::size_t at = expected.find("Doublet=1");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 9, "Doublet=0");
    EXPECT_EQ(ReadBytes(Ini()), expected);
}

// One file with every oddity; each read works as for a plain file and nothing crashes.
TEST_F(ProfileFileTest, OddFileReadsAsDocumented)
{
    ProfileFile file(Fixture("odd.ini"));
    struct
    {
        const char* section;
        const char* key;
        const char* expected;
    } const reads[] = {
        {"", "stray", "none"},            // keys before any section belong to none
        {"First", "key", "spaced value"}, // blanks around names and values dropped; first duplicate wins
        {"First", "bare", ""},            // a line without "=" is a key with an empty value
        {"First", "", "none"},            // a line "=value" has no key
        {"First", "nul", "ab"},           // a NUL byte ends the line's content
        {"First", "after", "ok"},         // a lead byte cut off at the end of a line takes nothing of the next
        {"Open", "x", "1"},               // a header without "]", CR-only and LF-only line ends
        {"Last", "bad", nullptr},         // invalid Shift-JIS: some text, no crash
        {"; comment", "x", "none"},
    };
    for (const auto& r : reads) {
        const std::string value = file.ReadText(r.section, r.key, "none");
        if (r.expected)
            EXPECT_EQ(value, r.expected) << r.section << "/" << r.key;
        else
            EXPECT_TRUE(value.ends_with('z')) << value;
    }
    std::vector<std::string> keys;
    file.ListKeys("first", keys);
    EXPECT_THAT(keys, ElementsAre("key", "key", "bare", "nul", "cut", "after"));
    file.ListKeys("open", keys);
    EXPECT_THAT(keys, ElementsAre("x"));
}

TEST_F(ProfileFileTest, WritingIntoAnOddFileKeepsItsOtherLinesByteForByte)
{
    const std::string original = ReadBytes(Fixture("odd.ini"));
    WriteBytes(Ini(), original);
    ProfileFile(Ini()).WriteText("Open", "y", "2");
    // Line ends become CR LF; every line's bytes stay, invalid ones included.
    static const char expected[] = "stray=1\r\n; comment\r\n\r\n[First]\r\n  key = spaced value  \r\n"
                                   "key=second\r\nbare\r\n=nameless\r\nnul=ab\0cd\r\ncut=\x81\r\n"
                                   "after=ok\r\n[Open\r\nx=1\r\ny=2\r\n\r\n[Last]\r\nbad=\xff\xfe\x80z\r\n";
    EXPECT_EQ(ReadBytes(Ini()), std::string(expected, sizeof(expected) - 1));
}

TEST_F(ProfileFileTest, FilesWithoutSectionsEmptyOrBomOnlyReadAsEmpty)
{
    for (const std::string& bytes : {std::string("a=1\r\nb=2"), std::string(), std::string("\xEF\xBB\xBF"),
                                     std::string("\r\n\n\r"), std::string(4, '\0')}) {
        WriteBytes(Ini(), bytes);
        ProfileFile file(Ini());
        EXPECT_EQ(file.ReadText("a", "a", "none"), "none");
        std::vector<std::string> keys;
        file.ListKeys("", keys);
        EXPECT_THAT(keys, IsEmpty());
        file.WriteText("S", "k", "v");
        EXPECT_EQ(file.ReadText("S", "k", ""), "v");
    }
}

TEST_F(ProfileFileTest, VeryLongLinesRoundTrip)
{
    const std::string longValue(200000, 'x');
    ProfileFile file(Ini());
    file.WriteText("S", "k", longValue);
    file.WriteText("S", "j", "after");
    EXPECT_EQ(file.ReadText("S", "k", ""), longValue);
    EXPECT_EQ(file.ReadText("S", "j", ""), "after");
}

TEST_F(ProfileFileTest, RemoveSectionTakesEveryCopyWithItsKeysCommentsAndBlankLines)
{
    WriteBytes(Ini(), CrLf({"top=1", "[Keep]", "a=1", "[Gone]", "b=2", "; note", "", "[keep2]", "[GONE]", "c=3"}));
    ProfileFile(Ini()).RemoveSection("gone");
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"top=1", "[Keep]", "a=1", "[keep2]"}));
}

TEST_F(ProfileFileTest, AnEditThatIsNotCommittedChangesNothing)
{
    WriteBytes(Ini(), CrLf({"[S]", "k=1"}));
    {
        ProfileEdit edit(Ini());
        edit.RemoveSection("S");
        edit.WriteText("T", "j", "2");
        EXPECT_EQ(edit.ReadText("T", "j", ""), "2");
        EXPECT_EQ(edit.ReadText("S", "k", "gone"), "gone");
    }
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[S]", "k=1"}));
}

// --- refused writes -------------------------------------------------------------------------------------------

class RefusedWriteTest : public ProfileFileTest
{
protected:
    void ExpectRefused(const std::string& path)
    {
        try {
            ProfileFile(path).WriteText("S", "k", "new");
            FAIL() << "no error for " << path;
        } catch (const AppError& e) {
            EXPECT_TRUE(IsWriteErrorFor(e, path));
        }
    }
};

TEST_F(RefusedWriteTest, NoPlaceForTheFileRaisesTheMessage)
{
    WriteBytes(PathOf("plain.txt"), "x");
    ASSERT_TRUE(std::filesystem::create_directory(PathOf("folder.ini")));
    for (const std::string& path : {PathOf("missing/test.ini"), PathOf("plain.txt/test.ini")})
        ExpectRefused(path);
    EXPECT_EQ(ReadBytes(PathOf("plain.txt")), "x");
    // A folder is refused as the write it is, although the edit reads what it must keep first.
    try {
        ProfileFile(PathOf("folder.ini")).WriteText("S", "k", "new");
        ADD_FAILURE() << "no error for the folder";
    } catch (const AppError& e) {
        EXPECT_EQ(e.ErrorKind(), AppError::Kind::CannotWrite);
        EXPECT_EQ(e.ErrorNumber(), EISDIR);
        EXPECT_EQ(e.Path(), PathOf("folder.ini"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("folder.ini")));
}

TEST_F(RefusedWriteTest, ReadOnlyFileKeepsItsBytes)
{
    if (RunningAsRoot())
        GTEST_SKIP() << "root writes read-only files; covered by the failed-write test";
    const std::string old = CrLf({"[S]", "k=old"});
    WriteBytes(Ini(), old);
    ::chmod(Ini().c_str(), 0400);
    ExpectRefused(Ini());
    EXPECT_EQ(ReadBytes(Ini()), old);
}

// A file that is there but cannot be read is refused, naming it, where a missing one reads as empty: reading on would
// hang (a FIFO), never end (a device) or fill memory (a huge file), and writing would destroy what it holds. For the
// preferences it reads as empty, and is still never overwritten.
TEST_F(ProfileFileTest, AFileThatCannotBeReadIsRefusedAndNeverOverwritten)
{
    const std::string fifo = PathOf("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = PathOf("huge.ini");
    WriteBytes(huge, CrLf({"[S]", "k=old"}) + std::string(MaxProfileFileSize, ';'));
    const std::string locked = PathOf("locked.ini");
    WriteBytes(locked, CrLf({"[S]", "k=old"}));
    ::chmod(locked.c_str(), 0200);
    struct Case
    {
        std::string Path;
        AppError::Kind Kind;
        int ErrorNumber;
        std::uint64_t Limit;
        AppError::Kind CommitKind; // what a save onto it says: a target that is no file is refused as a write
    };
    std::vector<Case> cases = {
        {fifo, AppError::Kind::NotRegular, 0, 0, AppError::Kind::TargetNotRegular},
        {"/dev/zero", AppError::Kind::NotRegular, 0, 0, AppError::Kind::TargetNotRegular},
        {huge, AppError::Kind::TooLarge, 0, MaxProfileFileSize, AppError::Kind::TooLarge},
    };
    if (!RunningAsRoot())
        cases.push_back({locked, AppError::Kind::CannotRead, EACCES, 0, AppError::Kind::CannotRead});
    const auto isTheRefusal = [](const AppError& e, const Case& c) {
        return e.ErrorKind() == c.Kind && e.ErrorNumber() == c.ErrorNumber && e.Limit() == c.Limit &&
               e.Path() == c.Path;
    };
    const auto isTheCommitRefusal = [&](const AppError& e, const Case& c) {
        return c.CommitKind == c.Kind ? isTheRefusal(e, c) : e.ErrorKind() == c.CommitKind && e.Path() == c.Path;
    };
    for (const Case& c : cases) {
        const std::string before = c.Path.starts_with(m_folder) && c.Path != fifo ? ReadBytes(c.Path) : std::string();
        try {
            ProfileEdit edit(c.Path);
            ADD_FAILURE() << "read " << c.Path;
        } catch (const AppError& e) {
            EXPECT_TRUE(isTheRefusal(e, c)) << c.Path;
        }
        EXPECT_THROW(ProfileFile(c.Path).ReadText("S", "k", "dflt"), AppError) << c.Path;

        ProfileEdit prefs = ProfileEdit::UnreadableAsEmpty(c.Path);
        EXPECT_EQ(prefs.ReadText("S", "k", "dflt"), "dflt") << c.Path;
        prefs.WriteText("S", "k", "new");
        try {
            prefs.Commit();
            ADD_FAILURE() << "overwrote " << c.Path;
        } catch (const AppError& e) {
            EXPECT_TRUE(isTheCommitRefusal(e, c)) << c.Path;
        }
        if (!before.empty()) {
            ::chmod(c.Path.c_str(), 0600);
            EXPECT_EQ(ReadBytes(c.Path), before) << c.Path;
        }
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(ProfileEdit::UnreadableAsEmpty(PathOf("missing.ini")).ListKeys("S").empty());
}

// An atomic save replaces a file; a FIFO or a device is no file to replace, and is refused naming it, before anything
// is written beside it.
TEST_F(RefusedWriteTest, ASaveOverAFifoIsRefused)
{
    const std::string fifo = PathOf("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    try {
        SaveFileAtomically(fifo, "[S]\r\nk=1\r\n");
        ADD_FAILURE() << "saved over a FIFO";
    } catch (const AppError& e) {
        EXPECT_EQ(e.ErrorKind(), AppError::Kind::TargetNotRegular);
        EXPECT_EQ(e.Path(), fifo);
    }
    EXPECT_THAT(Entries(), ElementsAre("fifo.ini"));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// A write that fails part-way (here: the file size limit, which binds root too) leaves the old file whole.
TEST_F(RefusedWriteTest, FailureInTheMiddleOfAWriteLeavesTheOldFile)
{
    const std::string old = CrLf({"[S]", "k=old"});
    WriteBytes(Ini(), old);
    bool raised = false;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Active());
        try {
            ProfileFile(Ini()).WriteText("S", "k", std::string(10000, 'x'));
        } catch (const AppError& e) {
            raised = IsWriteErrorFor(e, Ini());
        }
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(ReadBytes(Ini()), old);
    EXPECT_THAT(Entries(), ElementsAre("test.ini")); // no temporary left behind
}

} // namespace
