#pragma once

#include <QCoreApplication>
#include <QString>

#include <array>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

// The main window's actions, menu bar and toolbar. Every object carries its design name as objectName; the menu
// items that stand for an action are the action itself in Qt.
struct MainMenu
{
    Q_DECLARE_TR_FUNCTIONS(MainMenu)

public:
    static inline const QString StartHint = QStringLiteral("Start");
    static inline const QString EndHint = QStringLiteral("End");
    // Where the first recent-file entry goes in the File menu.
    static constexpr int FirstEntryIndex = 9;

    // ActionList
    QAction* actNew = nullptr;
    QAction* actOpen = nullptr;
    QAction* actSave = nullptr;
    QAction* actFileOut = nullptr;
    QAction* actCopy = nullptr;

    // mnuMain
    QMenu* mnuFile = nullptr;
    QAction* N1 = nullptr;
    QAction* N3 = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* N2 = nullptr;
    QAction* mnuBar = nullptr; // hint "Start"
    QAction* N4 = nullptr;     // hint "End"
    QAction* mnuExit = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* mnuClipboardClear = nullptr;
    std::array<QAction*, 5> mnuClearAfter{}; // exclusive, in the order of ClipboardClearChoices; data: the seconds
    QAction* N6 = nullptr;
    QAction* mnuForbidLookalikes = nullptr;
    QMenu* mnuTool = nullptr;
    QAction* mnuMake2Copy = nullptr;
    QAction* mnuAutoLoad = nullptr;
    QAction* N7 = nullptr;
    QAction* mnuExtension = nullptr;
    QAction* N8 = nullptr;
    QAction* mnuSiteRules = nullptr;
    QAction* mnuPassphrase = nullptr;
    QMenu* Help1 = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuSearchforHelpOn = nullptr;
    QAction* N5 = nullptr;
    QAction* mnuAbout = nullptr;

    QToolBar* ToolBar1 = nullptr;
};

// Builds the actions and the menu bar of the window, and the toolbar as a child of toolbarParent at its top-left
// corner, 417 x 38, its buttons 41 x 36 with the image above the caption.
MainMenu BuildMainMenu(QMainWindow* window, QWidget* toolbarParent);
