#include "common/AppError.h"
#include "common/AtomicFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TextFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <stdlib.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class AtomicFile : public ::testing::Test
{
protected:
    AtomicFile()
    {
        std::string pattern = (fs::temp_directory_path() / "sorvat-atomic-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
    }
    ~AtomicFile() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }
    static std::string Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    static mode_t ModeOf(const std::string& path)
    {
        struct stat info
        {
        };
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info.st_mode;
    }
    std::vector<std::string> Entries() const { return EntriesOf(m_folder); }
    std::string m_folder;
};

TEST_F(AtomicFile, ANewFileGetsTheUsualPermissionsLessTheUmask)
{
    const mode_t old = ::umask(027);
    SaveFileAtomically(PathOf("new.ini"), "abc");
    ::umask(old);
    EXPECT_EQ(Read(PathOf("new.ini")), "abc");
    EXPECT_EQ(ModeOf(PathOf("new.ini")) & 07777, 0640u);
    EXPECT_THAT(Entries(), testing::ElementsAre("new.ini"));
}

// A file shared with the group, or kept private, stays so; the set-id and sticky bits are not carried over.
TEST_F(AtomicFile, AReplacedFileKeepsItsPermissionBits)
{
    for (const mode_t mode : {0600u, 0664u, 0640u, 0604u, 04755u}) {
        const std::string path = PathOf("kept.ini");
        SaveFileAtomically(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        SaveFileAtomically(path, "new");
        EXPECT_EQ(Read(path), "new");
        EXPECT_EQ(ModeOf(path) & 07777, mode & 0777) << std::oct << mode;
    }
}

// A document reached through a link is saved where the link leads; the link stays a link.
TEST_F(AtomicFile, ALinkIsFollowedAndStaysALink)
{
    fs::create_directory(PathOf("real"));
    SaveFileAtomically(PathOf("real/doc.SvT"), "old");
    ASSERT_EQ(::chmod(PathOf("real/doc.SvT").c_str(), 0640), 0);
    fs::create_symlink("real/doc.SvT", PathOf("link.SvT"));
    fs::create_symlink("link.SvT", PathOf("chain.SvT"));

    SaveFileAtomically(PathOf("chain.SvT"), "new");
    EXPECT_TRUE(fs::is_symlink(PathOf("chain.SvT")));
    EXPECT_TRUE(fs::is_symlink(PathOf("link.SvT")));
    EXPECT_EQ(Read(PathOf("real/doc.SvT")), "new");
    EXPECT_EQ(ModeOf(PathOf("real/doc.SvT")) & 07777, 0640u);
    EXPECT_THAT(Entries(), testing::ElementsAre("chain.SvT", "link.SvT", "real"));

    // A link whose file is not there yet creates it there.
    fs::create_symlink("real/later.SvT", PathOf("dangling.SvT"));
    SaveFileAtomically(PathOf("dangling.SvT"), "made");
    EXPECT_TRUE(fs::is_symlink(PathOf("dangling.SvT")));
    EXPECT_EQ(Read(PathOf("real/later.SvT")), "made");
}

// ".." after a link to a folder is the parent of the folder it leads to, as the system reads it; folding
// "link/.." away by hand would write beside the link instead. A loop of links is replaced as a file.
TEST_F(AtomicFile, LinksResolveAsTheSystemResolvesThem)
{
    fs::create_directories(PathOf("a/b"));
    fs::create_symlink("a/b", PathOf("into"));
    fs::create_symlink("into/../doc.SvT", PathOf("doc.SvT"));
    SaveFileAtomically(PathOf("doc.SvT"), "through the folder link");
    EXPECT_EQ(Read(PathOf("a/doc.SvT")), "through the folder link");
    EXPECT_TRUE(fs::is_symlink(PathOf("doc.SvT")));
    EXPECT_THAT(Entries(), testing::ElementsAre("a", "doc.SvT", "into"));

    fs::create_symlink("loop2.SvT", PathOf("loop1.SvT"));
    fs::create_symlink("loop1.SvT", PathOf("loop2.SvT"));
    SaveFileAtomically(PathOf("loop1.SvT"), "no loop");
    EXPECT_EQ(Read(PathOf("loop1.SvT")), "no loop");
    EXPECT_FALSE(fs::is_symlink(PathOf("loop1.SvT")));
}

TEST_F(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    const std::string path = PathOf("doc.SvT");
    SaveFileAtomically(path, "old");
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Active());
        try {
            SaveFileAtomically(path, std::string(10000, 'x'));
            FAIL() << "a write past the limit succeeded";
        } catch (const AppError& e) {
            EXPECT_EQ(e.ErrorKind(), AppError::Kind::CannotWrite);
            EXPECT_EQ(e.Path(), path);
            EXPECT_EQ(e.ErrorNumber(), EFBIG);
        }
    }
    EXPECT_EQ(Read(path), "old");
    EXPECT_THAT(Entries(), testing::ElementsAre("doc.SvT"));
}

TEST_F(AtomicFile, NoPlaceForTheFileIsRefusedWithItsReason)
{
    SaveFileAtomically(PathOf("plain"), "x");
    fs::create_directory(PathOf("folder"));
    const std::pair<std::string, int> cases[] = {
        {PathOf("missing/doc.SvT"), ENOENT}, {PathOf("plain/doc.SvT"), ENOTDIR}, {PathOf("folder"), EISDIR}};
    for (const auto& [path, error] : cases) {
        try {
            SaveFileAtomically(path, "new");
            ADD_FAILURE() << "saved " << path;
        } catch (const AppError& e) {
            EXPECT_EQ(e.Path(), path);
            EXPECT_EQ(e.ErrorNumber(), error) << path;
        }
    }
    EXPECT_THAT(Entries(), testing::ElementsAre("folder", "plain"));
    EXPECT_TRUE(fs::is_empty(PathOf("folder")));
}

} // namespace
