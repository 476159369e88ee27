// No core dumps and no memory readable by others: the call itself in a child process, then the real programs,
// read back through /proc while they run.
#include "common/ProcessSecrecy.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// The soft and hard core size limits of a running process, as its /proc/PID/limits states them.
std::string CoreLimits(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/limits");
    static const std::regex row(R"(^Max core file size\s+(\S+)\s+(\S+)\s+bytes)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row))
            return m[1].str() + " " + m[2].str();
    }
    return "";
}

// A process that is not dumpable has the files under its /proc entry owned by root, and its own user cannot read
// its memory or environment there. Root reads them anyway, so only an unprivileged run tells this apart.
bool LooksUndumpable(pid_t pid)
{
    const std::string environment = "/proc/" + std::to_string(pid) + "/environ";
    struct stat st
    {
    };
    if (::stat(environment.c_str(), &st) != 0 || st.st_uid != 0)
        return false;
    std::ifstream in(environment);
    return !in.is_open();
}

// Starts a program with its standard output on a pipe that is never read: once the pipe is full, it waits there.
// Its standard input is a pipe that is never written: a program that reads it (the browser host) waits there.
class RunningProgram
{
public:
    RunningProgram(std::vector<std::string> argv, const std::vector<std::string>& extraEnv)
    {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        m_readEnd = fds[0];
        int input[2];
        EXPECT_EQ(::pipe(input), 0);
        m_writeEnd = input[1];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        posix_spawn_file_actions_addclose(&actions, input[0]);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        std::vector<char*> args, envp;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        EXPECT_EQ(::posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        ::close(input[0]);
    }
    ~RunningProgram()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        ::close(m_readEnd);
        ::close(m_writeEnd);
    }
    pid_t Pid() const { return m_pid; }

    // Waits until the program's core limit reads 0 0, or gives up after a while; returns the last reading.
    std::string CoreLimitsOnceSet() const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string limits = CoreLimits(m_pid);
        while (limits != "0 0" && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            limits = CoreLimits(m_pid);
        }
        return limits;
    }

private:
    pid_t m_pid = -1;
    int m_readEnd = -1;
    int m_writeEnd = -1;
};

void ExpectKeepsItsSecrets(const RunningProgram& program)
{
    EXPECT_EQ(program.CoreLimitsOnceSet(), "0 0");
    if (::getuid() != 0) {
        // The flag is set just after the limit.
        bool undumpable = LooksUndumpable(program.Pid());
        for (int i = 0; !undumpable && i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            undumpable = LooksUndumpable(program.Pid());
        }
        EXPECT_TRUE(undumpable);
    }
}

TEST(ProcessSecrecy, TurnsOffCoreDumpsAndDumpability)
{
    ASSERT_EQ(::prctl(PR_GET_DUMPABLE), 1); // the test itself is an ordinary process
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failed = KeepProcessSecrets() != 0 ? 1 : 0;
        rlimit core{};
        ::getrlimit(RLIMIT_CORE, &core);
        failed |= (core.rlim_cur != 0 || core.rlim_max != 0) ? 2 : 0;
        failed |= ::prctl(PR_GET_DUMPABLE) != 0 ? 4 : 0;
        ::_exit(failed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: refused, 2: core limit, 4: still dumpable";
}

TEST(ProcessSecrecy, TheCommandLineProgramKeepsItsSecrets)
{
    RunningProgram sorvatgen({SORVATGEN, "-n", "999999", "-l", "200"}, {});
    ExpectKeepsItsSecrets(sorvatgen);
}

TEST(ProcessSecrecy, TheBrowserHostKeepsItsSecrets)
{
    RunningProgram host({SORVAT_HOST, "chrome-extension://ddibehebffjccjoaajnpjbnkjilchhgb/"}, {});
    ExpectKeepsItsSecrets(host);
}

TEST(ProcessSecrecy, TheWindowKeepsItsSecrets)
{
    const fs::path scratch = fs::temp_directory_path() / ("sorvat-secrecy-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    {
        RunningProgram window({SORVAT}, {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + scratch.string(),
                                         "XDG_DATA_HOME=" + scratch.string(), "ASAN_OPTIONS=detect_leaks=0"});
        ExpectKeepsItsSecrets(window);
    }
    fs::remove_all(scratch);
}

} // namespace
