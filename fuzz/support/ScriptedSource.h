#pragma once

#include "engine/random/ChaChaRandom.h"
#include "engine/random/RandomSource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Draws that the fuzzer chooses: each byte of the script, taken modulo n, is one draw. When the script is used up
// the draws come from a seeded stream, so that loops which wait for a particular draw always end.
class ScriptedSource final : public RandomSource
{
public:
    ScriptedSource(std::vector<std::uint8_t> script, std::uint64_t seed) : m_script(std::move(script)), m_rest(seed) {}

    std::uint32_t Random(std::uint32_t n) override
    {
        if (n == 0)
            return 0;
        if (m_next < m_script.size())
            return m_script[m_next++] % n;
        return m_rest.Random(n);
    }

private:
    std::vector<std::uint8_t> m_script;
    std::size_t m_next = 0;
    ChaChaRandom m_rest;
};
