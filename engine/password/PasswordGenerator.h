#pragma once

#include "engine/password/CharacterPools.h"
#include "engine/password/GenerationSettings.h"
#include "engine/random/ChaChaDraws.h"
#include "engine/random/RandomSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Turns one settings value into passwords, drawing every choice from the source in a fixed order: the length, the
// pool shuffles (letters, digits, symbols), the reserved slots of the required kinds, then one draw per position.
// Made once per settings value so that a batch pays for the filter once. Instantiated for RandomSource (any
// source, one call per draw, in the order above, with freshly shuffled pools for each password) and for
// ChaChaRandom, which skips the pool shuffles (CharacterPools.h) and takes the other draws in batches
// (ChaChaDraws.h): exactly uniform, but not the same numbers.
template <class Source> class PasswordGenerator
{
public:
    PasswordGenerator(const GenerationSettings& settings, Source& random);
    // Wipes the scratch that told where the required kinds went.
    ~PasswordGenerator();
    PasswordGenerator(const PasswordGenerator&) = delete;
    PasswordGenerator& operator=(const PasswordGenerator&) = delete;

    // False when no character can be drawn (every kind off, or all its characters forbidden): Generate then
    // yields the empty password. Depends on the settings alone.
    bool CanDraw() const { return m_canDraw; }

    // Writes one password to out (room for MaxPasswordLength) and returns its length, 0 when nothing can be drawn.
    std::size_t Generate(char* out);
    std::string Generate();

private:
    enum Marker : std::uint8_t
    {
        Free,
        Letter,
        Upper,
        Lower,
        Digit,
        Symbol
    };

    // Where the required kinds went: how many slots they took, and the last letter slot (-1 for none).
    struct Reservations
    {
        std::size_t Placed = 0;
        int LetterSlot = -1;
    };

    std::uint32_t Draw(std::uint32_t n) { return m_random.Random(n); }
    std::size_t DrawLength();
    void BuildPools();
    Reservations ReserveRequiredKinds(std::size_t count);
    void PlaceFirstLetter(std::size_t count, const Reservations& reserved);
    void FillRuns(char* out, std::size_t count);
    std::size_t PickFreeSlot(std::size_t count);
    void Fill(std::string_view pool, char* out, std::size_t length, int previous);

    GenerationSettings m_settings; // EffectiveSettings of what the caller handed in
    Source& m_random;
    CharacterPools m_pools;
    bool m_reserves = false;   // a need switch or the first-letter rule is on
    bool m_poolsBuilt = false; // the production source's pools, which stay as they are
    FillPlan m_combinedPlan;   // for runs from the combined pool, whose size the settings fix
    std::array<Marker, MaxPasswordLength> m_slots{};
    bool m_canDraw = false;
};

class ChaChaRandom;
extern template class PasswordGenerator<RandomSource>;
extern template class PasswordGenerator<ChaChaRandom>;

// One password from one settings value; the empty string when nothing can be drawn (the caller beeps).
std::string GeneratePassword(const GenerationSettings& settings, RandomSource& random);
