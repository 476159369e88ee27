#include "SiteGenerator.h"

#include "SecretMemory.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr std::uint8_t Free = 0;
// Layouts drawn before giving up. A layout fails only when a run limit meets slots of one character each, and the
// planner lets through no rules where that is likely; running out means a fault, not bad luck.
constexpr int LayoutAttempts = 100000;
} // namespace

SiteGenerator::SiteGenerator(const SitePlan& plan, std::size_t length, RandomSource& random)
    : m_plan(plan), m_length(length), m_random(random)
{
    if (!plan.Fits(length) || plan.Drawable.empty() || plan.Required.size() >= 256)
        throw std::invalid_argument("a site password length outside the rules' bounds");
    m_tightSlots = plan.MaxRun > 0 && std::any_of(plan.Required.begin(), plan.Required.end(),
                                                  [](const std::string& set) { return set.size() == 1; });
}

void SiteGenerator::PlaceRequired()
{
    std::fill_n(m_slots.begin(), m_length, Free);
    for (std::size_t k = 0; k < m_plan.Required.size(); ++k) {
        for (;;) {
            const std::size_t j = m_random.Random(static_cast<std::uint32_t>(m_length));
            if (m_slots[j] == Free) {
                m_slots[j] = static_cast<std::uint8_t>(k + 1);
                break;
            }
        }
    }
}

std::size_t SiteGenerator::RoomFor(std::size_t slot, char c) const
{
    const Room& room = m_room[slot];
    if (room.Dead)
        return 0;
    return room.Tight == static_cast<unsigned char>(c) ? room.TightRoom : m_plan.MaxRun;
}

// Works back from the last slot: which character, if any, a slot's predecessor must not repeat too often because
// the slot (and those after it) could then take nothing. False when the layout cannot be filled at all.
bool SiteGenerator::PlanRuns()
{
    m_room[m_length] = Room{};
    for (std::size_t i = m_length; i-- > 0;) {
        const std::string_view set = m_slots[i] == Free ? m_plan.Drawable : m_plan.Required[m_slots[i] - 1];
        // The characters that can stand at slot i at all (a run of 1).
        std::size_t good = 0;
        char only = 0;
        for (const char c : set) {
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

std::size_t SiteGenerator::Generate(char* out)
{
    int attempts = 0;
    for (;;) {
        PlaceRequired();
        if (!m_tightSlots || PlanRuns())
            break;
        if (++attempts == LayoutAttempts)
            throw std::logic_error("no layout of the required characters meets the run limit");
    }
    const std::size_t maxRun = m_plan.MaxRun;
    int previous = -1;
    std::size_t run = 0;
    for (std::size_t i = 0; i < m_length; ++i) {
        const std::string_view set = m_slots[i] == Free ? m_plan.Drawable : m_plan.Required[m_slots[i] - 1];
        const auto n = static_cast<std::uint32_t>(set.size());
        for (;;) {
            const char c = set[m_random.Random(n)];
            const bool repeats = static_cast<unsigned char>(c) == previous;
            const std::size_t length = repeats ? run + 1 : 1;
            if (maxRun > 0 && length > (m_tightSlots ? RoomFor(i + 1, c) : maxRun))
                continue;
            out[i] = c;
            previous = static_cast<unsigned char>(c);
            run = length;
            break;
        }
    }
    return m_length;
}

std::string SiteGenerator::Generate()
{
    std::string password(m_length, '\0');
    Generate(password.data());
    return password;
}
