#include "engine/password/CharacterPools.h"
#include "engine/password/PasswordGenerator.h"
#include "engine/random/ChaChaRandom.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {
GenerationSettings Settings(int length, bool symbols, bool rules)
{
    GenerationSettings s;
    s.FixNumber = length;
    s.Mark = symbols;
    s.NeedAlphabet = s.NeedNumeric = s.NeedMark = s.FirstAlpha = s.Doublet = rules;
    return s;
}

// Passwords per second: items_per_second in the report.
void Passwords(benchmark::State& state, GenerationSettings settings)
{
    ChaChaRandom random(1);
    PasswordGenerator<ChaChaRandom> generator(settings, random);
    std::array<char, MaxPasswordLength> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.Generate(out.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same through the interface, one virtual call per draw: what a source other than the production one costs.
void PasswordsThroughInterface(benchmark::State& state, GenerationSettings settings)
{
    ChaChaRandom random(1);
    RandomSource& source = random;
    PasswordGenerator<RandomSource> generator(settings, source);
    std::array<char, MaxPasswordLength> out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.Generate(out.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// One password's letter pool as any source but the production one builds it: 52 letters copied and shuffled.
void LetterPool(benchmark::State& state)
{
    ChaChaRandom inner(2);
    RandomSource& random = inner;
    CharacterPools pools("", AllSymbolsOn());
    for (auto _ : state) {
        pools.Clear();
        pools.BuildLetterPools(LetterCase::Both, random);
        benchmark::DoNotOptimize(pools.AlphabetPool().data());
    }
    state.SetItemsProcessed(state.iterations());
}

void Draws(benchmark::State& state)
{
    ChaChaRandom random(3);
    const auto n = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(random.Random(n));
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK_CAPTURE(Passwords, Length16, Settings(16, false, false));
BENCHMARK_CAPTURE(Passwords, Length16AllRules, Settings(16, true, true));
BENCHMARK_CAPTURE(Passwords, Length255Symbols, Settings(255, true, false));
BENCHMARK_CAPTURE(Passwords, Length255AllRules, Settings(255, true, true));
BENCHMARK_CAPTURE(PasswordsThroughInterface, Length16, Settings(16, false, false));
BENCHMARK_CAPTURE(PasswordsThroughInterface, Length255Symbols, Settings(255, true, false));
BENCHMARK(LetterPool);
BENCHMARK(Draws)->Arg(62)->Arg(95)->Arg(129)->Arg(1000);

BENCHMARK_MAIN();
