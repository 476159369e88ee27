#include "persist/WordListFile.h"
#include "tests/persist/PersistTestSupport.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include <sys/stat.h>

namespace {
std::vector<std::string> TextsOf(const WordList& list)
{
    std::vector<std::string> texts;
    for (const ListWord& word : list.Words())
        texts.emplace_back(word.Text);
    return texts;
}

class WordListFileTest : public TempFolderTest
{
protected:
    void ExpectCannotRead(const std::string& path, int errorNumber)
    {
        try {
            (void)ReadWordListFile(path);
            ADD_FAILURE() << "read " << path;
        } catch (const AppError& e) {
            EXPECT_EQ(e.ErrorKind(), AppError::Kind::CannotRead);
            EXPECT_EQ(e.Path(), path);
            EXPECT_EQ(e.ErrorNumber(), errorNumber);
        }
    }
};

TEST_F(WordListFileTest, ReadsAUsersList)
{
    const std::string path = PathOf("単語.txt");
    WriteBytes(path, "\xEF\xBB\xBF"
                     "11111\tさくら\r\n\r\n11112 Ёжик\r\n  straße  \r\n");
    const WordList list = ReadWordListFile(path);
    EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"さくら", "Ёжик", "straße"}));
}

TEST_F(WordListFileTest, RefusesTextThatIsNotUtf8SayingWhere)
{
    const std::string path = PathOf("latin1.txt");
    WriteBytes(path, "abacus\ncaf\xE9\n");
    try {
        (void)ReadWordListFile(path);
        FAIL() << "read";
    } catch (const WordListError& e) {
        EXPECT_EQ(e.ErrorKind(), WordListError::Kind::NotUtf8);
        EXPECT_EQ(e.Line(), 2u);
        EXPECT_EQ(e.Byte(), 10u);
    }
}

TEST_F(WordListFileTest, AFileThatCannotBeReadIsAnErrorWithItsNumber)
{
    ExpectCannotRead(PathOf("missing.txt"), ENOENT);
    ExpectCannotRead(m_folder, EISDIR);
    if (!RunningAsRoot()) {
        const std::string locked = PathOf("locked.txt");
        WriteBytes(locked, "abacus\n");
        ::chmod(locked.c_str(), 0200);
        ExpectCannotRead(locked, EACCES);
    }
}

// A device, a FIFO or a huge file would hang the read or fill memory: each is refused, naming the path.
TEST_F(WordListFileTest, WhatIsNotARegularFileOfAListsSizeIsRefused)
{
    const std::string huge = PathOf("huge.txt");
    WriteBytes(huge, "");
    std::filesystem::resize_file(huge, MaxWordListFileSize + 1);
    const std::string fifo = PathOf("fifo.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct
    {
        std::string Path;
        AppError::Kind Kind;
        std::uint64_t Limit;
    } cases[] = {
        {huge, AppError::Kind::TooLarge, MaxWordListFileSize},
        {fifo, AppError::Kind::NotRegular, 0},
        {"/dev/zero", AppError::Kind::NotRegular, 0},
        {"/dev/null", AppError::Kind::NotRegular, 0},
    };
    for (const auto& c : cases) {
        try {
            (void)ReadWordListFile(c.Path);
            ADD_FAILURE() << "read " << c.Path;
        } catch (const AppError& e) {
            EXPECT_EQ(e.ErrorKind(), c.Kind) << c.Path;
            EXPECT_EQ(e.Path(), c.Path);
            EXPECT_EQ(e.Limit(), c.Limit) << c.Path;
        }
    }
}
} // namespace
