#pragma once

#include "AppError.h"
#include "BatchWriter.h"
#include "CommandLine.h"

#include <cstdio>
#include <string>

// What carrying out a command line came to: success, or why it stopped, in one line for the user.
struct RunOutcome
{
    bool Succeeded = true;
    std::string Message;
    bool Usage = false; // the command line asked for what cannot be (exit status 2), found out only while running
};

// Carries out a command line that asks for passwords, a save or the strength: reads its document, applies the rule
// options, saves, prints the strength, then writes the passwords to the output file or standard output. A command
// that could not write a single password (no character can be drawn) does nothing at all.
RunOutcome RunCommand(const CommandLine& line);

// A command that stopped, with its one-line message; usage: the command line's fault (exit status 2).
RunOutcome Stopped(std::string message, bool usage = false);

// What went wrong with a file, in one line: "cannot read FILE: reason".
std::string Describe(const AppError& error);

// Writes text to standard output or standard error and flushes it.
RunOutcome Print(std::FILE* stream, const char* text);

// What every mode shares once it has its secrets: the strength figure as "N.NN bits" on a line of its own (the whole
// output when no secret follows, else on standard error ahead of them), and count secrets to the output file or
// standard output.
RunOutcome PrintEntropy(double bits, bool secretsFollow);
RunOutcome WriteSecrets(const CommandLine& line, BatchWriter& writer, std::size_t count);

// The end of every mode other than the rules: the strength when asked for, then the line's count of secrets.
RunOutcome PrintEntropyAndWrite(const CommandLine& line, double bits, SecretSource& secrets);
