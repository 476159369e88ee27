// The password generator under arbitrary settings: lengths and bounds far outside 1..255, every switch, any symbol
// subset, any forbidden text (multi-byte and invalid UTF-8 included), both length modes and every case. Every password
// must obey each rule that can hold, or be empty exactly when nothing can be drawn. Both random sources are
// driven: the production stream (seeded by the input) with its batched draws, and a script of draws the input
// chooses, through the plain one-call-per-draw path.
#include "engine/password/PasswordGenerator.h"
#include "engine/random/ChaChaRandom.h"
#include "fuzz/support/PasswordRules.h"
#include "fuzz/support/Property.h"
#include "fuzz/support/ScriptedSource.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>

namespace {

int Length(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return in.ConsumeIntegralInRange(1, 255);
    case 1:
        return in.ConsumeIntegralInRange(-2, 300);
    case 2:
        return in.PickValueInArray({0, 1, 255, 256, -1, INT_MIN, INT_MAX});
    default:
        return in.ConsumeIntegral<int>();
    }
}

GenerationSettings Settings(FuzzedDataProvider& in)
{
    GenerationSettings s;
    s.NumOption = in.ConsumeBool() ? LengthMode::Fixed : LengthMode::Range;
    s.FixNumber = Length(in);
    s.StartNumber = Length(in);
    s.EndNumber = Length(in);
    s.Alphabet = in.ConsumeBool();
    s.AlphabetOption = in.PickValueInArray({LetterCase::Upper, LetterCase::Lower, LetterCase::Both});
    s.Numeric = in.ConsumeBool();
    s.Mark = in.ConsumeBool();
    const auto marks = in.ConsumeIntegral<std::uint64_t>();
    for (std::size_t i = 0; i < SymbolCount; ++i)
        s.UsedMark[i] = (marks >> i) & 1;
    s.NeedAlphabet = in.ConsumeBool();
    s.NeedNumeric = in.ConsumeBool();
    s.NeedMark = in.ConsumeBool();
    s.FirstAlpha = in.ConsumeBool();
    s.Doublet = in.ConsumeBool();
    s.LikeStrCheck = in.ConsumeBool();
    s.LikeString = in.ConsumeRandomLengthString(96);
    return s;
}

void Check(const GenerationSettings& s, const std::string& password, const char* source)
{
    const std::string broken = BrokenRule(s, password);
    if (!broken.empty())
        PropertyBroken(std::string(source) + ": '" + password + "': " + broken);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const GenerationSettings s = Settings(in);
    const auto seed = in.ConsumeIntegral<std::uint64_t>();
    const std::vector<std::uint8_t> script = in.ConsumeRemainingBytes<std::uint8_t>();

    ChaChaRandom stream(seed);
    PasswordGenerator<ChaChaRandom> batch(s, stream);
    Expect(batch.CanDraw() == CanDrawAny(s), "CanDraw disagrees with the rules");
    for (int i = 0; i < 4; ++i)
        Check(s, batch.Generate(), "production stream");

    ScriptedSource scripted(script, seed);
    Check(s, GeneratePassword(s, scripted), "scripted draws");
    Check(s, GeneratePassword(s, scripted), "scripted draws");
    return 0;
}
