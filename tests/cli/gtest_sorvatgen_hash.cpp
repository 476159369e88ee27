// sorvatgen --hash and --users as an administrator runs them: the real executable, its files, messages and status.
#include "tests/support/CaseName.h"
#include "tests/support/HashCheck.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>


namespace {
namespace fs = std::filesystem;

// Each line "password TAB hash": the hash is that password's.
void ExpectPairs(const std::string& out, std::size_t count, const std::string& start)
{
    const std::vector<std::string> lines = SplitText(out);
    ASSERT_EQ(lines.size(), count) << out;
    for (const std::string& line : lines) {
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        EXPECT_TRUE(line.substr(tab + 1).starts_with(start)) << line;
        EXPECT_TRUE(HashVerifies(line.substr(0, tab), line.substr(tab + 1))) << line;
    }
}

class SorvatgenHash : public TestFolder
{
protected:
    SorvatgenHash() : TestFolder("sorvatgen-hash") {}

    ProgramRun Run(std::vector<std::string> args, const std::string& input = {}, int output = -1)
    {
        args.insert(args.begin(), SORVATGEN);
        return RunProgram(args, m_scratch, input, output);
    }

    // The files in the folder, the run's own left out.
    std::vector<std::string> Files() const { return EntriesOf(m_dir); }

