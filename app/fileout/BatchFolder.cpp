#include "BatchFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool CanCreateFilesIn(const QString& folder)
{
    // The checks go through access(2), which answers for this user as creating the file will: root included, and
    // a read-only file system refuses everyone.
    const QFileInfo info(folder.isEmpty() ? QDir::currentPath() : folder);
    return info.isDir() && info.isWritable() && info.isExecutable();
}

QString WithSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString BatchStartFolder(const QString& remembered)
{
    if (CanCreateFilesIn(remembered))
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && CanCreateFilesIn(documents))
        return WithSeparator(documents);
    return WithSeparator(QDir::homePath());
}
