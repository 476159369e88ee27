#pragma once

#include "platform/Association.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// The association in the registry, for the current user: the document type's keys under
// HKEY_CURRENT_USER\Software\Classes, which Windows shows to the user's programs as HKEY_CLASSES_ROOT and which
// need no administrator. The document icon is the one at index 1 of sorvicon.dll beside the executable.
class WindowsAssociation final : public Association
{
public:
    // classesKey is the key below HKEY_CURRENT_USER that holds the types; executablePath uses either separator.
    WindowsAssociation(QString classesKey, QString executablePath);
    static std::unique_ptr<WindowsAssociation> ForCurrentUser();

    bool IsInstalled() const override;
    void SetAssociation() override;
    void RemoveAssociation() override;
    void NotifyShell() override;

    // The keys below the classes key and their default values, in the order SetAssociation writes them.
    std::vector<std::pair<QString, QString>> KeyTable() const;

    static inline const QString kExtension = QStringLiteral(".SvT");
    static inline const QString kFileType = QStringLiteral("Sorvat_Config_File");

private:
    QString m_classesKey;
    QString m_executablePath;
};
