#include "RunCommand.h"

#include "AppError.h"
#include "BatchWriter.h"
#include "ChaChaRandom.h"
#include "DocumentArgument.h"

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
} // namespace

RunOutcome RunCommand(const CommandLine& line)
{
    OptionRecord record;
    try {
        record = RecordOf(line);
    } catch (const DocumentError& error) {
        return Stopped(error.what());
    }

    ChaChaRandom random; // the process's one random source
    BatchWriter writer(ToGenerationSettings(record), random);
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
