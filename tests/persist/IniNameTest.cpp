// The reading rules held to the measure of the window's toolkit, which read these files before: names match as its
// case-insensitive comparison matched them, UTF-8 lines read as its decoder read them.
#include "engine/text/CaseMapping.h"
#include "engine/text/Utf8.h"
#include "persist/IniText.h"

#include <QChar>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Utf8Of(char32_t c)
{
    std::string out;
    AppendUtf8(out, c);
    return out;
}

bool QtSameName(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

TEST(IniNames, FoldAsTheToolkitFoldsEveryCharacter)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (IsSurrogate(c))
            continue;
        ASSERT_EQ(FoldCase(c), QChar::toCaseFolded(c)) << std::hex << static_cast<unsigned>(c);
    }
}

// Every character with case against its partners, one character and inside a longer name; of the others, a sample.
TEST(IniNames, MatchAsTheToolkitComparesThem)
{
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (IsSurrogate(c))
            continue;
        const char32_t partners[] = {
            QChar::toUpper(c), QChar::toLower(c), QChar::toTitleCase(c), QChar::toCaseFolded(c), c + 1,
            c ^ 0x20,          c ^ 0x400};
        const bool cased = std::any_of(partners, partners + 4, [c](char32_t p) { return p != c; });
        if (!cased && c % 61 != 0)
            continue;
        const std::string name = Utf8Of(c);
        for (const char32_t other : partners) {
            if (other > 0x10FFFF || IsSurrogate(other) || other == c)
                continue;
            const std::string partner = Utf8Of(other);
            ASSERT_EQ(IniText::SameName(name, partner), QtSameName(name, partner))
                << std::hex << static_cast<unsigned>(c) << " " << static_cast<unsigned>(other);
            ASSERT_EQ(IniText::SameName("[" + name + "x", "[" + partner + "X"), QtSameName(name, partner))
                << std::hex << static_cast<unsigned>(c);
        }
    }
}

TEST(IniNames, NonAsciiNamesMatchByTheirSimpleFolding)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool same;
    } const cases[] = {
        {"Main", "MAIN", true},
        {"ÉTÉ", "été", true},
        {"ΣΟΦΊΑ", "σοφία", true},
        {"Σ", "ς", true},               // both fold to σ
        {"K", "\u212A", true},          // the Kelvin sign is a K
        {"ẞ", "ß", true},               // capital sharp s folds to the small one
        {"STRASSE", "straße", false},   // a full folding would take ß to "ss"; names do not
        {"İ", "i", false},              // the dotted capital I has no simple folding
        {"Ｍａｉｎ", "ｍＡＩＮ", true}, // full-width letters have case
        {"Ｍａｉｎ", "Main", false},
        {"𐐀", "𐐨", true}, // Deseret, outside the Basic Multilingual Plane
        {"表", "表", true},
        {"表", "裏", false},
        {"a", "ab", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniText::SameName(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(QtSameName(c.a, c.b), c.same) << c.a << " / " << c.b;
    }
}

// A section header and a key in another script are found whatever the case they are asked for in.
TEST(IniNames, FindsNonAsciiSectionsAndKeys)
{
    const IniText ini = IniText::Parse("\xEF\xBB\xBF[Ωμέγα]\r\nΚλειδί=τιμή\r\n");
    EXPECT_EQ(ini.Value("ΩΜΈΓΑ", "κλειδί"), "τιμή");
    EXPECT_EQ(ini.Value("ωμεγα", "κλειδί"), std::nullopt); // an accent is no case
}

std::string QtUtf8Line(const std::string& raw)
{
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())).toStdString();
}

// A UTF-8 file (here: one with a byte order mark) whose lines hold bytes that are no UTF-8: each line reads as the
// toolkit decoded it, U+FFFD for each byte that starts no well-formed sequence.
TEST(IniUtf8Lines, ReadAsTheToolkitDecodedThem)
{
    const unsigned char interesting[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                         0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xF8, 0xFE, 0xFF};
    const unsigned char fourByteLeads[] = {0xF0, 0xF1, 0xF4, 0xF5};
    const unsigned char tails[] = {0x41, 0x80, 0x8F, 0x90, 0xBF};
    std::vector<std::string> samples;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            samples.push_back({static_cast<char>(a), static_cast<char>(b)});
    for (const unsigned char a : interesting)
        for (const unsigned char b : interesting)
            for (const unsigned char c : interesting)
                samples.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
    for (const unsigned char a : fourByteLeads)
        for (const unsigned char b : tails)
            for (const unsigned char c : tails)
                for (const unsigned char d : tails)
                    samples.push_back(
                        {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)});
    samples.push_back("\xEF\xBB\xBF\xFF");           // a mark inside a line
    samples.push_back("k=\xF4\x90\x80\x80x");        // beyond U+10FFFF
    samples.push_back("k=\xED\xA0\x80\xED\xB0\x80"); // an encoded surrogate pair
    for (const std::string& sample : samples) {
        std::string line = sample;
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == 0; }),
                   line.end());
        const std::string full = "k=" + line;
        const IniText ini = IniText::Parse("\xEF\xBB\xBF[S]\n" + full + "\n");
        ASSERT_EQ(ini.Value("S", "k").value_or("<none>"),
                  IniText::Parse("\xEF\xBB\xBF[S]\n" + QtUtf8Line(full) + "\n").Value("S", "k").value_or("<none>"))
            << testing::PrintToString(line);
        ASSERT_EQ(InvalidUtf8At(ini.Value("S", "k").value_or("")), std::string::npos);
    }
}

// Direct: what the decoder makes of a line is what the toolkit made of it.
TEST(IniUtf8Lines, ValuesEqualTheToolkitsText)
{
    const char* const lines[] = {"k=\xFF\xFE",         "k=a\xC3",    "k=\xE3\x81",
                                 "k=\xE3\x81\x82\x80", "k=\xC0\xAF", "k=\xF0\x9F\x98\x80\xF0\x9F",
                                 "\xEF\xBB\xBFk=v"};
    for (const char* line : lines) {
        const std::string expected = QtUtf8Line(line);
        const IniText ini = IniText::Parse(std::string("\xEF\xBB\xBF[S]\n") + line + "\n");
        const std::size_t eq = expected.find('=');
        EXPECT_EQ(ini.Value("S", "k"), expected.substr(eq + 1)) << testing::PrintToString(std::string(line));
    }
}

} // namespace
