#include "platform/PrefsLocation.h"

#include "platform/XdgBaseDirs.h"

#include <QDir>
#include <QFileInfo>

QString ChoosePrefsLocation(const QString& besideExecutable)
{
    if (QFileInfo(besideExecutable).isFile())
        return besideExecutable;
    const QString dir = XdgBaseDirs::ConfigHome() + QStringLiteral("/sorvat");
    QDir().mkpath(dir);
    return dir + u'/' + QFileInfo(besideExecutable).fileName();
}
