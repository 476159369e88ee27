// The file helpers' Windows counterparts: what a save or a batch does to the disk, Japanese names, files another
// program holds open, the names Windows keeps for devices, and who may read a batch.
#include "common/AppError.h"
#include "common/AtomicFile.h"
#include "common/BoundedRead.h"
#include "common/FileCalls.h"
#include "common/WideText.h"
#include "common/WindowsFiles.h"
#include "engine/batch/BatchWriter.h"
#include "engine/batch/FileReplacement.h"
#include "engine/password/GenerationSettings.h"
#include "engine/random/ChaChaRandom.h"
#include "tests/support/TestFolder.h"

#include <aclapi.h>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <io.h>
#include <sddl.h>
#include <windows.h>

namespace {
std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A file held open by another program that lets others read and write it but not delete or rename it, as an editor
// or a virus scanner holds one.
class HeldOpen
{
public:
    explicit HeldOpen(const std::string& path)
        : m_handle(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpen() { ::CloseHandle(m_handle); }
    bool Held() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

class WindowsFiles : public TestFolder
{
protected:
    WindowsFiles() : TestFolder("sorvat-windows-files") {}

    std::string PathOf(const char8_t* name) const { return Utf8(m_dir / name); }
    std::size_t Entries() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_dir), {}));
    }
    std::size_t WriteBatch(const std::string& path, std::size_t count)
    {
        GenerationSettings settings;
        settings.FixNumber = 12;
        return BatchWriter(settings, m_random).WriteFile(path, count, LineEnding::CrLf);
    }

    ChaChaRandom m_random;
};

TEST_F(WindowsFiles, JapaneseNamesAreSavedAndReadBackWhole)
{
    const std::string path = PathOf(u8"パスワードの規則.SvT");
    SaveFileAtomically(path, "[StringCount]\r\n");
    SaveFileAtomically(path, "[UsedPattern]\r\n");
    EXPECT_EQ(ReadBoundedFile(path, 1024), "[UsedPattern]\r\n");
    EXPECT_EQ(Entries(), 1u) << "no temporary file is left beside the document";
}

TEST_F(WindowsFiles, BatchIntoAJapaneseNameHasEveryLine)
{
    const std::string path = PathOf(u8"日本語.txt");
    EXPECT_EQ(WriteBatch(path, 5), 0u);
    const std::string text = ReadBoundedFile(path, 4096);
    EXPECT_EQ(text.size(), 5u * 14);
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(WindowsFiles, AFileHeldOpenWithoutDeleteSharingStaysAsItWas)
{
    const std::string document = PathOf(u8"held.SvT");
    const std::string batch = PathOf(u8"held.txt");
    SaveFileAtomically(document, "old document");
    SaveFileAtomically(batch, "old batch");
    {
        const HeldOpen heldDocument(document), heldBatch(batch);
        ASSERT_TRUE(heldDocument.Held() && heldBatch.Held());
        try {
            SaveFileAtomically(document, "new document");
            ADD_FAILURE() << "a save over a held file reported success";
        } catch (const AppError& error) {
            EXPECT_EQ(error.ErrorKind(), AppError::Kind::CannotWrite);
            EXPECT_EQ(error.ErrorNumber(), EACCES);
        }
        try {
            WriteBatch(batch, 3);
            ADD_FAILURE() << "a batch over a held file reported success";
        } catch (const AppError& error) {
            EXPECT_EQ(error.ErrorKind(), AppError::Kind::WriteFailed);
        }
    }
    EXPECT_EQ(ReadBoundedFile(document, 100), "old document");
    EXPECT_EQ(ReadBoundedFile(batch, 100), "old batch");
    EXPECT_EQ(Entries(), 2u) << "the temporary files are gone";
}

TEST_F(WindowsFiles, AFolderIsRefusedAsOnLinux)
{
    std::filesystem::create_directory(m_dir / "folder");
    try {
        SaveFileAtomically(PathOf(u8"folder"), "x");
        ADD_FAILURE() << "a save over a folder reported success";
    } catch (const AppError& error) {
        EXPECT_EQ(error.ErrorKind(), AppError::Kind::CannotWrite);
        EXPECT_EQ(error.ErrorNumber(), EISDIR);
    }
    EXPECT_EQ(KindOf(PathOf(u8"folder")), FileKind::Folder);
}

std::wstring CurrentUserSid()
{
    HANDLE token = nullptr;
    unsigned char user[256];
    DWORD size = 0;
    LPWSTR text = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    const bool known = ::GetTokenInformation(token, TokenUser, user, sizeof user, &size) &&
                       ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &text);
    ::CloseHandle(token);
    std::wstring sid = known ? text : L"";
    ::LocalFree(text);
    return sid;
}

