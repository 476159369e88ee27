#include "ProcessSecrecy.h"

#include <cerrno>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#if defined(_WIN32)
#include <windows.h>
#endif

int KeepProcessSecrets()
{
#if defined(__unix__) || defined(__APPLE__)
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_CORE, &none) != 0)
        return errno;
#endif
#if defined(__linux__)
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0)
        return errno;
#endif
#if defined(_WIN32)
    // No crash report of this process's memory: a crash ends it without Windows Error Reporting's dialog and dump.
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
#endif
    return 0;
}
