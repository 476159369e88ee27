// Times whole commands side by side: every round runs each command once, in an order that turns from round to
// round, so that whatever else the machine does falls on all of them alike. Prints per command the median wall
// time, the 10th and 90th percentiles, the ratio of the median to the first command's, the median processor time
// (user and system: unlike the wall time, it leaves out the waits for a core that the machine's other work causes)
// and the median peak resident memory.
//   startup_times ROUNDS NAME COMMAND [ARG...] [-- NAME COMMAND [ARG...]]...
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {
struct Command
{
    std::string Name;
    std::vector<char*> Argv; // null-terminated
    std::vector<double> Milliseconds;
    std::vector<double> CpuMilliseconds;
    std::vector<long> PeakKiB;
};

double Milliseconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One run with its output thrown away; false when it could not start or did not exit with 0.
bool RunOnce(Command& command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const double start = Now();
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, command.Argv[0], &actions, nullptr, command.Argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", command.Argv[0], std::strerror(error));
        return false;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    command.Milliseconds.push_back(Now() - start);
    command.CpuMilliseconds.push_back(Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime));
    command.PeakKiB.push_back(usage.ru_maxrss);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", command.Name.c_str(), status);
        return false;
    }
    return true;
}

template <class T> T Percentile(std::vector<T> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS NAME COMMAND [ARG...] [-- NAME COMMAND [ARG...]]...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    std::vector<Command> commands;
    for (int i = 2; i < argc;) {
        Command command;
        command.Name = argv[i++];
        for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
            command.Argv.push_back(argv[i]);
        ++i;
        if (command.Argv.empty()) {
            std::fprintf(stderr, "%s has no command\n", command.Name.c_str());
            return 2;
        }
        command.Argv.push_back(nullptr);
        commands.push_back(std::move(command));
    }
    // One warm-up run each: the first start after a build pays for reading the files from disk.
    for (Command& command : commands) {
        if (!RunOnce(command))
            return 1;
        command.Milliseconds.clear();
        command.CpuMilliseconds.clear();
        command.PeakKiB.clear();
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < commands.size(); ++k) {
            if (!RunOnce(commands[(k + static_cast<std::size_t>(round)) % commands.size()]))
                return 1;
        }
    }
    const double base = Percentile(commands.front().Milliseconds, 0.5);
    const double cpuBase = Percentile(commands.front().CpuMilliseconds, 0.5);
    std::printf("%-28s %9s %9s %9s %7s %9s %7s %9s\n", "command", "median ms", "p10", "p90", "ratio", "cpu ms", "ratio",
                "peak KiB");
    for (const Command& command : commands) {
        const double median = Percentile(command.Milliseconds, 0.5);
        const double cpu = Percentile(command.CpuMilliseconds, 0.5);
        std::printf("%-28s %9.2f %9.2f %9.2f %7.2f %9.2f %7.2f %9ld\n", command.Name.c_str(), median,
                    Percentile(command.Milliseconds, 0.1), Percentile(command.Milliseconds, 0.9), median / base, cpu,
                    cpu / cpuBase, Percentile(command.PeakKiB, 0.5));
    }
    return 0;
}
