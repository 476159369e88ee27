/*
 * Turns parsed site rules into the character sets, lengths and run limit a password is drawn from,
 * or into the first reason found why none can exist. Classes become bitsets over printable ASCII,
 * so rules combine by bitwise operations, and the finished sets become strings. The steps build on
 * each other: the sets come first, then the length bounds, which count the merged required sets,
 * then the cut for a single drawable character. A plan that is returned keeps 1 <= Shortest <=
 * Longest <= MaxSiteLength.
 */
#include "SitePlan.h"

#include <algorithm>
#include <bitset>

namespace {
constexpr char FirstPrintable = ' ';
constexpr char LastPrintable = '~';
constexpr std::size_t PrintableCount = LastPrintable - FirstPrintable + 1;
constexpr std::size_t PreferredLength = 20;

using CharacterSet = std::bitset<PrintableCount>;

// Takes printable ASCII only: ' ' gives 0 and '~' gives 94. Anything else lands outside the
// bitset, whose set() then throws std::out_of_range.
std::size_t IndexOf(char c)
{
    return static_cast<std::size_t>(c - FirstPrintable);
}

void AddRange(CharacterSet& set, char from, char to)
{
    for (char c = from; c <= to; ++c)
        set.set(IndexOf(c));
}

bool IsLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The drawable characters of one class; namesSpace tells whether it names space itself.
CharacterSet SetOf(const CharacterClass& cls, bool& namesSpace)
{
    CharacterSet set;
    switch (cls.ClassKind) {
    case CharacterClass::Kind::Upper:
        AddRange(set, 'A', 'Z');
        break;
    case CharacterClass::Kind::Lower:
        AddRange(set, 'a', 'z');
        break;
    case CharacterClass::Kind::Digit:
        AddRange(set, '0', '9');
        break;
    case CharacterClass::Kind::Special:
        for (char c = FirstPrintable; c <= LastPrintable; ++c) {
            if (!IsLetterOrDigit(c))
                set.set(IndexOf(c));
        }
        break;
    case CharacterClass::Kind::AsciiPrintable:
    case CharacterClass::Kind::Unicode:
        // Unicode draws the same 95 characters as AsciiPrintable, since the bitset has no place
        // for others.
        set.set();
        break;
    case CharacterClass::Kind::Custom:
        for (const char c : cls.Characters) {
            set.set(IndexOf(c));
            // The flag is never cleared, so one "[ ]" in any rule also keeps the space that
            // special or ascii-printable brings in elsewhere.
            namesSpace = namesSpace || c == ' ';
        }
        break;
    }
    return set;
}

CharacterSet UnionOf(const std::vector<CharacterClass>& classes, bool& namesSpace)
{
    CharacterSet set;
    for (const CharacterClass& cls : classes)
        set |= SetOf(cls, namesSpace);
    return set;
}

// The bits are walked in ASCII order, so equal sets give equal strings; PlanSiteRules compares
// required rules that way.
std::string CharactersOf(const CharacterSet& set)
{
    std::string characters;
    for (std::size_t i = 0; i < PrintableCount; ++i) {
        if (set.test(i))
            characters.push_back(static_cast<char>(FirstPrintable + i));
    }
    return characters;
}

SiteRulesProblem CannotBeMet(SiteRulesProblem::Kind kind, unsigned long first = 0, unsigned long second = 0,
                             std::string found = {})
{
    SiteRulesProblem problem;
    problem.ProblemKind = kind;
    problem.First = first;
    problem.Second = second;
    problem.Found = std::move(found);
    return problem;
}
} // namespace

std::string WithoutBlank(std::string_view set)
{
    std::string characters(set);
    std::erase(characters, ' ');
    return characters;
}

bool HasTightSlots(const SitePlan& plan)
{
    if (plan.MaxRun == 0)
        return false;
    // A set such as "a " counts too: at either end only 'a' is left of it.
    auto single = [](std::string_view set) { return set.size() == 1 || WithoutBlank(set).size() == 1; };
    return single(plan.Drawable) || std::any_of(plan.Required.begin(), plan.Required.end(), single);
}

std::size_t SitePlan::DefaultLength() const
{
    // std::clamp needs Shortest <= Longest. Bounds of 8..12 give 12, and 24..64 give 24.
    return std::clamp(PreferredLength, Shortest, Longest);
}

