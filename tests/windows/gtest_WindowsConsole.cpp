// Text for a console goes out as UTF-16, whatever the console's code page; into a file or a pipe it stays UTF-8.
#include "common/WideText.h"
#include "engine/DescriptorWrite.h"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

namespace {
// A console of the test's own (wine gives a test run by CTest none), in a code page that has no kana.
class Console : public testing::Test
{
protected:
    void SetUp() override
    {
        ::FreeConsole();
        ASSERT_TRUE(::AllocConsole());
        ::SetConsoleOutputCP(437);
        m_screen = ::GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD mode = 0;
        ASSERT_TRUE(::GetConsoleMode(m_screen, &mode)) << "no console to write to";
        m_fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(m_screen), _O_WRONLY | _O_BINARY);
        ASSERT_GE(m_fd, 0);
    }
    void TearDown() override { ::FreeConsole(); }

    COORD Cursor() const
    {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        ::GetConsoleScreenBufferInfo(m_screen, &info);
        return info.dwCursorPosition;
    }
    std::wstring Shown(COORD from, DWORD length) const
    {
        std::wstring text(length, L'\0');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(m_screen, text.data(), length, from, &read);
        text.resize(read);
        return text;
    }

    HANDLE m_screen = INVALID_HANDLE_VALUE;
    int m_fd = -1;
};

TEST_F(Console, ShowsKanaWhateverItsCodePage)
{
    const COORD start = Cursor();
    const std::string line = "sakura-kitsune さくら-きつね";
    WriteAllTo(m_fd, "standard output", line.data(), line.size());
    EXPECT_EQ(Shown(start, 12), L"sakura-kitsu");
    // Wide characters take two cells on a console of East Asian width; read what follows the romaji either way.
    const std::wstring rest = Shown({static_cast<SHORT>(start.X + 15), start.Y}, 20);
    EXPECT_NE(rest.find(L'さ'), std::wstring::npos) << Utf8FromWide(rest);
    EXPECT_NE(rest.find(L'き'), std::wstring::npos) << Utf8FromWide(rest);
}

TEST(Redirected, AFileGetsTheUtf8Bytes)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string line = "さくら\r\n";
    WriteAllTo(::_fileno(file), "standard output", line.data(), line.size());
    std::rewind(file);
    char back[32] = {};
    EXPECT_EQ(std::fread(back, 1, sizeof back, file), line.size());
    EXPECT_EQ(std::string(back, line.size()), line);
    std::fclose(file);
}
} // namespace
