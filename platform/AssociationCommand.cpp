#include "Association.h"

#include "BusyCursor.h"

QString ExtensionCaption(const Association& association)
{
    return association.IsInstalled() ? kRemoveAssociationCaption : kSetAssociationCaption;
}

void RunExtensionCommand(Association& association, const QString& caption)
{
    BusyCursor busy;
    if (caption == kSetAssociationCaption)
        association.SetAssociation();
    else
        association.RemoveAssociation();
    association.NotifyShell();
}
