// Writes the shipped data as C++ tables at build time: the site rules database, read as SiteRulesDatabase::FromJson
// reads it, the EFF word list and the Japanese one, read as WordList::FromText reads them. The Japanese words are
// composed to NFC (the file stores some decomposed) and written twice: in hiragana, and in the romaji that passphrases
// are made of, converted here so that no start converts them. Whatever a reader refuses, a word that is not
// hiragana, and two words that meet in romaji fail the build, so the program never ships data it would not take.
//     ShippedDataGen SITE_RULES_JSON WORD_LIST JAPANESE_WORD_LIST OUTPUT_CPP
#include "engine/kana/KanaCompose.h"
#include "engine/kana/Romaji.h"
#include "engine/passphrase/WordList.h"
#include "persist/ShippedTables.h"
#include "persist/SiteRulesDatabase.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error("cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot be read");
    return text.str();
}

// A string literal of any bytes: printable ASCII as it is, the rest as octal escapes, which end after three digits
// (a hex escape would run on into a following letter), cut into lines of about 100 bytes.
void WriteLiteral(std::ostream& out, std::string_view bytes)
{
    static constexpr std::size_t LineBytes = 100;
    for (std::size_t start = 0; start == 0 || start < bytes.size(); start += LineBytes) {
        out << "    \"";
        for (const char c : bytes.substr(start, LineBytes)) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
                out << c;
            } else {
                const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                                      static_cast<char>('0' + ((byte >> 3) & 7)), static_cast<char>('0' + (byte & 7))};
                out.write(octal, sizeof octal);
            }
        }
        out << "\"\n";
    }
}

WordList ReadWords(const std::string& text)
{
    WordList list = WordList::FromText(text);
    if (list.Size() < 2)
        throw WordListError::TooFewWords(list.Size());
    return list;
}

// The hiragana list and its romaji, row for row: each romaji word on its kana word's line.
struct JapaneseWords
{
    WordList Kana;
    std::string RomajiText;
    std::vector<WordList::Row> RomajiRows;
};

JapaneseWords ReadJapanese(const std::string& text)
{
    // Read once as it is, so that a refusal names the line and byte of the file.
    ReadWords(text);
    JapaneseWords words{ReadWords(ComposeKana(text)), {}, {}};
    std::map<std::string, std::size_t> lines; // romaji -> the line that gave it
    for (const ListWord word : words.Kana.Words()) {
        const std::optional<std::string> romaji = KanaToRomaji(word.Text);
        if (!romaji)
            throw std::runtime_error("line " + std::to_string(word.Line) + " is not a word in hiragana");
        if (const auto [before, added] = lines.emplace(*romaji, word.Line); !added)
            throw std::runtime_error("lines " + std::to_string(before->second) + " and " + std::to_string(word.Line) +
                                     " are both " + *romaji + " in romaji");
        words.RomajiRows.push_back({static_cast<std::uint32_t>(words.RomajiText.size()),
                                    static_cast<std::uint32_t>(romaji->size()), static_cast<std::uint32_t>(word.Line)});
        words.RomajiText += *romaji;
    }
    return words;
}

void WriteRows(std::ostream& out, const char* name, std::span<const WordList::Row> rows)
{
    out << "constexpr WordList::Row " << name << "[] = {\n";
    for (const WordList::Row& row : rows)
        out << "    {" << row.At << ", " << row.Size << ", " << row.Line << "},\n";
    out << "};\n";
}

SiteRulesDatabase ReadSites(const std::string& text)
{
    SiteRulesDatabase database = SiteRulesDatabase::FromJson(text);
    if (database.Size() == 0)
        throw std::runtime_error("holds no site");
    return database;
}

std::string Tables(const SiteRulesDatabase& sites, const WordList& words, const JapaneseWords& japanese)
{
    std::ostringstream out;
    out << "// Written at build time by ShippedDataGen from resources/data: do not edit.\n"
           "#include \"persist/ShippedTables.h\"\n\n"
           "namespace {\n"
           "constexpr char SiteRulesText[] =\n";
    WriteLiteral(out, sites.Text());
    out << "    ;\nconstexpr SiteRulesRow SiteRulesRows[] = {\n";
    for (const SiteRulesRow& row : sites.Rows())
        out << "    {" << row.DomainAt << ", " << row.DomainSize << ", " << row.RulesAt << ", " << row.RulesSize
            << "},\n";
    out << "};\n\nconstexpr char WordText[] =\n";
    WriteLiteral(out, words.Text());
    out << "    ;\n";
    WriteRows(out, "WordRows", words.Rows());
    out << "\nconstexpr char JapaneseKanaText[] =\n";
    WriteLiteral(out, japanese.Kana.Text());
    out << "    ;\n";
    WriteRows(out, "JapaneseKanaRows", japanese.Kana.Rows());
    out << "\nconstexpr char JapaneseRomajiText[] =\n";
    WriteLiteral(out, japanese.RomajiText);
    out << "    ;\n";
    WriteRows(out, "JapaneseRomajiRows", japanese.RomajiRows);
    out << "} // namespace\n\n"
           "std::string_view ShippedSiteRulesText()\n{\n    return {SiteRulesText, sizeof SiteRulesText - 1};\n}\n\n"
           "std::span<const SiteRulesRow> ShippedSiteRulesRows()\n{\n    return SiteRulesRows;\n}\n\n"
           "std::string_view ShippedWordText()\n{\n    return {WordText, sizeof WordText - 1};\n}\n\n"
           "std::span<const WordList::Row> ShippedWordRows()\n{\n    return WordRows;\n}\n\n"
           "bool ShippedWordsDistinct()\n{\n    return "
        << (words.HasDistinctAsciiWords() ? "true" : "false")
        << ";\n}\n\n"
           "std::string_view ShippedJapaneseKanaText()\n{\n    return {JapaneseKanaText, sizeof JapaneseKanaText - "
           "1};\n}\n\n"
           "std::span<const WordList::Row> ShippedJapaneseKanaRows()\n{\n    return JapaneseKanaRows;\n}\n\n"
           "std::string_view ShippedJapaneseRomajiText()\n{\n    return {JapaneseRomajiText, sizeof JapaneseRomajiText "
           "- "
           "1};\n}\n\n"
           "std::span<const WordList::Row> ShippedJapaneseRomajiRows()\n{\n    return JapaneseRomajiRows;\n}\n";
    return out.str();
}

// Written beside the target and renamed over it, so that a failed run leaves no half table for the next build.
void WriteFile(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
#if defined(_WIN32)
    // Windows' rename does not replace a file; a table removed here is made again by the next build.
    std::remove(path.c_str());
#endif
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot be written");
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: ShippedDataGen SITE_RULES_JSON WORD_LIST JAPANESE_WORD_LIST OUTPUT_CPP\n");
        return 2;
    }
    std::string path;
    try {
        path = argv[1];
        const SiteRulesDatabase sites = ReadSites(ReadWhole(path));
        path = argv[2];
        const WordList words = ReadWords(ReadWhole(path));
        path = argv[3];
        const JapaneseWords japanese = ReadJapanese(ReadWhole(path));
        path = argv[4];
        WriteFile(path, Tables(sites, words, japanese));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ShippedDataGen: %s: %s\n", path.c_str(), e.what());
        return 1;
    }
    return 0;
}
