/*
 * Checks the case mapping of UTF-8 words in many scripts and the test for capitals on single
 * characters. Each table row gives a word and its expected lower, title and upper forms, and runs
 * as its own test. The last test compares InCase with itself, on ASCII words with and without a
 * non-ASCII tail, so its two routes must agree.
 */
#include "engine/text/CaseMapping.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {
struct CaseCase
{
    // Also the ending of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* Name;
    std::string Word;
    std::string Lower;
    std::string Title;
    std::string Upper;
};

// Named by its case in test output.
void PrintTo(const CaseCase& c, std::ostream* out)
{
    *out << c.Name;
}

class WordInCase : public testing::TestWithParam<CaseCase>
{
};

TEST_P(WordInCase, AsUnicodeCasesIt)
{
    const CaseCase& c = GetParam();
    EXPECT_EQ(InCase(c.Word, WordCase::Lower), c.Lower);
    EXPECT_EQ(InCase(c.Word, WordCase::Title), c.Title);
    EXPECT_EQ(InCase(c.Word, WordCase::Upper), c.Upper);
}

// Several rows rule out mapping letter by letter. Sharp s grows to two letters, SS in upper case
// but Ss at the start of a title. The digraph ǆ has a title form, ǅ, apart from its capital Ǆ. A
// capital sigma becomes ς at the end of a word, σ inside it or alone. A combining accent stays
// behind its letter when that letter changes.
INSTANTIATE_TEST_SUITE_P(Scripts, WordInCase,
                         testing::Values(CaseCase{"ascii", "aBc-1", "abc-1", "Abc-1", "ABC-1"},
                                         CaseCase{"latin1", "Élan", "élan", "Élan", "ÉLAN"},
                                         CaseCase{"y_diaeresis", "ÿ", "ÿ", "Ÿ", "Ÿ"},
                                         CaseCase{"german_sharp_s", "straße", "straße", "Straße", "STRASSE"},
                                         CaseCase{"sharp_s_first", "ßa", "ßa", "Ssa", "SSA"},
                                         CaseCase{"capital_sharp_s", "ẞ", "ß", "ẞ", "ẞ"},
                                         CaseCase{"latin_extended_a", "ŁÓDŹ", "łódź", "Łódź", "ŁÓDŹ"},
                                         CaseCase{"latin_extended_b", "ǆamija", "ǆamija", "ǅamija", "ǄAMIJA"},
                                         CaseCase{"vietnamese", "ĐẶNG", "đặng", "Đặng", "ĐẶNG"},
                                         CaseCase{"dotless_i", "ılık", "ılık", "Ilık", "ILIK"},
                                         CaseCase{"greek_final_sigma", "ΟΔΟΣ", "οδος", "Οδος", "ΟΔΟΣ"},
                                         CaseCase{"greek_inner_sigma", "ΣΟΦΙΑ", "σοφια", "Σοφια", "ΣΟΦΙΑ"},
                                         CaseCase{"greek_lone_sigma", "Σ", "σ", "Σ", "Σ"},
                                         CaseCase{"greek_accents", "σοφία", "σοφία", "Σοφία", "ΣΟΦΊΑ"},
                                         CaseCase{"cyrillic", "Ёжик", "ёжик", "Ёжик", "ЁЖИК"},
                                         CaseCase{"ukrainian", "ґанок", "ґанок", "Ґанок", "ҐАНОК"},
                                         CaseCase{"armenian", "բարև", "բարև", "Բարև", "ԲԱՐԵՒ"},
                                         CaseCase{"full_width", "ａｂｃ", "ａｂｃ", "Ａｂｃ", "ＡＢＣ"},
                                         CaseCase{"japanese", "さくら東京", "さくら東京", "さくら東京", "さくら東京"},
                                         CaseCase{"combining_mark", "e\xCC\x81t\xC3\xA9", "e\xCC\x81t\xC3\xA9",
                                                  "E\xCC\x81t\xC3\xA9", "E\xCC\x81T\xC3\x89"}),
                         [](const testing::TestParamInfo<CaseCase>& info) { return info.param.Name; });

TEST(CaseMapping, CapitalsAreTheCharactersWithASmallForm)
{
    // ǅ is a title form, not a full capital, but counts because it has a small form.
    for (const char32_t c : {U'A', U'Z', U'É', U'Ł', U'Σ', U'Ж', U'Ａ', U'ǅ', U'ẞ', U'İ'})
        EXPECT_TRUE(IsCapital(c)) << static_cast<std::uint32_t>(c);
    // ß and ı have capitals but no smaller form; さ and 東 have no case at all.
    for (const char32_t c : {U'a', U'é', U'ß', U'σ', U'ж', U'さ', U'東', U'1', U'-', U'ı'})
        EXPECT_FALSE(IsCapital(c)) << static_cast<std::uint32_t>(c);
}
} // namespace

// An ASCII word takes a shortcut past the tables; with one non-ASCII letter after it the same word goes through
// them. Every ASCII character, in every case and place, must come out the same both ways.
TEST(WordInCase, AsciiShortcutAgreesWithTheTables)
{
    // Codes 1 to 127, so that all[i] is the character i + 1; the zero character is left out.
    std::string all;
    for (int c = 1; c < 0x80; ++c)
        all += static_cast<char>(c);
    const std::string tail = "\xC3\xA9"; // é, the same in every case but Upper
    for (const WordCase wordCase : {WordCase::Lower, WordCase::Title, WordCase::Upper}) {
        for (std::size_t first = 0; first < all.size(); ++first) {
            // Rotates the characters so that each one comes first once, the place where Title
            // differs from Lower. With first = 96 the word starts with code 97, the letter a.
            const std::string word = all.substr(first) + all.substr(0, first);
            const std::string viaTables = InCase(word + tail, wordCase);
            const std::string shortcut = InCase(word, wordCase);
            ASSERT_EQ(viaTables.substr(0, shortcut.size()), shortcut)
                << "case " << int(wordCase) << ", first " << first;
            // É takes two bytes just as é does, so the tail's size also holds for Upper. This
            // catches extra or lost bytes that the prefix check would miss.
            ASSERT_EQ(viaTables.size(), shortcut.size() + tail.size());
        }
    }
}
