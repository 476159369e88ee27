#include "engine/passphrase/PassphraseGenerator.h"
#include "engine/passphrase/WordDraw.h"
#include "engine/passphrase/WordList.h"
#include "engine/password/PasswordGenerator.h"
#include "engine/random/ChaChaRandom.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Bytes per second of passphrases against passwords of 40 characters, the comparison the batch output must pass:
// bytes_per_second in the report, each line's ending left out of both.
namespace {
WordList EffList()
{
    std::ifstream file(SORVAT_WORDLIST, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return WordList::FromText(text);
}

PassphraseSettings Settings(int count, bool digit)
{
    PassphraseSettings s;
    s.WordCount = count;
    s.Digit = digit;
    return s;
}

void Passphrases(benchmark::State& state, PassphraseSettings settings)
{
    const WordDraw draw(EffList(), settings);
    ChaChaRandom random(1);
    PassphraseGenerator<ChaChaRandom> generator(draw, settings, random);
    std::vector<char> out(generator.Room());
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += generator.Generate(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations());
}

void Passwords40(benchmark::State& state)
{
    GenerationSettings settings;
    settings.FixNumber = 40;
    ChaChaRandom random(1);
    PasswordGenerator<ChaChaRandom> generator(settings, random);
    std::array<char, MaxPasswordLength> out;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes += generator.Generate(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK_CAPTURE(Passphrases, Words6, Settings(6, false));
BENCHMARK_CAPTURE(Passphrases, Words6Digit, Settings(6, true));
BENCHMARK_CAPTURE(Passphrases, Words40, Settings(40, false));
BENCHMARK(Passwords40);

BENCHMARK_MAIN();
