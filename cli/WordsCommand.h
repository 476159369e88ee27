#pragma once

#include "cli/CommandLine.h"
#include "cli/RunOutcome.h"
#include "engine/passphrase/WordList.h"

#include <string>

// The passphrase mode: words drawn from the built-in list or the user's own.
RunOutcome RunWordsCommand(const CommandLine& line);

// Why a list was refused, in one line that names it and the line at fault.
std::string DescribeWordListError(const std::string& listName, const WordListError& error);
