/*
 * Checks finished passwords against the rules of their settings. RuleCheck derives the allowed
 * characters and lengths from the settings on its own, and CheckRules runs a generator and asks
 * RuleCheck about each password, while collecting the lengths and characters seen. The same table
 * goes once through ChaChaRandom as a concrete type and once through the RandomSource interface,
 * so both ways of drawing face the same rules. Separate tests count characters to see that obeying
 * the rules has not made some of them more likely.
 */
#include "engine/password/PasswordGenerator.h"
#include "engine/password/SymbolTable.h"
#include "engine/random/ChaChaRandom.h"
#include "tests/engine/ScriptedRandom.h"
#include "tests/engine/Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace {
// Compares with the ASCII range, so the result does not depend on the locale, and a negative char
// is simply no match; std::isupper would need it converted first.
bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsSymbol(char c)
{
    return FindSymbol(c) != nullptr;
}

// The rules a password of these settings must obey, worked out from the settings independently of the generator.
class RuleCheck
{
public:
    explicit RuleCheck(const GenerationSettings& s) : m_s(s)
    {
        // The text counts only while its check is switched on; a filled LikeString with the check
        // off forbids nothing.
        const std::string forbidden = s.LikeStrCheck ? s.LikeString : "";
        auto allowed = [&](char c) { return forbidden.find(c) == std::string::npos; };
        for (char c = 'A'; c <= 'Z'; ++c) {
            if (s.Alphabet && s.AlphabetOption != LetterCase::Lower && allowed(c))
                m_letters.push_back(c);
        }
        for (char c = 'a'; c <= 'z'; ++c) {
            if (s.Alphabet && s.AlphabetOption != LetterCase::Upper && allowed(c))
                m_letters.push_back(c);
        }
        for (char c = '0'; c <= '9'; ++c) {
            if (s.Numeric && allowed(c))
                m_digits.push_back(c);
        }
        for (const SymbolEntry& e : SymbolTable) {
            // Index starts at one, the switches at zero.
            if (s.Mark && s.UsedMark[static_cast<std::size_t>(e.Index - 1)] && allowed(e.Character))
                m_symbols.push_back(e.Character);
        }
        // The three parts share no character and none holds one twice, so a character has exactly
        // one position in m_all. CharacterCounts relies on this to use the position as a bucket
        // number.
        m_all = m_letters + m_digits + m_symbols;
        // The ends of a range may come in either order. Lengths are not limited here, so the cases
        // must use lengths the generator accepts as they stand.
        m_lo = s.NumOption == LengthMode::Fixed ? s.FixNumber : std::min(s.StartNumber, s.EndNumber);
        m_hi = s.NumOption == LengthMode::Fixed ? s.FixNumber : std::max(s.StartNumber, s.EndNumber);
    }

    // Empty when p obeys every rule, else what it breaks. Requirements are checked from 4 characters on, where
    // every required kind has a slot of its own.
    std::string Broken(const std::string& p) const
    {
        const int n = static_cast<int>(p.size());
        if (n < m_lo || n > m_hi)
            return "length";
        for (const char c : p) {
            if (m_all.find(c) == std::string::npos)
                return std::string("character ") + c;
        }
        auto has = [&](auto pred) { return std::any_of(p.begin(), p.end(), pred); };
        if (n >= 4 && m_s.NeedAlphabet && m_s.Alphabet) {
            // A case that the filter has emptied cannot be demanded: with all capitals forbidden,
            // a password of small letters still passes.
            const bool anyUpper = std::any_of(m_letters.begin(), m_letters.end(), IsUpper);
            const bool anyLower = std::any_of(m_letters.begin(), m_letters.end(), IsLower);
            if (m_s.AlphabetOption == LetterCase::Both && ((anyUpper && !has(IsUpper)) || (anyLower && !has(IsLower))))
                return "both cases required";
            if (!has([](char c) { return IsUpper(c) || IsLower(c); }))
                return "letter required";
        }
        // The requirement lapses when the kind is off or has no allowed character left, as no
        // password could meet it then.
        if (n >= 4 && m_s.NeedNumeric && m_s.Numeric && !m_digits.empty() && !has(IsDigit))
            return "digit required";
        if (n >= 4 && m_s.NeedMark && m_s.Mark && !m_symbols.empty() && !has(IsSymbol))
            return "symbol required";
        if (m_s.FirstAlpha && m_s.Alphabet && !m_letters.empty() && m_letters.find(p[0]) == std::string::npos)
            return "first letter";
        // With no-repeat off the condition fails at once and the loop is skipped. Starting at 1
        // gives each character a left neighbour, and a password of one character has nothing to
        // compare.
        for (int i = 1; m_s.Doublet && i < n; ++i) {
            if (p[static_cast<std::size_t>(i)] == p[static_cast<std::size_t>(i - 1)])
                return "repeat";
        }
        return {};
    }

