#include "AppError.h"
#include "BatchWriter.h"
#include "ChaChaRandom.h"
#include "ScriptedRandom.h"
#include "SiteGenerator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every password is "0" repeated: only that digit is allowed.
GenerationSettings Zeros(int length)
{
    GenerationSettings s;
    s.FixNumber = length;
    s.Alphabet = false;
    s.LikeStrCheck = true;
    s.LikeString = "123456789";
    return s;
}

class BatchWriterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("sorvat-batch-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

TEST_F(BatchWriterTest, WritesEveryPasswordFollowedByTheChosenLineEnding)
{
    struct Case
    {
        LineEnding Ending;
        std::string Expected;
    };
    const Case cases[] = {
        {LineEnding::CrLf, "000\r\n000\r\n000\r\n"},
        {LineEnding::Cr, "000\r000\r000\r"},
        {LineEnding::Lf, "000\n000\n000\n"},
        {LineEnding::None, "000000000"},
    };
    ChaChaRandom random(1);
    for (const Case& c : cases) {
        const fs::path path = m_dir / "out.txt";
        BatchWriter writer(Zeros(3), random);
        EXPECT_EQ(writer.WriteFile(path.string(), 3, c.Ending), 0u);
        EXPECT_EQ(ReadAll(path), c.Expected) << "line ending " << IndexOf(c.Ending);
    }
}

TEST_F(BatchWriterTest, CountOneWritesOneLine)
{
    ChaChaRandom random(2);
    GenerationSettings settings;
    settings.FixNumber = 10;
    const fs::path path = m_dir / "one.txt";
    BatchWriter(settings, random).WriteFile(path.string(), 1, LineEnding::CrLf);
    const std::string text = ReadAll(path);
    ASSERT_EQ(text.size(), 12u);
    EXPECT_EQ(text.substr(10), "\r\n");
}

TEST_F(BatchWriterTest, TruncatesAnExistingFileAndCreatesNewOnesForTheOwnerOnly)
{
    const fs::path path = m_dir / "old.txt";
    std::ofstream(path) << std::string(5000, 'x');
    ::chmod(path.c_str(), 0644);
    ChaChaRandom random(3);
    BatchWriter writer(Zeros(2), random);
    writer.WriteFile(path.string(), 2, LineEnding::Lf);
    EXPECT_EQ(ReadAll(path), "00\n00\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0644)) << "an existing file keeps its mode";

    const fs::path fresh = m_dir / "new.txt";
    writer.WriteFile(fresh.string(), 1, LineEnding::Lf);
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(BatchWriterTest, EmptyPasswordsStillGetTheirLineEndingsAndAreCounted)
{
    GenerationSettings settings;
    settings.Alphabet = settings.Numeric = false;
    ChaChaRandom random(4);
    BatchWriter writer(settings, random);
    EXPECT_FALSE(writer.CanDraw());
    const fs::path path = m_dir / "empty.txt";
    EXPECT_EQ(writer.WriteFile(path.string(), 4, LineEnding::CrLf), 4u);
    EXPECT_EQ(ReadAll(path), "\r\n\r\n\r\n\r\n");
}

TEST_F(BatchWriterTest, ManyPasswordsPassThroughTheBufferWhole)
{
    // More than one buffer's worth, with lengths that do not divide it.
    GenerationSettings settings;
    settings.NumOption = LengthMode::Range;
    settings.StartNumber = 200;
    settings.EndNumber = 255;
    ChaChaRandom random(5);
    const fs::path path = m_dir / "many.txt";
    const std::size_t count = 3 * BatchWriter::BufferSize / 200;
    BatchWriter(settings, random).WriteFile(path.string(), count, LineEnding::CrLf);
    std::istringstream lines(ReadAll(path));
    std::string line;
    std::size_t n = 0;
    while (std::getline(lines, line)) {
        ASSERT_EQ(line.back(), '\r');
        ASSERT_GE(line.size(), 201u);
        ASSERT_LE(line.size(), 256u);
        ++n;
    }
    EXPECT_EQ(n, count);
}

TEST_F(BatchWriterTest, AFileThatCannotBeCreatedIsItsOwnError)
{
    ChaChaRandom random(6);
    BatchWriter writer(Zeros(4), random);
    for (const fs::path& path : {m_dir / "missing" / "x.txt", m_dir}) {
        try {
            writer.WriteFile(path.string(), 1, LineEnding::CrLf);
            ADD_FAILURE() << "no error for " << path;
        } catch (const AppError& e) {
            EXPECT_EQ(e.ErrorKind(), AppError::Kind::CannotCreate);
            EXPECT_EQ(e.Path(), path.string());
        }
    }
}

TEST_F(BatchWriterTest, AFullDeviceIsAnError)
{
    ChaChaRandom random(7);
    BatchWriter writer(Zeros(4), random);
    try {
        writer.WriteFile("/dev/full", 10, LineEnding::Lf);
        ADD_FAILURE() << "writing to /dev/full succeeded";
    } catch (const AppError& e) {
        EXPECT_EQ(e.ErrorKind(), AppError::Kind::WriteFailed);
        EXPECT_EQ(e.ErrorNumber(), ENOSPC);
        EXPECT_EQ(e.Path(), "/dev/full");
    }

    const int fd = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_THROW(writer.WriteTo(fd, "standard output", 1, LineEnding::Lf), AppError);
    ::close(fd);
}

// A file size limit refuses the write part-way through a buffer: the whole lines before it stay, the cut line goes.
TEST_F(BatchWriterTest, LinesWrittenBeforeARefusalStayWhole)
{
    const fs::path path = m_dir / "limited.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ChaChaRandom random(8);
        try {
            BatchWriter(Zeros(7), random).WriteFile(path.string(), 1000, LineEnding::CrLf);
        } catch (const AppError& e) {
            std::_Exit(e.ErrorKind() == AppError::Kind::WriteFailed && e.ErrorNumber() == EFBIG ? 0 : 3);
        }
        std::_Exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::string expected;
    for (int i = 0; i < 1000 / 9; ++i)
        expected += "0000000\r\n";
    EXPECT_EQ(ReadAll(path), expected);
}

TEST(BatchWriter, DrawsThroughAnySource)
{
    // A scripted source takes the general path: one length draw per line, nothing else for a one-character pool.
    GenerationSettings settings = Zeros(1);
    settings.NumOption = LengthMode::Range;
    settings.StartNumber = 1;
    settings.EndNumber = 3;
    ScriptedRandom random({0, 2, 1});
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    BatchWriter(settings, random).WriteTo(fds[1], "pipe", 3, LineEnding::Lf);
    ::close(fds[1]);
    char text[64] = {};
    const ssize_t n = ::read(fds[0], text, sizeof text);
    ::close(fds[0]);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(n)), "0\n000\n00\n");
}
// Another mode through the same writer: the same lines, buffer and new-file mode.
TEST_F(BatchWriterTest, WritesTheSecretsOfAnyMode)
{
    const SitePlan plan = std::get<SitePlan>(ReadSiteRules("allowed: [z]; minlength: 3; maxlength: 3"));
    ChaChaRandom random(9);
    SiteGenerator site(plan, 3, random);
    const fs::path path = m_dir / "site.txt";
    BatchWriter writer(site);
    EXPECT_TRUE(writer.CanDraw());
    EXPECT_EQ(writer.WriteFile(path.string(), 3, LineEnding::CrLf), 0u);
    EXPECT_EQ(ReadAll(path), "zzz\r\nzzz\r\nzzz\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Lines longer than any password of the main window's rules still pass through the buffer whole.
    struct LongLines final : SecretSource
    {
        std::size_t MaxLength() const override { return 4000; }
        std::size_t Generate(char* out) override
        {
            std::fill_n(out, 4000, 'w');
            return 4000;
        }
    } longLines;
    const fs::path many = m_dir / "long.txt";
    const std::size_t count = BatchWriter::BufferSize / 4000 + 7;
    BatchWriter(longLines).WriteFile(many.string(), count, LineEnding::Lf);
    EXPECT_EQ(ReadAll(many), [&] {
        std::string expected;
        for (std::size_t i = 0; i < count; ++i)
            expected += std::string(4000, 'w') + "\n";
        return expected;
    }());

    struct Huge final : SecretSource
    {
        std::size_t MaxLength() const override { return BatchWriter::BufferSize; }
        std::size_t Generate(char*) override { return 0; }
    } huge;
    EXPECT_THROW(BatchWriter{huge}, std::invalid_argument);
}
} // namespace
