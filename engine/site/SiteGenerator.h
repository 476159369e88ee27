#pragma once

#include "engine/random/RandomSource.h"
#include "engine/secret/SecretSource.h"
#include "engine/site/SitePlan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Passwords of one length that a site's rules accept. Per password: one reserved slot per required rule, drawn
// uniformly among the free slots that can hold one of its characters (in rule order); then, from the first
// position to the last, each position draws uniformly among the characters of its own set (its rule's, or the
// drawable set; at either end without the blank) that keep the run limit now and, next to a slot that can take only
// one character, later. Each choice is one draw among the choices left: only a whole layout that no password fits is
// drawn again.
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

    // The two steps of Generate, for an exact count of what it makes: one layout of the reserved slots, false when
    // no password fits it (Generate then draws another), and the characters over the last layout drawn.
    bool DrawLayout();
    void Fill(char* out);

private:
    // How long a run the character placed at a slot may reach so that the slots after it can still be filled:
    // MaxRun for every character but at most one (Tight), which may reach TightRoom (0: it cannot stand there).
    struct Room
    {
        int Tight = -1;
        std::size_t TightRoom = 0;
        bool Dead = false; // nothing can stand there
    };

    // One set a slot draws from, with each character's place in it for drawing around the excluded ones.
    struct DrawSet
    {
        std::string Characters;
        std::array<std::uint8_t, 128> Index{};
    };

    static DrawSet MakeSet(std::string characters);
    const DrawSet& SetAt(std::size_t slot) const;
    bool PlanRuns();
    std::size_t RoomFor(std::size_t slot, char c) const;

    std::size_t m_length;
    std::size_t m_maxRun;
    RandomSource& m_random;
    bool m_tightSlots = false;                         // a run limit, and a slot that can take only one character
    std::vector<DrawSet> m_inside;                     // [0]: the drawable set; [k]: required rule k - 1
    std::vector<DrawSet> m_atEnds;                     // the same without the blank, for the first and last slot
    std::array<std::uint8_t, MaxSiteLength> m_slots{}; // 0: free; k: required rule k - 1
    std::array<Room, MaxSiteLength + 1> m_room{};      // m_room[i]: for the character at slot i - 1
};
