/*
 * Runs BatchWriter against regular files, links, devices, a FIFO, a pipe and plain descriptors,
 * and checks the bytes, the errors and what stays in the folder. The input is mostly predictable:
 * settings that allow one character, seeded generators, or small SecretSource types that return
 * fixed text or fail on cue. WriteFile must replace a regular file whole or leave it alone, while
 * WriteTo must hold its lines until the batch has succeeded. The fixture's tests work below m_dir,
 * the folder that TestFolder provides.
 */
#include "common/AppError.h"
#include "engine/batch/BatchWriter.h"
#include "engine/random/ChaChaRandom.h"
#include "engine/site/SiteGenerator.h"
#include "tests/engine/ScriptedRandom.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty text, so this alone does not tell an empty file
// from a missing one.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every password is "0" repeated: only that digit is allowed.
GenerationSettings Zeros(int length)
{
    GenerationSettings s;
    s.FixNumber = length;
    s.Alphabet = false;
    // The characters of LikeString are taken out of the pool: with letters off, the digits less 1
    // to 9 leave 0.
    s.LikeStrCheck = true;
    s.LikeString = "123456789";
    return s;
}

class BatchWriterTest : public TestFolder
{
protected:
    BatchWriterTest() : TestFolder("sorvat-batch") {}
};

TEST_F(BatchWriterTest, WritesEveryPasswordFollowedByTheChosenLineEnding)
{
    struct Case
    {
        LineEnding Ending;
        std::string Expected;
    };
    const Case cases[] = {
        {LineEnding::CrLf, "000\r\n000\r\n000\r\n"},
        {LineEnding::Cr, "000\r000\r000\r"},
        {LineEnding::Lf, "000\n000\n000\n"},
        {LineEnding::None, "000000000"},
    };
    ChaChaRandom random(1);
    for (const Case& c : cases) {
        // The cases share one path, so from the second on an older file is replaced. The last
        // result has 9 bytes after one of 12, so leftovers of the longer file would show.
        const fs::path path = m_dir / "out.txt";
        BatchWriter writer(Zeros(3), random);
        // The result counts the empty passwords, not the lines written: 0 here, but 4 in the test
        // without a pool below.
        EXPECT_EQ(writer.WriteFile(path.string(), 3, c.Ending), 0u);
        EXPECT_EQ(ReadAll(path), c.Expected) << "line ending " << IndexOf(c.Ending);
    }
}

TEST_F(BatchWriterTest, CountOneWritesOneLine)
{
    ChaChaRandom random(2);
    GenerationSettings settings;
    settings.FixNumber = 10;
    const fs::path path = m_dir / "one.txt";
    BatchWriter(settings, random).WriteFile(path.string(), 1, LineEnding::CrLf);
    const std::string text = ReadAll(path);
    // Ten characters and the two bytes of the line ending.
    ASSERT_EQ(text.size(), 12u);
    EXPECT_EQ(text.substr(10), "\r\n");
}

fs::perms ModeOf(const fs::path& path)
{
    // The mask keeps the nine read, write and execute bits, so a set-user-ID bit, for one, would
    // not show in a comparison.
    return fs::status(path).permissions() & fs::perms::all;
}

// A set, so the order in which the folder is listed does not matter.
std::set<std::string> NamesIn(const fs::path& folder)
{
    const std::vector<std::string> names = EntriesOf(folder);
    return {names.begin(), names.end()};
}

void WriteText(const fs::path& path, const std::string& text, fs::perms mode)
{
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // before the mode changes. Setting the mode separately also makes it exact whatever the umask.
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, mode);
}

// Mode 0600, expected of files the writer creates.
constexpr fs::perms OwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
// Mode 0644, given to old files so that a mode carried over from them can be told from the new
// one.
constexpr fs::perms Shared = OwnerOnly | fs::perms::group_read | fs::perms::others_read;

