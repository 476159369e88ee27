#include "RunCommand.h"

#include "AppError.h"
#include "BatchWriter.h"
#include "BoundedRead.h"
#include "ChaChaRandom.h"
#include "DocumentArgument.h"
#include "Entropy.h"
#include "SiteCommand.h"
#include "WordsCommand.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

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
    case AppError::Kind::NotRegular:
        return "cannot read " + error.Path() + ": not a regular file";
    case AppError::Kind::TooLarge:
        return "cannot read " + error.Path() + ": larger than " + SizeText(error.Limit());
    case AppError::Kind::TargetNotRegular:
        return "cannot write " + error.Path() + ": not a regular file";
    case AppError::Kind::CannotWrite:
    case AppError::Kind::SettingFailed:
        break;
    }
    return "cannot write " + error.Path() + reason;
}

RunOutcome Stopped(std::string message, bool usage)
{
    return {false, std::move(message), usage};
}

RunOutcome PrintEntropy(double bits, bool secretsFollow)
{
    char line[64];
    std::snprintf(line, sizeof line, "%.2f bits\n", ShownBits(bits, 2));
    return Print(secretsFollow ? stderr : stdout, line);
}

RunOutcome WriteSecrets(const CommandLine& line, BatchWriter& writer, std::size_t count)
{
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

RunOutcome PrintEntropyAndWrite(const CommandLine& line, double bits, SecretSource& secrets)
{
    const auto count = static_cast<std::size_t>(line.Passwords());
    if (line.Entropy) {
        if (RunOutcome printed = PrintEntropy(bits, count > 0); !printed.Succeeded)
            return printed;
    }
    if (count == 0)
        return {};
    BatchWriter writer(secrets);
    return WriteSecrets(line, writer, count);
}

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
    if (line.Generator == CommandLine::Mode::Site)
        return RunSiteCommand(line);
    if (line.Generator == CommandLine::Mode::Words)
        return RunWordsCommand(line);
    OptionRecord record;
    try {
        record = RecordOf(line);
    } catch (const AppError& error) {
        return Stopped(Describe(error));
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
        if (RunOutcome printed = PrintEntropy(EntropyLowerBound(settings), count > 0); !printed.Succeeded)
            return printed;
    }
    if (count == 0)
        return {};
    return WriteSecrets(line, writer, count);
}
