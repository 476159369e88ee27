#include "AppError.h"
#include "BatchWriter.h"
#include "ChaChaRandom.h"
#include "CommandLine.h"
#include "DocumentArgument.h"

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

std::string Describe(const AppError& error)
{
    const std::string reason = error.ErrorNumber() != 0 ? std::string(": ") + std::strerror(error.ErrorNumber()) : "";
    switch (error.ErrorKind()) {
    case AppError::Kind::CannotCreate:
        return "cannot create " + error.Path() + reason;
    case AppError::Kind::WriteFailed:
        return "cannot write to " + error.Path() + reason;
    case AppError::Kind::CannotWrite:
    case AppError::Kind::SettingFailed:
        break;
    }
    return "cannot write " + error.Path() + reason;
}

int PrintAndExit(const char* text)
{
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0)
        return Fail(std::string("cannot write to standard output: ") + std::strerror(errno));
    return 0;
}

int Run(const CommandLine& line)
{
    OptionRecord record;
    try {
        record = RecordOf(line);
    } catch (const DocumentError& error) {
        return Fail(error.what());
    }

    ChaChaRandom random; // the process's one random source
    BatchWriter writer(ToGenerationSettings(record), random);
    const auto count = static_cast<std::size_t>(line.Passwords());
    // Checked before saving, so that a command that cannot do all it was asked does nothing.
    if (count > 0 && !writer.CanDraw())
        return Fail("no character can be drawn: every kind is off or every allowed character is forbidden");

    if (line.Save) {
        try {
            SaveDocumentArgument(*line.Save, record);
        } catch (const AppError& error) {
            return Fail(Describe(error));
        }
    }
    if (count == 0)
        return 0;
    try {
        if (line.Output)
            writer.WriteFile(*line.Output, count, line.LineEnding);
        else
            writer.WriteTo(STDOUT_FILENO, "standard output", count, line.LineEnding);
    } catch (const AppError& error) {
        return Fail(Describe(error));
    }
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
        return Run(line);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
