#pragma once

#include <atomic>

// While it lives, Ctrl-C and a polite request to end (SIGINT and SIGTERM; on Windows the console's Ctrl-C and
// Ctrl-Break) set the flag instead of ending the process, so that a long run stops at its next step with nothing
// partial written. With brokenPipeFails, a reader gone from a pipe fails the write instead of ending the process.
// What was there before is back when it goes. One at a time.
class InterruptCatch
{
public:
    InterruptCatch(std::atomic<bool>& flag, bool brokenPipeFails);
    ~InterruptCatch();
    InterruptCatch(const InterruptCatch&) = delete;
    InterruptCatch& operator=(const InterruptCatch&) = delete;

private:
    struct Saved;
    Saved* m_saved;
};
