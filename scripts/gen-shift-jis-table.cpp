// Writes persist/ShiftJisTable.inc to standard output: Qt's stateless "Shift_JIS" converter (ICU's code page 932)
// as tables, so that the plain C++ codec decodes and encodes exactly as that converter did. Built and run by
// gen-shift-jis-table.sh; not part of the build. It checks every assumption the codec makes of the converter and
// stops with a message when one fails, rather than write a table the codec would read wrongly.
//   gen-shift-jis-table CONVERTER-DESCRIPTION > persist/ShiftJisTable.inc

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const Name = "Shift_JIS";

// The structure of code page 932 that ShiftJis.cpp builds on; checked against the converter below.
bool IsLead(int b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrail(int b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

int LeadRow(int lead)
{
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
}

int TrailColumn(int trail)
{
    return trail - 0x40 - (trail > 0x7F ? 1 : 0);
}

constexpr int Leads = 60;
constexpr int Trails = 188;
constexpr char16_t BadLead = u'\x1A';      // what a lead byte without a valid trail byte decodes to
constexpr std::uint16_t Unmapped = 0xFFFF; // no lead byte is 0xFF, so no code is this
constexpr int BlockBits = 7;               // the encoding table's blocks cover 128 code points each
constexpr int BlockSize = 1 << BlockBits;

[[noreturn]] void Fail(const char* what, unsigned value)
{
    std::fprintf(stderr, "gen-shift-jis-table: %s (0x%04X); the codec does not model this converter\n", what, value);
    std::exit(1);
}

QString Decode(const QByteArray& bytes)
{
    QStringDecoder decoder(Name, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out += static_cast<char>(v);
    return out;
}

// One BMP code unit that is a character of its own.
char16_t SingleUnit(const QString& text, const char* what, unsigned where)
{
    if (text.size() != 1 || text[0].isSurrogate() || text[0].unicode() == Unmapped)
        Fail(what, where);
    return text[0].unicode();
}

std::vector<char16_t> SingleBytes()
{
    std::vector<char16_t> single(256, Unmapped);
    for (int b = 0; b < 256; ++b) {
        const QString text = Decode(Bytes({b}));
        if (IsLead(b)) {
            // A lead byte cut off at the end of the input is dropped.
            if (!text.isEmpty())
                Fail("a lead byte at the end decodes to something", b);
        } else {
            single[b] = SingleUnit(text, "a single byte is not one character", b);
        }
    }
    return single;
}

std::vector<char16_t> DoubleBytes(const std::vector<char16_t>& single)
{
    std::vector<char16_t> table(Leads * Trails, Unmapped);
    for (int lead = 0; lead < 256; ++lead) {
        if (!IsLead(lead))
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            const QString text = Decode(Bytes({lead, trail}));
            const unsigned code = static_cast<unsigned>(lead << 8 | trail);
            if (IsTrail(trail)) {
                table[LeadRow(lead) * Trails + TrailColumn(trail)] =
                    SingleUnit(text, "a lead and trail byte are not one character", code);
            } else {
                // A byte that cannot follow a lead byte: the lead byte stands for itself and the byte is read
                // again as a byte of its own (none of these is a lead byte).
                const QString expected = QString(QChar(BadLead)) + QChar(single[trail]);
                if (IsLead(trail) || text != expected)
                    Fail("an invalid trail byte is not read again after a substitute", code);
            }
        }
    }
    return table;
}

struct EncodeTable
{
    std::vector<std::uint8_t> index; // block number per BlockSize code points of the BMP
    std::vector<std::vector<std::uint16_t>> blocks;
};

// What one code point encodes to where the converter reports no error and the bytes decode back to it; the
// codec leaves every other code point, and any text holding one, to the caller.
std::uint16_t EncodeOne(char32_t cp)
{
    // Built by hand: QString::fromUcs4 would take a U+FEFF for a byte order mark and drop it.
    QString text;
    if (cp < 0x10000) {
        text += QChar(static_cast<char16_t>(cp));
    } else {
        text += QChar(QChar::highSurrogate(cp));
        text += QChar(QChar::lowSurrogate(cp));
    }
    QStringEncoder encoder(Name, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || Decode(bytes) != text)
        return Unmapped;
    const unsigned cpValue = static_cast<unsigned>(cp);
    if (bytes.size() == 1)
        return static_cast<unsigned char>(bytes[0]);
    if (bytes.size() != 2)
        Fail("a code point encodes to neither one nor two bytes", cpValue);
    const int lead = static_cast<unsigned char>(bytes[0]);
    const int trail = static_cast<unsigned char>(bytes[1]);
    if (!IsLead(lead) || !IsTrail(trail))
        Fail("a code point encodes to two bytes that are not a lead and a trail byte", cpValue);
    return static_cast<std::uint16_t>(lead << 8 | trail);
}

EncodeTable Encoding()
{
    EncodeTable table;
    std::map<std::vector<std::uint16_t>, std::uint8_t> seen;
    // Block 0 is the block of code points without a code, which most of the BMP shares.
    table.blocks.emplace_back(BlockSize, Unmapped);
    seen[table.blocks.front()] = 0;
    for (char32_t first = 0; first < 0x10000; first += BlockSize) {
        std::vector<std::uint16_t> block(BlockSize, Unmapped);
        for (int i = 0; i < BlockSize; ++i) {
            const char32_t cp = first + static_cast<char32_t>(i);
            if (cp < 0xD800 || cp > 0xDFFF)
                block[i] = EncodeOne(cp);
        }
        auto [at, added] = seen.emplace(block, static_cast<std::uint8_t>(table.blocks.size()));
        if (added) {
            if (table.blocks.size() == 256)
                Fail("more encoding blocks than a byte can number", static_cast<unsigned>(first));
            table.blocks.push_back(block);
        }
        table.index.push_back(at->second);
    }
    for (char32_t cp = 0x10000; cp <= 0x10FFFF; ++cp)
        if (EncodeOne(cp) != Unmapped)
            Fail("a code point beyond the BMP has a code", static_cast<unsigned>(cp));
    return table;
}

template <typename T> void PrintValues(const T* values, std::size_t count, std::size_t perLine)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::printf("%s0x%04X,", i % perLine == 0 ? "    " : " ", static_cast<unsigned>(values[i]));
        if (i % perLine == perLine - 1 || i + 1 == count)
            std::printf("\n");
    }
}

