#include "PassphraseForm.h"

#include "ui_PassphraseForm.h"

#include "app/CommandGuard.h"
#include "app/Fonts.h"
#include "app/passphrase/PassphraseText.h"
#include "app/passphrase/WordDrawBuilder.h"
#include "app/secret/ModeDialog.h"
#include "app/secret/SecretPanel.h"
#include "common/AppError.h"
#include "controls/SpinNvalEdit.h"
#include "engine/passphrase/PassphraseGenerator.h"
#include "engine/secret/SecretMemory.h"
#include "engine/strength/PassphraseStrength.h"
#include "persist/BuiltInWordList.h"
#include "platform/ClipboardEraser.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr int ClientWidth = 456;
constexpr int ClientHeight = 348;
constexpr int KanaRowHeight = 32; // the kana field below the panel, shown for a list with readings
constexpr int CloseTop = 316;     // 閉じる without that row

QString CaseText(WordCase wordCase)
{
    switch (wordCase) {
    case WordCase::Lower:
        return TfrmPassphrase::tr("すべて小文字 (abc)");
    case WordCase::Title:
        return TfrmPassphrase::tr("先頭だけ大文字 (Abc)");
    case WordCase::Upper:
        return TfrmPassphrase::tr("すべて大文字 (ABC)");
    }
    return {};
}

QString ListText(BuiltInList list)
{
    switch (list) {
    case BuiltInList::English:
        return TfrmPassphrase::tr("英語 (EFF)");
    case BuiltInList::Japanese:
        return TfrmPassphrase::tr("日本語 (ローマ字)");
    }
    return {};
}
} // namespace

TfrmPassphrase::TfrmPassphrase(Prompts& prompts, RandomSource& random, ClipboardEraser& clipboard,
                               const PassphrasePrefs& last, QWidget* parent)
    : QDialog(parent, ModeDialogFlags), ui(std::make_unique<Ui::TfrmPassphrase>()), m_prompts(prompts),
      m_random(random), m_builder(new WordDrawBuilder(this))
{
    setFont(WindowFont());
    ui->setupUi(this);
    setWindowTitle(Caption());

    auto* num = ui->numWords;
    SetUpCountField(num, 2, MinWordCount, MaxWordCount, tr("単語の数"));
    // Room for ten characters of any kind; the settings count them.
    ui->txtSeparator->setMaxLength(2 * static_cast<int>(MaxSeparatorLength));
    ui->txtSeparator->setFont(TerminalFont());
    ui->txtSeparator->setAccessibleName(tr("単語の区切り"));
    for (const WordCaseEntry& entry : WordCases)
        ui->cboCase->addItem(CaseText(entry.Case), static_cast<int>(entry.Case));
    ui->cboCase->setAccessibleName(tr("単語の文字"));
    ui->chkDigit->setAccessibleName(tr("数字を付ける"));
    ui->optBuiltIn->setAccessibleName(tr("内蔵の単語リスト"));
    for (const BuiltInListEntry& entry : BuiltInLists)
        ui->cboList->addItem(ListText(entry.List), static_cast<int>(entry.List));
    ui->cboList->setAccessibleName(tr("内蔵の単語リストの言語"));
    ui->optFile->setAccessibleName(tr("ファイルの単語リスト"));
    ui->txtList->setAccessibleName(tr("単語リストのファイル"));
    ui->cmdList->setAccessibleName(tr("単語リストを選ぶ"));
    SetUpProblemLabel(ui->lblError, tr("パスフレーズの設定の誤り"));

    TSecretPanel* panel = Panel();
    panel->SetClipboard(&clipboard);
    panel->SetMaker([this] { return Make(); });
    panel->txtPassword->setAccessibleName(tr("パスフレーズ"));
    // Fixed pitch, at most the window's size, and small enough that six of the built-in list's longest words show
    // whole.
    QFont secretFont = TerminalFont();
    const QString sixLongWords(6 * 9 + 5, u'm');
    for (int size = WindowFont().pixelSize(); size > 9; --size) {
        secretFont.setPixelSize(size);
        if (QFontMetrics(secretFont).horizontalAdvance(sixLongWords) < panel->txtPassword->width() - 12)
            break;
    }
    panel->txtPassword->setFont(secretFont);
    ui->txtKana->setAccessibleName(tr("パスフレーズのかな"));
    // The kana give the passphrase away as surely as the romaji: a selection of them is forgotten alike.
    clipboard.WatchSelectionOf(ui->txtKana);
    ui->cmdClose->setAccessibleName(tr("閉じる"));
    setTabOrder(num, ui->txtSeparator);
    setTabOrder(ui->txtSeparator, ui->cboCase);
    setTabOrder(ui->cboCase, ui->chkDigit);
    setTabOrder(ui->chkDigit, ui->optBuiltIn);
    setTabOrder(ui->optBuiltIn, ui->cboList);
    setTabOrder(ui->cboList, ui->optFile);
    setTabOrder(ui->optFile, ui->cmdList);
    setTabOrder(ui->cmdList, panel->cmdMake);
    setTabOrder(panel->cmdMake, panel->cmdCopy);
    setTabOrder(panel->cmdCopy, panel->txtPassword);
    setTabOrder(panel->txtPassword, ui->txtKana);
    setTabOrder(ui->txtKana, ui->cmdClose);
    ui->txtList->setFocusPolicy(Qt::NoFocus);

    const PassphraseSettings& s = last.Settings;
    num->SetValue(s.WordCount);
    ui->txtSeparator->setText(QString::fromStdString(s.Separator));
    ui->cboCase->setCurrentIndex(ui->cboCase->findData(static_cast<int>(s.Case)));
    ui->chkDigit->setChecked(s.Digit);
    m_builtIn = last.List;
    ui->cboList->setCurrentIndex(ui->cboList->findData(static_cast<int>(m_builtIn)));
    ShowKanaRow(false);
    QString listPath = last.WordList;
    if (!listPath.isEmpty() && !QFileInfo::exists(listPath)) {
        m_prompts.ShowMessage(parent, Prompts::Notice(QStringLiteral("Sorvat"),
                                                      tr("単語リスト %1 が見つかりません。内蔵の単語リストを使います。")
                                                          .arg(QDir::toNativeSeparators(listPath)),
                                                      Prompts::Icon::Information));
        listPath.clear();
    }
    LoadList(listPath);

    connect(num, &TNValEdit::OnChange, this, &TfrmPassphrase::Update);
    connect(ui->txtSeparator, &QLineEdit::textChanged, this, &TfrmPassphrase::Update);
    connect(ui->cboCase, &QComboBox::currentIndexChanged, this, &TfrmPassphrase::Update);
    connect(ui->chkDigit, &QAbstractButton::toggled, this, &TfrmPassphrase::Update);
    connect(ui->optBuiltIn, &QAbstractButton::clicked, this, &TfrmPassphrase::optListClick);
    connect(ui->optFile, &QAbstractButton::clicked, this, &TfrmPassphrase::optListClick);
    connect(ui->cboList, &QComboBox::currentIndexChanged, this, &TfrmPassphrase::cboListChange);
    // The kana belong to the passphrase shown: they go when it does.
    connect(panel->txtPassword, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            ui->txtKana->clear();
    });
    connect(ui->cmdList, &QPushButton::clicked, this, &TfrmPassphrase::cmdListClick);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_builder, &WordDrawBuilder::ListRead, this, &TfrmPassphrase::ListRead);
    connect(m_builder, &WordDrawBuilder::DrawBuilt, this, &TfrmPassphrase::DrawBuilt);
    m_settingUp = false;
    Update();
}

