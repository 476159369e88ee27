#include "cli/CommandLine.h"
#include "cli/RunCommand.h"
#include "cli/SiteCommand.h"
#include "common/ProcessSecrecy.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {
int Fail(const std::string& message)
{
    std::fprintf(stderr, "sorvatgen: %s\n", message.c_str());
    return 1;
}

int ExitStatus(const RunOutcome& outcome)
{
    if (outcome.Succeeded)
        return 0;
    Fail(outcome.Message);
    return outcome.Interrupted ? 130 : outcome.Usage ? 2 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (const int error = KeepProcessSecrets())
        std::fprintf(stderr, "sorvatgen: warning: this process's memory cannot be kept private (%s)\n",
                     std::strerror(error));
    // A file size limit must end in a message, not in a killed process.
    std::signal(SIGXFSZ, SIG_IGN);

    CommandLine line;
    try {
        line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "sorvatgen: %s\n", error.what());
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
