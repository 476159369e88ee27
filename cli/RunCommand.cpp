#include "RunCommand.h"

#include "AppError.h"
#include "BatchWriter.h"
#include "ChaChaRandom.h"
#include "DocumentArgument.h"
#include "Entropy.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
std::string Describe(const AppError& error)
{
    const std::string reason = error.ErrorNumber() != 0 ? std::string(": ") + std::strerror(error.ErrorNumber()) : "";
    switch (error.ErrorKind()) {
    case AppError::Kind::CannotCreate:
        return "cannot create " + error.Path() + reason;
    case AppError::Kind::WriteFailed:
        return "cannot write to " + error.Path() + reason;
    case AppError::Kind::CannotRead:
        return "cannot read " + error.Path() + reason;
    case AppError::Kind::CannotWrite:
    case AppError::Kind::SettingFailed:
        break;
    }
    return "cannot write " + error.Path() + reason;
}

RunOutcome Stopped(std::string message)
{
    return {false, std::move(message)};
}

// The strength figure on a line of its own: the whole output when no password is asked for, else on standard error
// ahead of the passwords.
RunOutcome PrintEntropy(const GenerationSettings& settings, bool passwordsFollow)
{
    char line[64];
    std::snprintf(line, sizeof line, "%.2f bits\n", EntropyLowerBound(settings));
    return Print(passwordsFollow ? stderr : stdout, line);
}
} // namespace

RunOutcome Print(std::FILE* stream, const char* text)
{
    if (std::fputs(text, stream) < 0 || std::fflush(stream) != 0) {
        const char* name = stream == stdout ? "standard output" : "standard error";
        return Stopped(std::string("cannot write to ") + name + ": " + std::strerror(errno));
    }
    return {};
}

RunOutcome RunCommand(const CommandLine& line)
{
    OptionRecord record;
    try {
        record = RecordOf(line);
    } catch (const DocumentError& error) {
        return Stopped(error.what());
    }

    const GenerationSettings settings = ToGenerationSettings(record);
    ChaChaRandom random; // the process's one random source
    BatchWriter writer(settings, random);
    const auto count = static_cast<std::size_t>(line.Passwords());
    // Checked before saving, so that a command that cannot do all it was asked does nothing.
    if (count > 0 && !writer.CanDraw())
        return Stopped("no character can be drawn: every kind is off or every allowed character is forbidden");

    if (line.Save) {
        try {
            SaveDocumentArgument(*line.Save, record);
        } catch (const AppError& error) {
            return Stopped(Describe(error));
        }
    }
    if (line.Entropy) {
        if (RunOutcome printed = PrintEntropy(settings, count > 0); !printed.Succeeded)
            return printed;
    }
    if (count == 0)
        return {};
    try {
        if (line.Output)
            writer.WriteFile(*line.Output, count, line.LineEnding);
        else
            writer.WriteTo(STDOUT_FILENO, "standard output", count, line.LineEnding);
    } catch (const AppError& error) {
        return Stopped(Describe(error));
    }
    return {};
}
