#include "ProcessSecrecy.h"

#include <cerrno>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif
#if defined(__linux__)
#include <sys/prctl.h>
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
    return 0;
}
