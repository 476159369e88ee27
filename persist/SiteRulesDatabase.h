#pragma once

#include "persist/SiteDomain.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One site of a database's table: where its domain and its rules lie in the table's text.
struct SiteRulesRow
{
    std::uint32_t DomainAt;
    std::uint32_t DomainSize;
    std::uint32_t RulesAt;
    std::uint32_t RulesSize;
};

// Sites' password rules in the passwordrules language, keyed by domain: the database shipped inside the program
// ({"domain": {"password-rules": "..."}}). Texts are UTF-8. The shipped one is a table compiled into the program,
// searched where it lies; one read from JSON has the same form.
class SiteRulesDatabase
{
public:
    struct Match
    {
        std::string Domain; // the key that matched: the domain asked for or one of its parents
        std::string Rules;
    };

    // The database inside the program.
    static SiteRulesDatabase Shipped();
    // From the JSON text; std::runtime_error (JsonError where the text is no JSON) when it is not such a database:
    // a site without a rule text, a key that is no domain, two keys naming one domain.
    static SiteRulesDatabase FromJson(std::string_view json);

    // The rules of a domain as a user may write it (see SiteDomain), else of its nearest parent domain that has
    // some: accounts.example.co.jp, then example.co.jp, then co.jp.
    std::optional<Match> Find(std::string_view domain) const;

    // Every domain, in order.
    std::vector<std::string> Domains() const;
    std::size_t Size() const { return m_rows.size(); }

    // The table: rows sorted by domain (bytewise, each domain once, as SiteDomain gives it), over one text.
    std::string_view Text() const { return m_text; }
    std::span<const SiteRulesRow> Rows() const { return m_rows; }

private:
    struct Storage;

    SiteRulesDatabase(std::string_view text, std::span<const SiteRulesRow> rows) : m_text(text), m_rows(rows) {}

    std::string_view DomainOf(const SiteRulesRow& row) const { return m_text.substr(row.DomainAt, row.DomainSize); }
    std::string_view RulesOf(const SiteRulesRow& row) const { return m_text.substr(row.RulesAt, row.RulesSize); }
    const SiteRulesRow* Exact(std::string_view domain) const;

    std::string_view m_text;
    std::span<const SiteRulesRow> m_rows;
    std::shared_ptr<const Storage> m_storage; // what a database read at run time owns; none for the shipped one
};
