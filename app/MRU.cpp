#include "MRU.h"

#include "app/CommandGuard.h"
#include "app/main/MainMenu.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

TMRUDs::TMRUDs(QString prefsPath) : m_prefsPath(std::move(prefsPath)) {}

void TMRUDs::Attach(QMenu* fileMenu, QWidget* owner, Prompts& prompts, OpenDocument openDocument)
{
    m_menu = fileMenu;
    m_owner = owner;
    m_prompts = &prompts;
    m_openDocument = std::move(openDocument);
}

void TMRUDs::Detach()
{
    m_menu = nullptr;
    m_owner = nullptr;
    m_prompts = nullptr;
    m_openDocument = nullptr;
}

void TMRUDs::AddPath(const QString& path, bool menuLater)
{
    m_list.AddPath(path);
    if (!menuLater)
        RebuildMenu();
}

void TMRUDs::RemovePath(const QString& path)
{
    m_list.RemovePath(path);
    RebuildMenu();
}

QString TMRUDs::EntryCaption(qsizetype index, const QString& path)
{
    const QString prefix = QStringLiteral("&") + QString::number((index + 1) % 10);
    QString shown = path;
    shown.replace(u'&', QStringLiteral("&&"));
    return prefix + QStringLiteral("  ") + shown;
}

void TMRUDs::RebuildMenu()
{
    if (!m_menu)
        return;
    const qsizetype at = MainMenu::FirstEntryIndex;
    for (;;) {
        const QList<QAction*> items = m_menu->actions();
        if (items.size() <= at || items[at]->statusTip() == MainMenu::EndHint)
            break;
        QAction* entry = items[at];
        m_menu->removeAction(entry);
        // An entry may be the sender of the click being handled: it goes once that click is over.
        entry->deleteLater();
    }
    const QList<QAction*> items = m_menu->actions();
    QAction* startMarker = items.value(at - 1);
    const QStringList& paths = m_list.Paths();
    if (startMarker)
        startMarker->setVisible(!paths.isEmpty());
    QAction* endMarker = items.value(at);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        auto* entry = new QAction(EntryCaption(i, paths[i]), m_owner.data());
        entry->setStatusTip(paths[i]);
        m_menu->insertAction(endMarker, entry);
        QObject::connect(entry, &QAction::triggered, entry, [this, entry] {
            if (m_prompts)
                RunCommand(*m_prompts, m_owner, [this, entry] { EntryClick(entry); });
        });
    }
}

void TMRUDs::EntryClick(QAction* sender)
{
    // The rebuild below replaces the sender: take what is needed from it first.
    const QString path = sender->statusTip();
    if (QFileInfo(path).isFile()) {
        if (m_openDocument && m_openDocument(path))
            AddPath(path, false);
        return;
    }
    if (m_prompts) {
        m_prompts->Beep();
        m_prompts->ShowMessage(m_owner,
                               Prompts::Notice(tr("警告"), path + tr(" は存在しません。"), Prompts::Icon::Warning));
    }
    RemovePath(path);
}

void TMRUDs::SaveToPrefs() const
{
    m_list.SaveToPrefs(m_prefsPath);
}

void TMRUDs::LoadFromPrefs()
{
    m_list.LoadFromPrefs(m_prefsPath);
    RebuildMenu();
}
