#include "HostReplyCheck.h"

#include "common/Json.h"
#include "host/RulesChoice.h"
#include "persist/SiteRulesDatabase.h"
#include "tests/support/SiteRulesCheck.h"

#include <cmath>
#include <optional>

namespace {
std::optional<std::string> Text(const JsonValue& object, const char* name)
{
    const JsonValue* value = object.Find(name);
    return value && value->IsString() ? std::optional(value->AsString()) : std::nullopt;
}

std::optional<std::int64_t> Integer(const JsonValue& object, const char* name)
{
    const JsonValue* value = object.Find(name);
    return value && value->IsNumber() ? value->AsInt64() : std::nullopt;
}

// The text of the rules a reply says it followed; nullopt when it names no source the request allows.
std::optional<std::string> AppliedRules(const JsonValue& request, const std::string& origin, const JsonValue& domain)
{
    if (origin == "page")
        return Text(request, "passwordrules");
    if (origin == "site") {
        if (!domain.IsString())
            return std::nullopt;
        static const SiteRulesDatabase sites = SiteRulesDatabase::Shipped();
        const auto match = sites.Find(domain.AsString());
        if (!match || match->Domain != domain.AsString())
            return std::nullopt;
        return match->Rules;
    }
    if (origin == "default") {
        const auto own = Text(request, "defaultRules");
        const bool blank = !own || own->find_first_not_of(" \t\n\r\f\v") == std::string::npos;
        return blank ? std::string(BuiltInDefaultRules) : *own;
    }
    return std::nullopt;
}
} // namespace

std::string HostReplyBroken(const JsonValue& request, const JsonValue& reply)
{
    const auto password = Text(reply, "password");
    const auto origin = Text(reply, "rules");
    const JsonValue* domain = reply.Find("domain");
    const auto bits = Integer(reply, "bits");
    if (!password || !origin || !domain || !bits)
        return "a member of a successful reply is missing or of the wrong type";
    if ((*origin == "site") != domain->IsString() || (*origin != "site" && !domain->IsNull()))
        return "a domain beside rules that are not a site's, or none beside a site's";
    const auto rules = AppliedRules(request, *origin, *domain);
    if (!rules)
        return "rules \"" + *origin + "\" that this request cannot have applied";
    const auto parsed = ParseSiteRules(*rules);
    if (!std::holds_alternative<SiteRuleSet>(parsed))
        return "the rules applied do not parse: " + *rules;
    if (const std::string broken = SiteRuleBroken(std::get<SiteRuleSet>(parsed), *password); !broken.empty())
        return "the password breaks the rules applied: " + broken;
    const auto size = static_cast<std::int64_t>(password->size());
    if (const auto min = Integer(request, "minlength"); min && size < *min)
        return "a password shorter than the field's minlength";
    if (const auto max = Integer(request, "maxlength"); max && size > *max)
        return "a password longer than the field's maxlength";
    if (*bits < 0 || static_cast<double>(*bits) > static_cast<double>(size) * std::log2(95.0))
        return "bits outside what the password's length can carry";
    return {};
}
