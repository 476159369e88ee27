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

namespace {

QString InstalledName(const QString& suffix)
{
    return QStringLiteral("sorvat/sorvat") + suffix + QStringLiteral(".HLP");
}

// The program's own help file of one language, beside it or under its prefix; empty when there is none.
QString OwnHelp(const QString& executablePath, const QString& suffix)
{
    const QString beside = BesideExecutable(executablePath);
    const QString localized = beside.left(beside.size() - 4) + suffix + QStringLiteral(".HLP");
    if (QFileInfo(localized).isFile())
        return localized;
    const QString prefix = QDir::cleanPath(QFileInfo(executablePath).absolutePath() + QStringLiteral("/../share/") +
                                           InstalledName(suffix));
    return QFileInfo(prefix).isFile() ? prefix : QString();
}

} // namespace

QString Find(const QString& executablePath, const QString& language)
{
    // The program's own help before any other copy: a copy installed elsewhere may belong to an older version.
    QStringList suffixes;
    if (!language.isEmpty())
        suffixes.append(QLatin1Char('_') + language);
    suffixes.append(QString());
    for (const QString& suffix : suffixes) {
        const QString own = OwnHelp(executablePath, suffix);
        if (!own.isEmpty())
            return own;
    }
    for (const QString& suffix : suffixes) {
        const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation, InstalledName(suffix));
        if (!installed.isEmpty())
            return installed;
    }
    return BesideExecutable(executablePath);
}

} // namespace HelpLocation
