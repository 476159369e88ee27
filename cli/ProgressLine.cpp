#include "ProgressLine.h"

#include <cmath>
#include <unistd.h>
#include <utility>

namespace {
// Long enough to judge the rate; the line appears only when the whole would take longer than a second.
constexpr double JudgeAfter = 0.2;
constexpr double ShowBeyond = 1.0;
constexpr auto Redraw = std::chrono::milliseconds(100);
} // namespace

ProgressLine::ProgressLine(std::FILE* stream, bool enabled, std::function<Clock::time_point()> now)
    : m_stream(stream), m_enabled(enabled), m_now(std::move(now)), m_start(m_now())
{
}

bool ProgressLine::Wanted(std::FILE* stream, bool quiet)
{
    return !quiet && ::isatty(::fileno(stream));
}

ProgressLine::~ProgressLine()
{
    Finish();
}

void ProgressLine::Format(char* out, std::size_t size, std::size_t done, std::size_t total, double seconds)
{
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const auto left = static_cast<unsigned long>(rate > 0 ? std::ceil(static_cast<double>(total - done) / rate) : 0);
    if (left >= 3600)
        std::snprintf(out, size, "%zu/%zu hashes, %.1f/s, %lu:%02lu:%02lu left", done, total, rate, left / 3600,
                      left / 60 % 60, left % 60);
    else
        std::snprintf(out, size, "%zu/%zu hashes, %.1f/s, %lu:%02lu left", done, total, rate, left / 60, left % 60);
}

void ProgressLine::Update(std::size_t done, std::size_t total)
{
    if (!m_enabled || done == 0)
        return;
    const Clock::time_point now = m_now();
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    if (!m_shown) {
        if (seconds < JudgeAfter || seconds * static_cast<double>(total) / static_cast<double>(done) <= ShowBeyond)
            return;
        m_shown = true;
    } else if (now - m_lastDrawn < Redraw && done < total) {
        return;
    }
    m_lastDrawn = now;
    char text[128];
    Format(text, sizeof text, done, total, seconds);
    std::fprintf(m_stream, "\r%s\033[K", text);
    std::fflush(m_stream);
}

void ProgressLine::Finish()
{
    if (!m_shown)
        return;
    m_shown = false;
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
}