    int Lo() const { return m_lo; }
    int Hi() const { return m_hi; }
    const std::string& All() const { return m_all; }

private:
    // A copy, so the check keeps the settings it derived its pools from even if the caller changes
    // its own later.
    GenerationSettings m_s;
    std::string m_letters, m_digits, m_symbols, m_all;
    int m_lo = 0, m_hi = 0;
};

struct RuleCase
{
    const char* Name;
    std::function<void(GenerationSettings&)> Setup;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.Name;
}

void Range(GenerationSettings& s, int a, int b)
{
    s.NumOption = LengthMode::Range;
    s.StartNumber = a;
    s.EndNumber = b;
}

const RuleCase RuleCases[] = {
    {"Defaults", [](GenerationSettings&) {}},
    {"DefaultsInARange", [](GenerationSettings& s) { Range(s, 4, 20); }},
    {"CapitalsDigitsSymbolsAllRules",
     [](GenerationSettings& s) {
         // Given in descending order on purpose of the check: the lengths must still run from 4 to
         // 30. Four is also the shortest length at which requirements are checked.
         Range(s, 30, 4);
         s.AlphabetOption = LetterCase::Upper, s.Mark = true;
         s.NeedAlphabet = s.NeedNumeric = s.NeedMark = s.FirstAlpha = s.Doublet = true;
     }},
    {"SmallLettersSomeSymbolsForbidden",
     [](GenerationSettings& s) {
         // The filter takes 5 vowels and two of the four switched-on symbols, leaving 21 letters
         // plus '!' and '\', 23 characters that must all turn up.
         s.FixNumber = 12, s.AlphabetOption = LetterCase::Lower, s.Mark = true, s.Numeric = false;
         s.UsedMark = SymbolSwitches{};
         s.UsedMark[0] = s.UsedMark[5] = s.UsedMark[32] = s.UsedMark[12] = true;
         s.LikeStrCheck = true, s.LikeString = "aeiou& ";
         s.NeedAlphabet = s.NeedMark = s.Doublet = true;
     }},
    {"DigitsOnlyLongest",
     [](GenerationSettings& s) { s.FixNumber = 255, s.Alphabet = false, s.NeedNumeric = s.Doublet = true; }},
    {"BothCasesRequiredFirstLetter",
     [](GenerationSettings& s) {
         // The two kana and kanji characters must remove nothing, so 25 capitals, 25 small letters
         // and 10 digits remain. Length 4 holds both required cases together with a leading
         // letter.
         s.FixNumber = 4, s.NeedAlphabet = s.FirstAlpha = true;
         s.LikeStrCheck = true, s.LikeString = "表アaA";
     }},
    {"SymbolsOnlyEveryLength",
     [](GenerationSettings& s) { Range(s, 255, 1), s.Alphabet = s.Numeric = false, s.Mark = s.Doublet = true; }},
    {"TwoDigitsNoRepeat",
     [](GenerationSettings& s) {
         // With 0 and 1 left and no repeats, a password can only alternate, so the first character
         // settles the rest. A generator that does not exclude the previous character fails here
         // very quickly.
         Range(s, 1, 40), s.Alphabet = false, s.Doublet = true, s.NeedNumeric = true;
         s.LikeStrCheck = true, s.LikeString = "23456789";
     }},
};

class GeneratorRules : public testing::TestWithParam<RuleCase>
{
};

