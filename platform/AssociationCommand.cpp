#include "Association.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// Restores the cursor however the command ends.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

QString ExtensionCaption(const Association& association)
{
    return association.IsInstalled() ? kRemoveAssociationCaption : kSetAssociationCaption;
}

void RunExtensionCommand(Association& association, const QString& caption)
{
    WaitCursor wait;
    if (caption == kSetAssociationCaption)
        association.SetAssociation();
    else
        association.RemoveAssociation();
    association.NotifyShell();
}
