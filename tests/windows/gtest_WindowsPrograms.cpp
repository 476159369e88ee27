// sorvatgen.exe and sorvat-host.exe as Windows starts them: UTF-16 arguments, Japanese file names, line endings, a
// document from Linux, the host's binary frames and its keys in the registry.
#include "common/BoundedRead.h"
#include "common/Json.h"
#include "common/WideText.h"
#include "tests/support/HostReplyCheck.h"
#include "tests/support/TestFolder.h"
#include "tests/windows/ProgramRunWindows.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <windows.h>

namespace {
// Host has to be a path with backslashes: the registry test cuts it at its last '\\' to get the
// folder where the manifests are expected.
const std::string Sorvatgen = WindowsPathOf(SORVATGEN);
const std::string Host = WindowsPathOf(SORVAT_HOST);
// A browser passes the origin of the calling extension as the first argument when it starts a
// native messaging host; the frame test starts the host the same way.
const std::string ChromiumOrigin = "chrome-extension://ddibehebffjccjoaajnpjbnkjilchhgb/";

// u8string() yields UTF-8 whatever the system's code page is, but as char8_t, so the bytes are
// copied one by one into the plain string that the program runner and ReadBoundedFile take.
std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Splits text at each ending and leaves the ending out: "a\r\nb\r\n" with "\r\n" gives "a" and
// "b". An empty text gives no lines. Text after the last ending is not returned but fails the
// calling test, without stopping it.
std::vector<std::string> LinesOf(const std::string& text, const std::string& ending)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(ending, start)) != std::string::npos; start = end + ending.size())
        lines.push_back(text.substr(start, end - start));
    // After the last match start stands just behind that ending, so it equals the size only when
    // nothing follows.
    EXPECT_EQ(start, text.size()) << "the last line ends too";
    return lines;
}

// True when the text holds only characters from U+3041 to U+309F, hyphens and digits. One Latin
// letter, kanji or katakana makes it false; an empty text passes.
bool AllHiragana(const std::string& utf8)
{
    // The check needs wide characters, since in UTF-8 each kana is three bytes and no single byte
    // tells its block.
    for (const wchar_t c : WideFromUtf8(utf8)) {
        if (!(c >= L'\u3041' && c <= L'\u309F') && c != L'-' && !(c >= L'0' && c <= L'9'))
            return false;
    }
    return true;
}

// Each test starts a program as a child process and judges it by exit code, captured output and
// the files or keys it leaves. Files go into m_dir, the folder of the TestFolder base.
class WindowsPrograms : public TestFolder
{
protected:
    WindowsPrograms() : TestFolder("sorvat-windows-programs") {}
};

TEST_F(WindowsPrograms, PasswordsOnStandardOutputEndInCrLf)
{
    const WindowsRun run = RunWindowsProgram(Sorvatgen, {"-n", "3", "-l", "20"});
    ASSERT_EQ(run.ExitCode, 0u) << run.Errors;
    const auto lines = LinesOf(run.Output, "\r\n");
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& password : lines)
        EXPECT_EQ(password.size(), 20u) << password;
    // --eol still rules where it is given.
    EXPECT_EQ(LinesOf(RunWindowsProgram(Sorvatgen, {"-n", "2", "--eol", "lf"}).Output, "\n").size(), 2u);
}

TEST_F(WindowsPrograms, SiteRulesComeFromTheCompiledInDatabase)
{
    const WindowsRun run = RunWindowsProgram(Sorvatgen, {"--site", "163.com"});
    ASSERT_EQ(run.ExitCode, 0u) << run.Errors;
    const auto lines = LinesOf(run.Output, "\r\n");
    // The count is an ASSERT because lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GE(lines[0].size(), 6u);
    EXPECT_LE(lines[0].size(), 16u);
}

TEST_F(WindowsPrograms, JapanesePassphrasesComeWithTheirKanaAsUtf8WhenRedirected)
{
    const WindowsRun run = RunWindowsProgram(Sorvatgen, {"--words", "6", "--list", "ja", "--kana", "-n", "2"});
    ASSERT_EQ(run.ExitCode, 0u) << run.Errors;
    const auto lines = LinesOf(run.Output, "\r\n");
    // Two passphrases with one kana line each make four lines, passphrase first. The loop steps by
    // two and reads i + 1, which this even count keeps in range.
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        // Six words are joined by five hyphens.
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '-'), 5) << lines[i];
        EXPECT_TRUE(AllHiragana(lines[i + 1])) << lines[i + 1];
    }
}