TfrmPassphrase::~TfrmPassphrase() = default;

TSecretPanel* TfrmPassphrase::Panel() const
{
    return ui->pnlSecret;
}

PassphraseSettings TfrmPassphrase::Settings() const
{
    PassphraseSettings s;
    s.WordCount = static_cast<int>(ui->numWords->ClampedValue());
    s.Separator = ui->txtSeparator->text().toStdString();
    s.Case = static_cast<WordCase>(ui->cboCase->currentData().toInt());
    s.Digit = ui->chkDigit->isChecked();
    return s;
}

PassphrasePrefs TfrmPassphrase::Prefs() const
{
    return {Settings(), m_listPath, m_builtIn};
}

WordSource TfrmPassphrase::Source() const
{
    // A file's words are its own, whichever built-in list is chosen beside it.
    return m_listPath.isEmpty() ? WordSource{QString(), m_builtIn} : WordSource{m_listPath};
}

void TfrmPassphrase::cboListChange()
{
    if (m_settingUp)
        return;
    m_builtIn = static_cast<BuiltInList>(ui->cboList->currentData().toInt());
    Update();
}

void TfrmPassphrase::ShowKanaRow(bool shown)
{
    const int extra = shown ? KanaRowHeight : 0;
    ui->txtKana->setVisible(shown);
    if (!shown)
        ui->txtKana->clear();
    ui->cmdClose->move(ui->cmdClose->x(), CloseTop + extra);
    setFixedSize(ClientWidth, ClientHeight + extra);
}

void TfrmPassphrase::optListClick()
{
    if (ui->optBuiltIn->isChecked()) {
        if (!m_listPath.isEmpty())
            LoadList(QString());
        return;
    }
    // The file choice needs a file: without one, choosing it asks for one, and cancelling leaves the list as it was.
    if (m_listPath.isEmpty())
        cmdListClick();
}

void TfrmPassphrase::cmdListClick()
{
    Prompts::FileRequest request;
    request.title = tr("単語リストの選択");
    request.filter = ListFilter();
    request.directory = m_listPath.isEmpty() ? QString() : QFileInfo(m_listPath).absolutePath();
    request.mustExist = true;
    const auto chosen = m_prompts.GetOpenFileName(this, request);
    if (chosen)
        LoadList(*chosen);
    else
        ShowList();
}

