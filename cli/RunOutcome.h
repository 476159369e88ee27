#pragma once

#include "common/AppError.h"

#include <cstdio>
#include <string>

// What carrying out a command line came to: success, or why it stopped, in one line for the user.
struct RunOutcome
{
    bool Succeeded = true;
    std::string Message;
    bool Usage = false;       // the command line asked for what cannot be (exit status 2), found out only while running
    bool Interrupted = false; // Ctrl-C stopped the work, nothing written (exit status 130)
};

// A command that stopped, with its one-line message; usage: the command line's fault (exit status 2).
RunOutcome Stopped(std::string message, bool usage = false);

// What went wrong with a file, in one line: "cannot read FILE: reason".
std::string Describe(const AppError& error);

// Writes text to standard output or standard error and flushes it.
RunOutcome Print(std::FILE* stream, const char* text);
