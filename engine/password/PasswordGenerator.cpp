/*
 * Generates passwords by drawing each character from a pool the settings allow. A call draws the
 * length, builds the pools and, when no kind is required and the first letter is free, fills
 * everything from the combined pool. Otherwise it first puts markers into m_slots, one per
 * character, and then draws each character from the pool its marker names. ChaChaRandom takes bulk
 * fills and keeps its pools between calls; other sources draw one character at a time and shuffle
 * new pools for each password.
 */
#include "PasswordGenerator.h"

#include "engine/random/ChaChaDraws.h"
#include "engine/random/ChaChaRandom.h"
#include "engine/secret/SecretMemory.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {
// Means no character before and no slot for a letter; characters cast to unsigned char and slot
// indexes are never negative, so it cannot be mistaken for either.
constexpr int None = -1;
} // namespace

template <class Source>
PasswordGenerator<Source>::PasswordGenerator(const GenerationSettings& settings, Source& random)
    : m_settings(EffectiveSettings(settings)), m_random(random), m_pools(m_settings.LikeString, m_settings.UsedMark),
      m_combinedPlan(2) // replaced below when the combined pool is larger
{
    const std::size_t combined = m_pools.CombinedSize(m_settings);
    m_canDraw = combined > 0;
    // With fewer than 2 characters the plan for 2 stays unused, as Generate returns before any
    // Fill.
    if (combined >= 2)
        m_combinedPlan = FillPlan(combined);
    m_reserves = m_settings.NeedAlphabet || m_settings.NeedNumeric || m_settings.NeedMark || m_settings.FirstAlpha;
}

// Draws until it hits a free slot, so it would never return with all slots taken: callers make
// sure that one is left.
template <class Source> std::size_t PasswordGenerator<Source>::PickFreeSlot(std::size_t count)
{
    for (;;) {
        const std::size_t j = Draw(static_cast<std::uint32_t>(count));
        if (m_slots[j] == Free)
            return j;
    }
}

template <class Source>
void PasswordGenerator<Source>::Fill(std::string_view pool, char* out, std::size_t length, int previous)
{
    const bool noRepeat = m_settings.Doublet;
    if constexpr (std::is_same_v<Source, ChaChaRandom>) {
        // The plan depends on the pool's size alone, so it also serves another pool of the same
        // size, such as the digits when only digits are allowed.
        if (!noRepeat && pool.size() == m_combinedPlan.PoolSize()) {
            FillUniform(m_random, m_combinedPlan, pool, out, length);
            return;
        }
        if (pool.size() >= 2) {
            FillFromPool(m_random, pool, out, length, noRepeat, previous);
            return;
        }
    }
    // Reached by the other sources, and by ChaChaRandom for a pool of one character. The pool must
    // not be empty.
    const auto n = static_cast<std::uint32_t>(pool.size());
    for (std::size_t k = 0; k < length; ++k) {
        char c = pool[Draw(n)];
        // A pool of one character cannot avoid its neighbour: the required kind wins over the no-repeat rule.
        while (noRepeat && n >= 2 && static_cast<unsigned char>(c) == previous)
            c = pool[Draw(n)];
        out[k] = c;
        previous = static_cast<unsigned char>(c);
    }
}

// A fixed length takes no draw. For 8 to 12, Draw(5) gives 0 to 4, which is added to 8.
template <class Source> std::size_t PasswordGenerator<Source>::DrawLength()
{
    if (m_settings.NumOption == LengthMode::Fixed)
        return static_cast<std::size_t>(m_settings.FixNumber);
    const auto [shortest, longest] = LengthsOf(m_settings);
    return static_cast<std::size_t>(shortest) + Draw(static_cast<std::uint32_t>(longest - shortest + 1));
}

template <class Source> void PasswordGenerator<Source>::BuildPools()
{
    // Unshuffled, the production source's pools come out the same for every password, so they are built once.
    if constexpr (std::is_same_v<Source, ChaChaRandom>) {
        if (m_poolsBuilt)
            return;
        m_poolsBuilt = true;
    }
    // The builders append to one buffer, so it is emptied first. With a shuffling source each
    // build takes draws, so another order of kinds would change the password.
    m_pools.Clear();
    if (m_settings.Alphabet)
        m_pools.BuildLetterPools(m_settings.AlphabetOption, m_random);
    if (m_settings.Numeric)
        m_pools.BuildDigitPool(m_random);
    if (m_settings.Mark)
        m_pools.BuildSymbolPool(m_random);
}

