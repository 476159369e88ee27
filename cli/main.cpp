#include "CommandLine.h"
#include "RunCommand.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
int Fail(const std::string& message)
{
    std::fprintf(stderr, "sorvatgen: %s\n", message.c_str());
    return 1;
}

int PrintAndExit(const char* text)
{
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0)
        return Fail(std::string("cannot write to standard output: ") + std::strerror(errno));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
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
            return PrintAndExit(HelpText());
        case CommandLine::Action::Version:
            return PrintAndExit("sorvatgen " SORVAT_VERSION "\n");
        case CommandLine::Action::Generate:
            break;
        }
        const RunOutcome outcome = RunCommand(line);
        return outcome.Succeeded ? 0 : Fail(outcome.Message);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
