// The progress line's decisions, with a clock that moves only when told: when it shows, how often it is redrawn, and
// that it leaves a clean line behind.
#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pty.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
using namespace std::chrono_literals;

// Update(Done, Total) once the clock reads At after the start; Done 0 stands for Finish.
struct Step
{
    std::chrono::milliseconds At;
    std::size_t Done;
    std::size_t Total;
};

struct ScriptCase
{
    const char* Name;
    bool Enabled;
    std::vector<Step> Steps;
    std::string Written; // everything on the stream once the line is gone
};

class ProgressScript : public testing::TestWithParam<ScriptCase>
{
};

TEST_P(ProgressScript, WritesExactlyWhatItShould)
{
    const ScriptCase& c = GetParam();
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = ::open_memstream(&buffer, &size);
    ASSERT_NE(stream, nullptr);
    // Anywhere but the clock's epoch: the line's times are from its own start.
    const ProgressLine::Clock::time_point start{1h};
    ProgressLine::Clock::time_point now = start;
    {
        ProgressLine line(stream, c.Enabled, [&now] { return now; });
        for (const Step& step : c.Steps) {
            now = start + step.At;
            if (step.Done == 0)
                line.Finish();
            else
                line.Update(step.Done, step.Total);
        }
    }
    std::fclose(stream);
    EXPECT_EQ(std::string(buffer, size), c.Written);
    std::free(buffer);
}

const std::string Erase = "\r\033[K";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressScript,
    testing::Values(
        // Work of a minute: the line waits a fifth of a second to judge the rate.
        ScriptCase{"NothingBeforeAFifthOfASecond", true, {{100ms, 1, 600}, {199ms, 2, 600}}, ""},
        // A projection of half a second, then of exactly one: never shown, nothing to erase.
        ScriptCase{"NothingForWorkOfASecondOrLess", true, {{250ms, 50, 100}, {500ms, 50, 100}, {0ms, 0, 0}}, ""},
        ScriptCase{"ShownOnceOverASecondAndErasedByFinish",
                   true,
                   {{100ms, 1, 10}, {300ms, 1, 10}, {350ms, 2, 10}, {0ms, 0, 0}, {0ms, 0, 0}},
                   "\r1/10 hashes, 3.3/s, 0:03 left\033[K" + Erase},
        // At most ten times a second, but always the last figures.
        ScriptCase{"RedrawnATenthOfASecondApartAndAtTheEnd",
                   true,
                   {{300ms, 2, 10}, {399ms, 4, 10}, {400ms, 5, 10}, {450ms, 6, 10}, {460ms, 10, 10}},
                   "\r2/10 hashes, 6.7/s, 0:02 left\033[K\r5/10 hashes, 12.5/s, 0:01 left\033[K"
                   "\r10/10 hashes, 21.7/s, 0:00 left\033[K" +
                       Erase},
        ScriptCase{"NothingWhenDisabled", false, {{300ms, 1, 10}, {2s, 10, 10}, {0ms, 0, 0}}, ""}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.Name; });

TEST(ProgressLine, IsWantedOnATerminalUnlessQuiet)
{
    int master = -1;
    int terminal = -1;
    if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0)
        GTEST_SKIP() << "no pseudo-terminal here";
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    std::FILE* onTerminal = ::fdopen(terminal, "w");
    std::FILE* onPipe = ::fdopen(pipe[1], "w");
    std::FILE* onFile = std::tmpfile();
    EXPECT_TRUE(ProgressLine::Wanted(onTerminal, false));
    EXPECT_FALSE(ProgressLine::Wanted(onTerminal, true));
    EXPECT_FALSE(ProgressLine::Wanted(onPipe, false));
    EXPECT_FALSE(ProgressLine::Wanted(onFile, false));
    for (std::FILE* stream : {onTerminal, onPipe, onFile})
        std::fclose(stream);
    ::close(pipe[0]);
    ::close(master);
}

TEST(ProgressLine, TellsDoneTotalRateAndTimeLeft)
{
    char text[128];
    ProgressLine::Format(text, sizeof text, 250, 1000, 2.5);
    EXPECT_STREQ(text, "250/1000 hashes, 100.0/s, 0:08 left");
    ProgressLine::Format(text, sizeof text, 1, 999999, 0.5);
    EXPECT_STREQ(text, "1/999999 hashes, 2.0/s, 138:53:19 left");
}
} // namespace