std::variant<SitePlan, SiteRulesProblem> PlanSiteRules(const SiteRuleSet& rules)
{
    using Kind = SiteRulesProblem::Kind;
    bool namesSpace = false;
    std::vector<CharacterSet> required;
    for (const std::vector<CharacterClass>& rule : rules.Required)
        required.push_back(UnionOf(rule, namesSpace));
    CharacterSet allowed = UnionOf(rules.Allowed, namesSpace);
    for (const CharacterSet& set : required)
        allowed |= set;
    // HasAllowed matters here: "allowed: [ä]" also leaves the set empty, but has to end in a
    // refusal, not in every character being allowed.
    if (!rules.HasAllowed && rules.Required.empty())
        allowed.set();
    if (!namesSpace)
        allowed.reset(IndexOf(' '));

    // A rule that names nothing drawable is named, though the others may draw nothing either.
    SitePlan plan;
    for (std::size_t k = 0; k < required.size(); ++k) {
        // Every required set is already part of allowed, so this can take away the space at most:
        // "required: special" alone keeps 32 of its 33 characters.
        const std::string characters = CharactersOf(required[k] & allowed);
        if (characters.empty())
            return CannotBeMet(Kind::NothingToDraw, k + 1);
        if (std::find(plan.Required.begin(), plan.Required.end(), characters) == plan.Required.end())
            plan.Required.push_back(characters);
    }
    plan.Drawable = CharactersOf(allowed);
    if (plan.Drawable.empty())
        return CannotBeMet(Kind::NothingToDraw);
    if (plan.Drawable == " ")
        return CannotBeMet(Kind::BlankOnly);

    // An explicit 0 has to be refused before the next line, because a MaxRun of 0 means no limit.
    // An absent value does not compare equal to 0.
    if (rules.MaxConsecutive == 0ul)
        return CannotBeMet(Kind::NoRunAllowed);
    plan.MaxRun = rules.MaxConsecutive.value_or(0);
    const unsigned long minimum = rules.MinLength.value_or(0);
    if (rules.MaxLength && minimum > *rules.MaxLength)
        return CannotBeMet(Kind::MinAboveMax, minimum, *rules.MaxLength);
    if (minimum > MaxSiteLength)
        return CannotBeMet(Kind::MinAboveLimit, minimum, MaxSiteLength);
    // A minlength above 0 was already refused as MinAboveMax, so this catches the rest and leaves
    // longest at 1 or more.
    if (rules.MaxLength == 0ul)
        return CannotBeMet(Kind::NoLength);
    const unsigned long longest = std::min(rules.MaxLength.value_or(MaxSiteLength), MaxSiteLength);
    if (plan.Required.size() > longest)
        return CannotBeMet(Kind::TooManyRequired, plan.Required.size(), longest);
    plan.Longest = longest;
    // A rule of the blank alone needs a slot inside: a character before it and one after.
    const bool blankRule = std::find(plan.Required.begin(), plan.Required.end(), " ") != plan.Required.end();
    if (blankRule && longest < 3)
        return CannotBeMet(Kind::BlankNeedsRoom, longest);
    plan.Shortest = std::max<std::size_t>({1, minimum, plan.Required.size(), blankRule ? 3u : 1u});
    // One drawable character repeats itself: the run limit is the longest password. With the blank beside it and
    // no run of two, "x x x" keeps to odd lengths and gives one password each: one character is all it is worth.
    const std::string ends = WithoutBlank(plan.Drawable);
    // 0 stands for no cut. "allowed: [a]; max-consecutive: 4; minlength: 3" gives the lengths
    // 3..4; with minlength 6 it is refused with 4 and 6.
    const std::size_t longestRun = plan.Drawable.size() == 1 ? plan.MaxRun : (plan.MaxRun == 1 ? 1 : 0);
    if (ends.size() == 1 && longestRun > 0) {
        if (longestRun < plan.Shortest)
            return CannotBeMet(Kind::RunShorterThanMin, longestRun, plan.Shortest, ends);
        plan.Longest = std::min(plan.Longest, longestRun);
    }
    return plan;
}

std::variant<SitePlan, SiteRulesProblem> ReadSiteRules(std::string_view text)
{
    auto parsed = ParseSiteRules(text);
    if (auto* problem = std::get_if<SiteRulesProblem>(&parsed))
        return std::move(*problem);
    return PlanSiteRules(std::get<SiteRuleSet>(parsed));
}
