#pragma once

#include "CommandLine.h"
#include "RunOutcome.h"
#include "WordList.h"

#include <string>

// The passphrase mode: words drawn from the built-in list or the user's own.
RunOutcome RunWordsCommand(const CommandLine& line);

// Why a list was refused, in one line that names it and the line at fault.
std::string DescribeWordListError(const std::string& listName, const WordListError& error);
