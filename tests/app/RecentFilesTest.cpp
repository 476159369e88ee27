#include "app/RecentFiles.h"
#include "common/AppError.h"
#include "tests/app/PrefsTestSupport.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class RecentFilesTest : public TempFolderTest
{
protected:
    QString Ini() const { return PathOf("sorvat.INI"); }
};

QStringList Numbered(int from, int to)
{
    QStringList out;
    for (int i = from; i >= to; --i)
        out << QStringLiteral("/d/%1.SvT").arg(i);
    return out;
}

TEST(RecentFileListTest, NewestFirstAndAtMostTen)
{
    RecentFileList list;
    for (int i = 1; i <= 10; ++i)
        list.AddPath(QStringLiteral("/d/%1.SvT").arg(i));
    EXPECT_EQ(list.Paths(), Numbered(10, 1));
    list.AddPath("/d/11.SvT");
    EXPECT_EQ(list.Paths(), Numbered(11, 2));
}

TEST(RecentFileListTest, AListedPathMovesToTheTopWithoutDroppingAnything)
{
    RecentFileList list;
    for (int i = 1; i <= 10; ++i)
        list.AddPath(QStringLiteral("/d/%1.SvT").arg(i));
    list.AddPath("/d/1.SvT");
    EXPECT_THAT(list.Paths(), ElementsAre("/d/1.SvT", "/d/10.SvT", "/d/9.SvT", "/d/8.SvT", "/d/7.SvT", "/d/6.SvT",
                                          "/d/5.SvT", "/d/4.SvT", "/d/3.SvT", "/d/2.SvT"));
    list.AddPath("/d/1.SvT");
    EXPECT_EQ(list.Paths().size(), 10);
    EXPECT_EQ(list.Paths().front(), "/d/1.SvT");
}

TEST(RecentFileListTest, PathsDifferingInCaseAreTwoFilesOnLinux)
{
    RecentFileList list;
    list.AddPath("/Docs/Rules.SvT");
    list.AddPath("/docs/rules.svt");
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    EXPECT_THAT(list.Paths(), ElementsAre("/Docs/Rules.SvT")); // keeps the case it was listed with
#else
    EXPECT_THAT(list.Paths(), ElementsAre("/docs/rules.svt", "/Docs/Rules.SvT"));
#endif
}

TEST(RecentFileListTest, SamePathFollowsTheFileSystem)
{
    EXPECT_TRUE(SamePath("/a/b.SvT", "/a/b.SvT"));
    EXPECT_TRUE(SamePath(U("/ユーザー/表.SvT"), U("/ユーザー/表.SvT")));
    EXPECT_FALSE(SamePath("/a/b.SvT", "/a/b.SvT "));
    EXPECT_FALSE(SamePath("/a/b.SvT", "/a/c.SvT"));
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    EXPECT_TRUE(SamePath("/A/B.SVT", "/a/b.svt"));
#else
    EXPECT_FALSE(SamePath("/A/B.SVT", "/a/b.svt"));
#endif
}

TEST(RecentFileListTest, RemovePath)
{
    RecentFileList list;
    list.AddPath("/a");
    list.AddPath("/b");
    list.AddPath("");
    EXPECT_FALSE(list.RemovePath("/c"));
    EXPECT_TRUE(list.RemovePath(""));
    EXPECT_TRUE(list.RemovePath("/a"));
    EXPECT_THAT(list.Paths(), ElementsAre("/b"));
}

TEST_F(RecentFilesTest, MissingFileOrSectionLoadsEmpty)
{
    RecentFileList list;
    list.AddPath("/stale");
    list.LoadFromPrefs(Ini());
    EXPECT_THAT(list.Paths(), IsEmpty());
    WriteBytes(Ini(), CrLf({"[Main]", "Make2Copy=1"}));
    list.LoadFromPrefs(Ini());
    EXPECT_THAT(list.Paths(), IsEmpty());
}

TEST_F(RecentFilesTest, RoundTripThroughThePreferences)
{
    RecentFileList list;
    const QStringList paths{U("/home/u/文書/表.SvT"),
                            U(" /lead and trail blank "),
                            U("\"/quoted/\""),
                            U("'x'"),
                            U("/emoji/😀.SvT"),
                            U("/𠮷/a.SvT"),
                            U(""),
                            U("/a=b;c/[x].SvT"),
                            U("C:\\Windows\\a.SvT"),
                            U("/last.SvT")};
    for (auto it = paths.crbegin(); it != paths.crend(); ++it)
        list.AddPath(*it);
    ASSERT_EQ(list.Paths(), paths);
    list.SaveToPrefs(Ini());
    RecentFileList loaded;
    loaded.LoadFromPrefs(Ini());
    EXPECT_EQ(loaded.Paths(), paths);
}

TEST_F(RecentFilesTest, OddSectionReadsInFileOrderAndIsRewrittenWithoutGaps)
{
    WriteBytes(Ini(), ReadBytes(Fixture("mru_odd.INI")));
    RecentFileList list;
    list.LoadFromPrefs(Ini());
    EXPECT_THAT(list.Paths(), ElementsAre("/docs/a.SvT", "/docs/b.SvT", "", "/docs/c.SvT", "/docs/d.SvT", "/docs/e.SvT",
                                          "/docs/f.SvT", "/docs/g.SvT", "/docs/h.SvT", "/docs/i.SvT"));
    list.SaveToPrefs(Ini());
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[Main]", "Make2Copy=0", "[FileOut]", "Lot=5", "[MRU]", "0=/docs/a.SvT",
                                      "1=/docs/b.SvT", "2=", "3=/docs/c.SvT", "4=/docs/d.SvT", "5=/docs/e.SvT",
                                      "6=/docs/f.SvT", "7=/docs/g.SvT", "8=/docs/h.SvT", "9=/docs/i.SvT"}));
}

TEST_F(RecentFilesTest, TwelveKeysKeepTheFirstTen)
{
    QByteArray bytes = "[MRU]\r\n";
    for (int i = 0; i < 12; ++i)
        bytes += QStringLiteral("k%1=/d/%1.SvT\r\n").arg(i).toUtf8();
    WriteBytes(Ini(), bytes);
    RecentFileList list;
    list.LoadFromPrefs(Ini());
    QStringList expected;
    for (int i = 0; i < 10; ++i)
        expected << QStringLiteral("/d/%1.SvT").arg(i);
    EXPECT_EQ(list.Paths(), expected);
}

TEST_F(RecentFilesTest, RepeatedPathsMergeAtTheFirstPlace)
{
    WriteBytes(Ini(), CrLf({"[MRU]", "0=/x.SvT", "1=/y.SvT", "2=/x.SvT", "3=/X.SvT"}));
    RecentFileList list;
    list.LoadFromPrefs(Ini());
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    EXPECT_THAT(list.Paths(), ElementsAre("/X.SvT", "/y.SvT")); // the spelling of the last such key
#else
    EXPECT_THAT(list.Paths(), ElementsAre("/x.SvT", "/y.SvT", "/X.SvT"));
#endif
}

TEST_F(RecentFilesTest, EmptyListClearsTheSectionAndRefusedSaveRaises)
{
    WriteBytes(Ini(), CrLf({"[MRU]", "0=/a.SvT", "[Main]", "AutoLoad=1"}));
    RecentFileList().SaveToPrefs(Ini());
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[Main]", "AutoLoad=1"}));

    RecentFileList list;
    list.AddPath("/a.SvT");
    const QString path = PathOf("missing/sorvat.INI");
    try {
        list.SaveToPrefs(path);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(IsWriteErrorFor(e, path));
    }
}

} // namespace
