#include "RunOutcome.h"

#include "cli/StandardText.h"
#include "common/BoundedRead.h"

#include <cerrno>
#include <cstring>

RunOutcome Stopped(std::string message, bool usage)
{
    return {false, std::move(message), usage};
}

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

RunOutcome Print(std::FILE* stream, const char* text)
{
    if (!WriteText(stream, text)) {
        const char* name = stream == stdout ? "standard output" : "standard error";
        return Stopped(std::string("cannot write to ") + name + ": " + std::strerror(errno));
    }
    return {};
}
