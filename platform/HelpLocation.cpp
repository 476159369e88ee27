#include "HelpLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace HelpLocation {

QString BesideExecutable(const QString& executablePath)
{
    const qsizetype slash = executablePath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = executablePath.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? executablePath.left(dot) : executablePath;
    return stem + QStringLiteral(".HLP");
}

QString Find(const QString& executablePath)
{
    const QString beside = BesideExecutable(executablePath);
    if (QFileInfo(beside).isFile())
        return beside;
    const QString relative = QStringLiteral("sorvat/sorvat.HLP");
    const QString prefix =
        QDir::cleanPath(QFileInfo(executablePath).absolutePath() + QStringLiteral("/../share/") + relative);
    if (QFileInfo(prefix).isFile())
        return prefix;
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation, relative);
    return installed.isEmpty() ? beside : installed;
}

} // namespace HelpLocation
