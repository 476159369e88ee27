// Native messaging's frames read from and written to real file descriptors.
#include "host/Framing.h"

#include "common/AppError.h"
#include "tests/host/HostTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
using Status = FrameRead::Status;

TEST(Framing, ReadsMessagesOneAfterAnotherThenTheEnd)
{
    const std::string big(MaxMessageSize, 'x');
    InputFile input(Frame(R"({"action":"generate"})") + Frame("") + Frame(big));

    FrameRead first = ReadFrame(input.Fd());
    EXPECT_EQ(first.Outcome, Status::Message);
    EXPECT_EQ(first.Bytes, R"({"action":"generate"})");
    FrameRead empty = ReadFrame(input.Fd());
    EXPECT_EQ(empty.Outcome, Status::Message);
    EXPECT_EQ(empty.Bytes, "");
    FrameRead largest = ReadFrame(input.Fd());
    EXPECT_EQ(largest.Outcome, Status::Message);
    EXPECT_EQ(largest.Bytes, big);
    EXPECT_EQ(ReadFrame(input.Fd()).Outcome, Status::EndOfInput);
}

TEST(Framing, AnInputThatEndsWhereALengthWouldStandIsTheEnd)
{
    for (const std::string& bytes : {std::string(), std::string("\x05", 1), LengthPrefix(7).substr(0, 3)}) {
        InputFile input(bytes);
        EXPECT_EQ(ReadFrame(input.Fd()).Outcome, Status::EndOfInput) << bytes.size() << " bytes";
    }
}

TEST(Framing, AMessageCutShortSaysHowMuchCame)
{
    InputFile input(LengthPrefix(100) + "0123456789");
    const FrameRead frame = ReadFrame(input.Fd());
    EXPECT_EQ(frame.Outcome, Status::CutShort);
    EXPECT_EQ(frame.Length, 100u);
    EXPECT_EQ(frame.Received, 10u);
}

TEST(Framing, ALengthAboveTheLimitIsRefusedWithoutReadingOn)
{
    for (const std::uint32_t length : {MaxMessageSize + 1, std::uint32_t{1} << 31, std::uint32_t{0xFFFFFFFF}}) {
        InputFile input(LengthPrefix(length) + std::string(MaxMessageSize + 2, '{'));
        const FrameRead frame = ReadFrame(input.Fd());
        EXPECT_EQ(frame.Outcome, Status::TooLarge);
        EXPECT_EQ(frame.Length, length);
        EXPECT_TRUE(frame.Bytes.empty());
        EXPECT_EQ(frame.Bytes.capacity(), std::string().capacity()) << "room was made for the message";
        EXPECT_EQ(input.Consumed(), 4) << "the host read past the length of a message it refuses";
    }
}

TEST(Framing, ARefusedReadIsReportedWithItsError)
{
    const int fd = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(fd, 0);
    const FrameRead frame = ReadFrame(fd);
    ::close(fd);
    EXPECT_EQ(frame.Outcome, Status::ReadFailed);
    EXPECT_EQ(frame.ErrorNumber, EBADF);
}

TEST(Framing, WritesTheLengthInTheMachinesByteOrderThenTheMessage)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    WriteFrame(fds[1], R"({"ok":true})");
    WriteFrame(fds[1], "");
    ::close(fds[1]);
    std::string written;
    char buffer[64];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    EXPECT_EQ(written, Frame(R"({"ok":true})") + Frame(""));
}

TEST(Framing, AWriteTheSystemRefusesThrows)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    // No reader: the write fails with EPIPE (the host ignores SIGPIPE, as this test's process must for the moment).
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    try {
        WriteFrame(fds[1], "{}");
        ADD_FAILURE() << "the write was taken as done";
    } catch (const AppError& error) {
        EXPECT_EQ(error.ErrorKind(), AppError::Kind::WriteFailed);
        EXPECT_EQ(error.ErrorNumber(), EPIPE);
    }
    std::signal(SIGPIPE, previous);
    ::close(fds[1]);
}
} // namespace
