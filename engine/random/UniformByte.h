#pragma once

#include <array>
#include <cstdint>

// The rule that turns one random byte into a number below n (n = 1..256) without bias: the product b * n splits
// into a draw (its high byte) and a remainder (its low byte); remainders below 256 mod n are the surplus that
// would favour small draws, so such a byte is rejected and the next one taken.
inline constexpr std::array<std::uint8_t, 257> ByteRejectBelow = [] {
    std::array<std::uint8_t, 257> table{};
    for (unsigned n = 1; n <= 256; ++n)
        table[n] = static_cast<std::uint8_t>(256u % n);
    return table;
}();

struct ByteDraw
{
    std::uint32_t Value;
    bool Accepted;
};

constexpr ByteDraw DrawFromByte(std::uint8_t byte, std::uint32_t n)
{
    const std::uint32_t product = std::uint32_t{byte} * n;
    return {product >> 8, (product & 0xFFu) >= ByteRejectBelow[n]};
}
