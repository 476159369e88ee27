// sorvatgen as a user runs it: the real executable, its output, messages and exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

struct Outcome
{
    int Status = -1;
    std::string Out;
    std::string Err;
};

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class Sorvatgen : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("sorvatgen-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs the program with stdout to a file (or to stdoutPath), stderr to a file.
    Outcome Start(const std::vector<std::string>& args, const std::string& stdoutPath = {})
    {
        const fs::path out = stdoutPath.empty() ? m_dir / "stdout" : fs::path(stdoutPath);
        const fs::path err = m_dir / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> all{SORVATGEN};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        Outcome run;
        const int spawned = posix_spawn(&pid, SORVATGEN, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << SORVATGEN;
            return run;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (stdoutPath.empty())
            run.Out = ReadAll(out);
        run.Err = ReadAll(err);
        return run;
    }

    fs::path m_dir;
};

TEST_F(Sorvatgen, WithoutOptionsWritesOneDefaultPassword)
{
    const Outcome run = Start({});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(std::regex_match(run.Out, std::regex("[A-Za-z0-9]{8}\n"))) << run.Out;
}

struct OutputCase
{
    const char* Name;
    std::vector<std::string> Args;
    std::size_t Lines;
    const char* Pattern; // every line matches
};

TEST_F(Sorvatgen, WritesPasswordsThatFollowTheOptions)
{
    const OutputCase cases[] = {
        {"example",
         {"-n", "10", "-l", "12-16", "--symbols", "on", "--require", "letter,digit"},
         10,
         R"((?=.*[A-Za-z])(?=.*[0-9])[\x20-\x7e]{12,16})"},
        {"capitals", {"--letters", "upper", "--digits", "off", "-l", "30", "-n", "20"}, 20, "[A-Z]{30}"},
        {"range reversed", {"-l", "9-3", "-n", "200", "--letters=lower"}, 200, "[a-z0-9]{3,9}"},
        {"one symbol",
         {"--letters", "off", "--digits", "off", "--symbols", "on", "--symbol-set", "!", "-l", "5"},
         1,
         "!!!!!"},
        {"first letter", {"--first-letter", "on", "-n", "100", "-l", "2"}, 100, "[A-Za-z][A-Za-z0-9]"},
        {"all required",
         {"--symbols", "on", "--require", "letter,digit,symbol", "-l", "4", "-n", "100"},
         100,
         R"((?=.*[A-Z])(?=.*[a-z])(?=.*[0-9])(?=.*[^A-Za-z0-9]).{4})"},
        {"forbidden kanji",
         {"--letters", "upper", "--digits", "off", "--forbid", "表アB", "-l", "50", "-n", "40"},
         40,
         "[AC-Z]{50}"},
        {"no repeat",
         {"--letters", "off", "--no-repeat", "on", "--forbid", "3456789", "-l", "40", "-n", "20"},
         20,
         "(01|10|02|20|12|21)+"},
    };
    for (const OutputCase& c : cases) {
        const Outcome run = Start(c.Args);
        EXPECT_EQ(run.Status, 0) << c.Name;
        EXPECT_EQ(run.Err, "") << c.Name;
        const auto lines = Lines(run.Out);
        EXPECT_EQ(lines.size(), c.Lines) << c.Name;
        for (const std::string& line : lines)
            EXPECT_TRUE(std::regex_match(line, std::regex(c.Pattern))) << c.Name << ": " << line;
    }
}

TEST_F(Sorvatgen, ForbiddenKanjiLeavesTheLettersOfItsShiftJisBytes)
{
    // "ア" ends in the byte of "A" in Shift-JIS, "表" in that of "\".
    const Outcome run = Start({"--letters", "upper", "--digits", "off", "--symbols", "on", "--symbol-set", "\\",
                               "--forbid", "ア表", "-l", "200"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find('A'), std::string::npos);
    EXPECT_NE(run.Out.find('\\'), std::string::npos);
}

TEST_F(Sorvatgen, LineEndingsFollowEveryPassword)
{
    const struct
    {
        const char* Eol;
        const char* Pattern;
    } cases[] = {{"crlf", "([0-9]{4}\r\n){3}"}, {"cr", "([0-9]{4}\r){3}"}, {"lf", "([0-9]{4}\n){3}"}};
    for (const auto& c : cases) {
        const Outcome run = Start({"--eol", c.Eol, "-n", "3", "-l", "4", "--letters", "off"});
        EXPECT_EQ(run.Status, 0);
        EXPECT_TRUE(std::regex_match(run.Out, std::regex(c.Pattern))) << c.Eol;
    }
}

TEST_F(Sorvatgen, WritesToAFileCreatedOrTruncated)
{
    const fs::path file = m_dir / "out.txt";
    std::ofstream(file) << std::string(10000, 'x');
    const Outcome run = Start({"-o", file.string(), "-n", "5", "-l", "6", "--eol", "crlf"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(std::regex_match(ReadAll(file), std::regex("([A-Za-z0-9]{6}\r\n){5}")));
}

TEST_F(Sorvatgen, NothingToDrawIsAnErrorThatWritesNothing)
{
    const fs::path file = m_dir / "never.txt";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--letters", "off", "--digits", "off", "-o", file.string()},
             {"--letters", "off", "--forbid", "0123456789", "-o", file.string()},
             {"--letters", "off", "--digits", "off", "--symbols", "on", "--symbol-set", "", "-o", file.string()}}) {
        const Outcome run = Start(args);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err,
                  "sorvatgen: no character can be drawn: every kind is off or every allowed character is forbidden\n");
        EXPECT_FALSE(fs::exists(file));
    }
    const Outcome run = Start({"--letters", "off", "--digits", "off"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
}

TEST_F(Sorvatgen, WriteFailuresAreReported)
{
    Outcome run = Start({"-o", "/dev/full", "-n", "3"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "sorvatgen: cannot write to /dev/full: No space left on device\n");

    run = Start({"-n", "3"}, "/dev/full");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "sorvatgen: cannot write to standard output: No space left on device\n");

    const fs::path missing = m_dir / "no" / "such" / "folder.txt";
    run = Start({"-o", missing.string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "sorvatgen: cannot create " + missing.string() + ": No such file or directory\n");

    run = Start({"-o", m_dir.string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "sorvatgen: cannot create " + m_dir.string() + ": Is a directory\n");
}

// A file size limit stops the writing part-way: a message, not a killed process, and only whole lines kept.
TEST_F(Sorvatgen, AFileSizeLimitKeepsTheWholeLinesWritten)
{
    const fs::path file = m_dir / "limited.txt";
    const fs::path err = m_dir / "stderr";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::execl(SORVATGEN, SORVATGEN, "-n", "1000", "-l", "7", "--eol", "crlf", "-o", file.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadAll(err), "sorvatgen: cannot write to " + file.string() + ": File too large\n");
    EXPECT_TRUE(std::regex_match(ReadAll(file), std::regex("([A-Za-z0-9]{7}\r\n){111}")));
}

TEST_F(Sorvatgen, UsageErrorsExitTwoWithOneLine)
{
    const std::vector<std::vector<std::string>> cases = {
        {"-l", "0"}, {"-l", "300"}, {"--require", "letter,kanji"}, {"--symbol-set", "a"}, {"-n", "0"}, {"--colour"},
        {"-n"},      {"extra"},
    };
    for (const auto& args : cases) {
        const Outcome run = Start(args);
        EXPECT_EQ(run.Status, 2) << args[0];
        EXPECT_EQ(run.Out, "");
        const auto lines = Lines(run.Err);
        ASSERT_EQ(lines.size(), 1u) << run.Err;
        EXPECT_EQ(lines[0].rfind("sorvatgen: ", 0), 0u) << lines[0];
        for (const std::string& word : args)
            EXPECT_NE(lines[0].find(word), std::string::npos) << lines[0] << " does not name " << word;
    }
}

TEST_F(Sorvatgen, HelpAndVersion)
{
    Outcome run = Start({"-h"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.rfind("Usage: sorvatgen [OPTIONS]\n", 0), 0u);
    for (const char* option : {"--count", "--output", "--eol", "--length", "--letters", "--digits", "--symbols",
                               "--symbol-set", "--require", "--first-letter", "--no-repeat", "--forbid", "--version"})
        EXPECT_NE(run.Out.find(option), std::string::npos) << option;
    EXPECT_EQ(Start({"--help"}).Out, run.Out);

    run = Start({"-V"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "sorvatgen 1.32\n");
    EXPECT_EQ(run.Err, "");
}

TEST_F(Sorvatgen, PasswordsDifferFromRunToRun)
{
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i)
        seen.insert(Start({"-l", "32"}).Out);
    EXPECT_EQ(seen.size(), 5u);
}
} // namespace
