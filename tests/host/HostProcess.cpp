#include "HostProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

HostRun RunHostProgram(const std::vector<std::string>& arguments, const std::string& input)
{
    const fs::path dir = fs::temp_directory_path() / ("sorvat-host-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path in = dir / "stdin", out = dir / "stdout", err = dir / "stderr";
    std::ofstream(in, std::ios::binary) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{SORVAT_HOST};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    HostRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, SORVAT_HOST, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << SORVAT_HOST << ": " << std::strerror(spawned);
        return run;
    }
    int status = 0;
    struct rusage usage
    {
    };
    ::wait4(pid, &status, 0, &usage);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.PeakKiB = usage.ru_maxrss;
    run.Out = ReadAll(out);
    run.Err = ReadAll(err);
    fs::remove_all(dir);
    return run;
}

std::vector<std::string> ReplyMessages(const std::string& out)
{
    std::vector<std::string> messages;
    std::size_t at = 0;
    while (at < out.size()) {
        std::uint32_t length = 0;
        if (out.size() - at < sizeof length) {
            ADD_FAILURE() << "a reply's length is cut short";
            break;
        }
        std::memcpy(&length, out.data() + at, sizeof length);
        at += sizeof length;
        if (out.size() - at < length) {
            ADD_FAILURE() << "a reply is cut short: " << length << " bytes announced, " << out.size() - at << " came";
            break;
        }
        messages.push_back(out.substr(at, length));
        at += length;
    }
    return messages;
}
