#include "cli/InterruptCatch.h"

#include <windows.h>

namespace {
std::atomic<bool>* Flag = nullptr;

// Called on a thread of its own: the flag is all it touches.
BOOL WINAPI OnControl(DWORD event)
{
    if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) && Flag) {
        Flag->store(true);
        return TRUE;
    }
    return FALSE;
}
} // namespace

// A write to a pipe whose reader has gone fails on Windows without a signal.
struct InterruptCatch::Saved
{
};

InterruptCatch::InterruptCatch(std::atomic<bool>& flag, bool) : m_saved(nullptr)
{
    Flag = &flag;
    ::SetConsoleCtrlHandler(OnControl, TRUE);
}

InterruptCatch::~InterruptCatch()
{
    ::SetConsoleCtrlHandler(OnControl, FALSE);
    Flag = nullptr;
}
