#pragma once

#include "platform/Association.h"

#include <QString>

#include <memory>

// The association on the freedesktop model, for the current user: the MIME type with its glob and comment
// ($XDG_DATA_HOME/mime/packages), the document icon (hicolor theme), a desktop entry whose Exec starts the
// executable with "-o" and the document ($XDG_DATA_HOME/applications), and the entry as the type's default
// ($XDG_CONFIG_HOME/mimeapps.list).
class XdgAssociation final : public Association
{
public:
    XdgAssociation(QString dataHome, QString configHome, QString executablePath);
    // The user's folders from the environment and the running executable.
    static std::unique_ptr<XdgAssociation> ForCurrentUser();

    bool IsInstalled() const override;
    void SetAssociation() override;
    void RemoveAssociation() override;
    void NotifyShell() override;

    QString MimePackagePath() const;
    QString DocumentIconPath() const;
    QString DesktopEntryPath() const;
    QString MimeAppsListPath() const;
    QString DesktopEntryText() const;

    static inline const QString kMimeType = QStringLiteral("application/x-sorvat-settings");
    static inline const QString kDesktopId = QStringLiteral("sorvat-open.desktop");

private:
    QString m_dataHome;
    QString m_configHome;
    QString m_executablePath;
};
