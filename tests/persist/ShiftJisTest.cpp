#include "persist/ShiftJis.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The codec must read and write exactly as Qt's "Shift_JIS" converter, which settings documents were read and
// written with; the converter is the reference here, so a wrong or stale table fails.

namespace {

const char* const QtName = "Shift_JIS";

QString QtDecodeToQString(std::string_view bytes)
{
    QStringDecoder decoder(QtName, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string QtDecode(std::string_view bytes)
{
    return QtDecodeToQString(bytes).toUtf8().toStdString();
}

// The bytes the window saved a text as, or nothing where it fell back to UTF-8.
std::optional<std::string> QtEncode(const QString& text)
{
    QStringEncoder encoder(QtName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || QtDecodeToQString(bytes.toStdString()) != text)
        return std::nullopt;
    return bytes.toStdString();
}

QString CodePoint(char32_t cp)
{
    QString text;
    if (cp < 0x10000) {
        text += QChar(static_cast<char16_t>(cp));
    } else {
        text += QChar(QChar::highSurrogate(cp));
        text += QChar(QChar::lowSurrogate(cp));
    }
    return text;
}

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

std::string Hex(std::string_view bytes)
{
    std::string out;
    char digits[4];
    for (const char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(c));
        out += digits;
    }
    return out.empty() ? "(none)" : out;
}

std::string Describe(const std::optional<std::string>& bytes)
{
    return bytes ? Hex(*bytes) : "(no Shift-JIS)";
}

// Collects the inputs where the codec and the converter part, and shows the first few, so that one wrong table
// row reads as one failure rather than thousands.
class Mismatches
{
public:
    void Add(const std::string& what)
    {
        if (m_shown.size() < 12)
            m_shown.push_back(what);
        ++m_count;
    }
    void ExpectNone() const { EXPECT_EQ(m_count, 0u) << testing::PrintToString(m_shown); }

private:
    std::vector<std::string> m_shown;
    std::size_t m_count = 0;
};

void CompareDecoding(Mismatches& mismatches, const std::string& bytes)
{
    const std::string ours = DecodeShiftJis(bytes);
    const std::string qt = QtDecode(bytes);
    if (ours != qt)
        mismatches.Add(Hex(bytes) + "-> ours " + Hex(ours) + "/ Qt " + Hex(qt));
}

void CompareEncoding(Mismatches& mismatches, const QString& text)
{
    const std::string utf8 = Utf8(text);
    const std::optional<std::string> ours = EncodeShiftJis(utf8);
    const std::optional<std::string> qt = QtEncode(text);
    if (ours != qt)
        mismatches.Add(Hex(utf8) + "-> ours " + Describe(ours) + "/ Qt " + Describe(qt));
}

bool IsLeadByte(int b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

TEST(ShiftJisDecode, EverySingleByteAsQtDid)
{
    Mismatches mismatches;
    for (int b = 0; b < 256; ++b)
        CompareDecoding(mismatches, std::string(1, static_cast<char>(b)));
    mismatches.ExpectNone();
}

TEST(ShiftJisDecode, EveryTwoByteSequenceAsQtDid)
{
    Mismatches mismatches;
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second)
            CompareDecoding(mismatches, {static_cast<char>(first), static_cast<char>(second)});
    mismatches.ExpectNone();
}

// After a lead byte, what the next byte is taken as decides where the third one starts: a character of its own,
// the trail of a pair, or a new lead byte cut off at the end.
TEST(ShiftJisDecode, EveryLeadByteWithEverySecondByteBeforeEachKindOfThirdAsQtDid)
{
    const int thirds[] = {0x00, 0x1A, 0x40, 0x7F, 0x80, 0x81, 0xA1, 0xE0, 0xFC, 0xFD};
    Mismatches mismatches;
    for (int lead = 0; lead < 256; ++lead) {
        if (!IsLeadByte(lead))
            continue;
        for (int second = 0; second < 256; ++second)
            for (const int third : thirds)
                CompareDecoding(mismatches,
                                {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third)});
    }
    mismatches.ExpectNone();
}

TEST(ShiftJisDecode, LongRunsOfRandomBytesAsQtDid)
{
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> anyByte(0, 255);
    // Half the runs are mostly lead bytes, where pairs, invalid trails and cut-off leads meet most often.
    std::uniform_int_distribution<int> leadByte(0xE0, 0xFC);
    Mismatches mismatches;
    for (int run = 0; run < 64; ++run) {
        std::string bytes;
        for (int i = 0; i < 1000 + run; ++i)
            bytes += static_cast<char>(run % 2 == 1 && i % 3 != 0 ? leadByte(random) : anyByte(random));
        CompareDecoding(mismatches, bytes);
    }
    mismatches.ExpectNone();
}

TEST(ShiftJisEncode, EveryBmpCodePointAsQtDid)
{
    Mismatches mismatches;
    for (char32_t cp = 0; cp < 0x10000; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF) // no surrogate stands alone in UTF-8
            CompareEncoding(mismatches, CodePoint(cp));
    mismatches.ExpectNone();
}

TEST(ShiftJisEncode, CodePointsBeyondTheBmpAsQtDid)
{
    Mismatches mismatches;
    for (char32_t cp = 0x10000; cp <= 0x10FFFF; cp += 251)
        CompareEncoding(mismatches, CodePoint(cp));
    // An emoji, a kanji of the supplementary plane, a tag character (default ignorable), the last code point.
    for (const char32_t cp : {0x1F600u, 0x20B9Fu, 0xE0001u, 0x10FFFFu})
        CompareEncoding(mismatches, CodePoint(cp));
    mismatches.ExpectNone();
}

// A text is Shift-JIS as a whole or not at all: one character without a code, wherever it stands, sends all of it
// to UTF-8.
TEST(ShiftJisEncode, MixedTextsAsQtDid)
{
    const char32_t pool[] = {
        U'A',  U'\\', U'~',      U' ',      U'\x1A',   U'\x7F',   U'あ', U'漢',     U'ｱ', U'①',
        U'≒',  U'∵',  U'ⅰ',      U'纊',     U'￢',     U'～',     U'－', U'\uE000', U'¥', U'‾',
        U'〜', U'−',  U'\uF86F', U'\uFFFD', U'\uFEFF', U'\u00AD', U'😀',  U'𠮟',     U'é', U'\u0080',
    };
    // Most texts draw from the first twenty, which all have a code, so that whole texts in Shift-JIS are common.
    std::uniform_int_distribution<std::size_t> withCode(0, 19);
    std::uniform_int_distribution<std::size_t> any(0, std::size(pool) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    std::mt19937 random(1216);
    Mismatches mismatches;
    for (int run = 0; run < 4000; ++run) {
        auto& pick = run % 4 == 0 ? any : withCode;
        QString text;
        for (int i = length(random); i > 0; --i)
            text += CodePoint(pool[pick(random)]);
        CompareEncoding(mismatches, text);
    }
    mismatches.ExpectNone();
}

// The behaviour itself, readable without the converter: the codes where Shift-JIS tables disagree, and what
// invalid bytes become.
struct DecodeCase
{
    const char* name;
    std::string_view bytes;
    std::string_view utf8;
};

void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShiftJisDecodeCase : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(ShiftJisDecodeCase, Decodes)
{
    EXPECT_EQ(DecodeShiftJis(GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftJisDecodeCase,
    testing::Values(
        DecodeCase{"MixedText", "[ETC]\r\nLikeString=\x8A\xBF\x8E\x9A\x82\xA9\xB6\xC5", "[ETC]\r\nLikeString=漢字かｶﾅ"},
        DecodeCase{"BackslashAndTildeStayAscii", "\x5C\x7E", "\\~"},
        DecodeCase{"FullWidthReverseSolidus", "\x81\x5F", "＼"}, DecodeCase{"FullWidthTilde", "\x81\x60", "～"},
        DecodeCase{"ParallelTo", "\x81\x61", "∥"}, DecodeCase{"FullWidthHyphenMinus", "\x81\x7C", "－"},
        DecodeCase{"FullWidthCentPoundNot", "\x81\x91\x81\x92\x81\xCA", "￠￡￢"},
        DecodeCase{"NecCircledDigitAndNearlyEqual", "\x87\x40\x87\x90\x87\x9A\x87\x9C", "①≒∵∪"},
        DecodeCase{"NecSelectedIbmAndIbmKanjiAlike", "\xED\x40\xFA\x5C\xFC\x4B", "纊纊黑"},
        DecodeCase{"IbmSmallRomanNumeral", "\xEE\xEF\xFA\x40", "ⅰⅰ"},
        DecodeCase{"UserDefinedArea", "\xF0\x40\xF9\xFC", "\uE000\uE757"},
        DecodeCase{"IbmControlCodes", "\x1A\x1C\x7F", "\x1C\x7F\x1A"},
        DecodeCase{"SingleBytesWithoutCharacter", "\x80\xA0\xFD\xFE\xFF", "\x1A\x1A\x1A\x1A\x1A"},
        DecodeCase{"UnassignedPairIsOneReplacement", "A\x85\x40Z", "A\uFFFDZ"},
        DecodeCase{"InvalidTrailIsReadAgain",
                   "A\x81\x20"
                   "B",
                   "A\x1A B"},
        DecodeCase{"LeadBeforeLineBreak", "\x81\r\n", "\x1A\r\n"},
        DecodeCase{"LeadBeforeByteWithoutCharacter", "\x81\xFF", "\x1A\x1A"},
        DecodeCase{"LeadCutOffAtEnd", "A\x82", "A"}, DecodeCase{"LeadAlone", "\xE0", ""},
        DecodeCase{"NulInside", std::string_view("A\0B", 3), std::string_view("A\0B", 3)}, DecodeCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

struct EncodeCase
{
    const char* name;
    std::string_view utf8;
    std::optional<std::string_view> bytes;
};

void PrintTo(const EncodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShiftJisEncodeCase : public testing::TestWithParam<EncodeCase>
{
};

TEST_P(ShiftJisEncodeCase, Encodes)
{
    const std::optional<std::string> bytes = EncodeShiftJis(GetParam().utf8);
    ASSERT_EQ(bytes.has_value(), GetParam().bytes.has_value()) << Describe(bytes);
    if (bytes) {
        EXPECT_EQ(Hex(*bytes), Hex(*GetParam().bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftJisEncodeCase,
    testing::Values(
        EncodeCase{"MixedText", "LikeString=漢字かｶﾅ", "LikeString=\x8A\xBF\x8E\x9A\x82\xA9\xB6\xC5"},
        EncodeCase{"BackslashAndTildeStayAscii", "\\~", "\x5C\x7E"},
        EncodeCase{"FullWidthForms", "＼～∥－￠￡￢", "\x81\x5F\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA"},
        EncodeCase{"NecCircledDigit", "①", "\x87\x40"},
        EncodeCase{"MathsSymbolsTakeTheJisCodeNotNecs", "≒∵∪", "\x81\xE0\x81\xE6\x81\xBE"},
        EncodeCase{"IbmKanjiTakeTheIbmCodeNotNecSelected", "纊黑", "\xFA\x5C\xFC\x4B"},
        EncodeCase{"SmallRomanNumeralTakesTheIbmCode", "ⅰ", "\xFA\x40"},
        EncodeCase{"UserDefinedArea", "\uE000", "\xF0\x40"},
        EncodeCase{"IbmControlCodes", "\x1A\x1C\x7F", "\x7F\x1A\x1C"}, EncodeCase{"Empty", "", ""},
        EncodeCase{"YenSignHasNoCode", "A¥", std::nullopt}, EncodeCase{"OverlineHasNoCode", "‾", std::nullopt},
        EncodeCase{"WaveDashHasNoCode", "〜", std::nullopt}, EncodeCase{"MinusSignHasNoCode", "−", std::nullopt},
        EncodeCase{"HalfWidthNotSignHasNoCode", "¬", std::nullopt},
        EncodeCase{"ReplacementCharacterReadsBackButIsAnError", "\uFFFD", std::nullopt},
        EncodeCase{"PrivateNumeroReadsBackAsAnother", "\uF86F", std::nullopt},
        EncodeCase{"ByteOrderMarkHasNoCode", "\uFEFFA", std::nullopt}, EncodeCase{"BeyondTheBmp", "あ😀", std::nullopt},
        EncodeCase{"NotUtf8", "\x82\xA0", std::nullopt}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return info.param.name; });

} // namespace
