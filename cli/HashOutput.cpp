#include "HashOutput.h"

#include "cli/InterruptCatch.h"
#include "cli/ProgressLine.h"
#include "cli/StandardText.h"
#include "common/BoundedRead.h"
#include "common/FileCalls.h"
#include "engine/batch/PendingOutput.h"
#include "engine/hash/AccountNames.h"
#include "engine/hash/HashError.h"
#include "engine/hash/HashedBatch.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {
// A name is at most 33 bytes with its line ending: room for a full batch's names and then some.
constexpr std::size_t MaxUserList = std::size_t{64} << 20;

std::atomic<bool> Interrupted{false};

// Two outputs into one file, or an output over the list of names, would lose what the other holds.
RunOutcome CheckFilesApart(const CommandLine& line)
{
    const auto handout = IdentityOf(*line.Handout);
    if (line.Output && handout && IdentityOf(*line.Output) == handout)
        return Stopped("--handout and -o name the same file '" + *line.Handout + "'", true);
    if (*line.Users == "-")
        return {};
    const auto users = IdentityOf(*line.Users);
    if (users && handout == users)
        return Stopped("--handout would replace the user list '" + *line.Users + "'", true);
    if (users && line.Output && IdentityOf(*line.Output) == users)
        return Stopped("-o would replace the user list '" + *line.Users + "'", true);
    return {};
}

std::string DescribeNameError(const std::string& list, const AccountNameError& error)
{
    using Kind = AccountNameError::Kind;
    const std::string where = list + ", line " + std::to_string(error.Line()) + ": ";
    switch (error.ErrorKind()) {
    case Kind::Blank:
        return where + "a blank line";
    case Kind::Duplicate:
        return where + "the name of line " + std::to_string(error.FirstLine()) + " again";
    case Kind::Colon:
        return where + "a ':' in the name";
    case Kind::ControlCharacter:
        return where + "a control character in the name";
    case Kind::BadCharacter:
        return where + "a name useradd refuses (allowed: letters, digits, _ . - and a final $)";
    case Kind::DashFirst:
        return where + "a name that starts with -";
    case Kind::TooLong:
        return where + "a name longer than " + std::to_string(MaxAccountNameLength) + " characters";
    case Kind::TooMany:
        return where + "more than " + std::to_string(MaxCount) + " names";
    case Kind::NoNames:
        break;
    }
    return list + " holds no names";
}

std::string DescribeHashError(const HashSettings& settings, const HashError& error)
{
    const std::string scheme(EntryOf(settings.Scheme).Name);
    switch (error.ErrorKind()) {
    case HashError::Kind::LibraryMissing:
        return "cannot hash with " + scheme + ": " + error.Detail();
    case HashError::Kind::Failed:
        return "cannot hash with " + scheme + ": " + std::strerror(error.ErrorNumber());
    case HashError::Kind::Mismatch:
        return "a " + scheme + " hash did not verify against its password; nothing was written";
    case HashError::Kind::KnownAnswer:
        return "the " + error.Detail() +
               " library gives a wrong hash for a known password and salt: it is broken or not the one expected; "
               "nothing was written";
    case HashError::Kind::TooLong:
        return "a password of " + std::to_string(error.Length()) + " bytes is longer than " + scheme + " reads";
    case HashError::Kind::EmptyPassword:
        break;
    }
    return "an empty password cannot be hashed";
}
} // namespace

RunOutcome ReadUserNames(CommandLine& line)
{
    if (!line.Users)
        return {};
    if (RunOutcome apart = CheckFilesApart(line); !apart.Succeeded)
        return apart;
    const bool standardInput = *line.Users == "-";
    const std::string list = standardInput ? "the user list on standard input" : "the user list " + *line.Users;
    try {
        const std::string text = standardInput ? ReadBoundedStream(STDIN_FILENO, "standard input", MaxUserList)
                                               : ReadBoundedFile(*line.Users, MaxUserList);
        line.UserNames = ReadAccountNames(text, static_cast<std::size_t>(MaxCount));
    } catch (const AppError& error) {
        return Stopped(Describe(error));
    } catch (const AccountNameError& error) {
        return Stopped(DescribeNameError(list, error));
    }
    return {};
}

RunOutcome CheckHashTakes(const CommandLine& line, std::size_t longest)
{
    if (!line.Hash || HashTakesLength(line.Hash->Scheme, longest))
        return {};
    const HashSchemeEntry& entry = EntryOf(line.Hash->Scheme);
    return Stopped("--hash " + std::string(entry.Name) + " reads only the first " +
                       std::to_string(entry.MaxPasswordBytes) + " bytes of a password, and these can be " +
                       std::to_string(longest) + " bytes long",
                   true);
}

RunOutcome WriteHashed(const CommandLine& line, SecretSource& secrets)
{
    // Ctrl-C and a polite kill end the hashing at the next password instead of the process, so that the temporary
    // files go and nothing partial is written.
    Interrupted = false;
    // A reader gone from standard output or a FIFO must fail the write, not end the process: the other output's
    // file, renamed before it, is then put back as it was.
    const InterruptCatch interrupts(Interrupted, line.Users.has_value());
    ProgressLine progress(stderr, ProgressLine::Wanted(stderr, line.Quiet));
    try {
        HashedBatch batch(secrets, *line.Hash, line.Jobs);
        batch.SetStopFlag(&Interrupted);
        batch.SetProgress([&progress](std::size_t done, std::size_t total) { progress.Update(done, total); });
        PendingOutput output = line.Output ? PendingOutput::ToFile(*line.Output)
                                           : PendingOutput::ToDescriptor(STDOUT_FILENO, "standard output");
        if (line.Users) {
            PendingOutput handout = PendingOutput::ToFile(*line.Handout);
            batch.WriteAccounts(line.UserNames, output, handout, SecretsLineEnding(line));
        } else {
            batch.WritePairs(output, static_cast<std::size_t>(line.Passwords()), SecretsLineEnding(line));
        }
    } catch (const BatchStopped&) {
        progress.Finish();
        RunOutcome stopped = Stopped("interrupted: nothing was written");
        stopped.Interrupted = true;
        return stopped;
    } catch (const HashError& error) {
        progress.Finish();
        return Stopped(DescribeHashError(*line.Hash, error));
    } catch (const AppError& error) {
        progress.Finish();
        return Stopped(Describe(error));
    }
    return {};
}
