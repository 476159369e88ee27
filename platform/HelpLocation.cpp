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

// The help file of one language, or an empty string when none is present.
QString Existing(const QString& executablePath, const QString& suffix)
{
    const QString beside = BesideExecutable(executablePath);
    const QString localized = beside.left(beside.size() - 4) + suffix + QStringLiteral(".HLP");
    if (QFileInfo(localized).isFile())
        return localized;
    const QString relative = QStringLiteral("sorvat/sorvat") + suffix + QStringLiteral(".HLP");
    const QString prefix =
        QDir::cleanPath(QFileInfo(executablePath).absolutePath() + QStringLiteral("/../share/") + relative);
    if (QFileInfo(prefix).isFile())
        return prefix;
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, relative);
}

} // namespace

QString Find(const QString& executablePath, const QString& language)
{
    if (!language.isEmpty()) {
        const QString localized = Existing(executablePath, QLatin1Char('_') + language);
        if (!localized.isEmpty())
            return localized;
    }
    const QString found = Existing(executablePath, QString());
    return found.isEmpty() ? BesideExecutable(executablePath) : found;
}

} // namespace HelpLocation
