#pragma once

#include "RandomSource.h"
#include "SecretSource.h"
#include "SitePlan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Passwords of one length that a site's rules accept. Per password: one reserved slot per required rule, placed
// uniformly among the free ones (in rule order); then, from the first position to the last, each position draws
// uniformly from its own set (its rule's, or the drawable set), drawing again a character that would make a run
// too long now or, next to a slot that can take only one character, later.
class SiteGenerator final : public SecretSource
{
public:
    // length within plan.Shortest..plan.Longest (std::invalid_argument otherwise).
    SiteGenerator(const SitePlan& plan, std::size_t length, RandomSource& random);
    // Wipes the scratch that told where the required characters went.
    ~SiteGenerator() override;
    SiteGenerator(const SiteGenerator&) = delete;
    SiteGenerator& operator=(const SiteGenerator&) = delete;

    std::size_t MaxLength() const override { return m_length; }
    std::size_t Generate(char* out) override;
    std::string Generate();

private:
    // How long a run the character placed at a slot may reach so that the slots after it can still be filled:
    // MaxRun for every character but at most one (Tight), which may reach TightRoom (0: it cannot stand there).
    struct Room
    {
        int Tight = -1;
        std::size_t TightRoom = 0;
        bool Dead = false; // nothing can stand there
    };

    void PlaceRequired();
    bool PlanRuns();
    std::size_t RoomFor(std::size_t slot, char c) const;

    SitePlan m_plan;
    std::size_t m_length;
    RandomSource& m_random;
    bool m_tightSlots = false;                         // a run limit, and a required rule of one character
    std::array<std::uint8_t, MaxSiteLength> m_slots{}; // 0: free; k: required rule k - 1
    std::array<Room, MaxSiteLength + 1> m_room{};      // m_room[i]: for the character at slot i - 1
};
