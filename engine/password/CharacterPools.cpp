/*
 * Works out which letters, digits and symbols a password may hold. The constructor turns the
 * forbidden text into a set of ASCII bytes and filters each kind through it once; the builders in
 * the header copy the results.
 */
#include "CharacterPools.h"

#include "engine/password/SymbolTable.h"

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
        // The range test must come first, because test throws for a position of 128 or more.
        return byte >= 0x80 || !m_ascii.test(byte);
    }

private:
    std::bitset<128> m_ascii;
};

// Size is not checked against the capacity, so the candidates must fit the pool: 52 letters in 64,
// 10 digits in 16.
template <class Pool> void AppendPassing(Pool& pool, std::string_view candidates, const ForbiddenSet& forbidden)
{
    for (const char c : candidates) {
        if (forbidden.Passes(c))
            pool.Text[pool.Size++] = c;
    }
}

std::string Passing(std::string_view candidates, const ForbiddenSet& forbidden)
{
    std::string kept;
    for (const char c : candidates) {
        if (forbidden.Passes(c))
            kept.push_back(c);
    }
    return kept;
}
} // namespace

CharacterPools::CharacterPools(std::string_view ForbiddenText, const SymbolSwitches& UsedMark)
{
    const ForbiddenSet forbidden(ForbiddenText);
    m_upper = Passing("ABCDEFGHIJKLMNOPQRSTUVWXYZ", forbidden);
    m_lower = Passing("abcdefghijklmnopqrstuvwxyz", forbidden);
    // The positions follow LetterCase, whose value LetterIndex uses as the index.
    AppendPassing(m_letters[0], m_upper, forbidden);
    AppendPassing(m_letters[1], m_lower, forbidden);
    AppendPassing(m_letters[2], m_upper + m_lower, forbidden);
    AppendPassing(m_digits, "1234567890", forbidden);
    for (const SymbolEntry& entry : SymbolTable) {
        // Index counts from 1, the switches from 0.
        if (UsedMark[static_cast<std::size_t>(entry.Index - 1)] && forbidden.Passes(entry.Character))
            m_symbols.Text[m_symbols.Size++] = entry.Character;
    }
}
