#include "SiteEntropy.h"

#include "engine/random/RandomSource.h"
#include "engine/site/SiteGenerator.h"
#include "engine/strength/Log2.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {
// Runs of the generator the exact figure may take: a few milliseconds, so that the site dialog can work it out as
// the user types. Rule sets within it are those small enough for the estimate to fall short.
constexpr std::size_t ExactBudget = std::size_t{1} << 15;

// One character drawn uniformly from n, of which up to `excluded` may be ruled out by the run limit.
double CharacterBits(std::size_t n, std::size_t excluded)
{
    return n > excluded + 1 ? Log2(static_cast<double>(n - excluded)) : 0.0;
}

// Answers the draws of one path through the generator's choices: those already chosen, then 0 for the rest while
// it notes how many choices the first draw past them had. A draw of one choice is no branch.
class PathSource final : public RandomSource
{
public:
    void Follow(const std::vector<std::uint32_t>& path)
    {
        m_path = &path;
        m_next = 0;
        Branches = 0;
    }

    std::uint32_t Random(std::uint32_t n) override
    {
        if (n <= 1 || Branches > 0)
            return 0;
        if (m_next < m_path->size())
            return (*m_path)[m_next++];
        Branches = n;
        return 0;
    }

    std::uint32_t Branches = 0; // choices of the first draw past the path; 0: the path was complete

private:
    const std::vector<std::uint32_t>* m_path = nullptr;
    std::size_t m_next = 0;
};

// More passwords than the budget can follow, by the sizes of the sets alone: a quick refusal for large rule sets.
bool TooManyToFollow(const SitePlan& plan, std::size_t length, std::size_t budget)
{
    double paths = 1;
    for (std::size_t k = 0; k < plan.Required.size(); ++k)
        paths *= static_cast<double>(length - k);
    const std::size_t widest = plan.Drawable.size();
    for (std::size_t i = 0; i < length && paths <= static_cast<double>(budget); ++i)
        paths *= static_cast<double>(widest);
    return paths > static_cast<double>(budget);
}

struct Path
{
    std::vector<std::uint32_t> Draws;
    double Chance;
};

// The sets a slot of each kind draws from, inside and at either end: [0] free, [k] required rule k - 1.
struct SlotSets
{
    std::vector<std::size_t> Inside;
    std::vector<std::size_t> AtEnds;
};

SlotSets SizesOf(const SitePlan& plan)
{
    SlotSets sets;
    sets.Inside.push_back(plan.Drawable.size());
    sets.AtEnds.push_back(WithoutBlank(plan.Drawable).size());
    for (const std::string& set : plan.Required) {
        sets.Inside.push_back(set.size());
        sets.AtEnds.push_back(WithoutBlank(set).size());
    }
    return sets;
}

// The least a slot of kind t yields wherever it stands, with `excluded` characters ruled out; a rule of the blank
// alone never stands at an end.
double WorstBits(const SlotSets& sets, std::size_t t, std::size_t length, std::size_t excluded)
{
    double bits = CharacterBits(sets.Inside[t], excluded);
    if (length <= 2 || sets.AtEnds[t] > 0)
        bits = std::min(bits, CharacterBits(sets.AtEnds[t], excluded));
    return bits;
}
} // namespace

double SiteEntropyLowerBound(const SitePlan& plan, std::size_t length)
{
    if (!plan.Fits(length) || plan.Drawable.empty())
        return 0;
    const double exact = SiteEntropyExact(plan, length, ExactBudget);
    return exact >= 0 ? exact : SiteEntropyEstimate(plan, length);
}

