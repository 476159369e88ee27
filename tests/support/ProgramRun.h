#pragma once

#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <vector>

// A program run to its end as a user would run it: standard input from the given text, standard output and error
// caught whole.
struct ProgramRun
{
    int Status = -1; // the exit status, or 128 + the signal that ended it
    std::string Out;
    std::string Err;
};

// argv[0] is looked up on PATH when it has no '/'. scratch is a folder for the run's files. A descriptor given as
// output is the program's standard output instead of the file that Out is read from.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& scratch, const std::string& input = {},
                      int output = -1);

// Starts the program with its descriptors as actions set them, without waiting for it; its process id, or -1 when it
// cannot start. argv[0] is looked up on PATH when it has no '/'.
pid_t StartProgram(const std::vector<std::string>& argv, const posix_spawn_file_actions_t& actions);
