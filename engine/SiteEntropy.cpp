#include "SiteEntropy.h"

#include <algorithm>
#include <cmath>

namespace {
// One character drawn uniformly from n, of which up to `excluded` may be ruled out by the run limit.
double CharacterBits(std::size_t n, std::size_t excluded)
{
    return n > excluded + 1 ? std::log2(static_cast<double>(n - excluded)) : 0.0;
}
} // namespace

// Given the layout of the reserved slots, each character is uniform over its set less what the run limit rules
// out; conditioning on the layout only lowers the entropy, so the mean of these over the layouts is a lower bound,
// exact without a run limit. The run limit rules out the character of the run before, which needs MaxRun characters
// before it; where a required rule has one character, the look-ahead for it may rule out one more, anywhere, and
// the layouts are then no longer uniform: every slot counts two out, whatever its position.
double SiteEntropyLowerBound(const SitePlan& plan, std::size_t length)
{
    if (!plan.Fits(length) || plan.Drawable.empty())
        return 0;
    const std::size_t reserved = plan.Required.size();
    const bool tight = plan.MaxRun > 0 && std::any_of(plan.Required.begin(), plan.Required.end(),
                                                      [](const std::string& set) { return set.size() == 1; });
    if (tight) {
        double bits = static_cast<double>(length - reserved) * CharacterBits(plan.Drawable.size(), 2);
        for (const std::string& set : plan.Required)
            bits += CharacterBits(set.size(), 2);
        return bits;
    }
    // Each required rule's slot is at any position with probability 1/length; a position is free with
    // probability (length - reserved) / length.
    const double count = static_cast<double>(length);
    double bits = 0;
    for (std::size_t position = 0; position < length; ++position) {
        const std::size_t excluded = plan.MaxRun > 0 && position >= plan.MaxRun ? 1 : 0;
        double here = static_cast<double>(length - reserved) / count * CharacterBits(plan.Drawable.size(), excluded);
        for (const std::string& set : plan.Required)
            here += CharacterBits(set.size(), excluded) / count;
        bits += here;
    }
    return bits;
}
