#include "engine/kana/KanaCompose.h"
#include "engine/kana/Romaji.h"
#include "engine/passphrase/PassphraseGenerator.h"
#include "engine/passphrase/WordDraw.h"
#include "engine/random/ChaChaRandom.h"
#include "engine/strength/PassphraseStrength.h"
#include "engine/text/Utf8.h"
#include "persist/BuiltInWordList.h"
#include "persist/SiteRulesDatabase.h"
#include "tests/engine/Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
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

// The file stores some words decomposed; the program holds every one composed, in hiragana letters only (which
// no combining mark is), each once, on its line of the file.
TEST(ShippedData, JapaneseWordsAreTheListFileInNfc)
{
    const std::string file = ReadFile(Data / "japanese-wordlist.txt");
    // The file does hold decomposed words: 644 lines with a combining voiced or semi-voiced mark.
    std::istringstream lines(file);
    int decomposed = 0;
    for (std::string line; std::getline(lines, line);)
        decomposed += line.find("\xE3\x82\x99") != std::string::npos || line.find("\xE3\x82\x9A") != std::string::npos;
    EXPECT_EQ(decomposed, 644);
    const WordList read = WordList::FromText(ComposeKana(file));
    const WordList kana = *BuiltInReadings(BuiltInList::Japanese);
    ASSERT_EQ(kana.Size(), 2048u);
    ASSERT_EQ(read.Size(), kana.Size());
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < kana.Size(); ++i) {
        const ListWord word = kana[i];
        EXPECT_EQ(word.Text, read[i].Text) << i;
        EXPECT_EQ(word.Line, i + 1);
        EXPECT_TRUE(seen.insert(word.Text).second) << word.Text;
        for (std::size_t at = 0; at < word.Text.size();) {
            const Utf8Step step = DecodeUtf8(word.Text, at);
            ASSERT_GT(step.Length, 0u) << word.Line;
            EXPECT_TRUE(step.CodePoint >= 0x3041 && step.CodePoint <= 0x3096) << word.Line << " " << word.Text;
            at += step.Length;
        }
    }
    EXPECT_EQ(kana[0].Text, "あいこくしん");
    EXPECT_EQ(kana[2047].Text, "われる");
}

// The romaji compiled in is the engine's conversion of every word, on the same line, and no two words meet.
TEST(ShippedData, JapaneseRomajiIsTheConversionOfEveryWordAndStaysDistinct)
{
    const WordList kana = *BuiltInReadings(BuiltInList::Japanese);
    const WordList romaji = BuiltInWordList(BuiltInList::Japanese);
    ASSERT_EQ(romaji.Size(), kana.Size());
    std::map<std::string_view, std::size_t> lineOf;
    for (std::size_t i = 0; i < kana.Size(); ++i) {
        EXPECT_EQ(std::optional<std::string>(romaji[i].Text), KanaToRomaji(kana[i].Text)) << kana[i].Text;
        EXPECT_EQ(romaji[i].Line, kana[i].Line);
        const auto [before, added] = lineOf.emplace(romaji[i].Text, romaji[i].Line);
        EXPECT_TRUE(added) << romaji[i].Text << " on lines " << before->second << " and " << romaji[i].Line;
    }
    EXPECT_TRUE(romaji.HasDistinctAsciiWords());
    EXPECT_TRUE(romaji.KnownDistinct());
    EXPECT_FALSE(BuiltInReadings(BuiltInList::English));
    EXPECT_EQ(BuiltInListFromName("ja"), BuiltInList::Japanese);
    EXPECT_EQ(BuiltInListFromName("en"), BuiltInList::English);
    EXPECT_EQ(BuiltInListFromName("jp"), std::nullopt);
}

