#include "SiteForm.h"

#include "ui_SiteForm.h"

#include "app/Fonts.h"
#include "app/secret/ModeDialog.h"
#include "app/secret/SecretPanel.h"
#include "app/site/SiteRulesText.h"
#include "controls/SpinNvalEdit.h"
#include "engine/site/SiteGenerator.h"
#include "engine/strength/SiteEntropy.h"
#include "platform/ClipboardEraser.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace {
constexpr int ClientWidth = 456;
constexpr int ClientHeight = 312;

QStringList DomainList(const SiteRulesDatabase& database)
{
    QStringList domains;
    for (const std::string& domain : database.Domains())
        domains.append(QString::fromStdString(domain));
    return domains;
}
} // namespace

TfrmSiteRules::TfrmSiteRules(const SiteRulesDatabase& database, RandomSource& random, ClipboardEraser& clipboard,
                             const SiteRulesPrefs& last, QWidget* parent)
    : QDialog(parent, ModeDialogFlags), ui(std::make_unique<Ui::TfrmSiteRules>()), m_database(database),
      m_random(random)
{
    setFont(WindowFont());
    ui->setupUi(this);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowTitle(Caption());

    auto* completer = new QCompleter(DomainList(database), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    ui->txtDomain->setCompleter(completer);
    ui->txtDomain->setAccessibleName(tr("ドメイン"));
    ui->txtRules->setAccessibleName(tr("パスワードの規則"));
    // Fixed pitch, so that a position in a message can be counted off; at the window's size, so that a site's
    // whole text shows.
    QFont rulesFont = TerminalFont();
    rulesFont.setPixelSize(WindowFont().pixelSize());
    ui->txtRules->setFont(rulesFont);
    SetUpProblemLabel(ui->lblError, tr("規則の誤り"));

    auto* num = ui->numLength;
    SetUpCountField(num, 3, 1, static_cast<long double>(MaxSiteLength), tr("パスワードの長さ"));

    TSecretPanel* panel = Panel();
    panel->SetClipboard(&clipboard);
    panel->SetMaker([this] { return Make(); });
    ui->cmdClose->setAccessibleName(tr("閉じる"));
    setTabOrder(ui->txtDomain, ui->txtRules);
    setTabOrder(ui->txtRules, num);
    setTabOrder(num, panel->cmdMake);
    setTabOrder(panel->cmdMake, panel->cmdCopy);
    setTabOrder(panel->cmdCopy, panel->txtPassword);
    setTabOrder(panel->txtPassword, ui->cmdClose);

    connect(ui->txtDomain, &QLineEdit::textChanged, this, &TfrmSiteRules::txtDomainChange);
    connect(ui->txtRules, &QPlainTextEdit::textChanged, this, &TfrmSiteRules::txtRulesChange);
    connect(num, &TNValEdit::OnChange, this, &TfrmSiteRules::numLengthChange);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // The last text stays as it was left, edited or not; only a domain typed now fills in the database's.
    m_filling = true;
    ui->txtDomain->setText(last.Domain);
    m_filling = false;
    if (last.Rules.isEmpty() && !last.Domain.isEmpty()) {
        txtDomainChange();
        return;
    }
    ShowSite();
    ShowRules(last.Rules);
}

std::optional<SiteRulesDatabase::Match> TfrmSiteRules::ShowSite()
{
    const std::string typed = ui->txtDomain->text().toStdString();
    const QString domain = QString::fromStdString(SiteDomain(typed));
    if (domain.isEmpty()) {
        ui->lblSite->clear();
        return std::nullopt;
    }
    auto match = m_database.Find(typed);
    ui->lblSite->setText(match ? tr("%1 の規則").arg(QString::fromStdString(match->Domain))
                               : tr("%1 の規則は登録されていません").arg(domain));
    return match;
}

TfrmSiteRules::~TfrmSiteRules() = default;

TSecretPanel* TfrmSiteRules::Panel() const
{
    return ui->pnlSecret;
}

SiteRulesPrefs TfrmSiteRules::Prefs() const
{
    return {ui->txtDomain->text().trimmed(), ui->txtRules->toPlainText()};
}

void TfrmSiteRules::txtDomainChange()
{
    if (m_filling)
        return;
    const auto match = ShowSite();
    if (match) {
        m_filledText = QString::fromStdString(match->Rules);
        ShowRules(m_filledText);
        return;
    }
    // A text the database filled in for another domain is not this one's.
    if (!m_filledText.isEmpty() && ui->txtRules->toPlainText() == m_filledText) {
        m_filledText.clear();
        ShowRules(QString());
    }
}

void TfrmSiteRules::ShowRules(const QString& text)
{
    if (ui->txtRules->toPlainText() == text) {
        txtRulesChange();
        return;
    }
    ui->txtRules->setPlainText(text);
}

void TfrmSiteRules::txtRulesChange()
{
    QString text = ui->txtRules->toPlainText();
    // A pasted text may be broken over lines: the rules are one line, as the preferences keep them.
    if (text.contains(u'\n') || text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(u'\n', u' ');
        text.replace(u'\r', u' ');
        ui->txtRules->setPlainText(text);
        ui->txtRules->moveCursor(QTextCursor::End);
        return; // the change signal of setPlainText has done the rest
    }
    const auto read = ReadSiteRules(text.toStdString());
    if (const auto* problem = std::get_if<SiteRulesProblem>(&read)) {
        m_plan.reset();
        ui->lblError->setText(SiteRulesText::Describe(*problem));
        ui->lblBounds->clear();
        ui->numLength->setEnabled(false);
        Panel()->SetReady(false, 0);
        return;
    }
    m_plan = std::get<SitePlan>(read);
    ui->lblError->clear();
    auto* num = ui->numLength;
    num->setEnabled(true);
    num->SetMin(static_cast<long double>(m_plan->Shortest));
    num->SetMax(static_cast<long double>(m_plan->Longest));
    const long double value = num->Value();
    if (value < m_plan->Shortest || value > m_plan->Longest)
        num->SetValue(static_cast<long double>(m_plan->DefaultLength()));
    ui->lblBounds->setText(m_plan->Shortest == m_plan->Longest
                               ? tr("%1 文字").arg(m_plan->Shortest)
                               : tr("%1～%2 文字").arg(m_plan->Shortest).arg(m_plan->Longest));
    numLengthChange();
}

std::size_t TfrmSiteRules::Length() const
{
    return static_cast<std::size_t>(ui->numLength->ClampedValue());
}

void TfrmSiteRules::numLengthChange()
{
    if (m_plan)
        Panel()->SetReady(true, SiteEntropyLowerBound(*m_plan, Length()));
}

QString TfrmSiteRules::Make()
{
    if (!m_plan)
        return {};
    SiteGenerator generator(*m_plan, Length(), m_random);
    return QString::fromStdString(generator.Generate());
}

void RunSiteRulesDialog(QWidget* parent, RandomSource& random, ClipboardEraser& clipboard, const QString& prefsPath,
                        bool copyOnMake)
{
    const SiteRulesDatabase database = SiteRulesDatabase::Shipped();
    TfrmSiteRules dialog(database, random, clipboard, ReadSiteRulesPrefs(prefsPath), parent);
    dialog.Panel()->SetCopyOnMake(copyOnMake);
    dialog.exec();
    WriteSiteRulesPrefs(prefsPath, dialog.Prefs());
}
