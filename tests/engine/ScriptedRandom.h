#pragma once

#include "engine/random/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

using Draws = std::vector<std::uint32_t>;

// Answers draws from a script and records every bound asked for, so a test can check the exact order of draws.
class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(Draws answers) : m_answers(std::move(answers)) {}

    std::uint32_t Random(std::uint32_t n) override
    {
        Bounds.push_back(n);
        if (m_next >= m_answers.size()) {
            ADD_FAILURE() << "draw " << Bounds.size() << " (bound " << n << ") is past the end of the script";
            return 0;
        }
        const std::uint32_t answer = m_answers[m_next++];
        if (n == 0 || answer >= n) {
            ADD_FAILURE() << "draw " << Bounds.size() << ": scripted " << answer << " for bound " << n;
            return 0;
        }
        return answer;
    }

    bool Finished() const { return m_next == m_answers.size(); }

    Draws Bounds;

private:
    Draws m_answers;
    std::size_t m_next = 0;
};

// Always the last index: every shuffle leaves its string as it was.
class LastIndexRandom : public RandomSource
{
public:
    std::uint32_t Random(std::uint32_t n) override { return n == 0 ? 0 : n - 1; }
};

// Passes every draw through the interface, one call each: the reference the inlined paths must match.
class ThroughInterface : public RandomSource
{
public:
    explicit ThroughInterface(RandomSource& inner) : m_inner(inner) {}
    std::uint32_t Random(std::uint32_t n) override { return m_inner.Random(n); }

private:
    RandomSource& m_inner;
};

// Draws that make a shuffle of n characters leave them in place, and the bounds such a shuffle asks for.
inline Draws Identity(std::uint32_t n)
{
    Draws d;
    for (std::uint32_t m = n; m >= 2; --m)
        d.push_back(m - 1);
    return d;
}

inline Draws ShuffleBounds(std::uint32_t n)
{
    Draws d;
    for (std::uint32_t m = n; m >= 2; --m)
        d.push_back(m);
    return d;
}

inline Draws Repeat(std::uint32_t value, std::size_t times)
{
    return Draws(times, value);
}

inline Draws Join(std::initializer_list<Draws> parts)
{
    Draws all;
    for (const Draws& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
