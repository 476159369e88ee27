// sorvat-host: the native-messaging host that Sorvat's browser extension calls for a password a site accepts.
// Standard output carries the protocol's frames only, and nothing of a password goes anywhere else: Firefox shows
// the host's standard error in the browser console.
#include "common/AppError.h"
#include "common/ProcessSecrecy.h"
#include "engine/ChaChaRandom.h"
#include "host/CallerCheck.h"
#include "host/HostSession.h"
#include "persist/SiteRulesDatabase.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (const int error = KeepProcessSecrets())
        std::fprintf(stderr, "sorvat-host: warning: this process's memory cannot be kept private (%s)\n",
                     std::strerror(error));
    // A browser that goes away while a reply is written ends the write with an error, not the process with a signal.
    std::signal(SIGPIPE, SIG_IGN);

    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        const SiteRulesDatabase sites = SiteRulesDatabase::Shipped();
        ChaChaRandom random; // the process's one random source
        HostContext context{sites, random};
        return RunHost(STDIN_FILENO, STDOUT_FILENO, IsSorvatExtension(arguments), context);
    } catch (const AppError& error) {
        std::fprintf(stderr, "sorvat-host: cannot write the reply: %s\n", std::strerror(error.ErrorNumber()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sorvat-host: %s\n", error.what());
    }
    return 1;
}