void PrintByteValues(const std::uint8_t* values, std::size_t count, std::size_t perLine)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::printf("%s%3u,", i % perLine == 0 ? "    " : " ", static_cast<unsigned>(values[i]));
        if (i % perLine == perLine - 1 || i + 1 == count)
            std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen-shift-jis-table CONVERTER-DESCRIPTION > persist/ShiftJisTable.inc\n");
        return 2;
    }
    const std::vector<char16_t> single = SingleBytes();
    const std::vector<char16_t> twoByte = DoubleBytes(single);
    const EncodeTable encode = Encoding();

    std::printf("// Generated by scripts/gen-shift-jis-table.sh from %s: do not edit.\n", argv[1]);
    std::printf(
        "// Decoding: the UTF-16 code unit of each single byte (0x%04X for a lead byte), then of each lead and\n"
        "// trail byte, a row of %d trail bytes (0x40-0x7E, 0x80-0xFC) for each lead byte (0x81-0x9F, "
        "0xE0-0xFC).\n",
        Unmapped, Trails);
    std::printf("// Encoding: the code of each BMP code point, one byte or lead << 8 | trail, 0x%04X where there is "
                "none;\n// blocks of %d code points, numbered by an index.\n\n",
                Unmapped, BlockSize);
    std::printf("constexpr char16_t ShiftJisBadLead = 0x%04X;\n", BadLead);
    std::printf("constexpr std::uint16_t ShiftJisUnmapped = 0x%04X;\n", Unmapped);
    std::printf("constexpr int ShiftJisLeads = %d;\n", Leads);
    std::printf("constexpr int ShiftJisTrails = %d;\n", Trails);
    std::printf("constexpr int ShiftJisBlockBits = %d;\n\n", BlockBits);

    std::printf("constexpr char16_t ShiftJisSingle[256] = {\n");
    PrintValues(single.data(), single.size(), 14);
    std::printf("};\n\n");

    std::printf("constexpr char16_t ShiftJisDouble[ShiftJisLeads * ShiftJisTrails] = {\n");
    for (int lead = 0; lead < 256; ++lead) {
        if (!IsLead(lead))
            continue;
        std::printf("    // 0x%02X\n", lead);
        PrintValues(twoByte.data() + LeadRow(lead) * Trails, Trails, 14);
    }
    std::printf("};\n\n");

    std::printf("constexpr std::uint8_t ShiftJisEncodeIndex[0x10000 >> ShiftJisBlockBits] = {\n");
    PrintByteValues(encode.index.data(), encode.index.size(), 20);
    std::printf("};\n\n");

    std::printf("constexpr std::uint16_t ShiftJisEncodeBlocks[%zu][1 << ShiftJisBlockBits] = {\n",
                encode.blocks.size());
    for (const auto& block : encode.blocks) {
        std::printf("    {\n");
        for (std::size_t i = 0; i < block.size(); ++i) {
            std::printf("%s0x%04X,", i % 14 == 0 ? "        " : " ", static_cast<unsigned>(block[i]));
            if (i % 14 == 13 || i + 1 == block.size())
                std::printf("\n");
        }
        std::printf("    },\n");
    }
    std::printf("};\n");
    std::fprintf(stderr, "gen-shift-jis-table: %zu encoding blocks\n", encode.blocks.size());
    return 0;
}
