#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>

// One line on a terminal's standard error that updates in place while hashes are made: done, total, rate and time
// left. It shows only once the work looks like taking more than a second, and never when standard error is not a
// terminal or the user asked for quiet; it is erased when the work ends.
class ProgressLine
{
public:
    ProgressLine(std::FILE* stream, bool enabled);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Update(std::size_t done, std::size_t total);
    // Erases the line, if it was shown.
    void Finish();

    // The line's text (without the control codes that place it), for the given figures.
    static void Format(char* out, std::size_t size, std::size_t done, std::size_t total, double seconds);

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* m_stream;
    bool m_enabled;
    bool m_shown = false;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastDrawn{};
};
