#pragma once

#include "cli/CommandLine.h"
#include "cli/RunOutcome.h"
#include "engine/secret/SecretSource.h"

#include <cstddef>

// The names of --users, read and checked before anything is drawn; a refusal names the line.
RunOutcome ReadUserNames(CommandLine& line);

// Whether the line's scheme reads the whole of passwords up to longest bytes: bcrypt stops at 72, and a hash of a
// password's beginning is refused as a usage error before anything is drawn or saved.
RunOutcome CheckHashTakes(const CommandLine& line, std::size_t longest);

// The line's count of secrets with their hashes (or its accounts) to the output, with a progress line on a terminal;
// Ctrl-C stops it with nothing written.
RunOutcome WriteHashed(const CommandLine& line, SecretSource& secrets);
