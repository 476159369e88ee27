#include "Main.h"

#include "ui_Main.h"

#include "app/AppPrefs.h"
#include "app/CommandGuard.h"
#include "app/Fonts.h"
#include "app/MRU.h"
#include "app/ToolImages.h"
#include "app/about/About.h"
#include "app/fileout/BatchOutput.h"
#include "app/main/DocumentState.h"
#include "app/passphrase/PassphraseForm.h"
#include "app/secret/StrengthBar.h"
#include "app/site/SiteForm.h"
#include "controls/SpinNvalEdit.h"
#include "engine/password/Lookalikes.h"
#include "engine/password/PasswordGenerator.h"
#include "engine/strength/Entropy.h"
#include "persist/SettingsDocument.h"
#include "platform/Association.h"
#include "platform/ClipboardEraser.h"
#include "platform/HelpWindow.h"
#include "platform/NativePath.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int ClientWidth = 417;
constexpr int ClientHeight = 577;
constexpr int StrengthPixelSize = 11;

Prompts::FileRequest DocumentFileRequest(const QString& title, const QString& filter, const QString& fileName)
{
    Prompts::FileRequest request;
    request.title = title;
    request.filter = filter;
    request.defaultSuffix = TfrmMain::SettingsSuffix;
    request.fileName = fileName;
    return request;
}

} // namespace

TfrmMain::TfrmMain(Prompts& prompts, RandomSource& random, TMRUDs& mru, QString prefsPath, DesktopServices desktop,
                   const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrmMain>()), m_prompts(prompts), m_random(random), m_mru(mru),
      m_prefsPath(std::move(prefsPath)), m_desktop(std::move(desktop))
{
    setFont(WindowFont());
    ui->setupUi(this);
    m_doc = new DocumentState(this);
    m_clipboard = new ClipboardEraser(std::chrono::seconds(1), this);
    m_menu = BuildMainMenu(this, ui->centralwidget);
    SetUpControls();
    ConnectHandlers();
    FormCreate(arguments);
}

TfrmMain::~TfrmMain()
{
    m_mru.Detach();
}

void TfrmMain::SetUpControls()
{
    // A fixed single border with the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(AppIcon());
    ui->centralwidget->setFixedSize(ClientWidth, ClientHeight);
    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());

    ui->txtPassword->setFont(TerminalFont());
    // The strength in figures fits the gap between the password and the length group.
    QFont strengthFont = WindowFont();
    strengthFont.setPixelSize(StrengthPixelSize);
    ui->lblStrength->setFont(strengthFont);
    // Named by its text, as the mode dialogs' labels are: a screen reader hears the figure a sighted user reads.
    ui->barStrength->SetLabel(ui->lblStrength);
    ui->txtPassword->installEventFilter(this);
    // The field's own menu offers the Copy command, which marks the password as a secret.
    ui->txtPassword->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui->txtPassword->addAction(m_menu.actCopy);
    m_clipboard->WatchSelectionOf(ui->txtPassword);
    // Forbidden characters are single-byte: no input method for this field.
    ui->txtLikeStr->setAttribute(Qt::WA_InputMethodEnabled, false);
    ui->txtLikeStr->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    SetEditColor(ui->txtLikeStr, false);

    for (TSpinNvalEdit* field : {ui->numFix, ui->numRnd1, ui->numRnd2}) {
        field->SetMaxDigits(3);
        field->SetPrmtNegative(false);
        field->SetFixDecimal(0);
        field->SetDelAllClear(true);
        field->SetZeroDisplay(true);
        field->SetEnterNext(true);
        field->SetArrowNext(true);
        field->SetIncrement(1);
        field->SetMax(255);
        field->SetMin(1);
    }

    SymbolBoxes = {ui->chkMark1,  ui->chkMark2,  ui->chkMark3,  ui->chkMark4,  ui->chkMark5,  ui->chkMark6,
                   ui->chkMark7,  ui->chkMark8,  ui->chkMark9,  ui->chkMark10, ui->chkMark11, ui->chkMark12,
                   ui->chkMark13, ui->chkMark14, ui->chkMark15, ui->chkMark16, ui->chkMark17, ui->chkMark18,
                   ui->chkMark19, ui->chkMark20, ui->chkMark21, ui->chkMark22, ui->chkMark23, ui->chkMark24,
                   ui->chkMark25, ui->chkMark26, ui->chkMark27, ui->chkMark28, ui->chkMark29, ui->chkMark30,
                   ui->chkMark31, ui->chkMark32, ui->chkMark33};
    for (QCheckBox* box : SymbolBoxes)
        box->setFont(TerminalFont());

    m_controls = OptionControls{ui->optNum1,       ui->optNum2,    ui->numFix,     ui->numRnd1,   ui->numRnd2,
                                ui->chkKind1,      ui->chkKind2,   ui->chkKind3,   ui->optCase1,  ui->optCase2,
                                ui->optCase3,      ui->chkNeed1,   ui->chkNeed2,   ui->chkNeed3,  SymbolBoxes,
                                ui->chkFirstAlpha, ui->chkDoublet, ui->chkLikeStr, ui->txtLikeStr};
    NameControls();
    UpdateRadioTabStops();
}