// 11 bits a word: every one of the 2,048 words is drawn, and the digit counts as it does for any list.
TEST(ShippedData, JapanesePassphrasesAreExactlyAsStrongAsTheListIsLong)
{
    const WordList romaji = BuiltInWordList(BuiltInList::Japanese);
    PassphraseSettings six;
    EXPECT_DOUBLE_EQ(PassphraseBits(WordDraw(romaji, six), six), 66.0);
    PassphraseSettings digit = six;
    digit.WordCount = 4;
    digit.Digit = true;
    digit.Case = WordCase::Title;
    EXPECT_DOUBLE_EQ(PassphraseBits(WordDraw(romaji, digit), digit), 44.0 + std::log2(40.0));
}

// Many passphrases drawn from the Japanese list: every word is the romaji of a word of the list, its reading is
// that word's kana, and the words are uniform over the list.
TEST(ShippedData, JapanesePassphrasesDrawEveryWordOfTheListUniformly)
{
    const WordList romaji = BuiltInWordList(BuiltInList::Japanese);
    const WordList kana = *BuiltInReadings(BuiltInList::Japanese);
    std::map<std::string_view, std::size_t> indexOf;
    for (std::size_t i = 0; i < romaji.Size(); ++i)
        indexOf.emplace(romaji[i].Text, i);
    PassphraseSettings s;
    s.Separator = " ";
    const WordDraw draw(romaji, s, kana);
    ChaChaRandom stream(33);
    PassphraseGenerator<ChaChaRandom> generator(draw, s, stream);
    std::vector<long> counts(romaji.Size(), 0);
    for (int n = 0; n < 50000; ++n) {
        const PassphraseAndReading made = generator.GenerateWithReading();
        std::istringstream words(made.Passphrase);
        std::istringstream readings(made.Reading);
        std::string word;
        std::string reading;
        int inPassphrase = 0;
        while (words >> word) {
            ASSERT_TRUE(readings >> reading) << made.Reading;
            const auto found = indexOf.find(word);
            ASSERT_NE(found, indexOf.end()) << word << " in " << made.Passphrase;
            EXPECT_EQ(reading, kana[found->second].Text) << made.Passphrase << " / " << made.Reading;
            ++counts[found->second];
            ++inPassphrase;
        }
        ASSERT_EQ(inPassphrase, 6) << made.Passphrase;
    }
    EXPECT_TRUE(LooksUniform(counts)) << ChiSquare(counts);
}

struct GeneratorRun
{
    int Status;
    std::string Output;
};

GeneratorRun RunGenerator(const std::filesystem::path& sites, const std::filesystem::path& words,
                          const std::filesystem::path& japanese, const std::filesystem::path& output)
{
    const std::string command = std::string("'") + SHIPPED_DATA_GEN + "' '" + sites.string() + "' '" + words.string() +
                                "' '" + japanese.string() + "' '" + output.string() + "' 2>&1";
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
                       const std::string& blamed, const std::string& reason,
                       const std::filesystem::path& japanese = Data / "japanese-wordlist.txt")
    {
        const GeneratorRun run = RunGenerator(sites, words, japanese, m_folder / "tables.cpp");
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

TEST_F(ShippedDataGen, RefusesJapaneseWordsThatRomajiCannotHoldApart)
{
    const std::filesystem::path sites = Data / "site-password-rules.json";
    const std::filesystem::path words = Data / "eff-large-wordlist.txt";
    WriteFile(m_folder / "katakana.txt", "さくら\nサクラ\n");
    ExpectRefused(sites, words, "katakana.txt", "line 2 is not a word in hiragana", m_folder / "katakana.txt");
    WriteFile(m_folder / "meet.txt", "じゃま\nつくえ\nぢゃま\n");
    ExpectRefused(sites, words, "meet.txt", "lines 1 and 3 are both jama in romaji", m_folder / "meet.txt");
    WriteFile(m_folder / "broken.txt", "さくら\nつく\xFFえ\n");
    ExpectRefused(sites, words, "broken.txt", "line 2", m_folder / "broken.txt");
}
} // namespace
