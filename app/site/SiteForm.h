#pragma once

#include "app/AppPrefs.h"
#include "engine/site/SitePlan.h"
#include "persist/SiteRulesDatabase.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class ClipboardEraser;
class Prompts;
class RandomSource;
class TSecretPanel;

namespace Ui {
class TfrmSiteRules;
}

// Passwords that a site accepts: a domain that completes from the database and fills in its rules, the rule text
// itself (editable, pasteable), a length within the rules' bounds, and the shared strength, password and copy
// panel. A text that cannot be used says why under it, and 生成 waits until it can.
class TfrmSiteRules : public QDialog
{
    Q_OBJECT

public:
    TfrmSiteRules(const SiteRulesDatabase& database, RandomSource& random, ClipboardEraser& clipboard,
                  const SiteRulesPrefs& last, QWidget* parent = nullptr);
    ~TfrmSiteRules() override;

    static QString Caption() { return tr("サイトの規則で生成"); }

    // The domain and the text as they stand: what the preferences keep.
    SiteRulesPrefs Prefs() const;
    // The rules in force, when the text can be used.
    const std::optional<SitePlan>& Plan() const { return m_plan; }
    TSecretPanel* Panel() const;

private:
    void txtDomainChange();
    // Tells whose rules the domain field names; the database's match, if any.
    std::optional<SiteRulesDatabase::Match> ShowSite();
    void txtRulesChange();
    void numLengthChange();
    void ShowRules(const QString& text);
    std::size_t Length() const;
    QString Make();

    std::unique_ptr<Ui::TfrmSiteRules> ui;
    const SiteRulesDatabase& m_database;
    RandomSource& m_random;
    std::optional<SitePlan> m_plan;
    QString m_filledText; // the text the database last filled in: replaced when another domain is typed
    bool m_filling = false;
};

// The menu command: shows the dialog over parent with the preferences' last domain and text, and keeps them again
// when it closes (AppError when the preferences cannot be written).
void RunSiteRulesDialog(QWidget* parent, RandomSource& random, ClipboardEraser& clipboard, const QString& prefsPath,
                        bool copyOnMake);