void TfrmPassphrase::LoadList(const QString& path)
{
    m_listPath = path;
    m_listProblem.reset();
    ShowList();
    Update();
}

void TfrmPassphrase::ShowList()
{
    const bool builtIn = m_listPath.isEmpty();
    ui->optBuiltIn->setChecked(builtIn);
    ui->optFile->setChecked(!builtIn);
    ui->txtList->setText(builtIn ? QString() : QFileInfo(m_listPath).fileName());
    ui->txtList->setToolTip(builtIn ? QString() : QDir::toNativeSeparators(m_listPath));
    ui->txtList->setEnabled(!builtIn);
    ui->cboList->setEnabled(builtIn);
}

void TfrmPassphrase::Refuse(const QString& why)
{
    m_ready = false;
    ui->lblError->setText(why);
    ui->lblDraw->clear();
    Panel()->SetReady(false, 0);
}

void TfrmPassphrase::Wait()
{
    m_ready = false;
    ui->lblError->clear();
    ui->lblDraw->setText(tr("単語を準備しています..."));
    Panel()->SetPending();
}

void TfrmPassphrase::Update()
{
    if (m_settingUp)
        return;
    const PassphraseSettings settings = Settings();
    if (m_listProblem)
        return Refuse(*m_listProblem);
    if (const auto fault = CheckPassphraseSettings(settings); fault != PassphraseSettingsFault::None) {
        // The list is still wanted, for the next setting that fits; a draw asked before is not.
        m_builder->Request(Source(), std::nullopt);
        return Refuse(PassphraseText::Describe(fault, settings.Separator));
    }
    if (DrawFits(settings))
        return ShowDraw(settings);
    m_builder->Request(Source(), settings);
    Wait();
}

bool TfrmPassphrase::DrawFits(const PassphraseSettings& settings) const
{
    // The word count only says how many words are drawn, not which.
    return m_draw && m_drawSource == Source() && m_drawSettings.Separator == settings.Separator &&
           m_drawSettings.Case == settings.Case && m_drawSettings.Digit == settings.Digit;
}

void TfrmPassphrase::ShowDraw(const PassphraseSettings& settings)
{
    if (m_draw->Size() < 2)
        return Refuse(PassphraseText::Describe(WordListError::TooFewWords(m_draw->Size())));
    if (!m_draw->WordsStayApart())
        return Refuse(PassphraseText::RunTogether(m_draw->RunTogetherLine()));
    m_ready = true;
    ShowKanaRow(m_draw->HasReadings());
    ui->lblError->clear();
    ui->lblDraw->setText(tr("%L1 語から選びます").arg(static_cast<qulonglong>(m_draw->Size())));
    Panel()->SetReady(true, PassphraseBits(*m_draw, settings));
}

void TfrmPassphrase::ListRead(const WordSource& source, std::exception_ptr error)
{
    if (!error || source != Source())
        return;
    try {
        std::rethrow_exception(error);
    } catch (const WordListError& refused) {
        m_listProblem = QFileInfo(source.Path).fileName() + QStringLiteral(": ") + PassphraseText::Describe(refused);
    } catch (const std::exception& failure) {
        m_listProblem = FailureMessage(failure);
    }
    Update();
}

void TfrmPassphrase::DrawBuilt(const WordSource& source, const PassphraseSettings& settings,
                               std::shared_ptr<const WordDraw> draw, std::exception_ptr error)
{
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            m_listProblem = FailureMessage(failure);
        }
        return Update();
    }
    m_draw = std::move(draw);
    m_drawSource = source;
    m_drawSettings = settings;
    // The newest request is the choice as it stands, but for the word count, which may have moved since.
    Update();
}

QString TfrmPassphrase::Make()
{
    if (!m_ready)
        return {};
    if (!m_draw->HasReadings()) {
        std::string passphrase = GeneratePassphrase(*m_draw, Settings(), m_random);
        const QString text = QString::fromStdString(passphrase);
        WipeSecret(passphrase.data(), passphrase.size());
        return text;
    }
    PassphraseAndReading made = GeneratePassphraseWithReading(*m_draw, Settings(), m_random);
    const QString text = QString::fromStdString(made.Passphrase);
    ui->txtKana->setText(QString::fromStdString(made.Reading));
    ui->txtKana->setCursorPosition(0);
    WipeSecret(made.Passphrase.data(), made.Passphrase.size());
    WipeSecret(made.Reading.data(), made.Reading.size());
    return text;
}

void RunPassphraseDialog(QWidget* parent, Prompts& prompts, RandomSource& random, ClipboardEraser& clipboard,
                         const QString& prefsPath, bool copyOnMake)
{
    TfrmPassphrase dialog(prompts, random, clipboard, ReadPassphrasePrefs(prefsPath), parent);
    dialog.Panel()->SetCopyOnMake(copyOnMake);
    dialog.exec();
    WritePassphrasePrefs(prefsPath, dialog.Prefs());
}
