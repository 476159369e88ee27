#include "SiteGenerator.h"

#include "engine/secret/SecretMemory.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr std::uint8_t Free = 0;
// Layouts drawn before giving up. A layout fails only when a run limit meets slots of one character each, and the
// planner lets through no rules where that is likely; running out means a fault, not bad luck.
constexpr int LayoutAttempts = 100000;
} // namespace

SiteGenerator::DrawSet SiteGenerator::MakeSet(std::string characters)
{
    DrawSet set;
    set.Characters = std::move(characters);
    for (std::size_t i = 0; i < set.Characters.size(); ++i)
        set.Index[static_cast<unsigned char>(set.Characters[i])] = static_cast<std::uint8_t>(i);
    return set;
}

SiteGenerator::SiteGenerator(const SitePlan& plan, std::size_t length, RandomSource& random)
    : m_length(length), m_maxRun(plan.MaxRun), m_random(random)
{
    if (!plan.Fits(length) || plan.Drawable.empty() || plan.Required.size() >= 256)
        throw std::invalid_argument("a site password length outside the rules' bounds");
    m_inside.push_back(MakeSet(plan.Drawable));
    for (const std::string& set : plan.Required)
        m_inside.push_back(MakeSet(set));
    for (const DrawSet& set : m_inside)
        m_atEnds.push_back(MakeSet(WithoutBlank(set.Characters)));
    m_tightSlots = HasTightSlots(plan);
}

const SiteGenerator::DrawSet& SiteGenerator::SetAt(std::size_t slot) const
{
    const bool end = slot == 0 || slot + 1 == m_length;
    return (end ? m_atEnds : m_inside)[m_slots[slot]];
}

bool SiteGenerator::DrawLayout()
{
    std::fill_n(m_slots.begin(), m_length, Free);
    for (std::size_t k = 1; k < m_inside.size(); ++k) {
        // A rule of the blank alone cannot stand at either end.
        const bool ends = !m_atEnds[k].Characters.empty();
        auto fits = [&](std::size_t j) { return m_slots[j] == Free && (ends || (j != 0 && j + 1 != m_length)); };
        std::uint32_t fitting = 0;
        for (std::size_t j = 0; j < m_length; ++j)
            fitting += fits(j);
        if (fitting == 0)
            return false;
        std::uint32_t pick = m_random.Random(fitting);
        for (std::size_t j = 0;; ++j) {
            if (fits(j) && pick-- == 0) {
                m_slots[j] = static_cast<std::uint8_t>(k);
                break;
            }
        }
    }
    return !m_tightSlots || PlanRuns();
}

std::size_t SiteGenerator::RoomFor(std::size_t slot, char c) const
{
    const Room& room = m_room[slot];
    if (room.Dead)
        return 0;
    return room.Tight == static_cast<unsigned char>(c) ? room.TightRoom : m_maxRun;
}

// Works back from the last slot: which character, if any, a slot's predecessor must not repeat too often because
// the slot (and those after it) could then take nothing. False when the layout cannot be filled at all.
bool SiteGenerator::PlanRuns()
{
    m_room[m_length] = Room{};
    for (std::size_t i = m_length; i-- > 0;) {
        // The characters that can stand at slot i at all (a run of 1).
        std::size_t good = 0;
        char only = 0;
        for (const char c : SetAt(i).Characters) {
            if (RoomFor(i + 1, c) >= 1) {
                ++good;
                only = c;
                if (good >= 2)
                    break;
            }
        }
        Room room;
        if (good == 0) {
            room.Dead = true;
        } else if (good == 1) {
            // The character before slot i may be anything but `only`, or `only` with room for one more.
            const std::size_t after = RoomFor(i + 1, only);
            room.Tight = static_cast<unsigned char>(only);
            room.TightRoom = after - 1;
        }
        m_room[i] = room;
    }
    return !m_room[0].Dead;
}

SiteGenerator::~SiteGenerator()
{
    WipeSecret(m_slots.data(), sizeof m_slots);
    WipeSecret(m_room.data(), sizeof m_room);
}

void SiteGenerator::Fill(char* out)
{
    int previous = -1;
    std::size_t run = 0;
    for (std::size_t i = 0; i < m_length; ++i) {
        const DrawSet& set = SetAt(i);
        // At most two characters are ruled out: the one before, when its run is at its limit, and the one the next
        // slot needs, when it has no room left here.
        auto ruledOut = [&](char c) {
            if (m_maxRun == 0)
                return false;
            const std::size_t reach = static_cast<unsigned char>(c) == previous ? run + 1 : 1;
            return reach > (m_tightSlots ? RoomFor(i + 1, c) : m_maxRun);
        };
        std::array<std::uint8_t, 2> excluded{}; // places in the set, ascending
        std::size_t count = 0;
        auto exclude = [&](int c) {
            if (c < 0 || set.Characters.find(static_cast<char>(c)) == std::string::npos)
                return;
            const std::uint8_t index = set.Index[static_cast<std::size_t>(c)];
            if (ruledOut(static_cast<char>(c)) && (count == 0 || excluded[0] != index))
                excluded[count++] = index;
        };
        exclude(previous);
        if (m_tightSlots && m_room[i + 1].Tight >= 0)
            exclude(m_room[i + 1].Tight);
        if (count == 2 && excluded[1] < excluded[0])
            std::swap(excluded[0], excluded[1]);
        if (count >= set.Characters.size())
            throw std::logic_error("a slot of a planned layout has no character left");
        std::size_t pick = m_random.Random(static_cast<std::uint32_t>(set.Characters.size() - count));
        for (std::size_t k = 0; k < count; ++k)
            pick += pick >= excluded[k];
        const char c = set.Characters[pick];
        run = static_cast<unsigned char>(c) == previous ? run + 1 : 1;
        previous = static_cast<unsigned char>(c);
        out[i] = c;
    }
}

std::size_t SiteGenerator::Generate(char* out)
{
    for (int attempts = 0; !DrawLayout();) {
        if (++attempts == LayoutAttempts)
            throw std::logic_error("no layout of the required characters meets the run limit");
    }
    Fill(out);
    return m_length;
}

std::string SiteGenerator::Generate()
{
    std::string password(m_length, '\0');
    Generate(password.data());
    return password;
}
