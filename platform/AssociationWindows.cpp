#include "platform/AssociationWindows.h"

#include "platform/RegistryKey.h"

#include <QCoreApplication>
#include <QDir>

#include <shlobj.h>

namespace {

std::wstring Wide(const QString& text)
{
    return text.toStdWString();
}

} // namespace

std::unique_ptr<Association> AssociationForCurrentUser()
{
    return WindowsAssociation::ForCurrentUser();
}

WindowsAssociation::WindowsAssociation(QString classesKey, QString executablePath)
    : m_classesKey(std::move(classesKey)), m_executablePath(QDir::toNativeSeparators(executablePath))
{
}

std::unique_ptr<WindowsAssociation> WindowsAssociation::ForCurrentUser()
{
    return std::make_unique<WindowsAssociation>(QStringLiteral("Software\\Classes"),
                                                QCoreApplication::applicationFilePath());
}

std::vector<std::pair<QString, QString>> WindowsAssociation::KeyTable() const
{
    const QString folder = m_executablePath.left(m_executablePath.lastIndexOf(u'\\') + 1);
    return {
        {kExtension, kFileType},
        {kFileType, QStringLiteral("Sorvat設定ﾌｧｲﾙ")},
        {kFileType + QStringLiteral("\\DefaultIcon"), folder + QStringLiteral("sorvicon.dll, 1")},
        {kFileType + QStringLiteral("\\shell\\open"), QStringLiteral("Sorvatから開く(&O)")},
        {kFileType + QStringLiteral("\\shell\\open\\command"),
         u'"' + m_executablePath + QStringLiteral("\" -o \"%1\"")},
    };
}

bool WindowsAssociation::IsInstalled() const
{
    // Only the extension's key counts, and only when it opens for full access.
    return RegistryKey::Open(HKEY_CURRENT_USER, Wide(m_classesKey + u'\\' + kExtension)).has_value();
}

void WindowsAssociation::SetAssociation()
{
    for (const auto& [key, value] : KeyTable())
        RegistryKey::Create(HKEY_CURRENT_USER, Wide(m_classesKey + u'\\' + key)).SetDefaultValue(Wide(value));
}

void WindowsAssociation::RemoveAssociation()
{
    const std::optional<RegistryKey> classes = RegistryKey::Open(HKEY_CURRENT_USER, Wide(m_classesKey));
    if (!classes)
        return;
    classes->DeleteTree(Wide(kExtension));
    classes->DeleteTree(Wide(kFileType));
}

void WindowsAssociation::NotifyShell()
{
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_PATHA, nullptr, nullptr);
}
