#pragma once

#include "app/RecentFiles.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class Prompts;
class QAction;
class QMenu;
class QWidget;

// The recent-files list and its entries in the File menu. One instance lives for the whole run: created before the
// main window, freed after it. The window attaches its File menu and its document-open operation while it is
// created and detaches them when it goes.
class TMRUDs
{
    Q_DECLARE_TR_FUNCTIONS(TMRUDs)

public:
    // Opens a document; false when the user cancelled.
    using OpenDocument = std::function<bool(const QString& path)>;

    explicit TMRUDs(QString prefsPath);

    // The entries go into fileMenu between the items whose hints are "Start" and "End", owned by owner.
    void Attach(QMenu* fileMenu, QWidget* owner, Prompts& prompts, OpenDocument openDocument);
    void Detach();

    // Puts the path at the top (a listed entry moves there) and, unless menuLater, rebuilds the menu.
    void AddPath(const QString& path, bool menuLater);
    void RemovePath(const QString& path);
    void RebuildMenu();
    // Opens the entry's document, or warns and drops the entry when its file is missing.
    void EntryClick(QAction* sender);

    void SaveToPrefs() const;
    void LoadFromPrefs();

    const QStringList& RecentPaths() const { return m_list.Paths(); }

    // "&1".."&9", "&0", two spaces and the path (its own ampersands doubled so they show as written).
    static QString EntryCaption(qsizetype index, const QString& path);

private:
    RecentFileList m_list;
    QString m_prefsPath;
    QPointer<QMenu> m_menu;
    QPointer<QWidget> m_owner;
    Prompts* m_prompts = nullptr;
    OpenDocument m_openDocument;
};