// Gives each required kind a random slot, in the order capital, small letter, digit, symbol, until
// the slots run out: a password of length 1 that needs them all gets only the capital. Kinds with
// an empty pool are passed over.
template <class Source>
typename PasswordGenerator<Source>::Reservations PasswordGenerator<Source>::ReserveRequiredKinds(std::size_t count)
{
    const GenerationSettings& s = m_settings;
    std::fill_n(m_slots.begin(), count, Free);
    Reservations r;
    auto reserve = [&](Marker marker) {
        const std::size_t j = PickFreeSlot(count);
        m_slots[j] = marker;
        ++r.Placed;
        return static_cast<int>(j);
    };
    if (s.NeedAlphabet) {
        if (s.AlphabetOption == LetterCase::Both) {
            if (!m_pools.UpperPool().empty() && r.Placed < count)
                r.LetterSlot = reserve(Upper);
            // Of the two letter slots the later is kept: a capital in slot 5 and a small letter in
            // slot 2 give 5.
            if (!m_pools.LowerPool().empty() && r.Placed < count)
                r.LetterSlot = std::max(r.LetterSlot, reserve(Lower));
        } else if (!m_pools.AlphabetPool().empty() && r.Placed < count) {
            r.LetterSlot = reserve(Letter);
        }
    }
    if (r.Placed < count && s.NeedNumeric && !m_pools.DigitPool().empty())
        reserve(Digit);
    if (r.Placed < count && s.NeedMark && !m_pools.SymbolPool().empty())
        reserve(Symbol);
    return r;
}

template <class Source>
void PasswordGenerator<Source>::PlaceFirstLetter(std::size_t count, const Reservations& reserved)
{
    // With no letter allowed the rule cannot hold: slot 1 keeps what it has and draws as such.
    if (!m_settings.FirstAlpha || m_pools.AlphabetPool().empty())
        return;
    if (reserved.LetterSlot != None) {
        // Swapping keeps every required kind: what the first slot held moves to where the letter
        // was.
        std::swap(m_slots[0], m_slots[static_cast<std::size_t>(reserved.LetterSlot)]);
        return;
    }
    // The required kind that slot 1 held moves to a free slot, when one is left.
    if (m_slots[0] != Free && reserved.Placed < count)
        m_slots[PickFreeSlot(count)] = m_slots[0];
    // With no free slot left, the first-letter rule wins over the kind that stood here: digit,
    // symbol becomes letter, symbol.
    m_slots[0] = Letter;
}

template <class Source> void PasswordGenerator<Source>::FillRuns(char* out, std::size_t count)
{
    // Indexed by a marker's value, so the order here must match that of Marker, with Free first.
    const std::array<std::string_view, 6> pools{m_pools.CombinedPool(), m_pools.AlphabetPool(), m_pools.UpperPool(),
                                                m_pools.LowerPool(),    m_pools.DigitPool(),    m_pools.SymbolPool()};
    // Runs of slots with the same marker draw from one pool, each run in one call.
    int previous = None;
    for (std::size_t i = 0; i < count;) {
        std::size_t end = i + 1;
        while (end < count && m_slots[end] == m_slots[i])
            ++end;
        Fill(pools[m_slots[i]], out + i, end - i, previous);
        // Carried into the next run, so that the no-repeat rule also holds where two pools meet.
        previous = static_cast<unsigned char>(out[end - 1]);
        i = end;
    }
}

// The buffer needs room for the longest length the settings allow. No terminating zero is written,
// and 0 is returned when no character is allowed.
template <class Source> std::size_t PasswordGenerator<Source>::Generate(char* out)
{
    const std::size_t count = DrawLength();
    BuildPools();
    const std::string_view combined = m_pools.CombinedPool();
    if (combined.empty())
        return 0;
    // With a single character neither the no-repeat rule nor the reserved slots could change the
    // result.
    if (combined.size() == 1) {
        std::memset(out, combined[0], count);
        return count;
    }
    if (!m_reserves) {
        Fill(combined, out, count, None);
        return count;
    }
    const Reservations reserved = ReserveRequiredKinds(count);
    PlaceFirstLetter(count, reserved);
    FillRuns(out, count);
    return count;
}

template <class Source> PasswordGenerator<Source>::~PasswordGenerator()
{
    // The markers tell which kind of character stands where in the last password.
    WipeSecret(m_slots.data(), sizeof m_slots);
}

template <class Source> std::string PasswordGenerator<Source>::Generate()
{
    SecretArray<char, MaxPasswordLength> buffer;
    return std::string(buffer.data(), Generate(buffer.data()));
}

// The member templates are defined in this source file, so each source type used elsewhere must be
// instantiated here.
template class PasswordGenerator<RandomSource>;
template class PasswordGenerator<ChaChaRandom>;

std::string GeneratePassword(const GenerationSettings& settings, RandomSource& random)
{
    // The concrete type decides which branches are compiled in. decltype gives a reference here,
    // which is stripped to get the source's own type.
    return WithConcreteSource(random, [&](auto& source) {
        return PasswordGenerator<std::remove_reference_t<decltype(source)>>(settings, source).Generate();
    });
}
