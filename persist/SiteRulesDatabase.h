#pragma once

#include <QByteArray>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Sites' password rules in the passwordrules language, keyed by domain: the database shipped inside the program
// ({"domain": {"password-rules": "..."}}). Texts are UTF-8.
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
    // From the JSON text; std::runtime_error when it is not such a database.
    static SiteRulesDatabase FromJson(const QByteArray& json);

    // The rules of a domain as a user may write it (see SiteDomain), else of its nearest parent domain that has
    // some: accounts.example.co.jp, then example.co.jp, then co.jp.
    std::optional<Match> Find(std::string_view domain) const;

    // Every domain, in order.
    std::vector<std::string> Domains() const;
    std::size_t Size() const { return m_rules.size(); }

private:
    std::map<std::string, std::string, std::less<>> m_rules;
};

// The domain of what a user typed or pasted: surrounding blanks, a scheme ("https://"), a user ("name@"), a port, a
// path, a query and a trailing dot removed, lower-cased, without a leading "www.".
std::string SiteDomain(std::string_view text);