// Follows every path of draws, depth first: a path that stops short of a draw branches into its choices, each as
// likely; a complete one gives a password, or a layout that the generator would draw again, whose chance goes to the
// others in proportion.
double SiteEntropyExact(const SitePlan& plan, std::size_t length, std::size_t budget)
{
    if (!plan.Fits(length) || plan.Drawable.empty())
        return 0;
    if (TooManyToFollow(plan, length, budget))
        return -1;
    std::map<std::string, double> chances;
    double drawnAgain = 0;
    std::vector<Path> open{{{}, 1.0}};
    std::string password(length, '\0');
    PathSource source;
    SiteGenerator generator(plan, length, source);
    for (std::size_t runs = 0; !open.empty(); ++runs) {
        if (runs == budget)
            return -1;
        const Path path = std::move(open.back());
        open.pop_back();
        source.Follow(path.Draws);
        const bool fits = generator.DrawLayout();
        if (fits)
            generator.Fill(password.data());
        if (source.Branches > 0) {
            for (std::uint32_t choice = 0; choice < source.Branches; ++choice) {
                Path next{path.Draws, path.Chance / source.Branches};
                next.Draws.push_back(choice);
                open.push_back(std::move(next));
            }
        } else if (fits) {
            chances[password] += path.Chance;
        } else {
            drawnAgain += path.Chance;
        }
    }
    const double kept = 1 - drawnAgain;
    double bits = 0;
    for (const auto& [text, chance] : chances) {
        const double p = chance / kept;
        bits -= p * Log2(p);
    }
    std::fill(password.begin(), password.end(), '\0');
    return std::max(bits, 0.0);
}

// Given the layout of the reserved slots, each character is uniform over its set less what the run limit rules
// out; conditioning on the layout only lowers the entropy, so a bound on the sum of the characters' bits under every
// layout is a bound on the entropy.
//
// Without a slot of one character (HasTightSlots), the run limit rules out one character, the one before, and only
// after MaxRun alike; the layouts are uniform over the slots that fit, so each position is weighed by the chance of
// each kind standing there. A rule of the blank alone keeps off the ends, and the worst position then counts.
//
// With such slots, a slot looks ahead: it also rules out the character that the next slot needs when that slot can
// take only it, which needs a set of at most two characters there. So every slot rules out at most one character,
// and at most as many slots as there are sets of at most two characters rule out a second.
double SiteEntropyEstimate(const SitePlan& plan, std::size_t length)
{
    if (!plan.Fits(length) || plan.Drawable.empty())
        return 0;
    const SlotSets sets = SizesOf(plan);
    const std::size_t reserved = plan.Required.size();
    const std::size_t free = length - reserved;
    const bool blankRule = std::find(sets.AtEnds.begin(), sets.AtEnds.end(), 0u) != sets.AtEnds.end();
    if (!HasTightSlots(plan) && !blankRule) {
        const double count = static_cast<double>(length);
        double bits = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const bool end = i == 0 || i + 1 == length;
            const std::vector<std::size_t>& here = end ? sets.AtEnds : sets.Inside;
            const std::size_t excluded = plan.MaxRun > 0 && i >= plan.MaxRun ? 1 : 0;
            bits += static_cast<double>(free) / count * CharacterBits(here[0], excluded);
            for (std::size_t t = 1; t <= reserved; ++t)
                bits += CharacterBits(here[t], excluded) / count;
        }
        return bits;
    }
    const std::size_t excluded = plan.MaxRun > 0 ? 1 : 0;
    double once = static_cast<double>(free) * WorstBits(sets, 0, length, excluded);
    double twice = static_cast<double>(free) * WorstBits(sets, 0, length, excluded + 1);
    double loss = free > 0 ? WorstBits(sets, 0, length, excluded) - WorstBits(sets, 0, length, excluded + 1) : 0;
    std::size_t lookAheads = 0;
    for (std::size_t t = 1; t <= reserved; ++t) {
        once += WorstBits(sets, t, length, excluded);
        twice += WorstBits(sets, t, length, excluded + 1);
        loss = std::max(loss, WorstBits(sets, t, length, excluded) - WorstBits(sets, t, length, excluded + 1));
        lookAheads += std::min(sets.Inside[t], sets.AtEnds[t] == 0 ? sets.Inside[t] : sets.AtEnds[t]) <= 2;
    }
    if (sets.Inside[0] <= 2)
        lookAheads += free;
    else if (sets.AtEnds[0] <= 2)
        lookAheads += std::min<std::size_t>(free, 2);
    if (plan.MaxRun == 0)
        return once;
    return std::max(twice, once - static_cast<double>(std::min(lookAheads, length)) * loss);
}
