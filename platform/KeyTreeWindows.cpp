#include "platform/KeyTree.h"

#include "platform/RegistryKey.h"

KeyTree::KeyTree(QString root) : m_root(std::move(root)) {}

KeyTree KeyTree::ForCurrentUser()
{
    return KeyTree(QStringLiteral("Software"));
}

QString KeyTree::VendorKeyPath() const
{
    return m_root + QStringLiteral("\\TarVix");
}

QString KeyTree::ProgramKeyPath() const
{
    return VendorKeyPath() + QStringLiteral("\\Sorvat");
}

QString KeyTree::ShownProgramKey() const
{
    return QStringLiteral("HKEY_CURRENT_USER\\") + ProgramKeyPath();
}

void KeyTree::RemoveProgramKey() const
{
    // An absent vendor key means there is nothing to do: no key is created only to be deleted again.
    {
        const std::optional<RegistryKey> vendor = RegistryKey::Open(HKEY_CURRENT_USER, VendorKeyPath().toStdWString());
        if (!vendor)
            return;
        vendor->DeleteTree(L"Sorvat");
        // Values directly in the vendor key do not keep it; a subkey of another program does.
        if (!vendor->SubkeyNames().empty())
            return;
    }
    if (const std::optional<RegistryKey> parent = RegistryKey::Open(HKEY_CURRENT_USER, m_root.toStdWString()))
        parent->DeleteTree(L"Tarvix");
}
