#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>

// One line on a terminal's standard error that updates in place while hashes are made: done, total, rate and time
// left. It shows only once the work looks like taking more than a second, and never when standard error is not a
// terminal or the user asked for quiet; it is erased when the work ends.
class ProgressLine
{
public:
    using Clock = std::chrono::steady_clock;

    // now tells the time the line goes by; the work starts when the line is made.
    ProgressLine(std::FILE* stream, bool enabled, std::function<Clock::time_point()> now = Clock::now);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Whether a line belongs on stream: a terminal, unless the user asked for quiet.
    static bool Wanted(std::FILE* stream, bool quiet);

    void Update(std::size_t done, std::size_t total);
    // Erases the line, if it was shown.
    void Finish();

    // The line's text (without the control codes that place it), for the given figures.
    static void Format(char* out, std::size_t size, std::size_t done, std::size_t total, double seconds);

private:
    std::FILE* m_stream;
    bool m_enabled;
    bool m_shown = false;
    std::function<Clock::time_point()> m_now;
    Clock::time_point m_start;
    Clock::time_point m_lastDrawn{};
};
