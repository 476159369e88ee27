// Text for a console goes out as UTF-16, whatever the console's code page; into a file or a pipe it stays UTF-8.
#include "common/WideText.h"
#include "engine/batch/DescriptorWrite.h"

#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <string>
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

namespace {
// Ctrl-C to a long hashed batch started in a console: it ends as on Linux, with nothing partial written.
TEST_F(Console, CtrlCEndsAHashedBatchWithNothingWritten)
{
    wchar_t folder[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, folder), 0u);
    const std::wstring output =
        std::wstring(folder) + L"sorvat-interrupted-" + std::to_wstring(::GetCurrentProcessId()) + L"-バッチ.txt";
    ::DeleteFileW(output.c_str());
    std::wstring program = WideFromUtf8(SORVATGEN);
    for (wchar_t& c : program)
        c = c == L'/' ? L'\\' : c;
    program = L"Z:" + program;
    std::wstring line = L"\"" + program + L"\" -n 5000 --hash yescrypt --quiet -o \"" + output + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process));
    // Well into the hashing: 5000 yescrypt hashes take far longer than this. The key goes to every program of the
    // console: this one lets it pass (after the start, so that the batch does not inherit that).
    ::Sleep(1500);
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    ASSERT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    EXPECT_EQ(code, 130u);
    EXPECT_EQ(::GetFileAttributesW(output.c_str()), INVALID_FILE_ATTRIBUTES) << "a partial batch was left";
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((output + L".*").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary file was left";
    if (search != INVALID_HANDLE_VALUE)
        ::FindClose(search);
}
} // namespace
