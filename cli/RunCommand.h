#pragma once

#include "cli/CommandLine.h"
#include "cli/RunOutcome.h"

// Carries out a command line that asks for secrets, a save or the strength, by the mode it chose.
RunOutcome RunCommand(const CommandLine& line);
