#include "common/AppError.h"
#include "common/BoundedRead.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class BoundedReadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("sorvat-read-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Write(const char* name, const std::string& bytes)
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
        return m_dir / name;
    }

    fs::path m_dir;
};

// How a read ended: the bytes, or the refusal's kind, errno and limit.
struct Result
{
    std::optional<std::string> Bytes;
    AppError::Kind Kind = AppError::Kind::CannotRead;
    int ErrorNumber = 0;
    std::uint64_t Limit = 0;
    std::string Path;
};

Result Read(const fs::path& path, std::size_t limit)
{
    try {
        Result read;
        read.Bytes = ReadBoundedFile(path.string(), limit);
        return read;
    } catch (const AppError& e) {
        return {std::nullopt, e.ErrorKind(), e.ErrorNumber(), e.Limit(), e.Path()};
    }
}

// Runs the read in a child process that an alarm ends: a read that blocks fails the test instead of hanging it.
// The child's exit status is the refusal's kind plus one, 0 for a read that returned bytes.
int ReadInChild(const fs::path& path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(30);
        try {
            (void)ReadBoundedFile(path.string(), 1024);
            std::_Exit(0);
        } catch (const AppError& e) {
            std::_Exit(static_cast<int>(e.ErrorKind()) + 1);
        }
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(BoundedReadTest, ARegularFileUpToTheLimitIsReadWhole)
{
    struct Case
    {
        const char* Name;
        std::string Bytes;
        std::size_t Limit;
    };
    const Case cases[] = {
        {"empty", "", 10},
        {"short", "abc", 10},
        {"at the limit", std::string(10, 'x'), 10},
        {"binary", std::string("a\0b\r\n\xff", 6), 6},
        {"many reads", std::string(300000, 'y'), 300000},
    };
    for (const Case& c : cases) {
        const Result result = Read(Write(c.Name, c.Bytes), c.Limit);
        ASSERT_TRUE(result.Bytes) << c.Name;
        EXPECT_EQ(*result.Bytes, c.Bytes) << c.Name;
    }
    // A regular file whose size the system does not know ahead (0 here) is still read to its end.
    const Result status = Read("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status.Bytes);
    EXPECT_NE(status.Bytes->find("Name:"), std::string::npos);
}

TEST_F(BoundedReadTest, WhatCannotBeReadIsRefusedNamingThePath)
{
    fs::create_directory(m_dir / "folder");
    ASSERT_EQ(::mkfifo((m_dir / "fifo").c_str(), 0600), 0);
    struct Case
    {
        fs::path Path;
        std::size_t ReadLimit;
        AppError::Kind Kind;
        int ErrorNumber;
        std::uint64_t ReportedLimit;
    };
    const Case cases[] = {
        {Write("one over", std::string(11, 'x')), 10, AppError::Kind::TooLarge, 0, 10},
        {Write("far over", std::string(5000, 'x')), 1024, AppError::Kind::TooLarge, 0, 1024},
        {m_dir / "missing", 10, AppError::Kind::CannotRead, ENOENT, 0},
        {m_dir / "folder", 10, AppError::Kind::CannotRead, EISDIR, 0},
        {m_dir / "fifo", 10, AppError::Kind::NotRegular, 0, 0},
        {"/dev/zero", 10, AppError::Kind::NotRegular, 0, 0},
        {"/dev/null", 10, AppError::Kind::NotRegular, 0, 0},
    };
    for (const Case& c : cases) {
        const Result result = Read(c.Path, c.ReadLimit);
        EXPECT_FALSE(result.Bytes) << c.Path;
        EXPECT_EQ(result.Kind, c.Kind) << c.Path;
        EXPECT_EQ(result.ErrorNumber, c.ErrorNumber) << c.Path;
        EXPECT_EQ(result.Limit, c.ReportedLimit) << c.Path;
        EXPECT_EQ(result.Path, c.Path.string());
    }
}

// A FIFO with no writer, and one whose writer never stops, must neither block the open nor fill memory.
TEST_F(BoundedReadTest, AFifoNeverBlocks)
{
    const fs::path fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int refused = static_cast<int>(AppError::Kind::NotRegular) + 1;
    EXPECT_EQ(ReadInChild(fifo), refused);

    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::alarm(30);
        std::ofstream out(fifo, std::ios::binary);
        const std::string block(4096, 'z');
        for (;;)
            out << block << std::flush;
    }
    EXPECT_EQ(ReadInChild(fifo), refused);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
}

TEST_F(BoundedReadTest, AFileThatNamesNothingIsMissing)
{
    Write("plain", "x");
    EXPECT_FALSE(ReadBoundedFileIfPresent((m_dir / "missing").string(), 10));
    EXPECT_FALSE(ReadBoundedFileIfPresent((m_dir / "plain" / "below").string(), 10));
    EXPECT_EQ(ReadBoundedFileIfPresent((m_dir / "plain").string(), 10), "x");
    EXPECT_THROW(ReadBoundedFileIfPresent("/dev/zero", 10), AppError);
}

TEST(SizeText, WholeUnitsWhereTheyFit)
{
    EXPECT_EQ(SizeText(1 << 20), "1 MiB");
    EXPECT_EQ(SizeText(std::uint64_t{16} << 20), "16 MiB");
    EXPECT_EQ(SizeText(4096), "4 KiB");
    EXPECT_EQ(SizeText((1 << 20) + 1024), "1025 KiB");
    EXPECT_EQ(SizeText(1000), "1000 bytes");
    EXPECT_EQ(SizeText(1), "1 byte");
}
} // namespace
