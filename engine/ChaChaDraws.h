#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class ChaChaRandom;

// Many draws from the production source at once, for the generator's hot loops. All are exactly uniform.

// How a Fisher-Yates shuffle of n characters (2 <= n <= 256) takes its draws: bound n, n-1, ..., 2, gathered into
// groups whose bounds multiply to less than 2^56. A group takes one 64-bit word w and accepts it unless
// w * product mod 2^64 falls below 2^64 mod product (Lemire's rejection, here for the product): then
// floor(w * product / 2^64) is uniform below the product, and its mixed-radix digits are the group's draws, each
// uniform below its bound and independent. The digits come out one multiplication each: the high half of
// w * bound is the first, the low half is what is left of the word for the next. Depends on n alone: made once per
// pool.
class ShufflePlan
{
public:
    static constexpr std::size_t MaxGroups = 40; // 256 characters need 32

    explicit ShufflePlan(std::size_t n); // throws std::invalid_argument outside 2..256

    std::size_t Size() const { return m_n; }

    struct Group
    {
        std::uint64_t Product; // of the group's bounds
        std::uint32_t Draws;   // how many bounds it holds
    };
    const std::vector<Group>& Groups() const { return m_groups; }

private:
    std::size_t m_n;
    std::vector<Group> m_groups;
};

// Shuffles text (of plan.Size() characters) as ShuffleString does, exchanging each last position with its draw.
void ShuffleWithPlan(ChaChaRandom& random, const ShufflePlan& plan, std::span<char> text);

// How a run of characters drawn from one pool of n characters (2..256) takes its draws: as many as multiply to less
// than 2^56 share one word, split into mixed-radix digits like the draws of a shuffle.
class FillPlan
{
public:
    explicit FillPlan(std::size_t n);

    std::size_t PoolSize() const { return m_n; }
    std::size_t PerWord() const { return m_powers.size(); }
    const std::vector<std::uint64_t>& Powers() const { return m_powers; } // n^1, n^2, ...

private:
    std::size_t m_n;
    std::vector<std::uint64_t> m_powers;
};

// length characters of pool (plan.PoolSize() characters), uniform and independent.
void FillUniform(ChaChaRandom& random, const FillPlan& plan, std::string_view pool, char* out, std::size_t length);

// length characters of pool (2..256 characters), each as a Random(pool.size()) call would draw it, taking the same
// bytes. With noRepeat, a character equal to the one before it (previous is the character before out[0], or -1)
// is drawn again.
void FillFromPool(ChaChaRandom& random, std::string_view pool, char* out, std::size_t length, bool noRepeat,
                  int previous);
