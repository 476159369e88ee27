#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

// A test with a fresh folder of its own under the system's temporary folder, named after the fixture's prefix, the
// process and the test, and removed with everything in it after the test.
class TestFolder : public testing::Test
{
protected:
    explicit TestFolder(const std::string& prefix) : m_prefix(prefix) {}

    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                (m_prefix + "-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;

private:
    std::string m_prefix;
};
