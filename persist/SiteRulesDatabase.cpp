#include "SiteRulesDatabase.h"

#include "common/Json.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

struct SiteRulesDatabase::Storage
{
    std::string Text;
    std::vector<SiteRulesRow> Rows;
};

namespace {
[[noreturn]] void NoDatabase(const std::string& why)
{
    throw std::runtime_error("the site rules database " + why);
}

std::uint32_t Offset(std::size_t size)
{
    if (size > std::numeric_limits<std::uint32_t>::max())
        NoDatabase("is too large");
    return static_cast<std::uint32_t>(size);
}
} // namespace

SiteRulesDatabase SiteRulesDatabase::FromJson(std::string_view json)
{
    const JsonValue sites = ParseJson(json);
    if (!sites.IsObject())
        NoDatabase("is not a JSON object");
    auto storage = std::make_shared<Storage>();
    for (const JsonMember& site : sites.Members()) {
        const JsonValue* rules = site.Value.Find("password-rules");
        if (!rules || !rules->IsString())
            NoDatabase("has no rules for " + site.Key);
        const std::string domain = SiteDomain(site.Key);
        if (domain.empty())
            NoDatabase("has a key that is no domain: \"" + site.Key + "\"");
        const std::uint32_t domainAt = Offset(storage->Text.size());
        storage->Text += domain;
        const std::uint32_t rulesAt = Offset(storage->Text.size());
        storage->Text += rules->AsString();
        Offset(storage->Text.size());
        storage->Rows.push_back({domainAt, static_cast<std::uint32_t>(domain.size()), rulesAt,
                                 static_cast<std::uint32_t>(rules->AsString().size())});
    }
    SiteRulesDatabase database(storage->Text, storage->Rows);
    std::sort(storage->Rows.begin(), storage->Rows.end(), [&](const SiteRulesRow& a, const SiteRulesRow& b) {
        return database.DomainOf(a) < database.DomainOf(b);
    });
    const auto twice = std::adjacent_find(
        storage->Rows.begin(), storage->Rows.end(),
        [&](const SiteRulesRow& a, const SiteRulesRow& b) { return database.DomainOf(a) == database.DomainOf(b); });
    if (twice != storage->Rows.end())
        NoDatabase("names " + std::string(database.DomainOf(*twice)) + " twice");
    database.m_storage = std::move(storage);
    return database;
}

const SiteRulesRow* SiteRulesDatabase::Exact(std::string_view domain) const
{
    const auto row = std::lower_bound(m_rows.begin(), m_rows.end(), domain,
                                      [&](const SiteRulesRow& r, std::string_view d) { return DomainOf(r) < d; });
    return row != m_rows.end() && DomainOf(*row) == domain ? &*row : nullptr;
}

std::optional<SiteRulesDatabase::Match> SiteRulesDatabase::Find(std::string_view domain) const
{
    const std::string normal = SiteDomain(domain);
    std::string_view name = normal;
    while (!name.empty()) {
        if (const SiteRulesRow* row = Exact(name))
            return Match{std::string(DomainOf(*row)), std::string(RulesOf(*row))};
        // The parent domain; a top-level domain alone is no site.
        const std::size_t dot = name.find('.');
        if (dot == std::string_view::npos || name.find('.', dot + 1) == std::string_view::npos)
            break;
        name.remove_prefix(dot + 1);
    }
    return std::nullopt;
}

std::vector<std::string> SiteRulesDatabase::Domains() const
{
    std::vector<std::string> domains;
    domains.reserve(m_rows.size());
    for (const SiteRulesRow& row : m_rows)
        domains.emplace_back(DomainOf(row));
    return domains;
}