void TfrmMain::ConnectHandlers()
{
    connect(m_doc, &DocumentState::CaptionChanged, this, &QWidget::setWindowTitle);
    connect(m_doc, &DocumentState::ModifiedChanged, this, &TfrmMain::actSaveUpdate);
    connect(m_doc, &DocumentState::ModifiedChanged, this, &TfrmMain::mnuFileClick);
    connect(ui->txtPassword, &QLineEdit::textChanged, this, &TfrmMain::actCopyUpdate);

    for (QRadioButton* radio : {ui->optNum1, ui->optNum2, ui->optCase1, ui->optCase2, ui->optCase3}) {
        connect(radio, &QAbstractButton::toggled, this, &TfrmMain::UpdateRadioTabStops);
        // Every user click (mouse, Space, arrow keys) presses first: remember whether it selects anew.
        connect(radio, &QAbstractButton::pressed, this, [this, radio] {
            m_pressedRadio = radio;
            m_pressedRadioWasChecked = radio->isChecked();
        });
    }
    for (QRadioButton* radio : {ui->optNum1, ui->optNum2}) {
        connect(radio, &QAbstractButton::toggled, this, [this](bool on) {
            if (on)
                optNumClick();
        });
        // Once a click has selected a length mode, the focus goes on to its length field.
        connect(radio, &QAbstractButton::clicked, this, [this, radio] {
            if (m_pressedRadio == radio && !m_pressedRadioWasChecked && radio->isChecked())
                QTimer::singleShot(0, this, [this] { focusNextPrevChild(true); });
            m_pressedRadio = nullptr;
        });
    }
    for (TSpinNvalEdit* field : {ui->numFix, ui->numRnd1, ui->numRnd2}) {
        connect(field, &TNValEdit::OnChange, this, &TfrmMain::numChange);
        connect(field, &TNValEdit::OnEnter, field, &TNValEdit::SelectAll); // numEnter
    }
    connect(ui->chkKind1, &QAbstractButton::toggled, this, &TfrmMain::chkKind1Click);
    connect(ui->chkKind2, &QAbstractButton::toggled, this, &TfrmMain::chkKind2Click);
    connect(ui->chkKind3, &QAbstractButton::toggled, this, &TfrmMain::chkKind3Click);
    for (QRadioButton* radio : {ui->optCase1, ui->optCase2, ui->optCase3}) {
        connect(radio, &QAbstractButton::toggled, this, [this](bool on) {
            if (on)
                optCaseClick();
        });
    }
    for (QCheckBox* box : SymbolBoxes)
        connect(box, &QAbstractButton::toggled, this, &TfrmMain::chkClick);
    for (QCheckBox* box : {ui->chkNeed1, ui->chkNeed2, ui->chkNeed3, ui->chkFirstAlpha, ui->chkDoublet})
        connect(box, &QAbstractButton::toggled, this, &TfrmMain::chkClick);
    connect(ui->cmdOnOff, &QAbstractButton::clicked, this, &TfrmMain::cmdOnOffClick);
    connect(ui->chkLikeStr, &QAbstractButton::toggled, this, &TfrmMain::chkLikeStrClick);
    // Only a change by the user takes the focus on to the field.
    connect(ui->chkLikeStr, &QAbstractButton::clicked, this, [this] {
        if (ui->chkLikeStr->isChecked() && ui->txtLikeStr->isEnabled())
            ui->txtLikeStr->setFocus(Qt::OtherFocusReason);
    });
    connect(ui->txtLikeStr, &QLineEdit::textChanged, this, &TfrmMain::txtLikeStrChange);

    // Commands run under the default error handler: a failure shows its box and the window goes on.
    ConnectCommand(ui->cmdMake, &QAbstractButton::clicked, &TfrmMain::cmdMakeClick);
    ConnectCommand(m_menu.actCopy, &QAction::triggered, &TfrmMain::actCopyExecute);
    ConnectCommand(m_menu.actNew, &QAction::triggered, &TfrmMain::actNewExecute);
    ConnectCommand(m_menu.actOpen, &QAction::triggered, &TfrmMain::actOpenExecute);
    ConnectCommand(m_menu.actSave, &QAction::triggered, &TfrmMain::actSaveExecute);
    ConnectCommand(m_menu.mnuSaveAs, &QAction::triggered, &TfrmMain::mnuSaveAsClick);
    ConnectCommand(m_menu.actFileOut, &QAction::triggered, &TfrmMain::actFileOutExecute);
    ConnectCommand(m_menu.mnuTool, &QMenu::aboutToShow, &TfrmMain::mnuToolClick);
    ConnectCommand(m_menu.mnuExtension, &QAction::triggered, &TfrmMain::mnuExtensionClick);
    ConnectCommand(m_menu.mnuSiteRules, &QAction::triggered, &TfrmMain::mnuSiteRulesClick);
    ConnectCommand(m_menu.mnuPassphrase, &QAction::triggered, &TfrmMain::mnuPassphraseClick);
    ConnectCommand(m_menu.mnuContents, &QAction::triggered, &TfrmMain::mnuContentsClick);
    ConnectCommand(m_menu.mnuSearchforHelpOn, &QAction::triggered, &TfrmMain::mnuSearchforHelpOnClick);
    ConnectCommand(m_menu.mnuAbout, &QAction::triggered, &TfrmMain::mnuAboutClick);
    connect(m_menu.mnuExit, &QAction::triggered, this, &TfrmMain::mnuExitClick);
    connect(m_menu.mnuFile, &QMenu::aboutToShow, this, &TfrmMain::mnuFileClick);
    connect(m_menu.mnuClipboardClear, &QMenu::triggered, this, &TfrmMain::mnuClearAfterClick);
    connect(m_menu.mnuForbidLookalikes, &QAction::triggered, this, &TfrmMain::mnuForbidLookalikesClick);
}

