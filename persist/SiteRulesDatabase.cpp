#include "SiteRulesDatabase.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <stdexcept>

SiteRulesDatabase SiteRulesDatabase::Shipped()
{
    QFile file(QStringLiteral(":/data/site-password-rules.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the site rules database is missing from the program");
    return FromJson(file.readAll());
}

SiteRulesDatabase SiteRulesDatabase::FromJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the site rules database is not a JSON object");
    SiteRulesDatabase database;
    const QJsonObject sites = document.object();
    for (auto it = sites.begin(); it != sites.end(); ++it) {
        const QJsonValue rules = it.value().toObject().value(QStringLiteral("password-rules"));
        if (!rules.isString())
            throw std::runtime_error("the site rules database has no rules for " + it.key().toStdString());
        database.m_rules.emplace(SiteDomain(it.key().toStdString()), rules.toString().toStdString());
    }
    return database;
}

std::optional<SiteRulesDatabase::Match> SiteRulesDatabase::Find(std::string_view domain) const
{
    const std::string normal = SiteDomain(domain);
    std::string_view name = normal;
    while (!name.empty()) {
        if (const auto it = m_rules.find(name); it != m_rules.end())
            return Match{it->first, it->second};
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
    domains.reserve(m_rules.size());
    for (const auto& entry : m_rules)
        domains.push_back(entry.first);
    return domains;
}

std::string SiteDomain(std::string_view text)
{
    QString domain = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    if (const qsizetype scheme = domain.indexOf(QStringLiteral("://")); scheme >= 0)
        domain.remove(0, scheme + 3);
    for (const QChar end : {QChar('/'), QChar('?'), QChar('#')}) {
        if (const qsizetype at = domain.indexOf(end); at >= 0)
            domain.truncate(at);
    }
    if (const qsizetype user = domain.lastIndexOf(QChar('@')); user >= 0)
        domain.remove(0, user + 1);
    if (const qsizetype port = domain.lastIndexOf(QChar(':')); port >= 0)
        domain.truncate(port);
    while (domain.endsWith(QChar('.')))
        domain.chop(1);
    domain = domain.toLower();
    if (domain.startsWith(QStringLiteral("www.")))
        domain.remove(0, 4);
    return domain.toStdString();
}
