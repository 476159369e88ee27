#pragma once

#include <QByteArray>

// Edits of a mimeapps.list (the user's default applications per MIME type) that keep every other line as it
// was, byte for byte: the file belongs to the user and to every other program.
namespace MimeAppsList {

// Makes desktopId the default for mimeType in [Default Applications], replacing a default of another program.
QByteArray SetDefault(const QByteArray& content, const QByteArray& mimeType, const QByteArray& desktopId);

// Takes desktopId out of mimeType's default list in [Default Applications]; the key goes when nothing else is left
// in it, and the group header when the group held nothing else. Content without our entry comes back unchanged.
QByteArray RemoveDefault(const QByteArray& content, const QByteArray& mimeType, const QByteArray& desktopId);

} // namespace MimeAppsList