void TfrmMain::FormCreate(const QStringList& arguments)
{
    m_doc->SetUntitled();
    m_doc->SetModifiedFlag(false);
    actSaveUpdate();
    actCopyUpdate();
    mnuFileClick();

    m_mru.Attach(m_menu.mnuFile, this, m_prompts, [this](const QString& path) { return LoadDocument(path); });
    m_mru.LoadFromPrefs();

    const MainPrefs prefs = ReadMainPrefs(m_prefsPath);
    m_menu.mnuMake2Copy->setChecked(prefs.Make2Copy);
    m_menu.mnuAutoLoad->setChecked(prefs.AutoLoad);
    for (QAction* choice : m_menu.mnuClearAfter)
        choice->setChecked(choice->data().toInt() == prefs.ClipboardClearSeconds);
    m_clipboard->SetDelaySeconds(prefs.ClipboardClearSeconds);

    Run([&] {
        try {
            OpenAtStart(arguments);
        } catch (...) {
            // The window starts all the same, with a new document, and the error box says what was refused.
            New();
            throw;
        }
    });
}

void TfrmMain::OpenAtStart(const QStringList& arguments)
{
    if (arguments.size() >= 2) {
        // Any other first argument opens nothing, not even New.
        if (arguments[0] == QLatin1String("-o")) {
            // The recent list and later saves need the full path, whatever folder the program started in.
            const QString path = arguments[1].isEmpty() ? arguments[1] : QFileInfo(arguments[1]).absoluteFilePath();
            if (LoadDocument(path))
                m_mru.AddPath(m_doc->DocFileName(), false);
        }
        return;
    }
    QAction* first = m_menu.mnuFile->actions().value(MainMenu::FirstEntryIndex);
    if (m_menu.mnuAutoLoad->isChecked() && first && first->statusTip() != MainMenu::EndHint)
        m_mru.EntryClick(first);
    else
        New();
}

