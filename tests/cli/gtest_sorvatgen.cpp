// sorvatgen as a user runs it: the real executable, its output, messages and exit status.
#include "cli/CommandLine.h"
#include "cli/DocumentArgument.h"
#include "engine/site/SitePlan.h"
#include "persist/BuiltInWordList.h"
#include "persist/ProfileFile.h"
#include "persist/SettingsDocument.h"
#include "persist/SiteRulesDatabase.h"
#include "tests/support/OddDocuments.h"
#include "tests/support/SiteRulesCheck.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs the sorvatgen executable as a child process and judges it by exit status, standard output,
// standard error and the files it leaves. Start launches it with both streams sent to files in
// m_dir and returns copies in an Outcome, so a later Start may overwrite those files. The tests
// compare an Outcome with exact messages, with patterns, or with rules and word lists read in this
// process. Status 1 stands for work that failed and 2 for a command line that was refused. The
// order runs from plain options through settings documents and site rules to passphrases.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// What one run left behind. Status stays -1 when the program could not be started, and Out stays
// empty when the caller sent standard output to a path of its own.
struct Outcome
{
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Binary mode keeps CR LF as it was written, which the line ending tests rely on. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at LF only, so a CR stays at the end of its line. "a\nb\n" gives two lines, since the
// last LF opens no third one, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class Sorvatgen : public TestFolder
{
protected:
    Sorvatgen() : TestFolder("sorvatgen") {}

    // Runs the program with stdout to a file (or to stdoutPath), stderr to a file. With a time limit, a run that has
    // not ended by then is killed (status 128 + SIGKILL): a run that would hang for ever fails instead.
    Outcome Start(const std::vector<std::string>& args, const std::string& stdoutPath = {}, int timeLimitSeconds = 0)
    {
        const fs::path out = stdoutPath.empty() ? m_dir / "stdout" : fs::path(stdoutPath);
        const fs::path err = m_dir / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child opens these files straight onto descriptors 1 and 2 before the program starts,
        // so the test's own streams are not touched. O_TRUNC clears what an earlier run wrote.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> all{SORVATGEN};
        all.insert(all.end(), args.begin(), args.end());
        // The pointers lead into the strings of all, so that list must be complete before they are
        // taken and must outlive the posix_spawn call. The null pointer at the end marks where the
        // arguments stop.
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        Outcome run;
        // posix_spawn returns its error number rather than setting errno, so anything but 0 means
        // that no child exists and there is nothing to wait for. environ hands on the test's own
        // environment.
        const int spawned = posix_spawn(&pid, SORVATGEN, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << SORVATGEN;
            return run;
        }
        int status = 0;
        if (timeLimitSeconds > 0)
            WaitWithin(pid, status, timeLimitSeconds);
        else
            ::waitpid(pid, &status, 0);
        // A death by signal is folded into the same number the way a shell does it: SIGKILL is 9,
        // so a killed run reports 137 and cannot be mistaken for the program's own 1 or 2.
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // A path given by the caller is not read back. For /dev/full that would never end, as
        // reading it yields zeros without limit.
        if (stdoutPath.empty())
            run.Out = ReadAll(out);
        run.Err = ReadAll(err);
        return run;
    }

private:
    // Polls a hundred times a second, so a limit of 60 s is 6,000 looks with 10 ms between them.
    // After the last one the child is killed and waited for once more without WNOHANG, which
    // collects it and fills status with the signal.
    static void WaitWithin(pid_t pid, int& status, int seconds)
    {
        for (int tick = 0; tick < seconds * 100; ++tick) {
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return;
            ::usleep(10000);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "still running after " << seconds << " s: killed";
    }
};

// The mask keeps the nine read, write and execute bits, so set-id and sticky bits play no part in
// the comparisons.
fs::perms ModeOf(const fs::path& path)
{
    return fs::status(path).permissions() & fs::perms::all;
}

TEST_F(Sorvatgen, WithoutOptionsWritesOneDefaultPassword)
{
    const Outcome run = Start({});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    // regex_match has to fit the whole output, so this also settles that there is exactly one
    // password and one LF after it.
    EXPECT_TRUE(std::regex_match(run.Out, std::regex("[A-Za-z0-9]{8}\n"))) << run.Out;
}

// One row of options with the number of lines they must give. Pattern is matched against a whole
// line without its line ending.
struct OutputCase
{
    const char* Name;
    std::vector<std::string> Args;
    std::size_t Lines;
    const char* Pattern; // every line matches
};

TEST_F(Sorvatgen, WritesPasswordsThatFollowTheOptions)
{
    // In a pattern the lookaheads ask for a required kind somewhere, and the rest bounds
    // characters and length. In "all required" a letter stands for a capital and a small one, so
    // with the digit and the symbol the four places are all taken. "range reversed" must give
    // lengths 3 to 9, and "no look-alikes" shows that --forbid adds to that filter instead of
    // replacing it.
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
        {"no look-alikes",
         {"--no-lookalikes", "--symbols", "on", "--forbid", "a", "-l", "200", "-n", "20"},
         20,
         R"([^0O1lI|a]{200})"},
    };
    for (const OutputCase& c : cases) {
        const Outcome run = Start(c.Args);
        EXPECT_EQ(run.Status, 0) << c.Name;
        EXPECT_EQ(run.Err, "") << c.Name;
        // The count is checked apart from the patterns, because no output at all would leave the
        // loop below with nothing to refuse.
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
    // The pool holds 26 capitals and the backslash. Among 200 characters both are practically
    // certain to turn up unless the filter took them out.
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
        // The line ending stands inside the repeated group, so the last password must be followed
        // by one as well.
        EXPECT_TRUE(std::regex_match(run.Out, std::regex(c.Pattern))) << c.Eol;
    }
}

TEST_F(Sorvatgen, AnExistingFileIsReplacedByOneForItsOwnerOnly)
{
    const fs::path file = m_dir / "out.txt";
    // The new content is 5 × 8 = 40 bytes. With 10,000 old ones, anything left over from the
    // former file would break the match below.
    std::ofstream(file) << std::string(10000, 'x');
    fs::permissions(file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const Outcome run = Start({"-o", file.string(), "-n", "5", "-l", "6", "--eol", "crlf"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(std::regex_match(ReadAll(file), std::regex("([A-Za-z0-9]{6}\r\n){5}")));
    // The old file could be read by group and others. Neither bit may carry over to the file with
    // the passwords.
    EXPECT_EQ(ModeOf(file), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Sorvatgen, NothingToDrawIsAnErrorThatWritesNothing)
{
    const fs::path file = m_dir / "never.txt";
    // Three ways to an empty pool: both kinds off, the only remaining kind wholly forbidden, and
    // symbols on with an empty set. The output file must not exist afterwards in any of them.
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
    // Without -o the same refusal must leave standard output empty too, so a pipe receives
    // nothing.
    const Outcome run = Start({"--letters", "off", "--digits", "off"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
}

TEST_F(Sorvatgen, WriteFailuresAreReported)
{
    // /dev/full can be opened but refuses each write for want of space. That separates a failed
    // write from a failed creation, which has its own message further down.
    Outcome run = Start({"-o", "/dev/full", "-n", "3"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "sorvatgen: cannot write to /dev/full: No space left on device\n");

    // Three short passwords may sit in a buffer until the end, so the error has to be noticed at
    // the latest when that buffer is flushed, before the exit status is settled.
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

// A file size limit stops the writing part-way: a message, not a killed process, and the old file exactly as it was,
// with no temporary file beside it.
TEST_F(Sorvatgen, AFileSizeLimitLeavesTheOldFileAsItWas)
{
    // A folder of its own, because the directory is counted at the end. The error output goes to
    // m_dir, outside it.
    const fs::path folder = m_dir / "out";
    fs::create_directory(folder);
    const fs::path file = folder / "limited.txt";
    std::ofstream(file) << "old content\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path err = m_dir / "stderr";
    // fork and exec stand in for Start here, since the limit must hold in the child alone and
    // posix_spawn offers no attribute for it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child sets the limit, points descriptor 2 at the file and becomes sorvatgen. If exec
    // fails, _exit ends it with 127 at once; otherwise a second copy of the test program would run
    // on.
    if (child == 0) {
        // 1,000 passwords of 7 characters with CR LF need 9,000 bytes, well over the 1,000
        // allowed. Going past the limit raises SIGXFSZ, which ends a process by default, so the
        // program must not leave that signal at its default if it is to report the error.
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
    EXPECT_EQ(ReadAll(file), "old content\n");
    EXPECT_EQ(ModeOf(file), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// What is not a regular file of a sane size is refused at once, naming it: a device that never ends, a FIFO that no
// one writes to, a file far larger than any document or word list. The time limit turns a hang into a failure.
TEST_F(Sorvatgen, FilesThatAreNotRegularOrTooLargeAreRefused)
{
    const fs::path fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path hugeDocument = m_dir / "huge.SvT";
    std::ofstream(hugeDocument).close();
    // resize_file sets the length without writing the content. One byte over 1,048,576 checks the
    // limit at its very edge.
    fs::resize_file(hugeDocument, (std::uintmax_t{1} << 20) + 1);
    const fs::path hugeList = m_dir / "huge.txt";
    std::ofstream(hugeList).close();
    // The word list has its own limit, 16 × 1,048,576 = 16,777,216 bytes, and this file is again
    // one byte over.
    fs::resize_file(hugeList, (std::uintmax_t{16} << 20) + 1);
    const std::string f = fifo.string();
    struct Case
    {
        std::vector<std::string> Args;
        std::string Message;
    };
    // Saving over a file first reads it, to keep what it holds beside the rules. That is why the
    // oversized target is reported as a failed read, while a device or FIFO as target is reported
    // as a failed write.
    const Case cases[] = {
        // A save onto what is no file is refused as the write it is.
        {{"-l", "12", "--save", "/dev/full"}, "cannot write /dev/full: not a regular file"},
        {{"/dev/zero", "-n", "1"}, "cannot read /dev/zero: not a regular file"},
        {{f, "-n", "1"}, "cannot read " + f + ": not a regular file"},
        {{"--save", f}, "cannot write " + f + ": not a regular file"},
        {{"--words", "3", "--wordlist", f}, "cannot read " + f + ": not a regular file"},
        {{"--words", "3", "--wordlist", "/dev/zero"}, "cannot read /dev/zero: not a regular file"},
        {{hugeDocument.string()}, "cannot read " + hugeDocument.string() + ": larger than 1 MiB"},
        {{"--save", hugeDocument.string()}, "cannot read " + hugeDocument.string() + ": larger than 1 MiB"},
        {{"--words", "3", "--wordlist", hugeList.string()},
         "cannot read " + hugeList.string() + ": larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        const Outcome run = Start(c.Args, {}, 60);
        EXPECT_EQ(run.Status, 1) << c.Message;
        EXPECT_EQ(run.Err, "sorvatgen: " + c.Message + "\n");
        EXPECT_EQ(run.Out, "");
    }
    // Had the refused save gone through by replacing its target, a regular file would stand here.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(fs::file_size(hugeDocument), (std::uintmax_t{1} << 20) + 1) << "a refused save leaves the file alone";
}

TEST_F(Sorvatgen, UsageErrorsExitTwoWithOneLine)
{
    const std::vector<std::vector<std::string>> cases = {
        {"-l", "0"},
        {"-l", "300"},
        {"--require", "letter,kanji"},
        {"--symbol-set", "a"},
        {"-n", "0"},
        {"--colour"},
        {"-n"},
        {"a.SvT", "b.SvT"},
    };
    for (const auto& args : cases) {
        const Outcome run = Start(args);
        EXPECT_EQ(run.Status, 2) << args[0];
        EXPECT_EQ(run.Out, "");
        const auto lines = Lines(run.Err);
        // ASSERT, because lines[0] is used right below and an empty error output would have no
        // such element.
        ASSERT_EQ(lines.size(), 1u) << run.Err;
        EXPECT_EQ(lines[0].rfind("sorvatgen: ", 0), 0u) << lines[0];
        // Option and value must both turn up in the message: for -l 300 it has to name "-l" as
        // well as "300", and for two documents both file names.
        for (const std::string& word : args)
            EXPECT_NE(lines[0].find(word), std::string::npos) << lines[0] << " does not name " << word;
    }
}

TEST_F(Sorvatgen, HelpAndVersion)
{
    Outcome run = Start({"-h"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.rfind("Usage: sorvatgen [OPTIONS] [DOCUMENT]\n", 0), 0u);
    for (const char* option :
         {"--count", "--output", "--eol", "--save", "--length", "--letters", "--digits", "--symbols", "--symbol-set",
          "--require", "--first-letter", "--no-repeat", "--forbid", "--entropy", "--version", "--no-lookalikes"})
        EXPECT_NE(run.Out.find(option), std::string::npos) << option;
    EXPECT_EQ(Start({"--help"}).Out, run.Out);

    run = Start({"-V"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "sorvatgen 1.32\n");
    EXPECT_EQ(run.Err, "");
}

// Options and the exact line expected for them. Some tables leave --entropy out of Args and add it
// in their loop. Figure may be null where only the form of the output is checked.
struct EntropyCase
{
    std::vector<std::string> Args;
    const char* Figure;
};

TEST_F(Sorvatgen, EntropyPrintsTheStrengthOfTheRulesAndNothingElse)
{
    // Figures are rounded down. Eight characters from 62 give 8 log2 62 = 47.633. For 12-8 the
    // five lengths add log2 5 to the mean of ten characters: 2.322 + 59.542 = 61.864. Sixteen from
    // 95 give 105.118, shown as 105.11. Without Q, ten from 25 capitals give 46.439, shown as
    // 46.43. An empty pool counts as 0.00 and is no error here.
    const EntropyCase cases[] = {
        {{"--entropy"}, "47.63 bits\n"},
        {{"-l", "12-8", "--entropy"}, "61.86 bits\n"},
        {{"--entropy", "-l", "16", "--symbols", "on"}, "105.11 bits\n"},
        {{"--entropy", "--letters", "upper", "--digits", "off", "-l", "10", "--forbid", "表Q"}, "46.43 bits\n"},
        {{"--entropy", "--letters", "off", "--digits", "off"}, "0.00 bits\n"},
    };
    for (const EntropyCase& c : cases) {
        const Outcome run = Start(c.Args);
        EXPECT_EQ(run.Status, 0) << c.Figure;
        EXPECT_EQ(run.Out, c.Figure);
        EXPECT_EQ(run.Err, "");
    }
}

TEST_F(Sorvatgen, EntropyWithACountGoesToStandardErrorAheadOfThePasswords)
{
    // Once -n is given the figure moves to standard error, so standard output carries passwords
    // and nothing else. The same holds below when the passwords go to a file.
    Outcome run = Start({"--entropy", "-n", "3", "-l", "16", "--symbols", "on"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "105.11 bits\n");
    EXPECT_TRUE(std::regex_match(run.Out, std::regex(R"(([\x20-\x7e]{16}\n){3})"))) << run.Out;

    const fs::path file = m_dir / "out.txt";
    run = Start({"-n", "2", "-o", file.string(), "--entropy", "--eol", "crlf"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "47.63 bits\n");
    EXPECT_TRUE(std::regex_match(ReadAll(file), std::regex("([A-Za-z0-9]{8}\r\n){2}")));
}

TEST_F(Sorvatgen, EntropyFailuresAndUsageErrors)
{
    // Passwords that cannot be drawn: the error alone, no figure.
    Outcome run = Start({"--entropy", "-n", "2", "--letters", "off", "--digits", "off"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
              "sorvatgen: no character can be drawn: every kind is off or every allowed character is forbidden\n");

    run = Start({"--entropy"}, "/dev/full");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "sorvatgen: cannot write to standard output: No space left on device\n");

    // --entropy alone draws no passwords, so -o would have nothing to receive. The command line is
    // refused before the file is created.
    run = Start({"--entropy", "-o", (m_dir / "out.txt").string()});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "sorvatgen: option -o needs -n when --entropy is given (see sorvatgen --help)\n");
    EXPECT_FALSE(fs::exists(m_dir / "out.txt"));

    run = Start({"--entropy=yes"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "sorvatgen: option --entropy takes no value, got 'yes'\n");
}

TEST_F(Sorvatgen, PasswordsDifferFromRunToRun)
{
    // Passwords of 32 characters from 62 do not coincide by chance, so fewer than five different
    // outputs would mean that runs repeat their random numbers.
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i)
        seen.insert(Start({"-l", "32"}).Out);
    EXPECT_EQ(seen.size(), 5u);
}

// Settings documents: the rules a document holds, options over them, and saving the result.

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // Binary mode writes the bytes as given, Shift-JIS and CR LF included. The temporary stream
    // closes at the end of the statement, so the file is complete before a program opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Name(const fs::path& path)
{
    return path.string();
}

// As the Windows program writes it: Shift-JIS, CR LF. The forbidden text "ア表Qq$" ends its two kanji in the
// bytes of "A" and "\", which must not count as forbidden. Digits are off, so the stored need for a digit does
// not count; a length of 300 in the other mode is stored as it was typed.
const std::string RulesDocument = "[Other]\r\nKeep=yes\r\n"
                                  "[StringCount]\r\nNumOption=1\r\nFixNumber=300\r\nStartNumber=12\r\nEndNumber=6\r\n"
                                  "[UsedPattern]\r\nAlphabet=1\r\nNumeric=0\r\nMark=1\r\nAlphabetOption=0\r\n"
                                  "[Need]\r\nNumeric=1\r\nMark=1\r\n"
                                  "[UsedMark]\r\nUsedMark=100111000000000000000000000000000\r\n"
                                  "[ETC]\r\nDoublet=1\r\nLikeStrCheck=1\r\nLikeString=\x83\x41\x95\x5c"
                                  "Qq$\r\nNote=kept\r\n";

// RulesDocument as the reader should return it, written out by hand. The values are raw: the range
// stays 12 to 6, the length 300 stays out of bounds, and the need for a digit stays set although
// digits are off. The forbidden text is UTF-8 here and Shift-JIS in the document. A change to
// either one has to be made in both.
OptionRecord RulesRecord()
{
    OptionRecord r;
    r.NumOption = 1, r.FixNumber = 300, r.StartNumber = 12, r.EndNumber = 6;
    r.Numeric = false, r.Mark = true, r.AlphabetOption = 0;
    r.NeedNumeric = r.NeedMark = true;
    // Starts from all switches off, so that just the four positions holding a 1 in the document's
    // UsedMark string are on.
    r.UsedMark = SymbolSwitches{};
    r.UsedMark[0] = r.UsedMark[3] = r.UsedMark[4] = r.UsedMark[5] = true; // ! $ % &
    r.Doublet = true;
    r.LikeStrCheck = true, r.LikeString = "ア表Qq$";
    return r;
}

// A document gives the rules it gives in the window: the same table runs through the window's tests.
TEST_F(Sorvatgen, OddStoredValuesGiveTheWindowsRules)
{
    for (const OddDocument& document : OddDocuments()) {
        const fs::path path = m_dir / "odd.SvT";
        WriteBytes(path, document.Text);
        // Runs in this process: the command line is parsed with the document alone, turned into a
        // record and then into the settings for drawing, which must equal the table's. Name tells
        // which document failed.
        EXPECT_EQ(ToGenerationSettings(RecordOf(ParseCommandLine({path.string()}))), ExpectedRules(document))
            << document.Name;
    }
    // The program itself: a stored length of -7 is a length of 7.
    WriteBytes(m_dir / "negative.SvT", OddDocuments().front().Text);
    // The check for seven characters rests on the first entry of the table, so the document with
    // the length of -7 has to stay at the front.
    const Outcome run = Start({(m_dir / "negative.SvT").string(), "-n", "3"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    for (const std::string& line : Lines(run.Out))
        EXPECT_EQ(line.size(), 7u) << line;
}

// Options laid over RulesDocument and what the passwords must then show. The lengths from
// MinLength to MaxLength all have to occur. MayRepeat names the one character allowed twice in a
// row; its default 0 allows none.
struct RuleCase
{
    const char* Name;
    std::vector<std::string> Options;
    std::string Allowed; // every one of these occurs, nothing else does
    std::string Symbols; // one of these occurs in every password
    std::size_t MinLength, MaxLength;
    // A required kind whose pool holds one character wins over the no-repeat rule when its slot follows that
    // same character.
    char MayRepeat = 0;
};

TEST_F(Sorvatgen, ADocumentsRulesAreObeyedAndEachOptionReplacesOneOfThem)
{
    const std::string capitals = "ABCDEFGHIJKLMNOPRSTUVWXYZ"; // no Q
    // The document switches on ! $ % & and forbids Q, q and $, which leaves 25 capitals and three
    // symbols. Each row changes one of its rules and the others must hold. Without the filter Q
    // and $ come back. With % as the only symbol, the place reserved for a symbol can take nothing
    // else, even next to another %.
    const RuleCase cases[] = {
        {"the document", {}, capitals + "!%&", "!%&", 6, 12},
        {"fixed length", {"-l", "4"}, capitals + "!%&", "!%&", 4, 4},
        {"small letters", {"--letters", "lower"}, "abcdefghijklmnoprstuvwxyz!%&", "!%&", 6, 12},
        {"filter off", {"--forbid", ""}, capitals + "Q!$%&", "!$%&", 6, 12},
        {"one symbol", {"--symbol-set", "%"}, capitals + "%", "%", 6, 12, '%'},
    };
    // The name holds kanji and a blank, so the path has to survive the command line unchanged.
    const fs::path document = m_dir / "規則 1.SvT";
    WriteBytes(document, RulesDocument);
    for (const RuleCase& c : cases) {
        std::vector<std::string> args{document.string(), "-n", "1000"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        const Outcome run = Start(args);
        ASSERT_EQ(run.Status, 0) << c.Name << ": " << run.Err;
        const auto lines = Lines(run.Out);
        ASSERT_EQ(lines.size(), 1000u) << c.Name;
        std::set<char> seen;
        std::set<std::size_t> lengths;
        for (const std::string& line : lines) {
            lengths.insert(line.size());
            ASSERT_TRUE(line.size() >= c.MinLength && line.size() <= c.MaxLength) << c.Name << ": " << line;
            ASSERT_EQ(line.find_first_not_of(c.Allowed), std::string::npos) << c.Name << ": " << line;
            ASSERT_NE(line.find_first_of(c.Symbols), std::string::npos) << c.Name << ": " << line;
            for (std::size_t i = 1; i < line.size(); ++i) {
                // A pair of equal neighbours passes only if both are MayRepeat. Since that is 0 in
                // most rows, a double of any drawn character fails there.
                if (line[i] != c.MayRepeat) {
                    ASSERT_NE(line[i], line[i - 1]) << c.Name << ": " << line;
                }
            }
            seen.insert(line.begin(), line.end());
        }
        // Characters outside Allowed have failed above already; this finds one that is allowed but
        // never came up. At least 4,000 characters from at most 30 make a chance absence
        // practically impossible.
        EXPECT_EQ(seen, std::set<char>(c.Allowed.begin(), c.Allowed.end())) << c.Name;
        // A range of 6 to 12 must show 12 − 6 + 1 = 7 different lengths, a fixed length just one.
        EXPECT_EQ(lengths.size(), c.MaxLength - c.MinLength + 1) << c.Name;
    }
    EXPECT_EQ(ReadAll(document), RulesDocument) << "reading leaves the document alone";
}

TEST_F(Sorvatgen, ADocumentThatCannotBeReadIsAnError)
{
    const fs::path missing = m_dir / "missing.SvT";
    const fs::path folder = m_dir / "folder.SvT";
    fs::create_directory(folder);
    const fs::path saved = m_dir / "saved.SvT";
    const struct
    {
        fs::path Document;
        const char* Reason;
    } cases[] = {{missing, "No such file or directory"}, {folder, "Is a directory"}};
    // The command asks for a save and for passwords as well. The document comes before both, so
    // failing to read it must leave neither.
    for (const auto& c : cases) {
        const Outcome run = Start({c.Document.string(), "-n", "3", "--save", saved.string()});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "sorvatgen: cannot read " + c.Document.string() + ": " + c.Reason + "\n");
        EXPECT_EQ(run.Out, "");
        EXPECT_FALSE(fs::exists(saved)) << "nothing saved";
    }
}

TEST_F(Sorvatgen, AnUnreadableDocumentIsAnError)
{
    // Root may read a file whatever its mode, so the error this test waits for would not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not stop reading";
    const fs::path document = m_dir / "locked.SvT";
    WriteBytes(document, RulesDocument);
    fs::permissions(document, fs::perms::none);
    const Outcome run = Start({document.string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "sorvatgen: cannot read " + document.string() + ": Permission denied\n");
    EXPECT_EQ(run.Out, "");
}

TEST_F(Sorvatgen, SaveWritesTheRulesOfTheOptionsAndNoPasswords)
{
    const fs::path saved = m_dir / "保存.SvT";
    const Outcome run =
        Start({"--save", saved.string(), "--letters", "lower", "-l", "40-3", "--symbols", "on", "--symbol-set", "\\ ",
               "--require", "digit,symbol", "--first-letter", "on", "--no-repeat", "on", "--forbid", " 表\"x "});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, "");
    OptionRecord expected;
    expected.AlphabetOption = 1;
    // The range is stored in the order it was typed, 40 before 3. Swapping the ends belongs to the
    // use of the rules, not to the document.
    expected.NumOption = 1, expected.StartNumber = 40, expected.EndNumber = 3;
    expected.Mark = true;
    expected.UsedMark = SymbolSwitches{};
    // The two positions of the symbols given, the backslash and the blank. The other switches must
    // be off.
    expected.UsedMark[12] = expected.UsedMark[32] = true;
    expected.NeedNumeric = expected.NeedMark = true;
    expected.FirstAlpha = expected.Doublet = true;
    // The blanks at either end, the quotation mark and the kanji all have to come back from the
    // file as they were given; a reader that trimmed the value or stripped quotes would lose some.
    expected.LikeStrCheck = true, expected.LikeString = " 表\"x ";
    EXPECT_EQ(ReadSettingsDocument(Name(saved)), expected);
}

TEST_F(Sorvatgen, SaveOverTheDocumentKeepsWhatItHoldsBesideTheRules)
{
    const fs::path document = m_dir / "rules.SvT";
    WriteBytes(document, RulesDocument);
    const Outcome run = Start({document.string(), "-l", "5", "--first-letter", "on", "--save", document.string(), "-n",
                               "50", "--eol", "crlf"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    // The pattern joins the document's rules with the two options: a capital other than Q first,
    // then four more places of capitals or ! % &, with at least one symbol among them.
    EXPECT_TRUE(std::regex_match(run.Out, std::regex(R"(((?=.*[!%&])[A-PR-Z][A-PR-Z!%&]{4}\r\n){50})"))) << run.Out;

    OptionRecord expected = RulesRecord();
    // -l 5 switches to the fixed length and fills that field. The stored range of 12 and 6 stays
    // as it was, though it is no longer in use.
    expected.NumOption = 0, expected.FixNumber = 5, expected.FirstAlpha = true;
    EXPECT_EQ(ReadSettingsDocument(Name(document)), expected);
    // Keep and Note lie outside the rules, one in a section of its own and one among the rules'
    // entries. A save that wrote the document afresh would drop both.
    const ProfileFile file(Name(document));
    EXPECT_EQ(file.ReadText("Other", "Keep", {}), "yes");
    EXPECT_EQ(file.ReadText("ETC", "Note", {}), "kept");

    // Saved elsewhere, the document is left as it was.
    const fs::path copy = m_dir / "copy.SvT";
    const std::string before = ReadAll(document);
    // No option is given this time, so the copy must hold the same record that the first save left
    // in the document.
    EXPECT_EQ(Start({document.string(), "--save", copy.string()}).Status, 0);
    EXPECT_EQ(ReadAll(document), before);
    EXPECT_EQ(ReadSettingsDocument(Name(copy)), expected);
}

TEST_F(Sorvatgen, ARefusedSaveIsAnErrorAndWritesNoPasswords)
{
    const fs::path folderless = m_dir / "no" / "such" / "rules.SvT";
    const fs::path folder = m_dir / "folder.SvT";
    fs::create_directory(folder);
    const fs::path out = m_dir / "out.txt";
    const struct
    {
        fs::path Target;
        const char* Reason;
    } cases[] = {{folderless, "No such file or directory"}, {folder, "Is a directory"}};
    // One variable for the whole test, assigned anew for each run, so a check always refers to the
    // Start just above it.
    Outcome run;
    for (const auto& c : cases) {
        // Passwords are asked for together with the save. The missing output file shows that a
        // refused save stops the run before they are written.
        run = Start({"--save", c.Target.string(), "-n", "5", "-o", out.string()});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "sorvatgen: cannot write " + c.Target.string() + ": " + c.Reason + "\n");
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_TRUE(fs::is_directory(folder));

    // Rules that cannot draw anything are saved when no password is asked for, and neither saved nor used when
    // one is.
    const fs::path saved = m_dir / "empty.SvT";
    run = Start({"--letters", "off", "--digits", "off", "--save", saved.string(), "-n", "1"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(fs::exists(saved));
    run = Start({"--letters", "off", "--digits", "off", "--save", saved.string()});
    EXPECT_EQ(run.Status, 0);
    EXPECT_FALSE(ReadSettingsDocument(Name(saved)).Alphabet);
}
// The figure is that of the document's rules with the options applied, and saving still saves.
TEST_F(Sorvatgen, EntropyOfADocumentsRules)
{
    const fs::path document = m_dir / "rules.SvT";
    WriteBytes(document, RulesDocument);
    // Lengths 6..12; one reserved symbol of three, the other slots from 25 capitals and 3 symbols, no repeats.
    Outcome run = Start({document.string(), "--entropy"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "41.84 bits\n");

    const fs::path saved = m_dir / "fixed.SvT";
    // Nine is the mean of 6 to 12, so the fixed length gives up little more than the choice among
    // seven lengths: 41.84 − 39.03 = 2.81, and log2 7 is 2.807.
    run = Start({document.string(), "-l", "9", "--entropy", "--save", saved.string()});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "39.03 bits\n");
    EXPECT_EQ(ReadSettingsDocument(Name(saved)).FixNumber, 9);
}
} // namespace

namespace {
// For rule texts that are known to parse. If ParseSiteRules returns anything but a rule set,
// std::get throws and the test fails there.
SiteRuleSet RulesOf(const std::string& text)
{
    return std::get<SiteRuleSet>(ParseSiteRules(text));
}

// Every site of the database: its passwords meet its rules as read independently, at the default length.
TEST_F(Sorvatgen, EverySiteOfTheDatabaseGetsPasswordsItsRulesAccept)
{
    const SiteRulesDatabase database = SiteRulesDatabase::Shipped();
    // Pins the number of sites, which also keeps an empty database from passing the loop without a
    // check. Adding or removing a site means changing it.
    ASSERT_EQ(database.Size(), 434u);
    for (const std::string& domain : database.Domains()) {
        const std::string text = database.Find(domain)->Rules;
        const SiteRuleSet rules = RulesOf(text);
        // Only the default length comes from the program's own plan. Whether a password keeps the
        // rules is left to SiteRuleBroken, which works from the parsed rules and returns an empty
        // string when none is broken.
        const std::size_t length = std::get<SitePlan>(ReadSiteRules(text)).DefaultLength();
        const Outcome run = Start({"--site", domain, "-n", "200"});
        ASSERT_EQ(run.Status, 0) << domain << ": " << run.Err;
        const auto lines = Lines(run.Out);
        ASSERT_EQ(lines.size(), 200u) << domain;
        // ASSERT stops at the first bad password. With 434 sites of 200 passwords each, one broken
        // rule could otherwise fill the log.
        for (const std::string& password : lines) {
            ASSERT_EQ(SiteRuleBroken(rules, password), "") << domain << " (" << text << "): '" << password << "'";
            ASSERT_EQ(password.size(), length) << domain;
            // Sites trim a blank at either end: none stands there.
            ASSERT_NE(password.front(), ' ') << domain;
            ASSERT_NE(password.back(), ' ') << domain;
        }
    }
}

TEST_F(Sorvatgen, SiteRulesGiveTheirPasswordsWithTheCommonOptions)
{
    // The bounds are 10 to 12, so the 11 given by -l lies inside them, while the default of 20
    // further down lies above and has to be cut to 12.
    const std::string text = "minlength: 10; maxlength: 12; required: [!]; allowed: [ab]; max-consecutive: 2";
    const SiteRuleSet rules = RulesOf(text);
    Outcome run = Start({"--site-rules", text, "-n", "50", "-l", "11"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 50u);
    for (const std::string& password : lines) {
        EXPECT_EQ(password.size(), 11u);
        EXPECT_EQ(SiteRuleBroken(rules, password), "") << password;
    }

    // By default 20 within the bounds: here the longest.
    run = Start({"--site-rules", text});
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(std::regex_match(run.Out, std::regex("[ab!]{12}\n"))) << run.Out;

    const fs::path file = m_dir / "site.txt";
    // A full address stands for its domain. That site allows 8 to 63 characters, so the default of
    // 20 applies unchanged, which the pattern checks.
    run = Start({"--site", "https://www.apple.com/", "-n", "4", "-o", file.string(), "--eol", "crlf"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(std::regex_match(ReadAll(file), std::regex("([ -~]{20}\r\n){4}"))) << ReadAll(file);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // The required letter has 3 places and 2 values, the other two places 5 × 5, so there are 150
    // even draws. A password with two or three letters from [ab] arises in two or three ways: 36
    // of the first sort and 8 of the second. That takes (36 × 2 + 8 × 3 × log2 3) / 150 = 0.7336
    // off log2 150 = 7.2288 and leaves 6.4952.
    run = Start({"--site-rules", "required: [ab]; allowed: [xyz]; minlength: 3; maxlength: 3", "--entropy"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "6.49 bits\n"); // exact: 6.4952
    // With one character and one length there is a single possible password, so it comes twice and
    // is worth nothing.
    run = Start({"--site-rules", "allowed: [a]", "--entropy", "-n", "2", "-l", "3"});
    EXPECT_EQ(run.Err, "0.00 bits\n");
    EXPECT_EQ(run.Out, "aaa\naaa\n");
}

// The strength of rules small enough to follow every draw is exact, and every figure is rounded down.
TEST_F(Sorvatgen, SiteStrengthIsRoundedDown)
{
    // The first row is 4 log2 3, which rounding to the nearest would show as 6.34. In the third, 3
    // × 2^4 = 48 strings have no doubles and 6 of them use two letters only, so 42 remain. The
    // figure lies a little under log2 42 = 5.392 because the draws do not hit all of them equally
    // often.
    const EntropyCase cases[] = {
        {{"--site-rules", "allowed: [abc];", "-l", "4"}, "6.33 bits\n"}, // 6.3399
        {{"--site-rules", "required: [a]; allowed: [abcd]; max-consecutive: 2;", "-l", "5"}, "9.24 bits\n"},
        {{"--site-rules", "required: [a]; required: [b]; required: [c]; max-consecutive: 1;", "-l", "5"},
         "5.37 bits\n"}, // 5.3785
        {{"--site-rules", "required: [a]; required: [b]; required: [c]; max-consecutive: 1;", "-l", "9"}, nullptr},
    };
    for (const EntropyCase& c : cases) {
        std::vector<std::string> args = c.Args;
        args.push_back("--entropy");
        const Outcome run = Start(args);
        EXPECT_EQ(run.Status, 0) << c.Args[1];
        if (c.Figure != nullptr) {
            EXPECT_EQ(run.Out, c.Figure);
        } else {
            // No exact figure is given for this row, so the output only has to be a number with
            // two decimals that is not zero.
            EXPECT_NE(run.Out, "0.00 bits\n") << c.Args[1];
            EXPECT_TRUE(std::regex_match(run.Out, std::regex(R"(\d+\.\d\d bits\n)"))) << run.Out;
        }
    }
}

TEST_F(Sorvatgen, SiteRulesErrorsAndTheirExitStatus)
{
    struct Case
    {
        std::vector<std::string> Args;
        int Status;
        const char* Message;
    };
    // Status 2 goes to rules that cannot be read and to options that do not fit. Status 1 goes to
    // rules that read well but cannot be met, and to a site without rules. Positions count from 1:
    // in "minlength: 8; maxlength 16" the second name ends at 23 and a blank follows, so the
    // missing ':' is noticed at 25.
    const Case cases[] = {
        {{"--site", "nowhere.example"},
         1,
         "sorvatgen: no rules are known for nowhere.example; give them with --site-rules\n"},
        {{"--print-site-rules", "nowhere.example"},
         1,
         "sorvatgen: no rules are known for nowhere.example; give them with --site-rules\n"},
        {{"--site-rules", "minlength: 8; maxlength 16"},
         2,
         "sorvatgen: invalid rules of --site-rules: position 25: expected ':' after 'maxlength'\n"},
        {{"--site-rules", "required: capitals"},
         2,
         "sorvatgen: invalid rules of --site-rules: position 11: unknown character class 'capitals' (known: upper, "
         "lower, digit, special, ascii-printable, unicode or [...])\n"},
        {{"--site-rules", "minlength: 20; maxlength: 10", "-n", "3"},
         1,
         "sorvatgen: the rules of --site-rules cannot be met: minlength 20 is above maxlength 10\n"},
        {{"--site-rules", "allowed: [a]; max-consecutive: 1; minlength: 2"},
         1,
         "sorvatgen: the rules of --site-rules cannot be met: only 'a' can be drawn, at most 1 in a row, but a "
         "password needs 2\n"},
        {{"--site", "apple.com", "-l", "64"}, 2, "sorvatgen: invalid length 64 (allowed: 8..63 for these rules)\n"},
        {{"--site-rules", "minlength: 99999999999999999999999"},
         2,
         "sorvatgen: invalid rules of --site-rules: position 12: the number 99999999999999999999999 is too large\n"},
        {{"--site-rules", "required: [\xC3\xA4];"},
         1,
         "sorvatgen: the rules of --site-rules cannot be met: required rule 1 holds no character sorvatgen can draw "
         "(it draws ASCII printable characters only)\n"},
        {{"--site-rules", "allowed: [ ]"},
         1,
         "sorvatgen: the rules of --site-rules cannot be met: only a space is allowed, and a password neither starts "
         "nor ends with one\n"},
        {{"--site-rules", "required: [ ]; allowed: [a]; maxlength: 2"},
         1,
         "sorvatgen: the rules of --site-rules cannot be met: a required rule of a space alone needs a character on "
         "either side, but maxlength is 2\n"},
        {{"--site", "apple.com", "--symbols", "on"},
         2,
         "sorvatgen: option --symbols cannot be given with --site (see sorvatgen --help)\n"},
    };
    const fs::path file = m_dir / "never.txt";
    for (const Case& c : cases) {
        std::vector<std::string> args = c.Args;
        // The added -o lets the test see that a refused run creates no file. The case that prints
        // rules takes its arguments as listed.
        args.insert(args.end(), {"-o", file.string()});
        if (c.Args[0] == "--print-site-rules")
            args = c.Args;
        const Outcome run = Start(args);
        EXPECT_EQ(run.Status, c.Status) << c.Args[1];
        EXPECT_EQ(run.Err, c.Message);
        EXPECT_EQ(run.Out, "");
        EXPECT_FALSE(fs::exists(file)) << c.Args[1];
    }
}

TEST_F(Sorvatgen, PrintsTheDatabasesRulesAndDomains)
{
    // Scheme, www, capitals and path all have to be stripped before the lookup finds the plain
    // domain.
    Outcome run = Start({"--print-site-rules", "https://www.Apple.com/account"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, SiteRulesDatabase::Shipped().Find("apple.com")->Rules + "\n");

    run = Start({"--list-sites"});
    EXPECT_EQ(run.Status, 0);
    std::string all;
    // The text is built in the order of Domains(), so the list's order is checked along with its
    // content.
    for (const std::string& domain : SiteRulesDatabase::Shipped().Domains())
        all += domain + "\n";
    EXPECT_EQ(run.Out, all);
}

// The shipped list, one word a line, read apart from the program's reader.
std::set<std::string> EffWords()
{
    // Going through a set drops repeats, so the size of 7,776 checked by the caller also says that
    // no word occurs twice.
    const auto lines = Lines(ReadAll(SORVAT_WORDLIST));
    return {lines.begin(), lines.end()};
}

// Splits at the whole separator, which may be several bytes long, and keeps empty parts: "a--b"
// split at "-" gives three, and a text without the separator gives one. The separator must not be
// empty, since find would then match at the same place for ever.
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

TEST_F(Sorvatgen, WordsWritePassphrasesOfTheShippedList)
{
    const std::set<std::string> eff = EffWords();
    ASSERT_EQ(eff.size(), 7776u);
    Outcome run = Start({"--words", "6", "-n", "300"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    std::set<std::string> seen;
    // Splitting at the default '-' gives exactly six words only because words that hold a hyphen
    // themselves are not drawn; one such word would make seven parts.
    for (const std::string& passphrase : Lines(run.Out)) {
        const auto words = Split(passphrase, "-");
        ASSERT_EQ(words.size(), 6u) << passphrase;
        for (const std::string& word : words) {
            EXPECT_EQ(eff.count(word), 1u) << word;
            seen.insert(word);
        }
    }
    EXPECT_EQ(Lines(run.Out).size(), 300u);
    // About 1,600 different words are to be expected from that many draws. A generator that used
    // just part of the list would fall well below the bound.
    EXPECT_GT(seen.size(), 1500u); // 1,800 draws from 7,772 words

    // Title case, a blank, a digit after one word; CR LF to a file of the owner's only.
    const fs::path file = m_dir / "words.txt";
    run = Start({"--words", "4", "--separator", " ", "--word-case", "title", "--word-digit", "-n", "200", "-o",
                 file.string(), "--eol", "crlf"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const std::string text = ReadAll(file);
    // The last line ending is checked and then cut off, as Split would otherwise return an empty
    // passphrase after it.
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    std::set<std::size_t> digitPlaces;
    for (std::string passphrase : Split(text.substr(0, text.size() - 2), "\r\n")) {
        const auto words = Split(passphrase, " ");
        ASSERT_EQ(words.size(), 4u) << passphrase;
        int digits = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::string word = words[i];
            // Words that end in a digit are left out under --word-digit, so a digit found here is
            // the added one. It is removed before the word is looked up.
            if (std::isdigit(static_cast<unsigned char>(word.back()))) {
                ++digits;
                digitPlaces.insert(i);
                word.pop_back();
            }
            ASSERT_TRUE(std::isupper(static_cast<unsigned char>(word[0]))) << passphrase;
            // Only the first letter is lowered. A capital further on stays, and the lookup then
            // fails, so this checks title case for the whole word.
            word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
            EXPECT_EQ(eff.count(word), 1u) << passphrase;
        }
        EXPECT_EQ(digits, 1) << passphrase;
    }
    // In 200 passphrases the digit must have followed each of the four words at least once; a
    // fixed place would give 1.
    EXPECT_EQ(digitPlaces.size(), 4u);

    // No separator: the capitals keep the words apart.
    run = Start({"--words", "5", "--separator=", "--word-case", "title", "-n", "50"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    for (const std::string& passphrase : Lines(run.Out)) {
        std::vector<std::string> words;
        // A capital opens a new word and the letters after it join that word. Five words from the
        // list show that the starts can be found again without a separator.
        for (const char c : passphrase) {
            if (std::isupper(static_cast<unsigned char>(c)))
                words.emplace_back();
            words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        ASSERT_EQ(words.size(), 5u) << passphrase;
        for (const std::string& word : words)
            EXPECT_EQ(eff.count(word), 1u) << passphrase;
    }
}

// The Japanese list's words: the romaji a passphrase is made of, each with its kana.
std::map<std::string, std::string> JapaneseWords()
{
    // The two lists belong together by index: entry i of the readings is the kana of entry i of
    // the romaji. emplace keeps the first of two equal romaji, so the caller's check for 2,048
    // entries also shows that none repeats.
    const WordList romaji = BuiltInWordList(BuiltInList::Japanese);
    const WordList kana = *BuiltInReadings(BuiltInList::Japanese);
    std::map<std::string, std::string> words;
    for (std::size_t i = 0; i < romaji.Size(); ++i)
        words.emplace(romaji[i].Text, kana[i].Text);
    return words;
}

TEST_F(Sorvatgen, JapaneseWordsInRomajiAndWithKanaTheSameWordsBelow)
{
    const std::map<std::string, std::string> japanese = JapaneseWords();
    ASSERT_EQ(japanese.size(), 2048u);
    Outcome run = Start({"--words", "6", "--list", "ja", "-n", "100"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    ASSERT_EQ(Lines(run.Out).size(), 100u);
    for (const std::string& passphrase : Lines(run.Out)) {
        // The class includes the apostrophe because some romaji contain n'. The pattern asks for
        // six words joined by five hyphens.
        ASSERT_TRUE(std::regex_match(passphrase, std::regex("[a-z']+(-[a-z']+){5}"))) << passphrase;
        for (const std::string& word : Split(passphrase, "-"))
            EXPECT_EQ(japanese.count(word), 1u) << word;
    }

    // The case, the digit and the separator apply to the romaji; the kana line has the same separator and digit.
    const fs::path file = m_dir / "kana.txt";
    run = Start({"--words", "4", "--list", "ja", "--kana", "--word-case", "upper", "--word-digit", "--separator", "・",
                 "-n", "50", "--eol", "crlf", "-o", file.string()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string text = ReadAll(file);
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
    const auto lines = Split(text.substr(0, text.size() - 2), "\r\n");
    // Fifty passphrases of two lines each: the romaji at even places, its kana right after it.
    ASSERT_EQ(lines.size(), 100u);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const auto words = Split(lines[i], "・");
        const auto kana = Split(lines[i + 1], "・");
        ASSERT_EQ(words.size(), 4u) << lines[i];
        ASSERT_EQ(kana.size(), 4u) << lines[i + 1];
        for (std::size_t w = 0; w < 4; ++w) {
            std::string word = words[w];
            std::string reading = kana[w];
            // The digit must follow the same word in both lines, and must be the same digit. A
            // kana ends in a UTF-8 byte above the ASCII range, so it cannot pass for one.
            const bool digit = std::isdigit(static_cast<unsigned char>(word.back()));
            if (digit) {
                ASSERT_EQ(reading.back(), word.back()) << lines[i + 1];
                word.pop_back();
                reading.pop_back();
            }
            std::string lower = word;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // A word equal to its own small-letter form was not put in capitals at all.
            EXPECT_NE(lower, word) << lines[i];
            const auto found = japanese.find(lower);
            ASSERT_NE(found, japanese.end()) << lines[i];
            EXPECT_EQ(reading, found->second) << lines[i] << " / " << lines[i + 1];
        }
    }

    // With 2^11 words each is worth 11 bits. The digit has 6 places and 10 values, so log2 60 =
    // 5.907 is added; for four words it is log2 40 = 5.322, giving 49.32. With "'" as separator
    // 2,048 − 34 = 2,014 words remain, and 6 log2 2,014 = 65.855.
    const EntropyCase cases[] = {
        {{"--words", "6", "--list", "ja"}, "66.00 bits\n"},                 // 11 bits a word
        {{"--words", "6", "--list", "ja", "--kana"}, "66.00 bits\n"},       // the kana add nothing
        {{"--words", "6", "--list", "ja", "--word-digit"}, "71.90 bits\n"}, // + log2 60
        {{"--words", "4", "--list", "ja", "--word-case", "title", "--word-digit"}, "49.32 bits\n"},
        {{"--words", "6", "--list", "ja", "--separator", "'"}, "65.85 bits\n"}, // the 34 words with n' are not drawn
        {{"--words", "6", "--list", "en"}, "77.54 bits\n"},
    };
    for (const EntropyCase& c : cases) {
        std::vector<std::string> args = c.Args;
        args.push_back("--entropy");
        run = Start(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, c.Figure) << args.size();
    }

    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--words", "3", "--kana"}, "option --kana needs --list ja"},
        {{"--words", "3", "--list", "en", "--kana"}, "option --kana needs --list ja"},
        {{"--words", "3", "--list", "ja", "--wordlist", SORVAT_WORDLIST}, "--list and --wordlist cannot be given"},
        {{"--words", "3", "--list", "jp"}, "invalid value 'jp' for --list (allowed: en, ja)"},
        {{"--list", "ja"}, "option --list needs --words"},
    };
    for (const auto& [args, message] : refused) {
        run = Start(args);
        EXPECT_EQ(run.Status, 2) << message;
        // The message is searched for as a part, since the full line has the program's name in
        // front and may say more after it.
        EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
}

TEST_F(Sorvatgen, WordsFromTheUsersListAndTheirExactStrength)
{
    const fs::path list = m_dir / "dice.txt";
    // Each line brings something else: a byte order mark, a dice number before a blank or a tab,
    // an empty line, blanks on both sides, and a repeat in capitals. Three words must be left.
    std::ofstream(list, std::ios::binary) << "\xEF\xBB\xBF"
                                             "11111 alpha\r\n\r\n11112\tbravo\r\n  charlie  \r\nALPHA\r\n";
    Outcome run = Start({"--words", "3", "--wordlist", list.string(), "-n", "100", "--separator", "+"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::set<std::string> seen;
    for (const std::string& passphrase : Lines(run.Out)) {
        const auto words = Split(passphrase, "+");
        ASSERT_EQ(words.size(), 3u) << passphrase;
        seen.insert(words.begin(), words.end());
    }
    // Equality works both ways: no number, mark or blank may cling to a word, and in 300 draws
    // each of the three has to appear.
    EXPECT_EQ(seen, (std::set<std::string>{"alpha", "bravo", "charlie"}));

    const std::string file = list.string();
    // Four words fewer barely count: 6 log2 7,772 = 77.5445 is still 77.54, and with log2 60 it is
    // 83.451. Three words give log2 3 = 1.585, shown as 1.58 because figures are rounded down. For
    // two words the digit adds log2 (2 × 10) = 4.322 to 3.170.
    const EntropyCase cases[] = {
        {{"--words", "6", "--separator", " "}, "77.54 bits\n"}, // 6 log2 7,776 = 77.5489
        {{"--words", "6"}, "77.54 bits\n"},                     // the four hyphenated words are not drawn
        {{"--words", "6", "--word-digit"}, "83.45 bits\n"},     // + log2 60
        {{"--words", "1", "--wordlist", file}, "1.58 bits\n"},  // "ALPHA" is "alpha" in lower case
        {{"--words", "2", "--wordlist", file, "--word-case", "upper", "--word-digit"},
         "7.49 bits\n"}, // 2 log2 3 + log2 20
    };
    for (const EntropyCase& c : cases) {
        std::vector<std::string> args = c.Args;
        args.push_back("--entropy");
        run = Start(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, c.Figure) << c.Args[1];
    }
    run = Start({"--words", "2", "--wordlist", file, "--entropy", "-n", "2", "--eol", "cr"});
    EXPECT_EQ(run.Status, 0);
    // 2 log2 3 = 3.1699, rounded down. It stands on standard error because -n asks for passwords
    // too.
    EXPECT_EQ(run.Err, "3.16 bits\n");
    EXPECT_TRUE(std::regex_match(run.Out, std::regex("([a-z]+-[a-z]+\r){2}"))) << run.Out;
}

// A digit separator keeps the shipped list's words apart, the added digit too: "apple55pear" reads one way.
TEST_F(Sorvatgen, WordsWithADigitSeparatorAndTheDigit)
{
    Outcome run = Start({"--words", "4", "--separator", "5", "--word-digit", "-n", "200"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 200u);
    // Hyphenated words may be drawn here, as '-' is not the separator, so the class includes it.
    // The lone [0-9] is the added digit: in "apple55pear" the first 5 is taken as the digit and
    // the second as the separator.
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_match(line, std::regex("[a-z-]+(5[a-z-]+){0,3}[0-9](5[a-z-]+){0,3}"))) << line;
    run = Start({"--words", "4", "--separator", "5", "--word-digit", "--entropy"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // All 7,776 words count: 51.699 bits for four of them, and 4 places × 10 digits add 5.322.
    EXPECT_EQ(run.Out, "57.02 bits\n"); // 4 log2 7,776 + log2 40
}

TEST_F(Sorvatgen, WordsErrorsSayWhereAndWriteNothing)
{
    // Writes a list into m_dir and returns its path as text, because the same string goes into the
    // arguments and into the expected message.
    const auto write = [this](const char* name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return (m_dir / name).string();
    };
    // Lines count from 1 and byte offsets from 0. "apple" and its LF take bytes 0 to 5 and "caf" 6
    // to 8, so the byte that is no UTF-8 stands at 9.
    const std::string notUtf8 = write("latin1.txt", "apple\ncaf\xE9\npear\n");
    const std::string control = write("control.txt", "apple\npe\x1b[2Jar\n");
    // Under the default separator '-' the first two words drop out and one remains, too few for a
    // passphrase.
    const std::string hyphens = write("hyphens.txt", "x-ray\nt-shirt\nplum\n");
    // Both words with digits end in one, so --word-digit leaves only "plum". The blank as
    // separator keeps the hyphen rule out of this case.
    const std::string digits = write("digits.txt", "b52\nplum\nmp3\n");
    // The literal is split because a hex escape takes in all the hex digits that follow, and the
    // 'a' of "apple" would be one of them.
    const std::string invisible = write("invisible.txt", "apple\n\xE2\x80\x8B"
                                                         "apple\npear\n");
    const std::string reversing = write("reversing.txt", "apple\npe\xE2\x80\xAE"
                                                         "ar\n");
    // The long word starts at byte 11, after "apple" and "pear" with their line ends. The offset
    // reported is 11 + 100 = 111, the first character past the limit.
    const std::string longWord = write("long.txt", "apple\npear\n" + std::string(20000, 'w') + "\nplum\n");
    // "7up" starts with a digit, so title case cannot mark its beginning with a capital and the
    // word could run into the one before it.
    const std::string camel = write("camel.txt", "apple\n7up\npear\n");
    const std::string missing = (m_dir / "missing.txt").string();
    struct Case
    {
        std::vector<std::string> Args;
        int Status;
        std::string Message;
    };
    // A list that cannot be read or used ends with 1, options that do not fit together with 2. The
    // list with "7up" belongs to the second kind, because giving a separator is enough to use it.
    const Case cases[] = {
        {{"--words", "3", "--wordlist", missing}, 1, "cannot read " + missing + ": No such file or directory"},
        {{"--words", "3", "--wordlist", m_dir.string()}, 1, "cannot read " + m_dir.string() + ": Is a directory"},
        {{"--words", "3", "--wordlist", notUtf8},
         1,
         "the word list " + notUtf8 + " is not UTF-8 text: line 2 (byte offset 9)"},
        {{"--words", "3", "--wordlist", control},
         1,
         "the word list " + control + " holds a control character: line 2 (byte offset 8)"},
        {{"--words", "3", "--wordlist", invisible},
         1,
         "the word list " + invisible +
             " holds U+200B, a character that is invisible or turns the text's direction: line 2 (byte offset 6)"},
        {{"--words", "3", "--wordlist", reversing},
         1,
         "the word list " + reversing +
             " holds U+202E, a character that is invisible or turns the text's direction: line 2 (byte offset 8)"},
        {{"--words", "40", "--wordlist", longWord},
         1,
         "the word list " + longWord + " holds a word longer than 100 characters: line 3 (byte offset 111)"},
        {{"--words", "3", "--wordlist", hyphens},
         1,
         "the word list " + hyphens +
             " leaves 1 word to draw from (repeats, words that hold the separator and, with --word-digit, words that "
             "end in a digit, or hold one when the separator does, are left out); a passphrase needs at least 2"},
        {{"--words", "3", "--wordlist", digits, "--word-digit", "--separator", " "},
         1,
         "the word list " + digits +
             " leaves 1 word to draw from (repeats, words that hold the separator and, with --word-digit, words that "
             "end in a digit, or hold one when the separator does, are left out); a passphrase needs at least 2"},
        {{"--words", "3", "--separator", "\xE2\x80\xAE"},
         2,
         "invalid value for --separator: it holds U+202E, a character that is invisible or turns the text's "
         "direction"},
        {{"--words", "3", "--wordlist", camel, "--separator", "", "--word-case", "title"},
         2,
         "an empty --separator would run the words of the word list " + camel +
             " together: the word on line 2 does not start with its only capital; give a separator"},
        {{"--words", "3", "work.SvT"},
         2,
         "a settings document ('work.SvT') cannot be given with --words (see sorvatgen --help)"},
        {{"--words", "3", "--require", "digit"},
         2,
         "option --require cannot be given with --words (see sorvatgen --help)"},
        {{"--words", "3", "--site", "apple.com"},
         2,
         "options --words and --site cannot be given together (see sorvatgen --help)"},
        {{"--words", "3", "--separator", ""},
         2,
         "an empty --separator keeps the words apart only with --word-case title (see sorvatgen --help)"},
    };
    const fs::path out = m_dir / "never.txt";
    for (const Case& c : cases) {
        std::vector<std::string> args = c.Args;
        // Each case also asks for three passphrases in a file, so a refusal that came too late
        // would leave that file behind.
        args.insert(args.end(), {"-n", "3", "-o", out.string()});
        const Outcome run = Start(args);
        EXPECT_EQ(run.Status, c.Status) << c.Message;
        EXPECT_EQ(run.Err, "sorvatgen: " + c.Message + "\n");
        EXPECT_EQ(run.Out, "");
        EXPECT_FALSE(fs::exists(out)) << c.Message;
    }
}
} // namespace
