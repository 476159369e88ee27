#include "ShiftJis.h"

#include "engine/text/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace {

#include "persist/ShiftJisTable.inc"

// Code page 932: a lead byte and a trail byte make one character; every other byte is a character of its own.
constexpr bool IsLead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

constexpr bool IsTrail(unsigned char b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

char16_t DoubleByte(unsigned char lead, unsigned char trail)
{
    const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
    const int column = trail - 0x40 - (trail > 0x7F ? 1 : 0);
    return ShiftJisDouble[row * ShiftJisTrails + column];
}

std::uint16_t CodeOf(char32_t cp)
{
    if (cp > 0xFFFF)
        return ShiftJisUnmapped; // no character beyond the BMP has a code
    const std::uint8_t block = ShiftJisEncodeIndex[cp >> ShiftJisBlockBits];
    return ShiftJisEncodeBlocks[block][cp & ((1u << ShiftJisBlockBits) - 1)];
}

} // namespace

std::string DecodeShiftJis(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (!IsLead(b)) {
            AppendUtf8(out, ShiftJisSingle[b]);
        } else if (i + 1 == size) {
            break; // a lead byte cut off at the end is dropped
        } else if (const auto trail = static_cast<unsigned char>(bytes[i + 1]); IsTrail(trail)) {
            AppendUtf8(out, DoubleByte(b, trail));
            ++i;
        } else {
            // The lead byte stands for itself; the byte after it is read again as a character of its own.
            AppendUtf8(out, ShiftJisBadLead);
        }
    }
    return out;
}

std::optional<std::string> EncodeShiftJis(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Step step = DecodeUtf8(utf8, at);
        if (step.Length == 0)
            return std::nullopt; // not UTF-8 at all, so no text that Shift-JIS can hold
        const std::uint16_t code = CodeOf(step.CodePoint);
        if (code == ShiftJisUnmapped)
            return std::nullopt;
        if (code > 0xFF)
            out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
        at += step.Length;
    }
    return out;
}