TEST_F(WindowsPrograms, AJapaneseOutputNameIsTheFileWritten)
{
    // The u8 literal lets the path be built from UTF-8, so the name on disk does not depend on the
    // code page of the machine.
    const std::string path = Utf8(m_dir / u8"日本語.txt");
    const WindowsRun run = RunWindowsProgram(Sorvatgen, {"-n", "4", "-l", "10", "-o", path});
    ASSERT_EQ(run.ExitCode, 0u) << run.Errors;
    EXPECT_EQ(run.Output, "");
    // A file gets the same bytes as on Linux: LF unless --eol says otherwise.
    EXPECT_EQ(LinesOf(ReadBoundedFile(path, 1024), "\n").size(), 4u);
}

TEST_F(WindowsPrograms, AnUnwritableNameIsRefusedWithItsNameInTheMessage)
{
    // The folder in the middle is never created, so the file in it cannot be opened for writing.
    const std::string path = Utf8(m_dir / u8"無い" / u8"パスワード.txt");
    const WindowsRun run = RunWindowsProgram(Sorvatgen, {"-o", path});
    EXPECT_EQ(run.ExitCode, 1u);
    EXPECT_NE(run.Errors.find("パスワード.txt"), std::string::npos) << run.Errors;
    // NUL is a device that can be opened for writing, so a failed open would not catch it; the
    // program has to refuse it by its kind.
    const WindowsRun device = RunWindowsProgram(Sorvatgen, {"--save", "NUL"});
    EXPECT_EQ(device.ExitCode, 1u);
    EXPECT_NE(device.Errors.find("not a regular file"), std::string::npos) << device.Errors;
}

// A document that Sorvat wrote (Shift-JIS, CR LF), under a Japanese name: its rules rule the passwords, and saved
// again it is the same bytes, for Linux to read back.
TEST_F(WindowsPrograms, ADocumentFromLinuxRulesAndRoundTripsByteForByte)
{
    const std::string original = ReadBoundedFile(SORVAT_DOCUMENT, 4096);
    const std::string document = Utf8(m_dir / u8"規則.SvT");
    // Binary mode keeps the CR LF pairs; a text stream would turn each LF into CR LF and so write
    // CR CR LF. The temporary stream is closed at the end of this statement, before the program
    // reads the file.
    std::ofstream(m_dir / u8"規則.SvT", std::ios::binary) << original;

    const WindowsRun run = RunWindowsProgram(Sorvatgen, {"-n", "50", document});
    ASSERT_EQ(run.ExitCode, 0u) << run.Errors;
    // Its rules: 6 to 20 characters, the first a letter, no digits.
    for (const std::string& password : LinesOf(run.Output, "\r\n")) {
        // The sizes count bytes, which here equal characters as long as the passwords are ASCII.
        EXPECT_GE(password.size(), 6u) << password;
        EXPECT_LE(password.size(), 20u) << password;
        // isalpha is undefined for negative values, which a plain char above 0x7F can have, hence
        // the cast.
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(password[0]))) << password;
        EXPECT_EQ(password.find_first_of("0123456789"), std::string::npos) << password;
    }
    const std::string copy = Utf8(m_dir / u8"コピー.SvT");
    ASSERT_EQ(RunWindowsProgram(Sorvatgen, {document, "--save", copy}).ExitCode, 0u);
    // Comparing raw bytes, not parsed rules, also covers the encoding, the line endings and the
    // order of the entries.
    EXPECT_EQ(ReadBoundedFile(copy, 4096), original);
    // The strength Linux's sorvatgen prints for this document.
    EXPECT_EQ(RunWindowsProgram(Sorvatgen, {document, "--entropy"}).Output, SORVAT_DOCUMENT_ENTROPY "\r\n");
}

// A frame of the host's protocol whose length's low byte is byte; the request is padded with blanks to fit.
std::string FrameOfLength(std::uint32_t length)
{
    // The request is 43 characters long, so length must be at least 43; a smaller one would wrap
    // around in the unsigned subtraction below. For 0x10A, which is 266, 223 blanks are added.
    // Blanks after a JSON value carry no meaning, so every length asks for the same thing.
    std::string request = R"({"action": "generate", "host": "apple.com"})";
    request.append(length - request.size(), ' ');
    std::string bytes(sizeof length, '\0');
    // The prefix is in the machine's own byte order, as native messaging wants it. On
    // little-endian Windows 0x10A becomes the bytes 0A 01 00 00.
    std::memcpy(bytes.data(), &length, sizeof length);
    return bytes + request;
}