// The access list of a file as SDDL, "D:(A;;FA;;;SY)(A;;FA;;;S-1-5-21-...)".
std::wstring AccessListOf(const std::string& path)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(WideFromUtf8(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return L"(unreadable)";
    LPWSTR text = nullptr;
    ::ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                           &text, nullptr);
    std::wstring list = text ? text : L"";
    ::LocalFree(text);
    ::LocalFree(descriptor);
    return list;
}

TEST_F(WindowsFiles, ABatchFileIsReadableByItsOwnerAlone)
{
    const std::wstring user = CurrentUserSid();
    ASSERT_FALSE(user.empty());
    // What the file is created with: the user alone, nothing inherited from the folder.
    OwnerOnly security;
    ASSERT_NE(security.Attributes(), nullptr);
    LPWSTR asked = nullptr;
    ASSERT_TRUE(::ConvertSecurityDescriptorToStringSecurityDescriptorW(
        security.Attributes()->lpSecurityDescriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &asked, nullptr));
    EXPECT_EQ(std::wstring(asked), L"D:P(A;;FA;;;" + user + L")");
    ::LocalFree(asked);

    // What the disk then says of a batch and of a hand-out (opened for writing): no group of users, nor everyone,
    // may read them. (Wine adds the system account, as Windows' own services have it.)
    const std::string batch = PathOf(u8"batch.txt");
    const std::string handout = PathOf(u8"handout.txt");
    WriteBatch(batch, 1);
    const int fd = OpenToWrite(handout);
    ASSERT_GE(fd, 0);
    ::_close(fd);
    for (const std::string& path : {batch, handout}) {
        const std::wstring list = AccessListOf(path);
        EXPECT_NE(list.find(user), std::wstring::npos) << Utf8FromWide(list);
        for (const wchar_t* others : {L";WD)", L";BU)", L";AU)", L";BG)"})
            EXPECT_EQ(list.find(others), std::wstring::npos) << path << ": " << Utf8FromWide(list);
    }
}

TEST_F(WindowsFiles, ATakenBackReplacementPutsTheOldFileBack)
{
    const std::string path = PathOf(u8"accounts.txt");
    SaveFileAtomically(path, "old accounts");
    {
        FileReplacement replacement(path, path);
        ASSERT_EQ(::_write(replacement.Descriptor(), "new", 3), 3);
        ASSERT_TRUE(replacement.KeepOld());
        replacement.Commit();
        EXPECT_EQ(ReadBoundedFile(path, 100), "new");
        EXPECT_TRUE(replacement.Undo());
    }
    EXPECT_EQ(ReadBoundedFile(path, 100), "old accounts");
    EXPECT_EQ(Entries(), 1u);
}

struct NameCase
{
    const char* Name;
    bool Device;
};

class DeviceNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(DeviceNames, AreRefusedAsTheyAreOnLinux)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(KindOf(c.Name) == FileKind::Device, c.Device) << c.Name;
    if (!c.Device)
        return;
    try {
        CheckSaveTarget(c.Name);
        ADD_FAILURE() << c.Name << " was taken for a file to save over";
    } catch (const AppError& error) {
        EXPECT_EQ(error.ErrorKind(), AppError::Kind::TargetNotRegular);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowsFiles, DeviceNames,
                         testing::Values(NameCase{"NUL", true}, NameCase{"con", true}, NameCase{"COM1", true},
                                         NameCase{"lpt9", true}, NameCase{"nul.txt", true},
                                         NameCase{"folder\\AUX", true}, NameCase{"C:/x/PRN ", true},
                                         NameCase{"\\\\.\\PhysicalDrive0", true}, NameCase{"CONSOLE", false},
                                         NameCase{"COM10", false}, NameCase{"nullish.txt", false},
                                         NameCase{"LPT0x", false}),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.Name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name + (info.param.Device ? "_device" : "_file");
                         });
} // namespace