// Each target as the user may name it: what is written there, and the folder with no temporary file left in it.
TEST_F(BatchWriterTest, ARegularFileIsReplacedWholeForItsOwnerOnly)
{
    struct Case
    {
        const char* Name;
        std::function<fs::path(const fs::path&)> Target; // makes the target in the folder, returns the path to name
        fs::path File;                                   // where the lines land, relative to the folder
        std::set<std::string> Names;                     // the folder afterwards
    };
    const Case cases[] = {
        {"an old file of mode 0644",
         [](const fs::path& dir) {
             // 5000 bytes against the 6 of the new batch: writing over the old file without
             // cutting it would leave a tail of x.
             WriteText(dir / "old.txt", std::string(5000, 'x'), Shared);
             return dir / "old.txt";
         },
         "old.txt",
         {"old.txt"}},
        {"a missing file", [](const fs::path& dir) { return dir / "new.txt"; }, "new.txt", {"new.txt"}},
        {"a symbolic link to an old file",
         [](const fs::path& dir) {
             fs::create_directory(dir / "real");
             WriteText(dir / "real" / "old.txt", "old\n", Shared);
             // A relative link is resolved from the folder that holds it, not from the process's
             // working directory, so the writer must find real/old.txt below dir.
             fs::create_symlink("real/old.txt", dir / "link.txt");
             return dir / "link.txt";
         },
         "real/old.txt",
         {"link.txt", "real"}},
        {"a dangling symbolic link",
         [](const fs::path& dir) {
             // The link's target does not exist yet; the batch must create made.txt and not put a
             // regular file in the link's place.
             fs::create_symlink("made.txt", dir / "link.txt");
             return dir / "link.txt";
         },
         "made.txt",
         {"link.txt", "made.txt"}},
    };
    ChaChaRandom random(3);
    for (const Case& c : cases) {
        // A folder for each case, so that NamesIn sees the entries of this case alone and a stray
        // temporary file stands out.
        const fs::path dir = m_dir / c.Name;
        fs::create_directories(dir);
        const fs::path target = c.Target(dir);
        BatchWriter(Zeros(2), random).WriteFile(target.string(), 2, LineEnding::Lf);
        EXPECT_EQ(ReadAll(dir / c.File), "00\n00\n") << c.Name;
        EXPECT_EQ(ModeOf(dir / c.File), OwnerOnly) << c.Name;
        EXPECT_EQ(NamesIn(dir), c.Names) << c.Name;
        // True for the two link cases, where the path named and the file written differ.
        if (target != dir / c.File) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target))) << c.Name << ": the link stays";
            EXPECT_EQ(fs::canonical(target), fs::canonical(dir / c.File)) << c.Name;
        }
    }
    // The file a link names is replaced in its own folder, with nothing left beside it.
    EXPECT_EQ(NamesIn(m_dir / "a symbolic link to an old file" / "real"), std::set<std::string>{"old.txt"});
}

// A device or a FIFO is no file to replace: it takes the lines straight and stays what it is.
TEST_F(BatchWriterTest, ADeviceOrAFifoIsWrittenStraight)
{
    ChaChaRandom random(10);
    BatchWriter writer(Zeros(3), random);
    EXPECT_EQ(writer.WriteFile("/dev/null", 1000, LineEnding::Lf), 0u);
    // This defines a variable, not a type: info is a zeroed struct stat. The keyword is needed
    // because stat is also the name of a function.
    struct stat info
    {
    };
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    // Had the writer replaced the path by renaming a file over it, this would no longer be a
    // character device.
    EXPECT_TRUE(S_ISCHR(info.st_mode));

    const fs::path fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO blocks until its other end is opened too, so the reader needs a thread of its
    // own. Its read ends when the writer closes the FIFO.
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        received = text.str();
    });
    writer.WriteFile(fifo.string(), 3, LineEnding::CrLf);
    // Joining comes before received is read: it waits for the end of the data and orders the two
    // threads' access to the string.
    reader.join();
    EXPECT_EQ(received, "000\r\n000\r\n000\r\n");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(NamesIn(m_dir), std::set<std::string>{"fifo"});
}

