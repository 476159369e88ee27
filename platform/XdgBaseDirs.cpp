#include "XdgBaseDirs.h"

#include <QDir>

namespace {

QString FromVariable(const char* name, const QString& homeRelativeDefault)
{
    const QString value = qEnvironmentVariable(name);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + homeRelativeDefault);
}

} // namespace

namespace XdgBaseDirs {

QString DataHome()
{
    return FromVariable("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString ConfigHome()
{
    return FromVariable("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

} // namespace XdgBaseDirs
