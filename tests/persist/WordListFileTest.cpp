#include "WordListFile.h"
#include "PersistTestSupport.h"

#include <cerrno>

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
    void ExpectCannotRead(const QString& path, int errorNumber)
    {
        try {
            (void)ReadWordListFile(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.ErrorKind(), AppError::Kind::CannotRead);
            EXPECT_EQ(e.Path(), path.toStdString());
            EXPECT_EQ(e.ErrorNumber(), errorNumber);
        }
    }
};

TEST_F(WordListFileTest, ReadsAUsersList)
{
    const QString path = PathOf("単語.txt");
    WriteBytes(path, "\xEF\xBB\xBF"
                     "11111\tさくら\r\n\r\n11112 Ёжик\r\n  straße  \r\n");
    const WordList list = ReadWordListFile(path);
    EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"さくら", "Ёжик", "straße"}));
}

TEST_F(WordListFileTest, RefusesTextThatIsNotUtf8SayingWhere)
{
    const QString path = PathOf("latin1.txt");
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
    ExpectCannotRead(m_dir.path(), EISDIR);
    if (!RunningAsRoot()) {
        const QString locked = PathOf("locked.txt");
        WriteBytes(locked, "abacus\n");
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        ExpectCannotRead(locked, EACCES);
    }
}

TEST_F(WordListFileTest, AFileLargerThanAnyListIsRefusedUnread)
{
    const QString path = PathOf("huge.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(MaxWordListFileSize + 1));
    file.close();
    ExpectCannotRead(path, EFBIG);
}
} // namespace
