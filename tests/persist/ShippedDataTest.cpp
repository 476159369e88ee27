#include "BuiltInWordList.h"
#include "SiteRulesDatabase.h"
#include "WordDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace {
const std::filesystem::path Data = SORVAT_SHIPPED_DATA;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The tables compiled in are what the readers give for the files in resources/data today: a generator that is
// stale, drops or changes a row, or sorts them otherwise fails here.
TEST(ShippedData, SiteRulesAreTheDatabaseFileAsRead)
{
    const SiteRulesDatabase read = SiteRulesDatabase::FromJson(ReadFile(Data / "site-password-rules.json"));
    const SiteRulesDatabase shipped = SiteRulesDatabase::Shipped();
    ASSERT_EQ(shipped.Size(), read.Size());
    EXPECT_EQ(shipped.Size(), 434u);
    EXPECT_EQ(shipped.Domains(), read.Domains());
    for (const std::string& domain : read.Domains()) {
        const auto expected = read.Find(domain);
        const auto found = shipped.Find(domain);
        ASSERT_TRUE(found) << domain;
        EXPECT_EQ(found->Domain, expected->Domain);
        EXPECT_EQ(found->Rules, expected->Rules) << domain;
    }
    const std::vector<std::string> domains = shipped.Domains();
    EXPECT_TRUE(std::adjacent_find(domains.begin(), domains.end(), std::greater_equal<>()) == domains.end());
}

TEST(ShippedData, WordsAreTheListFileAsRead)
{
    const WordList read = WordList::FromText(ReadFile(Data / "eff-large-wordlist.txt"));
    const WordList shipped = BuiltInWordList();
    ASSERT_EQ(shipped.Words().size(), read.Words().size());
    for (std::size_t i = 0; i < read.Words().size(); ++i) {
        EXPECT_EQ(shipped.Words()[i].Text, read.Words()[i].Text) << i;
        EXPECT_EQ(shipped.Words()[i].Line, read.Words()[i].Line) << i;
    }
    ASSERT_EQ(shipped.Words().size(), 7776u);
    EXPECT_EQ(shipped.Words().front().Text, "abacus");
    EXPECT_EQ(shipped.Words().back().Text, "zoom");
    EXPECT_EQ(shipped.Words().back().Line, 7776u);
}

// The build found the list free of repeats in any case, so a draw over it skips the search for them: it must hold
// the same words as a draw over the list read at run time, which searches.
TEST(ShippedData, DrawsSkipTheRepeatSearchOnlyAsTheyMay)
{
    const WordList read = WordList::FromText(ReadFile(Data / "eff-large-wordlist.txt"));
    const WordList shipped = BuiltInWordList();
    EXPECT_TRUE(shipped.KnownDistinct());
    EXPECT_FALSE(read.KnownDistinct());
    EXPECT_TRUE(read.HasDistinctAsciiWords());
    for (const WordCase wordCase : {WordCase::Lower, WordCase::Title, WordCase::Upper}) {
        PassphraseSettings settings;
        settings.Case = wordCase;
        const WordDraw fromShipped(shipped, settings);
        const WordDraw fromRead(read, settings);
        ASSERT_EQ(fromShipped.Size(), fromRead.Size());
        for (std::size_t i = 0; i < fromRead.Size(); ++i)
            ASSERT_EQ(fromShipped.Word(i), fromRead.Word(i)) << i;
    }
}

struct GeneratorRun
{
    int Status;
    std::string Output;
};

GeneratorRun RunGenerator(const std::filesystem::path& sites, const std::filesystem::path& words,
                          const std::filesystem::path& output)
{
    const std::string command = std::string("'") + SHIPPED_DATA_GEN + "' '" + sites.string() + "' '" + words.string() +
                                "' '" + output.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    GeneratorRun run{-1, {}};
    if (!pipe)
        return run;
    char buffer[512];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        run.Output.append(buffer, got);
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ShippedDataGen : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder =
            std::filesystem::temp_directory_path() / ("sorvat-shipped-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Runs the generator and expects it refused, naming the file and the reason, and writing no table.
    void ExpectRefused(const std::filesystem::path& sites, const std::filesystem::path& words,
                       const std::string& blamed, const std::string& reason)
    {
        const GeneratorRun run = RunGenerator(sites, words, m_folder / "tables.cpp");
        EXPECT_EQ(run.Status, 1) << run.Output;
        EXPECT_NE(run.Output.find(blamed), std::string::npos) << run.Output;
        EXPECT_NE(run.Output.find(reason), std::string::npos) << run.Output;
        EXPECT_FALSE(std::filesystem::exists(m_folder / "tables.cpp"));
        EXPECT_FALSE(std::filesystem::exists(m_folder / "tables.cpp.tmp"));
    }

    std::filesystem::path m_folder;
};

TEST_F(ShippedDataGen, RefusesWhatTheReadersRefuse)
{
    const std::filesystem::path sites = Data / "site-password-rules.json";
    const std::filesystem::path words = Data / "eff-large-wordlist.txt";
    WriteFile(m_folder / "malformed.json", R"({"a.com": {"password-rules": "minlength: 8;"},})");
    ExpectRefused(m_folder / "malformed.json", words, "malformed.json", "JSON: expected a key at byte 47");
    WriteFile(m_folder / "twice.json",
              R"({"a.com": {"password-rules": "minlength: 8;"}, "A.com.": {"password-rules": "maxlength: 9;"}})");
    ExpectRefused(m_folder / "twice.json", words, "twice.json", "names a.com twice");
    WriteFile(m_folder / "empty.json", "{}");
    ExpectRefused(m_folder / "empty.json", words, "empty.json", "holds no site");
    WriteFile(m_folder / "control.txt", "11111 abacus\n11112 ab\x1b[2Jdomen\n");
    ExpectRefused(sites, m_folder / "control.txt", "control.txt", "line 2");
    WriteFile(m_folder / "one.txt", "11111 abacus\n");
    ExpectRefused(sites, m_folder / "one.txt", "one.txt", "1 words left");
    ExpectRefused(m_folder / "missing.json", words, "missing.json", "cannot be opened");
}
} // namespace
