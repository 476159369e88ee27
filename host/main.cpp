// sorvat-host: the native-messaging host that Sorvat's browser extension calls for a password a site accepts.
// Standard output carries the protocol's frames only, and nothing of a password goes anywhere else: Firefox shows
// the host's standard error in the browser console.
#include "common/AppError.h"
#include "common/ProcessSecrecy.h"
#include "engine/random/ChaChaRandom.h"
#include "host/CallerCheck.h"
#include "host/HostSession.h"
#include "persist/SiteRulesDatabase.h"
#if defined(_WIN32)
#include "common/FileFolder.h"
#include "common/WideText.h"
#include "host/HostRegistration.h"
#include <fcntl.h>
#include <io.h>
#include <iterator>
#include <windows.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {
int Serve(const std::vector<std::string>& given)
{
    if (const int error = KeepProcessSecrets())
        std::fprintf(stderr, "sorvat-host: warning: this process's memory cannot be kept private (%s)\n",
                     std::strerror(error));
    const std::vector<std::string_view> arguments(given.begin(), given.end());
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

#if defined(_WIN32)
// --register and --unregister: the browsers' keys for this user, naming the manifests beside the host.
int Register(bool add)
{
    wchar_t self[MAX_PATH * 4];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, static_cast<DWORD>(std::size(self)));
    try {
        if (add)
            RegisterHost(FolderPartOf(Utf8FromWide(std::wstring_view(self, length))));
        else
            UnregisterHost();
    } catch (const AppError& error) {
        std::fprintf(stderr, "sorvat-host: cannot %s %s: %s\n", add ? "write" : "remove", error.Path().c_str(),
                     std::strerror(error.ErrorNumber()));
        return 1;
    }
    for (const HostRegistrationKey& entry : HostRegistrationKeys)
        std::fprintf(stdout, "%s for %s\n", add ? "registered" : "unregistered", Utf8FromWide(entry.Browser).c_str());
    return 0;
}
#endif
} // namespace

#if defined(_WIN32)
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8FromWide(argv[i]));
    if (arguments.size() == 1 && (arguments[0] == "--register" || arguments[0] == "--unregister"))
        return Register(arguments[0] == "--register");
    // The frames are bytes: a text-mode stream would turn a length's 0x0A into 0x0D 0x0A and end the input at 0x1A.
    ::_setmode(STDIN_FILENO, _O_BINARY);
    ::_setmode(STDOUT_FILENO, _O_BINARY);
    return Serve(arguments);
}
#else
int main(int argc, char** argv)
{
    // A browser that goes away while a reply is written ends the write with an error, not the process with a signal.
    std::signal(SIGPIPE, SIG_IGN);
    return Serve(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
#endif
