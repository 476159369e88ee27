#include "ProgramRun.h"

#include "tests/support/TextFiles.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

pid_t StartProgram(const std::vector<std::string>& argv, const posix_spawn_file_actions_t& actions)
{
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (std::string& a : args)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0 ? pid : -1;
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& scratch, const std::string& input,
                      int output)
{
    const std::string in = scratch + "/run-stdin", out = scratch + "/run-stdout", err = scratch + "/run-stderr";
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = StartProgram(argv, actions);
    posix_spawn_file_actions_destroy(&actions);
    ProgramRun run;
    if (pid < 0) {
        run.Err = "cannot start " + argv[0];
        return run;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (output < 0)
        run.Out = ReadWholeFile(out);
    run.Err = ReadWholeFile(err);
    return run;
}