void TfrmMain::FormDestroy()
{
    if (m_prefsWritten)
        return;
    m_prefsWritten = true;
    Run([this] {
        WriteMainPrefs(m_prefsPath, MainPrefs{m_menu.mnuMake2Copy->isChecked(), m_menu.mnuAutoLoad->isChecked(),
                                              m_clipboard->DelaySeconds()});
        m_mru.SaveToPrefs();
    });
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    bool abort = true;
    // A save refused on the way keeps the window open.
    Run([&] { abort = QuerySave(); });
    if (abort) {
        event->ignore();
        return;
    }
    event->accept();
    m_clipboard->ProgramEnds();
    FormDestroy();
}

void TfrmMain::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Enter presses the focused push button, otherwise the window's default button. The numeric fields keep
    // Enter for moving on and never pass it here.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* target = focused ? focused : ui->cmdMake;
    if (target->isEnabled() && target->isVisible())
        target->click();
    event->accept();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Copying from the password field is the Copy command: the whole password, marked as a secret.
    if (watched == ui->txtPassword && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::Run(const std::function<void()>& command)
{
    RunCommand(m_prompts, this, command);
}

// ---- Document

bool TfrmMain::QuerySave()
{
    if (!m_doc->DocModified())
        return false;
    m_prompts.Beep();
    const auto question =
        Prompts::Question(tr("警告"), m_doc->DocFileName() + tr(" は変更されています。保存しますか？"),
                          {Prompts::Button::Yes, Prompts::Button::No, Prompts::Button::Cancel}, Prompts::Button::Yes,
                          Prompts::Button::Cancel);
    switch (m_prompts.ShowMessage(this, question)) {
    case Prompts::Button::Yes:
        if (!m_doc->IsUntitled()) {
            SaveDocument(m_doc->DocFileName());
        } else {
            const std::optional<QString> path = RunSaveDialog(m_saveDialogName);
            if (!path)
                return true;
            SaveDocument(*path);
        }
        return false;
    case Prompts::Button::No:
        m_doc->SetModifiedFlag(false);
        return false;
    case Prompts::Button::Cancel:
    case Prompts::Button::Ok:
        break;
    }
    return true;
}

void TfrmMain::SaveDocument(const QString& path)
{
    WriteSettingsDocument(NativePath(path), ReadOptions(m_controls));
    m_mru.AddPath(path, false);
    m_doc->SetDocFileName(path);
    m_doc->SetModifiedFlag(false);
}

bool TfrmMain::LoadDocument(const QString& path)
{
    // Read before the question: a file that cannot be read is refused while the document is still as it was.
    OptionRecord record = ReadSettingsDocument(NativePath(path));
    const bool wasModified = m_doc->DocModified();
    if (QuerySave())
        return false;
    // The answer may have saved over the very file being opened.
    if (wasModified)
        record = ReadSettingsDocument(NativePath(path));
    ShowOptions(record);
    m_doc->SetDocFileName(path);
    m_doc->SetModifiedFlag(false);
    return true;
}

void TfrmMain::ShowOptions(const OptionRecord& record)
{
    WriteOptions(m_controls, record);
    ApplyLengthModeInterlock();
    ApplyAlphabetInterlock();
    ApplySymbolInterlock();
    UpdateStrength();
}

GenerationSettings TfrmMain::CurrentSettings() const
{
    return ToGenerationSettings(ReadOptions(m_controls));
}

std::optional<QString> TfrmMain::RunSaveDialog(const QString& presetName)
{
    Prompts::FileRequest request = DocumentFileRequest(tr("名前を付けて保存"), SaveFilter(), presetName);
    request.confirmOverwrite = true;
    m_saveDialogName = presetName;
    std::optional<QString> path = m_prompts.GetSaveFileName(this, request);
    if (path)
        m_saveDialogName = *path;
    return path;
}

void TfrmMain::New()
{
    if (QuerySave())
        return;
    ui->txtPassword->clear();
    ShowOptions(OptionRecord{});
    m_doc->SetUntitled();
    m_doc->SetModifiedFlag(false);
    MoveFocusToMake();
}

void TfrmMain::actNewExecute()
{
    New();
}

void TfrmMain::actOpenExecute()
{
    Prompts::FileRequest request = DocumentFileRequest(tr("開く"), SettingsFilter(), m_openDialogName);
    request.mustExist = true;
    const std::optional<QString> path = m_prompts.GetOpenFileName(this, request);
    if (!path)
        return;
    m_openDialogName = *path;
    if (LoadDocument(*path))
        m_mru.AddPath(m_doc->DocFileName(), false);
    MoveFocusToMake();
}

void TfrmMain::actSaveExecute()
{
    if (!m_doc->IsUntitled()) {
        SaveDocument(m_doc->DocFileName());
        return;
    }
    if (const std::optional<QString> path = RunSaveDialog(DocumentState::UntitledName()))
        SaveDocument(*path);
}

void TfrmMain::actSaveUpdate()
{
    m_menu.actSave->setEnabled(m_doc->DocModified());
}

void TfrmMain::mnuSaveAsClick()
{
    if (const std::optional<QString> path = RunSaveDialog(m_doc->DocFileName()))
        SaveDocument(*path);
}

void TfrmMain::mnuFileClick()
{
    m_menu.mnuSaveAs->setEnabled(m_doc->DocModified());
}

void TfrmMain::mnuExitClick()
{
    close();
}

void TfrmMain::MoveFocusToMake()
{
    if (ui->cmdMake->isEnabled())
        ui->cmdMake->setFocus(Qt::OtherFocusReason);
}

// ---- Commands of the batch dialog, the file association, help and the About box

void TfrmMain::actFileOutExecute()
{
    RunBatchOutput(this, m_prompts, m_prefsPath, CurrentSettings(), m_random);
}

void TfrmMain::mnuToolClick()
{
    m_menu.mnuExtension->setText(ExtensionCaption(m_desktop.association));
}

void TfrmMain::mnuSiteRulesClick()
{
    RunSiteRulesDialog(this, m_random, *m_clipboard, m_prefsPath, m_menu.mnuMake2Copy->isChecked());
}

void TfrmMain::mnuPassphraseClick()
{
    RunPassphraseDialog(this, m_prompts, m_random, *m_clipboard, m_prefsPath, m_menu.mnuMake2Copy->isChecked());
}

void TfrmMain::mnuExtensionClick()
{
    RunExtensionCommand(m_desktop.association, m_menu.mnuExtension->text());
}

HelpWindow& TfrmMain::Help()
{
    if (!m_help)
        m_help = new HelpWindow(m_desktop.helpFilePath, this);
    m_help->SetHelpFilePath(m_desktop.helpFilePath);
    return *m_help;
}

void TfrmMain::mnuContentsClick()
{
    Help().ShowContents();
}

void TfrmMain::mnuSearchforHelpOnClick()
{
    Help().ShowIndex();
}

void TfrmMain::mnuAboutClick()
{
    TfrmAbout about(m_prompts, m_desktop.keys, m_prefsPath, this);
    m_prompts.Beep();
    about.exec();
}

// ---- Password commands

void TfrmMain::cmdMakeClick()
{
    const std::string password = GeneratePassword(CurrentSettings(), m_random);
    if (password.empty())
        m_prompts.Beep();
    const QString text = QString::fromStdString(password);
    ui->txtPassword->setText(text);
    if (m_menu.mnuMake2Copy->isChecked())
        m_clipboard->Put(text);
}

void TfrmMain::actCopyExecute()
{
    m_clipboard->Put(ui->txtPassword->text());
}

void TfrmMain::mnuClearAfterClick(QAction* choice)
{
    m_clipboard->SetDelaySeconds(choice->data().toInt());
}

void TfrmMain::actCopyUpdate()
{
    m_menu.actCopy->setEnabled(!ui->txtPassword->text().isEmpty());
}

// ---- Interlocks and option handlers

void TfrmMain::SetEditColor(QWidget* edit, bool windowColor)
{
    const QPalette standard = QApplication::palette(edit);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, standard.color(QPalette::Active, windowColor ? QPalette::Base : QPalette::Window));
    edit->setPalette(palette);
}