// Lines that stop coming half-way: the source fails after more than a buffer's worth has gone to disk.
struct FailingSource final : SecretSource
{
    std::size_t MaxLength() const override { return 4000; }
    std::size_t Generate(char* out) override
    {
        // 400 secrets of 4000 bytes, 1.6 million bytes before line endings, come out before call
        // 401 throws. The count stays in the object, so a new batch needs a new source.
        if (++m_made > 400)
            throw std::runtime_error("the source failed");
        std::fill_n(out, 4000, 'w');
        return 4000;
    }
    std::size_t m_made = 0;
};

// Runs the batch in a child whose file size limit stops it part-way; the child's exit status tells what it threw.
int WriteUnderFileSizeLimit(const fs::path& target)
{
    // The limit applies to a whole process and a lowered hard limit cannot normally be raised
    // again, so it is set in a child and the test process keeps its own.
    const pid_t child = ::fork();
    if (child == 0) {
        // By default this signal kills the process at the limit. Ignored, it lets the write fail
        // with EFBIG, which the writer can report as an error.
        std::signal(SIGXFSZ, SIG_IGN);
        // The batch needs 1000 lines of 7 + 2 bytes, 9000 in all, so a limit of 1000 bytes stops
        // it part-way.
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ChaChaRandom random(8);
        try {
            BatchWriter(Zeros(7), random).WriteFile(target.string(), 1000, LineEnding::CrLf);
        } catch (const AppError& e) {
            // 0 means the expected error with the path as the caller gave it, 3 another AppError,
            // 4 below no error at all. _Exit leaves at once, without destructors or exit handlers,
            // so the child neither cleans up the parent's test folder nor goes on running tests.
            std::_Exit(e.ErrorKind() == AppError::Kind::WriteFailed && e.ErrorNumber() == EFBIG &&
                               e.Path() == target.string()
                           ? 0
                           : 3);
        }
        std::_Exit(4);
    }
    int status = 0;
    // -1 covers a failed fork or wait and a child ended by a signal; it matches none of the
    // child's own codes.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Whatever stops a batch, the target is exactly as it was, and no temporary file is left beside it.
TEST_F(BatchWriterTest, AFailedBatchLeavesTheTargetAsItWas)
{
    enum class Failure
    {
        Source,
        FileSizeLimit
    };
    for (const Failure failure : {Failure::Source, Failure::FileSizeLimit}) {
        // Both failures meet an old file and a missing one. The old file must keep its bytes, its
        // mode 0644 and its place as the sole entry; where there was none, the folder must stay
        // empty.
        for (const bool exists : {true, false}) {
            const std::string name =
                std::string(failure == Failure::Source ? "source" : "limit") + (exists ? "-old" : "-missing");
            const fs::path dir = m_dir / name;
            fs::create_directories(dir);
            const fs::path target = dir / "passwords.txt";
            if (exists)
                WriteText(target, "old content\n", Shared);
            if (failure == Failure::Source) {
                FailingSource source;
                EXPECT_THROW(BatchWriter(source).WriteFile(target.string(), 1000, LineEnding::Lf), std::runtime_error)
                    << name;
            } else {
                EXPECT_EQ(WriteUnderFileSizeLimit(target), 0) << name;
            }
            if (exists) {
                EXPECT_EQ(ReadAll(target), "old content\n") << name;
                EXPECT_EQ(ModeOf(target), Shared) << name;
                EXPECT_EQ(NamesIn(dir), std::set<std::string>{"passwords.txt"}) << name;
            } else {
                EXPECT_EQ(NamesIn(dir), std::set<std::string>{}) << name;
            }
        }
    }
}

// What cannot be taken back (here standard output sent to a file) gets nothing of a batch that fails, though more
// than a chunk of its lines was made before the failure.
TEST_F(BatchWriterTest, ADescriptorGetsNothingOfAFailedBatch)
{
    const fs::path path = m_dir / "redirected.txt";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    FailingSource source;
    EXPECT_THROW(BatchWriter(source).WriteTo(fd, "standard output", 1000, LineEnding::Lf), std::runtime_error);
    ::close(fd);
    EXPECT_EQ(fs::file_size(path), 0u);
}

// Held for the end, a batch of many chunks comes out whole and in order: the bytes a file gets from the same stream.
TEST_F(BatchWriterTest, ADescriptorGetsEveryLineOfALargeBatchInOrder)
{
    GenerationSettings settings;
    settings.NumOption = LengthMode::Range;
    settings.StartNumber = 200;
    settings.EndNumber = 255;
    // Lines have at least 200 characters before their ending, so this count fills about five
    // buffers; the size check below asks for more than four.
    const std::size_t count = 5 * BatchWriter::BufferSize / 200;
    // Both generators start from seed 11, so the two batches draw the same passwords and their
    // bytes can be compared.
    ChaChaRandom toFile(11);
    BatchWriter(settings, toFile).WriteFile((m_dir / "file.txt").string(), count, LineEnding::CrLf);
    const fs::path held = m_dir / "held.txt";
    const int fd = ::open(held.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ChaChaRandom toDescriptor(11);
    BatchWriter(settings, toDescriptor).WriteTo(fd, "standard output", count, LineEnding::CrLf);
    ::close(fd);
    const std::string expected = ReadAll(m_dir / "file.txt");
    EXPECT_GT(expected.size(), 4 * BatchWriter::BufferSize);
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not both large
    // texts.
    EXPECT_TRUE(ReadAll(held) == expected) << "the lines held differ from the file's";
}

TEST_F(BatchWriterTest, EmptyPasswordsStillGetTheirLineEndingsAndAreCounted)
{
    GenerationSettings settings;
    // With letters and digits both off the pool is empty: CanDraw is false, yet a batch still runs
    // and yields empty passwords.
    settings.Alphabet = settings.Numeric = false;
    ChaChaRandom random(4);
    BatchWriter writer(settings, random);
    EXPECT_FALSE(writer.CanDraw());
    const fs::path path = m_dir / "empty.txt";
    EXPECT_EQ(writer.WriteFile(path.string(), 4, LineEnding::CrLf), 4u);
    EXPECT_EQ(ReadAll(path), "\r\n\r\n\r\n\r\n");
}

TEST_F(BatchWriterTest, ManyPasswordsPassThroughTheBufferWhole)
{
    // More than one buffer's worth, with lengths that do not divide it.
    GenerationSettings settings;
    settings.NumOption = LengthMode::Range;
    settings.StartNumber = 200;
    settings.EndNumber = 255;
    ChaChaRandom random(5);
    const fs::path path = m_dir / "many.txt";
    const std::size_t count = 3 * BatchWriter::BufferSize / 200;
    BatchWriter(settings, random).WriteFile(path.string(), count, LineEnding::CrLf);
    std::istringstream lines(ReadAll(path));
    std::string line;
    std::size_t n = 0;
    while (std::getline(lines, line)) {
        // getline removes the newline and leaves the carriage return, so lengths 200 to 255 read
        // as 201 to 256.
        ASSERT_EQ(line.back(), '\r');
        ASSERT_GE(line.size(), 201u);
        ASSERT_LE(line.size(), 256u);
        ++n;
    }
    EXPECT_EQ(n, count);
}

TEST_F(BatchWriterTest, AFileThatCannotBeCreatedIsItsOwnError)
{
    ChaChaRandom random(6);
    BatchWriter writer(Zeros(4), random);
    // The first path lacks its parent folder, the second is itself a folder. Both must give
    // CannotCreate with the path as it was passed in.
    for (const fs::path& path : {m_dir / "missing" / "x.txt", m_dir}) {
        try {
            writer.WriteFile(path.string(), 1, LineEnding::CrLf);
            ADD_FAILURE() << "no error for " << path;
        } catch (const AppError& e) {
            EXPECT_EQ(e.ErrorKind(), AppError::Kind::CannotCreate);
            EXPECT_EQ(e.Path(), path.string());
        }
    }
}

TEST_F(BatchWriterTest, AFullDeviceIsAnError)
{
    ChaChaRandom random(7);
    BatchWriter writer(Zeros(4), random);
    try {
        // The device opens normally and refuses the data with ENOSPC. These 10 lines of 5 bytes
        // are far less than a buffer, so the error appears just when the last, partly filled
        // buffer is written and checked.
        writer.WriteFile("/dev/full", 10, LineEnding::Lf);
        ADD_FAILURE() << "writing to /dev/full succeeded";
    } catch (const AppError& e) {
        EXPECT_EQ(e.ErrorKind(), AppError::Kind::WriteFailed);
        EXPECT_EQ(e.ErrorNumber(), ENOSPC);
        EXPECT_EQ(e.Path(), "/dev/full");
    }

    const int fd = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    // The same writer again after its failed file, now on a descriptor: even a single held line
    // must report the failure.
    EXPECT_THROW(writer.WriteTo(fd, "standard output", 1, LineEnding::Lf), AppError);
    ::close(fd);
}

TEST(BatchWriter, DrawsThroughAnySource)
{
    // A scripted source takes the general path: one length draw per line, nothing else for a one-character pool.
    GenerationSettings settings = Zeros(1);
    settings.NumOption = LengthMode::Range;
    settings.StartNumber = 1;
    settings.EndNumber = 3;
    // Lengths run from 1 to 3, so each answer is added to 1: draws 0, 2, 1 give lengths 1, 3, 2.
    // Any further draw would run past the script and fail the test.
    ScriptedRandom random({0, 2, 1});
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The batch is 9 bytes, which a pipe holds by itself, so writing before anyone reads does not
    // block.
    BatchWriter(settings, random).WriteTo(fds[1], "pipe", 3, LineEnding::Lf);
    ::close(fds[1]);
    char text[64] = {};
    const ssize_t n = ::read(fds[0], text, sizeof text);
    ::close(fds[0]);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(n)), "0\n000\n00\n");
}
// Another mode through the same writer: the same lines, buffer and new-file mode.
TEST_F(BatchWriterTest, WritesTheSecretsOfAnyMode)
{
    // std::get throws if the rules do not yield a plan. With z as the sole allowed character and
    // length 3, the one possible password is zzz.
    const SitePlan plan = std::get<SitePlan>(ReadSiteRules("allowed: [z]; minlength: 3; maxlength: 3"));
    ChaChaRandom random(9);
    SiteGenerator site(plan, 3, random);
    const fs::path path = m_dir / "site.txt";
    BatchWriter writer(site);
    EXPECT_TRUE(writer.CanDraw());
    EXPECT_EQ(writer.WriteFile(path.string(), 3, LineEnding::CrLf), 0u);
    EXPECT_EQ(ReadAll(path), "zzz\r\nzzz\r\nzzz\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Lines longer than any password of the main window's rules still pass through the buffer whole.
    struct LongLines final : SecretSource
    {
        std::size_t MaxLength() const override { return 4000; }
        std::size_t Generate(char* out) override
        {
            std::fill_n(out, 4000, 'w');
            return 4000;
        }
    } longLines;
    const fs::path many = m_dir / "long.txt";
    // One buffer's worth of lines and 7 more, at 4001 bytes each, so the batch must go past a
    // buffer boundary.
    const std::size_t count = BatchWriter::BufferSize / 4000 + 7;
    BatchWriter(longLines).WriteFile(many.string(), count, LineEnding::Lf);
    EXPECT_EQ(ReadAll(many), [&] {
        std::string expected;
        for (std::size_t i = 0; i < count; ++i)
            expected += std::string(4000, 'w') + "\n";
        return expected;
    }());

    // A secret as long as the buffer leaves no room for a line ending, so the constructor must
    // refuse the source before Generate is called.
    struct Huge final : SecretSource
    {
        std::size_t MaxLength() const override { return BatchWriter::BufferSize; }
        std::size_t Generate(char*) override { return 0; }
    } huge;
    // The braces are needed: with parentheses the statement would declare a new variable named
    // huge instead of building a writer from this one.
    EXPECT_THROW(BatchWriter{huge}, std::invalid_argument);
}
} // namespace
