#pragma once

#include "engine/password/GenerationSettings.h"

#include <functional>
#include <string>
#include <vector>

// Settings documents with odd stored values, and the rules each must give wherever it is read: loaded in a fresh
// window, or handed to sorvatgen. Each expectation starts from a new document's rules.
struct OddDocument
{
    const char* Name;
    std::string Text; // the document's bytes
    std::function<void(GenerationSettings&)> Expect;
};

inline std::vector<OddDocument> OddDocuments()
{
    const auto fixed = [](const std::string& value) {
        return "[StringCount]\r\nNumOption=0\r\nFixNumber=" + value + "\r\n";
    };
    const auto length = [](int n) { return [n](GenerationSettings& s) { s.FixNumber = n; }; };
    return {
        {"negative", fixed("-7"), length(7)},
        {"most negative", fixed("-2147483648"), length(255)},
        {"zero", fixed("0"), length(1)},
        {"300", fixed("300"), length(255)},
        {"1000", fixed("1000"), length(255)},
        {"hexadecimal", fixed("0x1A"), length(26)},
        {"empty", fixed(""), length(8)},
        {"text", fixed("twelve"), length(8)},
        {"mode of 5", "[StringCount]\r\nNumOption=5\r\nStartNumber=-3\r\nEndNumber=1000\r\n",
         [](GenerationSettings& s) {
             s.NumOption = LengthMode::Range;
             s.StartNumber = 3;
             s.EndNumber = 255;
         }},
        {"case option of 7", "[UsedPattern]\r\nAlphabetOption=7\r\n", [](GenerationSettings&) {}},
        {"case option of 0", "[UsedPattern]\r\nAlphabetOption=0\r\n",
         [](GenerationSettings& s) { s.AlphabetOption = LetterCase::Upper; }},
        {"short symbol string", "[UsedPattern]\r\nMark=1\r\n[UsedMark]\r\nUsedMark=101\r\n",
         [](GenerationSettings& s) {
             s.Mark = true;
             s.UsedMark.fill(false);
             s.UsedMark[0] = s.UsedMark[2] = true;
         }},
        {"rules of kinds that are off",
         "[UsedPattern]\r\nAlphabet=0\r\nNumeric=0\r\nMark=0\r\n[Need]\r\nAlphabet=1\r\nNumeric=1\r\nMark=1\r\n"
         "[ETC]\r\nFirstAlpha=1\r\nLikeStrCheck=0\r\nLikeString=abc\r\n",
         [](GenerationSettings& s) { s.Alphabet = s.Numeric = s.Mark = false; }},
    };
}

inline GenerationSettings ExpectedRules(const OddDocument& document)
{
    GenerationSettings s;
    document.Expect(s);
    return s;
}
