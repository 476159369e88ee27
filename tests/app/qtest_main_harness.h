#pragma once

#include "app/AppPrefs.h"
#include "app/MRU.h"
#include "app/RecentFiles.h"
#include "app/main/DocumentState.h"
#include "app/main/Main.h"
#include "controls/SpinNvalEdit.h"
#include "engine/random/ChaChaRandom.h"
#include "persist/ProfileFile.h"
#include "persist/SettingsDocument.h"
#include "platform/NativePath.h"
#include "tests/support/ScratchDesktop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// One main window over a temporary preferences file, scripted prompts and a reproducible random stream.
struct MainHarness
{
    QTemporaryDir dir;
    QString prefs = dir.filePath(QStringLiteral("sorvat.INI"));
    ScriptedPrompts prompts;
    ChaChaRandom random{20261215};
    std::unique_ptr<TMRUDs> mru;
    // The desktop's places are the test's own; the help file lives in the temporary folder too.
    ScratchDesktop desktop{dir};
    Association& association = desktop.association;
    QString helpFile = dir.filePath(QStringLiteral("sorvat.HLP"));
    std::unique_ptr<TfrmMain> w;

    MainHarness() = default;
    MainHarness(const MainHarness&) = delete;
    MainHarness& operator=(const MainHarness&) = delete;
    ~MainHarness()
    {
        w.reset();
        mru.reset();
    }

    TfrmMain* Start(const QStringList& arguments = {})
    {
        mru = std::make_unique<TMRUDs>(prefs);
        w = std::make_unique<TfrmMain>(prompts, random, *mru, prefs,
                                       DesktopServices{association, desktop.keys, helpFile}, arguments);
        return w.get();
    }
    // Shown and active, for anything that depends on the keyboard focus.
    TfrmMain* StartShown(const QStringList& arguments = {})
    {
        Start(arguments);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("main window did not become active");
        return w.get();
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    template <typename T> T* Get(const char* name) const
    {
        T* child = w->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }
    QCheckBox* Check(const char* name) const { return Get<QCheckBox>(name); }
    QRadioButton* Radio(const char* name) const { return Get<QRadioButton>(name); }
    TSpinNvalEdit* Num(const char* name) const { return Get<TSpinNvalEdit>(name); }
    QLineEdit* Edit(const char* name) const { return Get<QLineEdit>(name); }
    QPushButton* Button(const char* name) const { return Get<QPushButton>(name); }
    QAction* Action(const char* name) const { return Get<QAction>(name); }

    QString Caption() const { return w->windowTitle(); }
    bool Modified() const { return w->Document().DocModified(); }

    // The recent entries as the File menu shows them.
    QStringList EntryCaptions() const
    {
        QStringList captions;
        const QList<QAction*> items = w->Menu().mnuFile->actions();
        for (qsizetype i = MainMenu::FirstEntryIndex; i < items.size(); ++i) {
            if (items[i]->statusTip() == MainMenu::EndHint)
                break;
            captions.append(items[i]->text());
        }
        return captions;
    }
    QAction* Entry(qsizetype index) const
    {
        return w->Menu().mnuFile->actions().value(MainMenu::FirstEntryIndex + index);
    }

    // Writes a settings document with the given record.
    QString Document(const QString& name, const OptionRecord& record) const
    {
        const QString path = Path(name);
        WriteSettingsDocument(NativePath(path), record);
        return path;
    }
};

// Clicks a check box or radio button the way a user does.
inline void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}
