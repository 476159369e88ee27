#pragma once

#include "engine/site/SiteRules.h"

#include <QCoreApplication>
#include <QString>

// The window's wording of why a rule text was refused.
struct SiteRulesText
{
    Q_DECLARE_TR_FUNCTIONS(SiteRulesText)

public:
    static QString Describe(const SiteRulesProblem& problem);
};
