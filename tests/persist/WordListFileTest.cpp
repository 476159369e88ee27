#include "WordListFile.h"
#include "PersistTestSupport.h"

#include <cerrno>
#include <cstdint>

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

// A device, a FIFO or a huge file would hang the read or fill memory: each is refused, naming the path.
TEST_F(WordListFileTest, WhatIsNotARegularFileOfAListsSizeIsRefused)
{
    const QString huge = PathOf("huge.txt");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(MaxWordListFileSize) + 1));
    file.close();
    const QString fifo = PathOf("fifo.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct
    {
        QString Path;
        AppError::Kind Kind;
        std::uint64_t Limit;
    } cases[] = {
        {huge, AppError::Kind::TooLarge, MaxWordListFileSize},
        {fifo, AppError::Kind::NotRegular, 0},
        {QStringLiteral("/dev/zero"), AppError::Kind::NotRegular, 0},
        {QStringLiteral("/dev/null"), AppError::Kind::NotRegular, 0},
    };
    for (const auto& c : cases) {
        try {
            (void)ReadWordListFile(c.Path);
            ADD_FAILURE() << "read " << c.Path.toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.ErrorKind(), c.Kind) << c.Path.toStdString();
            EXPECT_EQ(e.Path(), c.Path.toStdString());
            EXPECT_EQ(e.Limit(), c.Limit) << c.Path.toStdString();
        }
    }
}
} // namespace
