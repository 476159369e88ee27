#include "InterruptCatch.h"

#include <csignal>

namespace {
std::atomic<bool>* Flag = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnInterrupt(int)
{
    if (Flag)
        Flag->store(true);
}
} // namespace

struct InterruptCatch::Saved
{
    struct sigaction interrupt
    {
    };
    struct sigaction terminate
    {
    };
    struct sigaction brokenPipe
    {
    };
    bool pipe = false;
};

InterruptCatch::InterruptCatch(std::atomic<bool>& flag, bool brokenPipeFails) : m_saved(new Saved)
{
    Flag = &flag;
    struct sigaction action
    {
    };
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &m_saved->interrupt);
    ::sigaction(SIGTERM, &action, &m_saved->terminate);
    if (brokenPipeFails) {
        struct sigaction ignore
        {
        };
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &m_saved->brokenPipe);
        m_saved->pipe = true;
    }
}

InterruptCatch::~InterruptCatch()
{
    ::sigaction(SIGINT, &m_saved->interrupt, nullptr);
    ::sigaction(SIGTERM, &m_saved->terminate, nullptr);
    if (m_saved->pipe)
        ::sigaction(SIGPIPE, &m_saved->brokenPipe, nullptr);
    delete m_saved;
    Flag = nullptr;
}
