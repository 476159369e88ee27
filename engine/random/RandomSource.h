#pragma once

#include <cstdint>

// The stream every random choice of a password is drawn from. One process-wide instance is created by the program
// entry and handed down; tests hand in scripted ones to check the order of draws.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // A number drawn uniformly from 0..n-1; 0 when n is 0.
    virtual std::uint32_t Random(std::uint32_t n) = 0;
};
