#include "WordListFile.h"
#include "PersistTestSupport.h"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

namespace {
std::vector<std::string> TextsOf(const WordList& list)
{
    std::vector<std::string> texts;
    for (const ListWord& word : list.Words())
        texts.push_back(word.Text);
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

TEST_F(WordListFileTest, AFileLargerThanAnyListIsRefusedUnread)
{
    const std::string path = PathOf("huge.txt");
    WriteBytes(path, "");
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(MaxWordListFileSize + 1));
    ExpectCannotRead(path, EFBIG);
}
} // namespace
