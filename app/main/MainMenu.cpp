#include "MainMenu.h"

#include "app/AppPrefs.h"
#include "app/ToolImages.h"
#include "platform/Association.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

QAction* NewAction(QObject* owner, const char* name, const QString& text)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QLatin1String(name));
    // The menu shows exactly the accelerators written in the captions.
    action->setIconVisibleInMenu(true);
    return action;
}

QAction* Separator(QMenu* menu, const char* name, const QString& hint = {})
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    separator->setStatusTip(hint);
    return separator;
}

QMenu* NewMenu(QMenuBar* bar, const char* name, const QString& title)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Item"));
    // Separators stand where they were put, also next to hidden items.
    menu->setSeparatorsCollapsible(false);
    return menu;
}

void AddToolButton(QToolBar* bar, QAction* action, const char* name, const QString& caption,
                   const QString& accessibleName)
{
    // The button shows the action's icon text, the menu its text: the button's own caption replaces the action's.
    action->setIconText(caption);
    bar->addAction(action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(41, 36);
    button->setFocusPolicy(Qt::NoFocus);
    // The caption alone is padded or short; a screen reader says what the button does.
    button->setAccessibleName(accessibleName);
}

} // namespace

namespace {

// The commands that the menus and the toolbar share.
void BuildActions(MainMenu& m, QMainWindow* window)
{
    m.actNew = NewAction(window, "actNew", MainMenu::tr("新規作成(N)"));
    m.actNew->setIcon(ToolIcon(ToolImage::New));
    m.actOpen = NewAction(window, "actOpen", MainMenu::tr("開く(&O)..."));
    m.actOpen->setIcon(ToolIcon(ToolImage::Open));
    m.actSave = NewAction(window, "actSave", MainMenu::tr("上書き保存(&S)"));
    m.actSave->setIcon(ToolIcon(ToolImage::Save));
    m.actSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m.actFileOut = NewAction(window, "actFileOut", MainMenu::tr("ファイル出力(&F)..."));
    m.actFileOut->setIcon(ToolIcon(ToolImage::FileOut));
    m.actCopy = NewAction(window, "actCopy", MainMenu::tr("コピー(&C)"));
    m.actCopy->setIcon(ToolIcon(ToolImage::Copy));
    m.actCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    for (QAction* a : {m.actNew, m.actOpen, m.actSave, m.actFileOut})
        a->setProperty("category", QStringLiteral("ファイル"));
    m.actCopy->setProperty("category", QStringLiteral("編集"));
    // The shortcuts work wherever the focus is in the window, menus closed or not.
    window->addActions({m.actNew, m.actOpen, m.actSave, m.actFileOut, m.actCopy});
}

void BuildFileMenu(MainMenu& m, QMainWindow* window, QMenuBar* bar)
{
    m.mnuFile = NewMenu(bar, "mnuFile", MainMenu::tr("ファイル(&F)"));
    m.mnuFile->addAction(m.actNew);
    m.N1 = Separator(m.mnuFile, "N1");
    m.mnuFile->addAction(m.actOpen);
    m.N3 = Separator(m.mnuFile, "N3");
    m.mnuFile->addAction(m.actSave);
    m.mnuSaveAs = NewAction(window, "mnuSaveAs", MainMenu::tr("名前を付けて保存(&A)..."));
    m.mnuFile->addAction(m.mnuSaveAs);
    m.N2 = Separator(m.mnuFile, "N2");
    m.mnuFile->addAction(m.actFileOut);
    // The recent files go between these two separators.
    m.mnuBar = Separator(m.mnuFile, "mnuBar", MainMenu::StartHint);
    m.N4 = Separator(m.mnuFile, "N4", MainMenu::EndHint);
    m.mnuExit = NewAction(window, "mnuExit", MainMenu::tr("Sorvatの終了(&X)"));
    m.mnuExit->setIcon(ToolIcon(ToolImage::Exit));
    m.mnuFile->addAction(m.mnuExit);
}

void BuildEditMenu(MainMenu& m, QMainWindow* window, QMenuBar* bar)
{
    m.Edit1 = NewMenu(bar, "Edit1", MainMenu::tr("編集(&E)"));
    m.Edit1->addAction(m.actCopy);

    m.mnuClipboardClear = m.Edit1->addMenu(MainMenu::tr("クリップボードの自動消去(&A)"));
    m.mnuClipboardClear->setObjectName(QStringLiteral("mnuClipboardClear"));
    const QString captions[] = {MainMenu::tr("しない(&N)"), MainMenu::tr("10 秒後(&1)"), MainMenu::tr("30 秒後(&3)"),
                                MainMenu::tr("1 分後(&M)"), MainMenu::tr("5 分後(&5)")};
    static_assert(std::size(ClipboardClearChoices) == std::tuple_size_v<decltype(m.mnuClearAfter)>);
    auto* group = new QActionGroup(window);
    group->setExclusive(true);
    for (std::size_t i = 0; i < m.mnuClearAfter.size(); ++i) {
        const int seconds = ClipboardClearChoices[i];
        QAction* choice = NewAction(window, "", captions[i]);
        choice->setObjectName(QStringLiteral("mnuClearAfter%1").arg(seconds));
        choice->setCheckable(true);
        choice->setData(seconds);
        group->addAction(choice);
        m.mnuClipboardClear->addAction(choice);
        m.mnuClearAfter[i] = choice;
    }
    m.mnuClearAfter[0]->setChecked(true);
    m.N6 = Separator(m.Edit1, "N6");
    m.mnuForbidLookalikes = NewAction(window, "mnuForbidLookalikes", MainMenu::tr("紛らわしい文字を禁止(&L)"));
    m.Edit1->addAction(m.mnuForbidLookalikes);
}

void BuildToolMenu(MainMenu& m, QMainWindow* window, QMenuBar* bar)
{
    m.mnuTool = NewMenu(bar, "mnuTool", MainMenu::tr("ツール(T)"));
    m.mnuMake2Copy = NewAction(window, "mnuMake2Copy", MainMenu::tr("生成と同時にクリップボードにコピー(&C)"));
    m.mnuMake2Copy->setCheckable(true);
    m.mnuTool->addAction(m.mnuMake2Copy);
    m.mnuAutoLoad = NewAction(window, "mnuAutoLoad", MainMenu::tr("起動時に前回開いていたファイルを読み込む(&L)"));
    m.mnuAutoLoad->setCheckable(true);
    m.mnuTool->addAction(m.mnuAutoLoad);
    m.N7 = Separator(m.mnuTool, "N7");
    m.mnuExtension = NewAction(window, "mnuExtension", SetAssociationCaption());
    m.mnuTool->addAction(m.mnuExtension);
    m.N8 = Separator(m.mnuTool, "N8");
    m.mnuSiteRules = NewAction(window, "mnuSiteRules", MainMenu::tr("サイトの規則で生成(&S)..."));
    m.mnuTool->addAction(m.mnuSiteRules);
    m.mnuPassphrase = NewAction(window, "mnuPassphrase", MainMenu::tr("パスフレーズの生成(&P)..."));
    m.mnuTool->addAction(m.mnuPassphrase);
}

void BuildHelpMenu(MainMenu& m, QMainWindow* window, QMenuBar* bar)
{
    m.Help1 = NewMenu(bar, "Help1", MainMenu::tr("ヘルプ(&H)"));
    m.mnuContents = NewAction(window, "mnuContents", MainMenu::tr("目次(&C)"));
    m.mnuContents->setIcon(ToolIcon(ToolImage::HelpContents));
    m.Help1->addAction(m.mnuContents);
    m.mnuSearchforHelpOn = NewAction(window, "mnuSearchforHelpOn", MainMenu::tr("トピックの検索(&S)"));
    m.Help1->addAction(m.mnuSearchforHelpOn);
    m.N5 = Separator(m.Help1, "N5");
    m.mnuAbout = NewAction(window, "mnuAbout", MainMenu::tr("バージョン情報(&A)..."));
    m.Help1->addAction(m.mnuAbout);
}

void BuildToolBar(MainMenu& m, QWidget* parent)
{
    m.ToolBar1 = new QToolBar(parent);
    m.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    m.ToolBar1->setAccessibleName(MainMenu::tr("ツールバー"));
    m.ToolBar1->setGeometry(0, 0, 417, 38);
    m.ToolBar1->setMovable(false);
    m.ToolBar1->setFloatable(false);
    m.ToolBar1->setIconSize(QSize(16, 16));
    m.ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    AddToolButton(m.ToolBar1, m.actNew, "ToolButton1", MainMenu::tr(" 新規 "),
                  MainMenu::tr("新規作成", "accessible name"));
    AddToolButton(m.ToolBar1, m.actOpen, "ToolButton2", MainMenu::tr("開く"), MainMenu::tr("開く", "accessible name"));
    AddToolButton(m.ToolBar1, m.actSave, "ToolButton3", MainMenu::tr("保存"),
                  MainMenu::tr("上書き保存", "accessible name"));
    auto* gap = new QWidget(m.ToolBar1);
    gap->setObjectName(QStringLiteral("ToolButton5"));
    gap->setFixedSize(8, 36);
    m.ToolBar1->addWidget(gap);
    AddToolButton(m.ToolBar1, m.actCopy, "ToolButton4", MainMenu::tr("コピー"),
                  MainMenu::tr("コピー", "accessible name"));
}

} // namespace

MainMenu BuildMainMenu(QMainWindow* window, QWidget* toolbarParent)
{
    MainMenu m;
    BuildActions(m, window);
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    bar->setNativeMenuBar(false);
    BuildFileMenu(m, window, bar);
    BuildEditMenu(m, window, bar);
    BuildToolMenu(m, window, bar);
    BuildHelpMenu(m, window, bar);
    BuildToolBar(m, toolbarParent);
    return m;
}