    std::string m_scratch = [] {
        const fs::path scratch = fs::temp_directory_path() / ("sorvatgen-hash-runs-" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        return scratch.string();
    }();
};

struct ModeCase
{
    const char* Name;
    std::vector<std::string> Args;
    const char* Start;
};

class EveryMode : public SorvatgenHash, public testing::WithParamInterface<ModeCase>
{
};

TEST_P(EveryMode, WritesEachPasswordWithItsHash)
{
    const ModeCase& c = GetParam();
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"-n", "3"});
    const ProgramRun run = Run(args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    ExpectPairs(run.Out, 3, c.Start);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EveryMode,
    testing::Values(ModeCase{"rules", {"-l", "20", "--symbols", "on", "--hash", "yescrypt"}, "$y$j9T$"},
                    ModeCase{"cost", {"--hash=sha512crypt", "--hash-cost=1000"}, "$6$rounds=1000$"},
                    ModeCase{"site",
                             {"--site-rules", "minlength: 12; required: upper; allowed: lower", "--hash", "bcrypt",
                              "--hash-cost", "4"},
                             "$2b$04$"},
                    ModeCase{"words",
                             {"--words", "5", "--hash", "argon2id", "--hash-cost", "1"},
                             "$argon2id$v=19$m=65536,t=1,p=1$"}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.Name; });

struct UsageCase
{
    std::vector<std::string> Args;
    const char* Message;
};

class HashUsage : public SorvatgenHash, public testing::WithParamInterface<UsageCase>
{
};

TEST_P(HashUsage, IsRefusedBeforeAnythingIsWrittenOrSaved)
{
    std::vector<std::string> args = GetParam().Args;
    for (std::string& a : args) {
        if (a.starts_with("DIR/"))
            a = (m_dir / a.substr(4)).string();
    }
    args.insert(args.end(), {"-o", (m_dir / "out").string()});
    const ProgramRun run = Run(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, std::string("sorvatgen: ") + GetParam().Message + "\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(Files().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HashUsage,
    testing::Values(
        UsageCase{{"--hash", "md5crypt"},
                  "invalid value 'md5crypt' for --hash (allowed: yescrypt, sha512crypt, bcrypt, argon2id)"},
        UsageCase{{"--hash", "yescrypt", "--hash-cost", "12"},
                  "invalid value '12' for --hash-cost (allowed: 1..11 for yescrypt)"},
        UsageCase{{"--hash-cost", "999", "--hash", "sha512crypt"},
                  "invalid value '999' for --hash-cost (allowed: 1000..999999999 for sha512crypt)"},
        UsageCase{{"--hash-cost", "5"}, "option --hash-cost needs --hash (see sorvatgen --help)"},
        UsageCase{{"--jobs", "2"}, "option --jobs needs --hash (see sorvatgen --help)"},
        UsageCase{{"--hash", "bcrypt", "--jobs", "0"}, "invalid value '0' for --jobs (allowed: 1..256)"},
        UsageCase{{"--hash", "yescrypt", "--users", "DIR/names"},
                  "option --users needs --handout FILE, where the passwords are written (see sorvatgen --help)"},
        UsageCase{{"--hash", "yescrypt", "--handout", "DIR/h"},
                  "option --handout needs --users (see sorvatgen --help)"},
        UsageCase{{"--hash", "yescrypt", "--users", "DIR/names", "--handout", "DIR/h", "-n", "3"},
                  "option -n cannot be given with --users: the count is the number of names (see sorvatgen --help)"},
        UsageCase{{"--hash", "bcrypt", "-l", "60-73", "-n", "2", "--save", "DIR/rules.SvT"},
                  "--hash bcrypt reads only the first 72 bytes of a password, and these can be 73 bytes long"},
        UsageCase{{"--hash", "bcrypt", "--words", "10"},
                  "--hash bcrypt reads only the first 72 bytes of a password, and these can be 99 bytes long"},
        UsageCase{
            {"--hash", "yescrypt", "--words", "4", "--list", "ja", "--kana"},
            "option --kana cannot be given with --hash: the hash is of the romaji alone (see sorvatgen --help)"}),
    // A case's name: its arguments ("hash_yescrypt_hash_cost_12").
    [](const testing::TestParamInfo<UsageCase>& info) {
        std::string args;
        for (const std::string& arg : info.param.Args)
            args += arg + " ";
        return CaseName(args);
    });

TEST_F(SorvatgenHash, BcryptTakesPasswordsUpTo72Bytes)
{
    const ProgramRun run = Run({"--hash", "bcrypt", "--hash-cost", "4", "-l", "72", "--symbols", "on"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    ExpectPairs(run.Out, 1, "$2b$04$");
}

TEST_F(SorvatgenHash, WritesAccountsFromAFileOrStandardInput)
{
    const std::string names = "alice\nbob.smith\r\n_svc-1\nhost$";
    std::ofstream(m_dir / "names") << names;
    for (const bool fromInput : {false, true}) {
        const ProgramRun run = Run({"--users", fromInput ? "-" : (m_dir / "names").string(), "--hash", "sha512crypt",
                                    "--handout", (m_dir / "handout").string(), "--jobs", "3", "-l", "14"},
                                   fromInput ? names : "");
        ASSERT_EQ(run.Status, 0) << run.Err;
        const std::vector<std::string> hashes = SplitText(run.Out);
        const std::vector<std::string> handout = SplitText(ReadWholeFile(m_dir / "handout"));
        ASSERT_EQ(hashes.size(), 4u);
        ASSERT_EQ(handout.size(), 4u);
        const char* expected[] = {"alice", "bob.smith", "_svc-1", "host$"};
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string name = std::string(expected[i]) + ":";
            ASSERT_TRUE(hashes[i].starts_with(name + "$6$")) << hashes[i];
            ASSERT_TRUE(handout[i].starts_with(name)) << handout[i];
            EXPECT_EQ(handout[i].size(), name.size() + 14);
            EXPECT_TRUE(HashVerifies(handout[i].substr(name.size()), hashes[i].substr(name.size()))) << hashes[i];
        }
        EXPECT_EQ(fs::status(m_dir / "handout").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(SorvatgenHash, ARefusedNameIsNamedByItsLineAndNothingIsWritten)
{
    struct Case
    {
        const char* Names;
        const char* Message;
    };
    const Case cases[] = {
        {"alice\nbob\nalice\n", "line 3: the name of line 1 again"},
        {"alice\n\nbob\n", "line 2: a blank line"},
        {"alice\nbo:b\n", "line 2: a ':' in the name"},
        {"-alice\n", "line 1: a name that starts with -"},
        {"al ice\n", "line 1: a name useradd refuses (allowed: letters, digits, _ . - and a final $)"},
        {"abcdefghijklmnopqrstuvwxyz0123456\n", "line 1: a name longer than 32 characters"},
        {"a\x1b[31m\n", "line 1: a control character in the name"},
    };
    std::ofstream(m_dir / "out") << "old out\n";
    std::ofstream(m_dir / "handout") << "old handout\n";
    for (const Case& c : cases) {
        std::ofstream(m_dir / "names", std::ios::trunc) << c.Names;
        const ProgramRun run = Run({"--users", (m_dir / "names").string(), "--hash", "yescrypt", "--handout",
                                    (m_dir / "handout").string(), "-o", (m_dir / "out").string()});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "sorvatgen: the user list " + (m_dir / "names").string() + ", " + c.Message + "\n");
        EXPECT_EQ(ReadWholeFile(m_dir / "out"), "old out\n");
        EXPECT_EQ(ReadWholeFile(m_dir / "handout"), "old handout\n");
        EXPECT_EQ(Files(), (std::vector<std::string>{"handout", "names", "out"}));
    }
}

TEST_F(SorvatgenHash, NoOutputMayReplaceTheListOfNamesOrTheOtherOutput)
{
    std::ofstream(m_dir / "names") << "alice\n";
    std::ofstream(m_dir / "out") << "old out\n";
    fs::create_symlink(m_dir / "out", m_dir / "link");
    const std::string names = (m_dir / "names").string();
    const struct
    {
        std::string Handout, Output, Message;
    } cases[] = {
        {names, "", "--handout would replace the user list '" + names + "'"},
        {(m_dir / "h").string(), names, "-o would replace the user list '" + names + "'"},
        {(m_dir / "link").string(), (m_dir / "out").string(),
         "--handout and -o name the same file '" + (m_dir / "link").string() + "'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--users", names, "--hash", "yescrypt", "--handout", c.Handout};
        if (!c.Output.empty())
            args.insert(args.end(), {"-o", c.Output});
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err, "sorvatgen: " + c.Message + "\n");
        EXPECT_EQ(ReadWholeFile(m_dir / "names"), "alice\n");
        EXPECT_EQ(ReadWholeFile(m_dir / "out"), "old out\n");
    }
}

class BrokenLibrary : public SorvatgenHash, public testing::WithParamInterface<const char*>
{
};

TEST_P(BrokenLibrary, IsFoundBeforeAnyHashAndNothingIsWritten)
{
    // Such a library's hashes would each pass a second hash of their own.
    const std::string scheme = GetParam();
    std::ofstream(m_dir / "out") << "old out\n";
    const ProgramRun run = RunProgram({"env", "LD_LIBRARY_PATH=" WRONG_CRYPT_DIR, SORVATGEN, "-n", "3", "--hash",
                                       scheme, "-o", (m_dir / "out").string()},
                                      m_scratch);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "sorvatgen: the " + scheme +
                           " library gives a wrong hash for a known password and salt: it is broken or not the one "
                           "expected; nothing was written\n");
    EXPECT_EQ(ReadWholeFile(m_dir / "out"), "old out\n");
    EXPECT_EQ(Files(), std::vector<std::string>{"out"});
}

INSTANTIATE_TEST_SUITE_P(LibcryptSchemes, BrokenLibrary, testing::Values("yescrypt", "sha512crypt", "bcrypt"),
                         [](const testing::TestParamInfo<const char*>& info) { return CaseName(info.param); });

TEST_F(SorvatgenHash, AFolderAsOutputIsRefusedBeforeAnyHash)
{
    // Refused at once: hours of hashes would otherwise come before it.
    const ProgramRun run = Run({"-n", "999999", "--hash", "yescrypt", "-o", m_dir.string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "sorvatgen: cannot create " + m_dir.string() + ": Is a directory\n");
}

TEST_F(SorvatgenHash, AHandoutThatCannotBeWrittenLeavesTheHashesUnwrittenToo)
{
    std::ofstream(m_dir / "names") << "alice\nbob\n";
    std::ofstream(m_dir / "out") << "old out\n";
    const ProgramRun run = Run({"--users", (m_dir / "names").string(), "--hash", "sha512crypt", "--handout",
                                (m_dir / "missing" / "handout").string(), "-o", (m_dir / "out").string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err,
              "sorvatgen: cannot create " + (m_dir / "missing" / "handout").string() + ": No such file or directory\n");
    EXPECT_EQ(ReadWholeFile(m_dir / "out"), "old out\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"names", "out"}));
}

TEST_F(SorvatgenHash, AnOutputRefusedAtTheEndLeavesTheOtherAsItWas)
{
    std::ofstream(m_dir / "names") << "alice\nbob\n";
    std::ofstream(m_dir / "out") << "old out\n";
    std::ofstream(m_dir / "handout") << "old handout\n";
    const struct
    {
        std::vector<std::string> Outputs;
        bool ReaderGone; // standard output a pipe that no one reads any more
        std::string Message;
    } cases[] = {
        // The hand-out is written after the hashes' file has taken its place.
        {{"--handout", "/dev/full", "-o", (m_dir / "out").string()},
         false,
         "cannot write to /dev/full: No space left on device"},
        // The hashes go to standard output after the hand-out has taken its place.
        {{"--handout", (m_dir / "handout").string()}, true, "cannot write to standard output: Broken pipe"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--users", (m_dir / "names").string(), "--hash", "sha512crypt", "--hash-cost",
                                      "1000"};
        args.insert(args.end(), c.Outputs.begin(), c.Outputs.end());
        int fds[2] = {-1, -1};
        if (c.ReaderGone) {
            ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
            ::close(fds[0]);
        }
        const ProgramRun run = Run(args, {}, fds[1]);
        if (c.ReaderGone)
            ::close(fds[1]);
        EXPECT_EQ(run.Status, 1) << c.Message;
        EXPECT_EQ(run.Err, "sorvatgen: " + c.Message + "\n");
        EXPECT_EQ(ReadWholeFile(m_dir / "out"), "old out\n");
        EXPECT_EQ(ReadWholeFile(m_dir / "handout"), "old handout\n");
        EXPECT_EQ(Files(), (std::vector<std::string>{"handout", "names", "out"}));
    }
}

TEST_F(SorvatgenHash, CtrlCStopsWithNothingWrittenAndNoTemporaryFile)
{
    std::ofstream(m_dir / "out") << "old\n";
    const std::string out = (m_dir / "out").string();
    const std::string err = (m_dir.parent_path() / (m_dir.filename().string() + ".err")).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = StartProgram({SORVATGEN, "-n", "999999", "--hash", "yescrypt", "-o", out}, actions);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_GT(pid, 0);
    // The temporary file beside the output shows that the hashing has begun.
    while (Files().size() < 2) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "ended before it was interrupted";
        ::usleep(10000);
    }
    ::kill(pid, SIGINT);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(ReadWholeFile(err), "sorvatgen: interrupted: nothing was written\n");
    fs::remove(err);
    EXPECT_EQ(ReadWholeFile(out), "old\n");
    EXPECT_EQ(Files(), (std::vector<std::string>{"out"}));
}

// sorvatgen's progress line on a terminal: shown there, and erased before anything else is said. The work is far
// longer than any machine takes to show the line; Ctrl-C ends it once the line is there. When the line shows, and
// that it shows only on a terminal and without --quiet, is for ProgressLine's own tests.
TEST(SorvatgenProgress, ShowsOnATerminalAndIsErasedBeforeTheLastWord)
{
    int master = -1;
    int terminal = -1;
    if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0)
        GTEST_SKIP() << "no pseudo-terminal here";
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(terminal, F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, terminal, 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const pid_t pid = StartProgram(
        {SORVATGEN, "-n", "999999", "--hash", "sha512crypt", "--hash-cost", "1000", "--jobs", "1"}, actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(terminal);
    ASSERT_GT(pid, 0);

    std::string text;
    char block[4096];
    ssize_t n = 0;
    while (text.find(" left\033[K") == std::string::npos && (n = ::read(master, block, sizeof block)) > 0)
        text.append(block, static_cast<std::size_t>(n));
    ::kill(pid, SIGINT);
    while ((n = ::read(master, block, sizeof block)) > 0)
        text.append(block, static_cast<std::size_t>(n));
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
    EXPECT_NE(text.find("/999999 hashes, "), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" left\033[K\r\033[Ksorvatgen: interrupted: nothing was written\r\n")) << text;
}
} // namespace
