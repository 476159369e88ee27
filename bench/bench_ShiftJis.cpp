#include "persist/ShiftJis.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// Settings documents are decoded at every start of sorvatgen and encoded at every save: a typical document (the
// persist tests' saved document, about 300 bytes), 1 MiB of such documents, and 1 MiB of text that is all
// two-byte characters. bytes_per_second counts the input.
namespace {
std::string TypicalDocument()
{
    std::ifstream file(SORVAT_DOCUMENT, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.empty())
        throw std::runtime_error("cannot read " SORVAT_DOCUMENT);
    return text;
}

std::string Mebibyte(const std::string& unit)
{
    std::string out;
    while (out.size() + unit.size() <= 1 << 20)
        out += unit;
    return out;
}

// Kanji of the first and second levels, every code of the lead bytes 0x89-0x97, in code order.
std::string Kanji()
{
    std::string out;
    for (int lead = 0x89; lead <= 0x97; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F)
                out += {static_cast<char>(lead), static_cast<char>(trail)};
    return out;
}

std::string Input(int which)
{
    switch (which) {
    case 0:
        return TypicalDocument();
    case 1:
        return Mebibyte(TypicalDocument());
    default:
        return Mebibyte(Kanji());
    }
}

void Label(benchmark::State& state)
{
    const char* const names[] = {"typical document", "1 MiB of documents", "1 MiB of kanji"};
    state.SetLabel(names[state.range(0)]);
}

void BM_DecodeShiftJis(benchmark::State& state)
{
    const std::string bytes = Input(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeShiftJis(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    Label(state);
}

void BM_EncodeShiftJis(benchmark::State& state)
{
    const std::string text = DecodeShiftJis(Input(static_cast<int>(state.range(0))));
    if (!EncodeShiftJis(text))
        state.SkipWithError("the text has no Shift-JIS form");
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeShiftJis(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    Label(state);
}

BENCHMARK(BM_DecodeShiftJis)->DenseRange(0, 2);
BENCHMARK(BM_EncodeShiftJis)->DenseRange(0, 2);
} // namespace

BENCHMARK_MAIN();
