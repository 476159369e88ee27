#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class ChaChaRandom;

// Many draws from the production source at once, for the generator's hot loops. Both are exactly uniform.

// How a Fisher-Yates shuffle of n characters (2 <= n <= 256) takes its draws: bound n, n-1, ..., 2, gathered into
// groups whose bounds multiply to less than 2^56. A group takes one 64-bit word w and accepts it unless
// w * product mod 2^64 falls below 2^64 mod product (Lemire's rejection, here for the product): then
// floor(w * product / 2^64) is uniform below the product, and its mixed-radix digits are the group's draws, each
// uniform below its bound and independent. Digit i is floor(w * prefix_i / 2^64) - bound_i * floor(w * prefix_(i-1)
// / 2^64), so the digits of a word come from independent multiplications. Depends on n alone: made once per pool.
class ShufflePlan
{
public:
    explicit ShufflePlan(std::size_t n);

    std::size_t Size() const { return m_steps.size() + 1; }

    struct Step
    {
        std::uint64_t Prefix; // product of the group's bounds up to this one
        std::uint32_t Carry;  // this step's bound, 0 on a group's first step
        std::uint32_t Group;
    };
    const std::vector<Step>& Steps() const { return m_steps; }
    const std::vector<std::uint64_t>& GroupProducts() const { return m_products; }

private:
    std::vector<Step> m_steps;
    std::vector<std::uint64_t> m_products;
};

// Shuffles text (of plan.Size() characters) as ShuffleString does, exchanging each last position with its draw.
void ShuffleWithPlan(ChaChaRandom& random, const ShufflePlan& plan, std::span<char> text);

// length characters of pool (2..256 characters), each as a Random(pool.size()) call would draw it, taking the same
// bytes. With noRepeat, a character equal to the one before it (previous is the character before out[0], or -1)
// is drawn again.
void FillFromPool(ChaChaRandom& random, std::string_view pool, char* out, std::size_t length, bool noRepeat,
                  int previous);