TEST_F(WindowsPrograms, TheHostPassesFramesWhoseLengthsHoldLineEndsAndCtrlZ)
{
    // 0x0A and 0x0D would be rewritten by a text-mode stream, 0x1A would end its input.
    std::string input;
    // The low bytes are LF, CR and Ctrl-Z in turn; 0xD0A puts LF and CR side by side, as 0A 0D 00
    // 00.
    for (const std::uint32_t length : {0x10Au, 0x10Du, 0x11Au, 0xD0Au})
        input += FrameOfLength(length);
    const WindowsRun run = RunWindowsProgram(Host, {ChromiumOrigin, "--parent-window=0"}, input);
    ASSERT_EQ(run.ExitCode, 0u) << run.Errors;
    std::size_t at = 0;
    int replies = 0;
    // Walks the replies by their own length prefixes. Fewer than four bytes left over end the
    // loop, and the comparison of at with the output size then reports them.
    while (at + 4 <= run.Output.size()) {
        std::uint32_t length = 0;
        std::memcpy(&length, run.Output.data() + at, sizeof length);
        // Checked before the reply is cut out, because substr would silently shorten a reply that
        // runs past the end.
        ASSERT_LE(at + 4 + length, run.Output.size());
        const JsonValue reply = ParseJson(run.Output.substr(at + 4, length));
        // The four requests differ only in trailing blanks, so the parsed form of one of them
        // serves to check each reply. substr(4) takes off the length prefix, and an empty result
        // means that nothing is broken.
        EXPECT_EQ(HostReplyBroken(ParseJson(FrameOfLength(0x10A).substr(4)), reply), "");
        at += 4 + length;
        ++replies;
    }
    EXPECT_EQ(replies, 4);
    EXPECT_EQ(at, run.Output.size());
}

// Reads a key's default value below HKEY_CURRENT_USER. An absent key, an unset value, a value that
// is not REG_SZ and one too long for the buffer all give nullopt.
std::optional<std::wstring> DefaultValueOf(const wchar_t* key)
{
    wchar_t value[1024];
    // The size is counted in bytes, not characters: 2048 for this buffer.
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, key, nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

// Registers, checks each browser's key and the manifest it points to, then unregisters and checks
// that only the host's own keys are gone.
TEST_F(WindowsPrograms, TheHostsKeysComeWithRegisterAndGoWithUnregister)
{
    const wchar_t* const keys[] = {
        L"Software\\Google\\Chrome\\NativeMessagingHosts\\org.sorvat.host",
        L"Software\\Chromium\\NativeMessagingHosts\\org.sorvat.host",
        L"Software\\Microsoft\\Edge\\NativeMessagingHosts\\org.sorvat.host",
        L"Software\\Mozilla\\NativeMessagingHosts\\org.sorvat.host",
    };
    // Keeps the trailing backslash, so that a file name can be appended directly:
    // "C:\\b\\sorvat-host.exe" gives "C:\\b\\".
    const std::string folder = Host.substr(0, Host.find_last_of('\\') + 1);
    ASSERT_EQ(RunWindowsProgram(Host, {"--register"}).ExitCode, 0u);
    for (const wchar_t* key : keys) {
        const auto manifest = DefaultValueOf(key);
        ASSERT_TRUE(manifest) << Utf8FromWide(key);
        // The Mozilla key points to a manifest of its own; the other three share one.
        const bool firefox = std::wstring_view(key).find(L"Mozilla") != std::wstring_view::npos;
        EXPECT_EQ(Utf8FromWide(*manifest),
                  folder + (firefox ? "org.sorvat.host.firefox.json" : "org.sorvat.host.chromium.json"));
        // The manifest names the host beside it, and the browser it is for may start it.
        const JsonValue json = ParseJson(ReadBoundedFile(Utf8FromWide(*manifest), 4096));
        ASSERT_TRUE(json.Find("path"));
        // A bare file name works on Windows, where browsers resolve a relative path against the
        // manifest's folder.
        EXPECT_EQ(json.Find("path")->AsString(), "sorvat-host.exe");
    }
    // A key of another program beside ours stays.
    HKEY other = nullptr;
    // RegCreateKeyExW also succeeds when the key already exists, so a key left by a broken-off run
    // does not fail the test.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Chromium\\NativeMessagingHosts\\com.example.other", 0,
                                nullptr, 0, KEY_ALL_ACCESS, nullptr, &other, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(other);

    ASSERT_EQ(RunWindowsProgram(Host, {"--unregister"}).ExitCode, 0u);
    for (const wchar_t* key : keys)
        EXPECT_FALSE(DefaultValueOf(key)) << Utf8FromWide(key);
    HKEY kept = nullptr;
    // Opening does not create anything, so success proves that the key outlived the unregistering.
    EXPECT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Chromium\\NativeMessagingHosts\\com.example.other", 0,
                              KEY_READ, &kept),
              ERROR_SUCCESS);
    ::RegCloseKey(kept);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Chromium\\NativeMessagingHosts\\com.example.other");
    // Unregistering twice is no failure.
    EXPECT_EQ(RunWindowsProgram(Host, {"--unregister"}).ExitCode, 0u);
}
} // namespace
