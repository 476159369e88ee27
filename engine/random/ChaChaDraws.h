#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class ChaChaRandom;

// Many draws from the production source at once, for the generator's hot loops. All are exactly uniform.

// How a run of draws below n (2..2^32-1; a pool of n characters, at most 256, or a list of n words) takes its draws:
// as many as multiply to less than 2^56 share one word w, taken unless w * n^k mod 2^64 falls below 2^64 mod n^k
// (Lemire's rejection for the product): then floor(w * n^k / 2^64) is uniform below n^k, and its base-n digits are the
// draws, each uniform and independent. The digits come out one multiplication each: the high half of w * n is the
// first, the low half is what is left of the word for the next. Depends on n alone: made once per pool.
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

// length characters of pool (plan.PoolSize() characters, at most 256), uniform and independent.
void FillUniform(ChaChaRandom& random, const FillPlan& plan, std::string_view pool, char* out, std::size_t length);

// count numbers below plan.PoolSize(), uniform and independent, taken as FillUniform takes its characters.
void DrawUniform(ChaChaRandom& random, const FillPlan& plan, std::uint32_t* out, std::size_t count);

// length characters of pool (2..256 characters), each as a Random(pool.size()) call would draw it, taking the same
// bytes. With noRepeat, a character equal to the one before it (previous is the character before out[0], or -1)
// is drawn again.
void FillFromPool(ChaChaRandom& random, std::string_view pool, char* out, std::size_t length, bool noRepeat,
                  int previous);
