#include "common/AppError.h"
#include "engine/batch/BatchWriter.h"
#include "engine/hash/HashError.h"
#include "engine/hash/HashedBatch.h"
#include "engine/password/PasswordGenerator.h"
#include "engine/password/PasswordSecrets.h"
#include "engine/random/ChaChaRandom.h"
#include "tests/support/HashCheck.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

GenerationSettings Sixteen()
{
    GenerationSettings s;
    s.FixNumber = 16;
    s.Mark = true;
    return s;
}

constexpr HashSettings Fast{HashScheme::Sha512crypt, 1000};

class HashedBatchTest : public TestFolder
{
protected:
    HashedBatchTest() : TestFolder("sorvat-hashed") {}

    // The names in the folder, sorted.
    std::vector<std::string> Files() const { return EntriesOf(m_dir); }

    // The lines of a hashed batch of the rules from a stream of the given seed.
    std::vector<std::string> Hashed(std::uint64_t seed, std::size_t count, unsigned jobs)
    {
        ChaChaRandom random(seed);
        PasswordGenerator<ChaChaRandom> generator(Sixteen(), random);
        PasswordSecrets<ChaChaRandom> secrets(generator);
        HashedBatch batch(secrets, Fast, jobs);
        const fs::path path = m_dir / "hashed.txt";
        PendingOutput output = PendingOutput::ToFile(path);
        batch.WritePairs(output, count, LineEnding::Lf);
        return SplitText(ReadWholeFile(path));
    }
};

TEST_F(HashedBatchTest, ThePasswordsAreThoseOfTheSameStreamWithoutHashes)
{
    ChaChaRandom random(42);
    BatchWriter plain(Sixteen(), random);
    plain.WriteFile(m_dir / "plain.txt", 300, LineEnding::Lf);
    const std::vector<std::string> passwords = SplitText(ReadWholeFile(m_dir / "plain.txt"));

    for (const unsigned jobs : {1u, 3u}) {
        const std::vector<std::string> lines = Hashed(42, 300, jobs);
        ASSERT_EQ(lines.size(), passwords.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t tab = lines[i].find('\t');
            ASSERT_NE(tab, std::string::npos) << lines[i];
            // In order: each line's hash is its own password's.
            EXPECT_EQ(lines[i].substr(0, tab), passwords[i]) << "line " << i + 1 << " with " << jobs << " jobs";
            EXPECT_TRUE(HashVerifies(passwords[i], lines[i].substr(tab + 1))) << "line " << i + 1;
        }
    }
}

TEST_F(HashedBatchTest, KeepsOrderAcrossChunks)
{
    const std::size_t count = HashedBatch::ChunkSize + 5;
    ChaChaRandom random(7);
    BatchWriter plain(Sixteen(), random);
    plain.WriteFile(m_dir / "plain.txt", count, LineEnding::Lf);
    const std::vector<std::string> passwords = SplitText(ReadWholeFile(m_dir / "plain.txt"));
    const std::vector<std::string> lines = Hashed(7, count, 2);
    ASSERT_EQ(lines.size(), count);
    for (const std::size_t i : {std::size_t{0}, HashedBatch::ChunkSize - 1, HashedBatch::ChunkSize, count - 1})
        EXPECT_TRUE(lines[i].starts_with(passwords[i] + "\t$6$rounds=1000$")) << i;
}

