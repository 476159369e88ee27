#pragma once

#include "app/DesktopServices.h"
#include "app/main/MainMenu.h"
#include "app/main/OptionControls.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ClipboardEraser;
class DocumentState;
class HelpWindow;
class Prompts;
class QAbstractButton;
class QCheckBox;
class RandomSource;
class TMRUDs;

namespace Ui {
class TfrmMain;
}

// The main window: the generation rules as one document, the password commands, the file commands.
class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    static QString SettingsFilter() { return tr("Sorvat設定ファイル(*.SvT)|*.SvT"); }
    static QString SaveFilter() { return tr("Sorvat設定ファイル(*.SvT)|*.SvT|すべてのファイル(*.*)|*.*"); }
    static inline const QString SettingsSuffix = QStringLiteral("SvT");

    // arguments: the command line without the program name.
    TfrmMain(Prompts& prompts, RandomSource& random, TMRUDs& mru, QString prefsPath, DesktopServices desktop,
             const QStringList& arguments, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // True means the caller must stop. A refused save passes as AppError.
    bool QuerySave();
    void SaveDocument(const QString& path);
    // False, with nothing changed, when the user cancelled the question about saving.
    bool LoadDocument(const QString& path);

    // The rules the option controls give now.
    GenerationSettings CurrentSettings() const;

    void ApplyLengthModeInterlock();
    void ApplyAlphabetInterlock();
    void ApplySymbolInterlock();

    const DocumentState& Document() const { return *m_doc; }
    ClipboardEraser& Clipboard() { return *m_clipboard; }
    const MainMenu& Menu() const { return m_menu; }
    std::array<QCheckBox*, SymbolCount> SymbolBoxes{};

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The document the command line names, the last one when the auto-open toggle is on, or a new one.
    void OpenAtStart(const QStringList& arguments);
    void SetUpControls();
    void NameControls();
    void ConnectHandlers();
    void FormCreate(const QStringList& arguments);
    void FormDestroy();

    // Document commands
    void actNewExecute();
    void actOpenExecute();
    void actSaveExecute();
    void actSaveUpdate();
    void mnuSaveAsClick();
    void mnuFileClick();
    void mnuExitClick();
    void mnuAboutClick();
    void New();
    void ShowOptions(const OptionRecord& record);
    std::optional<QString> RunSaveDialog(const QString& presetName);

    // Batch output, the file association and help: their work lives in their own units.
    void actFileOutExecute();
    void mnuToolClick();
    void mnuExtensionClick();
    void mnuSiteRulesClick();
    void mnuPassphraseClick();
    void mnuContentsClick();
    void mnuSearchforHelpOnClick();
    HelpWindow& Help();

    // Password commands
    void cmdMakeClick();
    void actCopyExecute();
    void actCopyUpdate();

    // Option handlers
    void optNumClick();
    void numChange();
    void chkKind1Click();
    void chkKind2Click();
    void chkKind3Click();
    void optCaseClick();
    void chkClick();
    void cmdOnOffClick();
    void chkLikeStrClick();
    void txtLikeStrChange();
    void mnuForbidLookalikesClick();
    void MarkModified();
    void UpdateStrength();
    void mnuClearAfterClick(QAction* choice);

    void Run(const std::function<void()>& command);
    template <class Sender, class Signal>
    void ConnectCommand(Sender* sender, Signal signal, void (TfrmMain::*command)())
    {
        connect(sender, signal, this, [this, command] { Run([this, command] { (this->*command)(); }); });
    }
    void SetEditColor(QWidget* edit, bool windowColor);
    void MoveFocusToMake();
    void UpdateRadioTabStops();

    std::unique_ptr<Ui::TfrmMain> ui;
    MainMenu m_menu;
    OptionControls m_controls;
    DocumentState* m_doc = nullptr;
    ClipboardEraser* m_clipboard = nullptr; // owned by the window
    Prompts& m_prompts;
    RandomSource& m_random;
    TMRUDs& m_mru;
    QString m_prefsPath;
    DesktopServices m_desktop;
    HelpWindow* m_help = nullptr; // created on first use, owned by the window
    // What the dialogs' name fields held when they last closed: they show it again when not preset.
    QString m_saveDialogName;
    QString m_openDialogName;
    QAbstractButton* m_pressedRadio = nullptr;
    bool m_pressedRadioWasChecked = false;
    bool m_prefsWritten = false;
};