void TfrmMain::ApplyLengthModeInterlock()
{
    const bool fixed = ui->optNum1->isChecked();
    ui->numFix->setEnabled(fixed);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->numRnd1, ui->Label2, ui->numRnd2, ui->Label3})
        w->setEnabled(!fixed);
    SetEditColor(ui->numFix, fixed);
    SetEditColor(ui->numRnd1, !fixed);
    SetEditColor(ui->numRnd2, !fixed);
}

void TfrmMain::ApplyAlphabetInterlock()
{
    const bool letters = ui->chkKind1->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->optCase1, ui->optCase2, ui->optCase3, ui->chkNeed1, ui->chkFirstAlpha})
        w->setEnabled(letters);
}

void TfrmMain::ApplySymbolInterlock()
{
    const bool symbols = ui->chkKind3->isChecked();
    for (QObject* child : ui->grpMark->children()) {
        if (auto* w = qobject_cast<QWidget*>(child))
            w->setEnabled(symbols);
    }
    ui->chkNeed3->setEnabled(symbols);
}

void TfrmMain::UpdateRadioTabStops()
{
    // Within a set of radio buttons only the selected one is a tab stop; the arrow keys move within the set.
    for (QRadioButton* radio : {ui->optNum1, ui->optNum2, ui->optCase1, ui->optCase2, ui->optCase3})
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TfrmMain::MarkModified()
{
    m_doc->SetModifiedFlag(true);
    UpdateStrength();
}

void TfrmMain::UpdateStrength()
{
    ui->barStrength->SetStrength(EntropyLowerBound(CurrentSettings()));
}

void TfrmMain::optNumClick()
{
    ApplyLengthModeInterlock();
    MarkModified();
}

void TfrmMain::numChange()
{
    MarkModified();
}

void TfrmMain::chkKind1Click()
{
    ApplyAlphabetInterlock();
    MarkModified();
}

void TfrmMain::chkKind2Click()
{
    ui->chkNeed2->setEnabled(ui->chkKind2->isChecked());
    MarkModified();
}

void TfrmMain::chkKind3Click()
{
    ApplySymbolInterlock();
    MarkModified();
}

void TfrmMain::optCaseClick()
{
    MarkModified();
}

void TfrmMain::chkClick()
{
    MarkModified();
}

void TfrmMain::cmdOnOffClick()
{
    for (QCheckBox* box : SymbolBoxes)
        box->setChecked(!box->isChecked());
    MarkModified();
}

void TfrmMain::chkLikeStrClick()
{
    MarkModified();
    const bool on = ui->chkLikeStr->isChecked();
    ui->txtLikeStr->setEnabled(on);
    SetEditColor(ui->txtLikeStr, on);
}

void TfrmMain::txtLikeStrChange()
{
    if (!ui->chkLikeStr->isChecked())
        ui->chkLikeStr->setChecked(true);
    MarkModified();
}

void TfrmMain::mnuForbidLookalikesClick()
{
    ui->chkLikeStr->setChecked(true);
    // Typed into the field at its end, so that the field's own undo takes them back.
    ui->txtLikeStr->setFocus(Qt::OtherFocusReason);
    ui->txtLikeStr->end(false);
    ui->txtLikeStr->insert(QString::fromStdString(MissingLookalikes(ui->txtLikeStr->text().toStdString())));
}
