#include "PasswordGenerator.h"

#include "ChaChaDraws.h"
#include "ChaChaRandom.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {
constexpr int None = -1;

int ClampLength(int value)
{
    return std::clamp(value, 1, static_cast<int>(MaxPasswordLength));
}

GenerationSettings Effective(GenerationSettings s)
{
    s.FixNumber = ClampLength(s.FixNumber);
    s.StartNumber = ClampLength(s.StartNumber);
    s.EndNumber = ClampLength(s.EndNumber);
    if (s.AlphabetOption != 0 && s.AlphabetOption != 1)
        s.AlphabetOption = 2;
    // A requirement counts only while its kind is on; the pools of kinds that are off are never read.
    s.NeedAlphabet = s.NeedAlphabet && s.Alphabet;
    s.FirstAlpha = s.FirstAlpha && s.Alphabet;
    s.NeedNumeric = s.NeedNumeric && s.Numeric;
    s.NeedMark = s.NeedMark && s.Mark;
    if (!s.LikeStrCheck)
        s.LikeString.clear();
    return s;
}

} // namespace

template <class Source>
PasswordGenerator<Source>::PasswordGenerator(const GenerationSettings& settings, Source& random)
    : m_settings(Effective(settings)), m_random(random), m_pools(m_settings.LikeString, m_settings.UsedMark),
      m_combinedPlan(2) // replaced below when the combined pool is larger
{
    const std::size_t combined = (m_settings.Alphabet ? m_pools.AlphabetSize(m_settings.AlphabetOption) : 0) +
                                 (m_settings.Numeric ? m_pools.DigitSize() : 0) +
                                 (m_settings.Mark ? m_pools.SymbolSize() : 0);
    m_canDraw = combined > 0;
    if (combined >= 2)
        m_combinedPlan = FillPlan(combined);
    m_reserves = m_settings.NeedAlphabet || m_settings.NeedNumeric || m_settings.NeedMark || m_settings.FirstAlpha;
}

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
        if (!noRepeat && pool.size() == m_combinedPlan.PoolSize()) {
            FillUniform(m_random, m_combinedPlan, pool, out, length);
            return;
        }
        if (pool.size() >= 2) {
            FillFromPool(m_random, pool, out, length, noRepeat, previous);
            return;
        }
    }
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

template <class Source> std::size_t PasswordGenerator<Source>::Generate(char* out)
{
    const GenerationSettings& s = m_settings;

    std::size_t count = 0;
    if (s.NumOption == 0) {
        count = static_cast<std::size_t>(s.FixNumber);
    } else {
        const int lo = std::min(s.StartNumber, s.EndNumber);
        const int hi = std::max(s.StartNumber, s.EndNumber);
        count = static_cast<std::size_t>(lo) + Draw(static_cast<std::uint32_t>(hi - lo + 1));
    }

    m_pools.Clear();
    if (s.Alphabet)
        m_pools.BuildLetterPools(s.AlphabetOption, m_random);
    if (s.Numeric)
        m_pools.BuildDigitPool(m_random);
    if (s.Mark)
        m_pools.BuildSymbolPool(m_random);
    const std::string_view combined = m_pools.CombinedPool();
    if (combined.empty())
        return 0;
    if (combined.size() == 1) {
        std::memset(out, combined[0], count);
        return count;
    }
    if (!m_reserves) {
        // Every slot is free: one run from the combined pool.
        Fill(combined, out, count, None);
        return count;
    }

    std::fill_n(m_slots.begin(), count, Free);
    std::size_t placed = 0;
    int letterSlot = None;
    auto reserve = [&](Marker marker) {
        const std::size_t j = PickFreeSlot(count);
        m_slots[j] = marker;
        ++placed;
        return static_cast<int>(j);
    };
    if (s.NeedAlphabet) {
        if (s.AlphabetOption == 2) {
            if (!m_pools.UpperPool().empty() && placed < count)
                letterSlot = reserve(Upper);
            if (!m_pools.LowerPool().empty() && placed < count)
                letterSlot = std::max(letterSlot, reserve(Lower));
        } else if (!m_pools.AlphabetPool().empty() && placed < count) {
            letterSlot = reserve(Letter);
        }
    }
    if (placed < count && s.NeedNumeric && !m_pools.DigitPool().empty())
        reserve(Digit);
    if (placed < count && s.NeedMark && !m_pools.SymbolPool().empty())
        reserve(Symbol);

    // With no letter allowed the first-letter rule cannot hold: slot 1 keeps what it has and draws as such.
    if (s.FirstAlpha && !m_pools.AlphabetPool().empty()) {
        if (letterSlot != None) {
            std::swap(m_slots[0], m_slots[static_cast<std::size_t>(letterSlot)]);
        } else {
            if (m_slots[0] != Free && placed < count)
                m_slots[PickFreeSlot(count)] = m_slots[0];
            m_slots[0] = Letter;
        }
    }

    const std::array<std::string_view, 6> pools{combined,
                                                m_pools.AlphabetPool(),
                                                m_pools.UpperPool(),
                                                m_pools.LowerPool(),
                                                m_pools.DigitPool(),
                                                m_pools.SymbolPool()};
    // Runs of slots with the same marker draw from one pool; without reservations that is the whole password.
    int previous = None;
    for (std::size_t i = 0; i < count;) {
        std::size_t end = i + 1;
        while (end < count && m_slots[end] == m_slots[i])
            ++end;
        Fill(pools[m_slots[i]], out + i, end - i, previous);
        previous = static_cast<unsigned char>(out[end - 1]);
        i = end;
    }
    return count;
}

template <class Source> std::string PasswordGenerator<Source>::Generate()
{
    std::array<char, MaxPasswordLength> buffer;
    return std::string(buffer.data(), Generate(buffer.data()));
}

template class PasswordGenerator<RandomSource>;
template class PasswordGenerator<ChaChaRandom>;

std::string GeneratePassword(const GenerationSettings& settings, RandomSource& random)
{
    if (auto* fast = dynamic_cast<ChaChaRandom*>(&random))
        return PasswordGenerator<ChaChaRandom>(settings, *fast).Generate();
    return PasswordGenerator<RandomSource>(settings, random).Generate();
}
