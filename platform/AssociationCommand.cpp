#include "platform/Association.h"

#include "platform/BusyCursor.h"

#include <QCoreApplication>

QString SetAssociationCaption()
{
    return QCoreApplication::translate("Association", "関連付けを設定する(&R)");
}

QString RemoveAssociationCaption()
{
    return QCoreApplication::translate("Association", "関連付けを外す(&R)");
}

QString ExtensionCaption(const Association& association)
{
    return association.IsInstalled() ? RemoveAssociationCaption() : SetAssociationCaption();
}

void RunExtensionCommand(Association& association, const QString& caption)
{
    BusyCursor busy;
    if (caption == SetAssociationCaption())
        association.SetAssociation();
    else
        association.RemoveAssociation();
    association.NotifyShell();
}