// Source is the type the generator is built on, which lets one body serve both the concrete class
// and the interface.
template <class Source> void CheckRules(const GenerationSettings& settings, Source& random)
{
    const RuleCheck check(settings);
    PasswordGenerator<Source> generator(settings, random);
    std::set<std::size_t> lengths;
    std::set<char> characters;
    // Enough for the widest case: 255 lengths get about 16 passwords each, so a missing length
    // points to the generator and not to chance. Shorter runs would make the counts below
    // unreliable.
    for (int i = 0; i < 4000; ++i) {
        const std::string p = generator.Generate();
        const std::string broken = check.Broken(p);
        // Stops at the first offender and prints it; the lengths and characters gathered up to
        // then would say little.
        ASSERT_EQ(broken, "") << "password " << i << ": \"" << p << "\"";
        lengths.insert(p.size());
        characters.insert(p.begin(), p.end());
    }
    // Broken has already rejected lengths outside the range, so an equal count means that none
    // inside it was missed.
    EXPECT_EQ(lengths.size(), static_cast<std::size_t>(check.Hi() - check.Lo() + 1));
    EXPECT_EQ(characters.size(), check.All().size()) << "every allowed character occurs";
}

TEST_P(GeneratorRules, EveryPasswordObeysEveryRuleAndEveryLengthOccurs)
{
    GenerationSettings settings;
    GetParam().Setup(settings);
    ChaChaRandom random(2024);
    CheckRules(settings, random);
}

// The same through the interface: the general path, one call per draw, with real randomness.
TEST_P(GeneratorRules, AnySourceGivesPasswordsThatObeyEveryRule)
{
    GenerationSettings settings;
    GetParam().Setup(settings);
    ChaChaRandom inner(2025);
    ThroughInterface random(inner);
    // The type is spelled out because deduction would pick ThroughInterface and build the
    // generator on that class instead of on RandomSource.
    CheckRules<RandomSource>(settings, random);
}

INSTANTIATE_TEST_SUITE_P(Table, GeneratorRules, testing::ValuesIn(RuleCases),
                         [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.Name); });

// Counts how often each allowed character occurs at one position, or at all positions when
// position is npos. The buckets follow the order of check.All().
std::vector<long> CharacterCounts(const GenerationSettings& settings, int passwords, std::size_t position,
                                  std::uint64_t seed)
{
    const RuleCheck check(settings);
    ChaChaRandom random(seed);
    PasswordGenerator<ChaChaRandom> generator(settings, random);
    std::vector<long> counts(check.All().size());
    for (int i = 0; i < passwords; ++i) {
        const std::string p = generator.Generate();
        for (std::size_t k = 0; k < p.size(); ++k) {
            // at() throws if the generator gives a character that is not allowed, since find then
            // returns npos.
            if (position == std::string::npos || k == position)
                ++counts.at(check.All().find(p[k]));
        }
    }
    return counts;
}

TEST(GeneratorUniformity, CharactersAreUniformOverTheCombinedPool)
{
    GenerationSettings settings;
    // 20000 x 16 characters over 62 buckets is about 5160 in each.
    settings.FixNumber = 16;
    auto counts = CharacterCounts(settings, 20000, std::string::npos, 5);
    EXPECT_TRUE(LooksUniform(counts)) << ChiSquare(counts);

    settings.Mark = true;
    // No-repeat ties a character to the one before it, but no character is favoured, so the totals
    // must still be even over all 95.
    settings.Doublet = true;
    counts = CharacterCounts(settings, 20000, std::string::npos, 6);
    EXPECT_TRUE(LooksUniform(counts)) << ChiSquare(counts);
}

TEST(GeneratorUniformity, FirstLetterIsUniformOverTheLetters)
{
    GenerationSettings settings;
    settings.FixNumber = 6;
    // With digits off the pool is just the 52 letters, so no bucket is empty by rule. 52 x 400
    // passwords put about 400 first letters in each.
    settings.Numeric = false;
    // Required capitals and small letters are reserved in slots too, and this must not tilt the
    // first letter towards either case.
    settings.NeedAlphabet = settings.FirstAlpha = true;
    const auto counts = CharacterCounts(settings, 52 * 400, 0, 7);
    EXPECT_TRUE(LooksUniform(counts)) << ChiSquare(counts);
}
} // namespace
