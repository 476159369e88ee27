#include "CharacterPools.h"

#include "ChaChaRandom.h"
#include "SymbolTable.h"
#include "UniformByte.h"

#include <bitset>

namespace {
class ForbiddenSet
{
public:
    explicit ForbiddenSet(std::string_view text)
    {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80)
                m_ascii.set(byte);
        }
    }
    bool Passes(char c) const
    {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || !m_ascii.test(byte);
    }

private:
    std::bitset<128> m_ascii;
};

void AppendPassing(std::string& pool, std::string_view candidates, const ForbiddenSet& forbidden)
{
    for (const char c : candidates) {
        if (forbidden.Passes(c))
            pool.push_back(c);
    }
}
} // namespace

CharacterPools::CharacterPools(std::string_view ForbiddenText, const SymbolSwitches& UsedMark)
{
    const ForbiddenSet forbidden(ForbiddenText);
    AppendPassing(UpperPool, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", forbidden);
    AppendPassing(LowerPool, "abcdefghijklmnopqrstuvwxyz", forbidden);
    AppendPassing(m_allowedDigits, "1234567890", forbidden);
    for (const SymbolEntry& entry : SymbolTable) {
        if (UsedMark[static_cast<std::size_t>(entry.Index - 1)] && forbidden.Passes(entry.Character))
            m_allowedSymbols.push_back(entry.Character);
    }
    AlphabetPool.reserve(UpperPool.size() + LowerPool.size());
    DigitPool.reserve(m_allowedDigits.size());
    SymbolPool.reserve(m_allowedSymbols.size());
}

std::size_t CharacterPools::AlphabetSize(int AlphabetOption) const
{
    if (AlphabetOption == 0)
        return UpperPool.size();
    if (AlphabetOption == 1)
        return LowerPool.size();
    return UpperPool.size() + LowerPool.size();
}

void ShuffleString(std::string& s, ChaChaRandom& random)
{
    // Rejections are rare, so the retry is a branch the processor predicts: the bound then never waits on the
    // previous draw, as it would if the acceptance were folded into arithmetic.
    std::span<const std::uint8_t> block = random.Bytes();
    std::size_t pos = 0;
    auto nextByte = [&] {
        if (pos == block.size()) [[unlikely]] {
            random.Consume(pos);
            block = random.Bytes();
            pos = 0;
        }
        return block[pos++];
    };
    char* text = s.data();
    for (std::size_t m = s.size(); m >= 2; --m) {
        const auto bound = static_cast<std::uint32_t>(m);
        ByteDraw draw = DrawFromByte(nextByte(), bound);
        while (!draw.Accepted)
            [[unlikely]] draw = DrawFromByte(nextByte(), bound);
        const char held = text[draw.Value];
        text[draw.Value] = text[m - 1];
        text[m - 1] = held;
    }
    random.Consume(pos);
}
