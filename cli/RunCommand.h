#pragma once

#include "CommandLine.h"

#include <cstdio>
#include <string>

// What carrying out a command line came to: success, or why it stopped, in one line for the user.
struct RunOutcome
{
    bool Succeeded = true;
    std::string Message;
};

// Carries out a command line that asks for passwords, a save or the strength: reads its document, applies the rule
// options, saves, prints the strength, then writes the passwords to the output file or standard output. A command
// that could not write a single password (no character can be drawn) does nothing at all.
RunOutcome RunCommand(const CommandLine& line);

// Writes text to standard output or standard error and flushes it.
RunOutcome Print(std::FILE* stream, const char* text);