TEST_F(HashedBatchTest, WritesAccountsToBothFilesAsNamePairs)
{
    ChaChaRandom random;
    PasswordGenerator<ChaChaRandom> generator(Sixteen(), random);
    PasswordSecrets<ChaChaRandom> secrets(generator);
    HashedBatch batch(secrets, Fast, 2);
    // One file there before, one new: the old one's second name, kept while the other could fail, is gone after.
    std::ofstream(m_dir / "hashes") << "old hashes\n";
    {
        PendingOutput hashes = PendingOutput::ToFile(m_dir / "hashes");
        PendingOutput handout = PendingOutput::ToFile(m_dir / "handout");
        batch.WriteAccounts({"alice", "bob", "svc$"}, hashes, handout, LineEnding::CrLf);
        EXPECT_EQ(Files(), (std::vector<std::string>{"handout", "hashes"}));
    }

    const std::vector<std::string> hashLines = SplitText(ReadWholeFile(m_dir / "hashes"));
    const std::vector<std::string> handLines = SplitText(ReadWholeFile(m_dir / "handout"));
    ASSERT_EQ(hashLines.size(), 3u);
    ASSERT_EQ(handLines.size(), 3u);
    const char* names[] = {"alice:", "bob:", "svc$:"};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(hashLines[i].starts_with(names[i]) && handLines[i].starts_with(names[i]));
        ASSERT_TRUE(hashLines[i].ends_with("\r") && handLines[i].ends_with("\r"));
        const std::string name = names[i];
        const std::string hash = hashLines[i].substr(name.size(), hashLines[i].size() - name.size() - 1);
        const std::string password = handLines[i].substr(name.size(), handLines[i].size() - name.size() - 1);
        EXPECT_EQ(password.size(), 16u);
        EXPECT_TRUE(HashVerifies(password, hash)) << hashLines[i];
    }
    EXPECT_EQ(fs::status(m_dir / "handout").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A source that fails on its nth password, as a full buffer or a broken list would.
class FailingSecrets final : public SecretSource
{
public:
    explicit FailingSecrets(std::size_t failAt) : m_failAt(failAt) {}
    std::size_t MaxLength() const override { return 8; }
    std::size_t Generate(char* out) override
    {
        if (++m_made == m_failAt)
            return 0; // an empty password: refused by the hasher
        std::fill(out, out + 8, 'p');
        return 8;
    }

private:
    std::size_t m_failAt;
    std::size_t m_made = 0;
};

TEST_F(HashedBatchTest, AFailureOrAStopLeavesBothFilesAsTheyWereAndNoTemporaryFile)
{
    std::ofstream(m_dir / "hashes") << "old hashes\n";
    std::ofstream(m_dir / "handout") << "old handout\n";
    const std::vector<std::string> names{"a", "b", "c", "d"};

    FailingSecrets failing(3);
    HashedBatch failed(failing, Fast, 2);
    PendingOutput hashes = PendingOutput::ToFile(m_dir / "hashes");
    PendingOutput handout = PendingOutput::ToFile(m_dir / "handout");
    EXPECT_THROW(failed.WriteAccounts(names, hashes, handout, LineEnding::Lf), HashError);

    FailingSecrets fine(0);
    HashedBatch stopped(fine, Fast, 2);
    const std::atomic<bool> stop{true};
    stopped.SetStopFlag(&stop);
    PendingOutput hashes2 = PendingOutput::ToFile(m_dir / "hashes");
    PendingOutput handout2 = PendingOutput::ToFile(m_dir / "handout");
    EXPECT_THROW(stopped.WriteAccounts(names, hashes2, handout2, LineEnding::Lf), BatchStopped);

    // The replacements are gone once their outputs are.
    {
        [[maybe_unused]] auto gone = std::move(hashes);
        [[maybe_unused]] auto gone2 = std::move(handout);
    }
    {
        [[maybe_unused]] auto gone = std::move(hashes2);
        [[maybe_unused]] auto gone2 = std::move(handout2);
    }
    EXPECT_EQ(ReadWholeFile(m_dir / "hashes"), "old hashes\n");
    EXPECT_EQ(ReadWholeFile(m_dir / "handout"), "old handout\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
}

// Where one output of an account batch goes, and how it fails at the very end.
enum class Target
{
    OldFile,         // a file with old lines, replaced
    NewFile,         // no file yet
    FolderMeanwhile, // no file when the batch starts, a folder by the time the lines are made: its rename is refused
    FullDevice,      // a device that refuses the lines
    ReaderGone,      // a pipe whose reader has gone
};

struct LastStepCase
{
    const char* Name;
    Target Hashes;
    Target Handout;
    int Error; // of the refused step
};

class AccountsLastStep : public HashedBatchTest, public testing::WithParamInterface<LastStepCase>
{
};

TEST_P(AccountsLastStep, AFailureOfEitherOutputLeavesTheOtherAsItWas)
{
    const LastStepCase& c = GetParam();
    const auto ignored = std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> left; // what the folder is to hold afterwards
    std::vector<fs::path> folders;
    std::vector<int> pipes;
    const auto output = [&](Target target, const std::string& name) {
        const fs::path path = m_dir / name;
        switch (target) {
        case Target::OldFile:
            std::ofstream(path) << "old " << name << "\n";
            left.push_back(name);
            break;
        case Target::FolderMeanwhile:
            folders.push_back(path);
            left.push_back(name);
            break;
        case Target::FullDevice:
            return PendingOutput::ToFile("/dev/full");
        case Target::ReaderGone: {
            int fds[2];
            EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
            ::close(fds[0]);
            pipes.push_back(fds[1]);
            return PendingOutput::ToDescriptor(fds[1], name);
        }
        case Target::NewFile:
            break;
        }
        return PendingOutput::ToFile(path);
    };
    {
        FailingSecrets secrets(0);
        HashedBatch batch(secrets, Fast, 2);
        PendingOutput hashes = output(c.Hashes, "hashes");
        PendingOutput handout = output(c.Handout, "handout");
        batch.SetProgress([&](std::size_t done, std::size_t total) {
            if (done == total) {
                for (const fs::path& folder : folders)
                    fs::create_directory(folder);
            }
        });
        try {
            batch.WriteAccounts({"alice", "bob", "carol"}, hashes, handout, LineEnding::Lf);
            ADD_FAILURE() << "no failure";
        } catch (const AppError& error) {
            EXPECT_EQ(error.ErrorNumber(), c.Error) << std::strerror(error.ErrorNumber());
        }
    }
    for (const int fd : pipes)
        ::close(fd);
    std::signal(SIGPIPE, ignored);

    std::sort(left.begin(), left.end());
    EXPECT_EQ(Files(), left);
    for (const auto& [target, name] : {std::pair(c.Hashes, "hashes"), std::pair(c.Handout, "handout")}) {
        if (target == Target::OldFile) {
            EXPECT_EQ(ReadWholeFile(m_dir / name), std::string("old ") + name + "\n");
        } else if (target == Target::FolderMeanwhile) {
            EXPECT_TRUE(fs::is_directory(m_dir / name));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountsLastStep,
    testing::Values(LastStepCase{"HandoutRenameAfterOldHashes", Target::OldFile, Target::FolderMeanwhile, EISDIR},
                    LastStepCase{"HandoutRenameAfterNewHashes", Target::NewFile, Target::FolderMeanwhile, EISDIR},
                    LastStepCase{"HashesRenameWithOldHandout", Target::FolderMeanwhile, Target::OldFile, EISDIR},
                    LastStepCase{"HandoutDeviceAfterOldHashes", Target::OldFile, Target::FullDevice, ENOSPC},
                    LastStepCase{"HandoutDeviceAfterNewHashes", Target::NewFile, Target::FullDevice, ENOSPC},
                    LastStepCase{"HashesPipeWithOldHandout", Target::ReaderGone, Target::OldFile, EPIPE},
                    LastStepCase{"HashesPipeWithNewHandout", Target::ReaderGone, Target::NewFile, EPIPE}),
    [](const testing::TestParamInfo<LastStepCase>& info) { return info.param.Name; });

TEST_F(HashedBatchTest, ReportsProgressUpToTheTotal)
{
    FailingSecrets secrets(0);
    HashedBatch batch(secrets, Fast, 2);
    std::vector<std::size_t> seen;
    batch.SetProgress([&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 40u);
        seen.push_back(done);
    });
    PendingOutput output = PendingOutput::ToFile(m_dir / "out");
    batch.WritePairs(output, 40, LineEnding::Lf);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 40u);
}

TEST_F(HashedBatchTest, ADescriptorGetsNothingBeforeTheBatchIsWhole)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    FailingSecrets failing(5);
    HashedBatch batch(failing, Fast, 1);
    PendingOutput output = PendingOutput::ToDescriptor(fds[1], "pipe");
    EXPECT_THROW(batch.WritePairs(output, 10, LineEnding::Lf), HashError);
    ::close(fds[1]);
    char byte;
    EXPECT_EQ(::read(fds[0], &byte, 1), 0);
    ::close(fds[0]);
}
} // namespace
