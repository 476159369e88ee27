#include "SiteCommand.h"

#include "cli/HashOutput.h"
#include "cli/SecretOutput.h"
#include "engine/batch/BatchWriter.h"
#include "engine/random/ChaChaRandom.h"
#include "engine/site/SiteGenerator.h"
#include "engine/site/SiteRulesMessage.h"
#include "engine/strength/SiteEntropy.h"
#include "persist/SiteRulesDatabase.h"

namespace {
RunOutcome UnknownSite(const std::string& domain)
{
    return Stopped("no rules are known for " + domain + "; give them with --site-rules");
}
} // namespace

RunOutcome RunSiteCommand(const CommandLine& line)
{
    std::string text;
    if (line.SiteRules) {
        text = *line.SiteRules;
    } else {
        const auto match = SiteRulesDatabase::Shipped().Find(*line.SiteDomain);
        if (!match)
            return UnknownSite(*line.SiteDomain);
        text = match->Rules;
    }
    const auto read = ReadSiteRules(text);
    if (const auto* problem = std::get_if<SiteRulesProblem>(&read)) {
        // A malformed text is the command line's fault only when the user wrote it.
        const std::string rules = line.SiteRules ? "the rules of --site-rules" : "the rules of " + *line.SiteDomain;
        if (problem->IsSyntax())
            return Stopped("invalid " + rules.substr(4) + ": " + DescribeSiteRulesProblem(*problem),
                           line.SiteRules.has_value());
        return Stopped(rules + " cannot be met: " + DescribeSiteRulesProblem(*problem));
    }
    const SitePlan& plan = std::get<SitePlan>(read);
    std::size_t length = plan.DefaultLength();
    if (line.Length) {
        length = static_cast<std::size_t>(*line.Length);
        if (!plan.Fits(length)) {
            return Stopped("invalid length " + std::to_string(length) + " (allowed: " + std::to_string(plan.Shortest) +
                               ".." + std::to_string(plan.Longest) + " for these rules)",
                           true);
        }
    }

    if (RunOutcome fits = CheckHashTakes(line, length); !fits.Succeeded)
        return fits;

    ChaChaRandom random; // the process's one random source
    SiteGenerator generator(plan, length, random);
    BatchWriter writer(generator);
    return PrintEntropyAndWrite(line, SiteEntropyLowerBound(plan, length), writer, &generator);
}

RunOutcome PrintSiteRules(const std::string& domain)
{
    const auto match = SiteRulesDatabase::Shipped().Find(domain);
    if (!match)
        return UnknownSite(domain);
    return Print(stdout, (match->Rules + "\n").c_str());
}

RunOutcome ListSites()
{
    std::string all;
    for (const std::string& domain : SiteRulesDatabase::Shipped().Domains())
        all += domain + "\n";
    return Print(stdout, all.c_str());
}
