#include "cli/CommandLine.h"
#include "cli/RunCommand.h"
#include "cli/SiteCommand.h"
#include "cli/StandardText.h"
#include "common/ProcessSecrecy.h"
#if defined(_WIN32)
#include "common/WideText.h"
#include <fcntl.h>
#include <io.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {
int Fail(const std::string& message)
{
    WriteText(stderr, "sorvatgen: " + message + "\n");
    return 1;
}

int ExitStatus(const RunOutcome& outcome)
{
    if (outcome.Succeeded)
        return 0;
    Fail(outcome.Message);
    return outcome.Interrupted ? 130 : outcome.Usage ? 2 : 1;
}

int Run(const std::vector<std::string>& arguments)
{
    if (const int error = KeepProcessSecrets())
        Fail(std::string("warning: this process's memory cannot be kept private (") + std::strerror(error) + ")");
    CommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const UsageError& error) {
        Fail(error.what());
        return 2;
    }
    try {
        switch (line.Request) {
        case CommandLine::Action::Help:
            return ExitStatus(Print(stdout, HelpText()));
        case CommandLine::Action::Version:
            return ExitStatus(Print(stdout, "sorvatgen " SORVAT_VERSION "\n"));
        case CommandLine::Action::PrintSiteRules:
            return ExitStatus(PrintSiteRules(*line.SiteDomain));
        case CommandLine::Action::ListSites:
            return ExitStatus(ListSites());
        case CommandLine::Action::Generate:
            break;
        }
        return ExitStatus(RunCommand(line));
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
} // namespace

#if defined(_WIN32)
// The arguments as the system holds them, UTF-16, so that a Japanese file name arrives whole whatever the code page.
int wmain(int argc, wchar_t** argv)
{
    // Bytes go out as they are: the line endings are the program's own choice.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8FromWide(argv[i]));
    return Run(arguments);
}
#else
int main(int argc, char** argv)
{
    // A file size limit must end in a message, not in a killed process.
    std::signal(SIGXFSZ, SIG_IGN);
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
