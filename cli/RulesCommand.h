#pragma once

#include "cli/CommandLine.h"
#include "cli/RunOutcome.h"

// The rules mode: passwords by the rules of a settings document (a new document's when none is named) with the
// line's rule options applied; the resulting rules saved when asked for. A command that could not write a single
// password (no character can be drawn) does nothing at all.
RunOutcome RunRulesCommand(const CommandLine& line);
