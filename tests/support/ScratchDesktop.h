#pragma once

#include "platform/KeyTree.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#ifdef _WIN32
#include "platform/AssociationWindows.h"
#include "platform/RegistryKey.h"
#else
#include "platform/AssociationXdg.h"
#endif

// The desktop a window test may change: the association and the key tree in places of the test's own, never the
// user's. On Windows these are registry keys below HKEY_CURRENT_USER\Software\SorvatTests\<folder name>, deleted
// again at the end; elsewhere folders in the test's temporary folder.
class ScratchDesktop
{
public:
    explicit ScratchDesktop(const QTemporaryDir& dir)
#ifdef _WIN32
        : m_name(QDir(dir.path()).dirName()), m_root(QStringLiteral("Software\\SorvatTests\\") + m_name),
          association(m_root + QStringLiteral("\\Classes"), dir.filePath(QStringLiteral("bin/sorvat.exe"))),
          keys(m_root + QStringLiteral("\\Software"))
#else
        : association(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("config")),
                      dir.filePath(QStringLiteral("bin/sorvat"))),
          keys(dir.filePath(QStringLiteral("config")))
#endif
    {
    }
    ScratchDesktop(const ScratchDesktop&) = delete;
    ScratchDesktop& operator=(const ScratchDesktop&) = delete;
#ifdef _WIN32
    ~ScratchDesktop()
    {
        if (const auto tests = RegistryKey::Open(HKEY_CURRENT_USER, L"Software\\SorvatTests"))
            tests->DeleteTree(m_name.toStdWString());
    }

private:
    QString m_name;
    QString m_root;

public:
    WindowsAssociation association;
#else
    XdgAssociation association;
#endif
    KeyTree keys;
};
