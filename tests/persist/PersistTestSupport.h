#pragma once

#include "common/AppError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TextFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(file) << path;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.flush()) << path;
}

inline std::string Fixture(const char* name)
{
    return std::string(SORVAT_FIXTURES "/") + name;
}

inline std::string CrLf(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* line : lines)
        out += std::string(line) + "\r\n";
    return out;
}

// The refused write of the file at path, as the persistence layer reports it.
inline bool IsWriteErrorFor(const AppError& error, const std::string& path)
{
    return error.ErrorKind() == AppError::Kind::CannotWrite && error.Path() == path;
}

// A fresh folder per test, removed after it.
class TempFolderTest : public ::testing::Test
{
protected:
    TempFolderTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sorvat-persist-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
    }
    ~TempFolderTest() override
    {
        std::error_code ignored;
        // A test may leave a folder it took the rights from.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }
    // The names of the folder's entries, sorted.
    std::vector<std::string> Entries() const { return EntriesOf(m_folder); }
    std::string m_folder;
};
