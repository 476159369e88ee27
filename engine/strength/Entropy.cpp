#include "Entropy.h"

#include "engine/password/CharacterPools.h"
#include "engine/strength/Log2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

namespace {
// What one character drawn from a pool of n contributes. Under the no-repeat rule the character before may come
// from the same pool and is then excluded, so only n - 1 choices are counted.
double CharacterBits(std::size_t n, bool noRepeat)
{
    if (n < 2)
        return 0;
    return Log2(static_cast<double>(noRepeat ? n - 1 : n));
}

// The pool sizes a password draws from, worked out by the generator's own pool builder.
struct SlotPools
{
    std::vector<std::size_t> Reserved; // one per required kind that can be reserved, in the order of reservation
    bool LetterReserved = false;
    bool FirstLetter = false; // the first-letter rule applies
    std::size_t Alphabet = 0;
    std::size_t Combined = 0;
};

SlotPools PoolsOf(const GenerationSettings& s)
{
    const CharacterPools pools(s.LikeString, s.UsedMark);
    SlotPools p;
    p.Alphabet = s.Alphabet ? pools.AlphabetSize(s.AlphabetOption) : 0;
    const std::size_t digits = s.Numeric ? pools.DigitSize() : 0;
    const std::size_t symbols = s.Mark ? pools.SymbolSize() : 0;
    p.Combined = pools.CombinedSize(s);
    auto reserve = [&](std::size_t n) {
        if (n > 0)
            p.Reserved.push_back(n);
    };
    if (s.NeedAlphabet) {
        if (s.AlphabetOption == LetterCase::Both) {
            reserve(pools.UpperPool().size());
            reserve(pools.LowerPool().size());
        } else {
            reserve(p.Alphabet);
        }
        p.LetterReserved = !p.Reserved.empty();
    }
    if (s.NeedNumeric)
        reserve(digits);
    if (s.NeedMark)
        reserve(symbols);
    p.FirstLetter = s.FirstAlpha && p.Alphabet > 0;
    return p;
}

// The entropy of the characters of one password of the given length, given its slot plan.
double BitsForLength(const SlotPools& p, std::size_t count, bool noRepeat)
{
    const std::size_t reserved = std::min(count, p.Reserved.size());
    std::vector<double> bits(reserved);
    for (std::size_t k = 0; k < reserved; ++k)
        bits[k] = CharacterBits(p.Reserved[k], noRepeat);
    const double reservedBits = std::accumulate(bits.begin(), bits.end(), 0.0);
    const double freeBits = CharacterBits(p.Combined, noRepeat);
    if (!p.FirstLetter || p.LetterReserved)
        return reservedBits + static_cast<double>(count - reserved) * freeBits;
    const double letterBits = CharacterBits(p.Alphabet, noRepeat);
    if (reserved < count)
        return reservedBits + letterBits + static_cast<double>(count - reserved - 1) * freeBits;
    // Every slot is reserved: the first letter overwrites whichever reservation slot 1 got, each equally likely.
    return reservedBits - reservedBits / static_cast<double>(reserved) + letterBits;
}

} // namespace

// The length is part of the password, so its entropy adds to the characters' mean entropy over the lengths.
// Conditioning on the slot plan can only lower the characters' entropy, and given the plan each is uniform over its
// pool (less its neighbour under no-repeat): a true lower bound, exact when nothing is reserved and no-repeat is off.
double EntropyLowerBound(const GenerationSettings& settings)
{
    const GenerationSettings s = EffectiveSettings(settings);
    const SlotPools pools = PoolsOf(s);
    if (pools.Combined == 0)
        return 0;
    const auto [shortest, longest] = LengthsOf(s);
    double characters = 0;
    for (int count = shortest; count <= longest; ++count)
        characters += BitsForLength(pools, static_cast<std::size_t>(count), s.Doublet);
    const double lengths = longest - shortest + 1;
    return Log2(lengths) + characters / lengths;
}

double ShownBits(double bits, int places)
{
    if (!(bits > 0))
        return 0;
    double scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    constexpr double Tolerance = 1e-9;
    return std::floor(bits * scale + Tolerance * scale) / scale;
}
