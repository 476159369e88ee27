// Site rule texts as anyone may write or paste them: a text that parses and can be met gives passwords that meet it
// (read independently) with no blank at either end, of every length its bounds allow, with the strength bound in
// range; any other text is refused with a reason. The input is a text, then after a NUL byte (optional) the lengths
// and draws to try: the production stream, seeded by the input, and a script of draws the input chooses.
#include "engine/random/ChaChaRandom.h"
#include "engine/site/SiteGenerator.h"
#include "engine/site/SiteRulesMessage.h"
#include "engine/strength/SiteEntropy.h"
#include "fuzz/support/Property.h"
#include "fuzz/support/ScriptedSource.h"
#include "tests/support/SiteRulesCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {
std::uint64_t SeedOf(std::string_view bytes)
{
    std::uint64_t seed = 1469598103934665603ull;
    for (const char c : bytes)
        seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return seed;
}

bool NamesSpace(const SiteRuleSet& rules)
{
    auto names = [](const std::vector<CharacterClass>& classes) {
        for (const CharacterClass& cls : classes) {
            if (cls.ClassKind == CharacterClass::Kind::Custom && cls.Characters.find(' ') != std::string::npos)
                return true;
        }
        return false;
    };
    if (names(rules.Allowed))
        return true;
    for (const auto& rule : rules.Required) {
        if (names(rule))
            return true;
    }
    return false;
}

void Check(const SiteRuleSet& rules, const std::string& password, std::size_t length, bool spaceNamed,
           const char* source)
{
    if (password.size() != length)
        PropertyBroken(std::string(source) + ": length " + std::to_string(password.size()) + ", asked " +
                       std::to_string(length));
    for (const char c : password) {
        if (c < ' ' || c > '~')
            PropertyBroken(std::string(source) + ": a character outside ASCII printable in '" + password + "'");
        if (c == ' ' && !spaceNamed)
            PropertyBroken(std::string(source) + ": a space no class names in '" + password + "'");
    }
    if (!password.empty() && (password.front() == ' ' || password.back() == ' '))
        PropertyBroken(std::string(source) + ": a blank at an end of '" + password + "'");
    const std::string broken = SiteRuleBroken(rules, password);
    if (!broken.empty())
        PropertyBroken(std::string(source) + ": '" + password + "': " + broken);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string_view text = input.substr(0, nul);
    const std::string_view control = nul == std::string_view::npos ? std::string_view{} : input.substr(nul + 1);

    const auto parsed = ParseSiteRules(text);
    const auto read = ReadSiteRules(text);
    if (const auto* problem = std::get_if<SiteRulesProblem>(&read)) {
        Expect(!DescribeSiteRulesProblem(*problem).empty(), "a refusal without a reason");
        // A fault of the text stands within it; rules that cannot be met were parsed.
        if (problem->IsSyntax()) {
            Expect(std::holds_alternative<SiteRulesProblem>(parsed), "a syntax fault the parser did not report");
            Expect(problem->Column <= text.size() + 1, "a fault past the end of the text");
        } else {
            Expect(std::holds_alternative<SiteRuleSet>(parsed), "rules refused as unmeetable that did not parse");
        }
        return 0;
    }
    Expect(std::holds_alternative<SiteRuleSet>(parsed), "a plan from a text the parser refused");
    const SiteRuleSet& rules = std::get<SiteRuleSet>(parsed);
    const SitePlan& plan = std::get<SitePlan>(read);
    Expect(plan.Shortest >= 1 && plan.Shortest <= plan.Longest && plan.Longest <= MaxSiteLength, "length bounds");
    Expect(plan.Fits(plan.DefaultLength()), "a default length outside the bounds");

    const bool spaceNamed = NamesSpace(rules);
    std::vector<std::size_t> lengths{plan.Shortest, plan.Longest, plan.DefaultLength()};
    if (!control.empty())
        lengths.push_back(plan.Shortest + static_cast<unsigned char>(control[0]) % (plan.Longest - plan.Shortest + 1));
    ChaChaRandom production(SeedOf(input));
    for (const std::size_t length : lengths) {
        const double bits = SiteEntropyLowerBound(plan, length);
        Expect(std::isfinite(bits) && bits >= 0 && bits <= static_cast<double>(length) * std::log2(95.0) + 1e-9,
               "a strength bound out of range");
        SiteGenerator generator(plan, length, production);
        for (int i = 0; i < 4; ++i)
            Check(rules, generator.Generate(), length, spaceNamed, "production");
    }
    const std::vector<std::uint8_t> script(control.begin(), control.end());
    ScriptedSource scripted(script, SeedOf(control));
    SiteGenerator generator(plan, lengths.back(), scripted);
    for (int i = 0; i < 2; ++i)
        Check(rules, generator.Generate(), lengths.back(), spaceNamed, "scripted");
    return 0;
}
