#include "KeyTree.h"

#include "platform/XdgBaseDirs.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

KeyTree::KeyTree(QString root) : m_root(std::move(root)) {}

KeyTree KeyTree::ForCurrentUser()
{
    return KeyTree(XdgBaseDirs::ConfigHome());
}

QString KeyTree::VendorKeyPath() const
{
    return m_root + QStringLiteral("/TarVix");
}

QString KeyTree::ProgramKeyPath() const
{
    return VendorKeyPath() + QStringLiteral("/Sorvat");
}

QString KeyTree::ShownProgramKey() const
{
    return ProgramKeyPath();
}

void KeyTree::RemoveProgramKey() const
{
    // An absent vendor key means there is nothing to do: no folder is created only to be removed again. Key names are
    // matched exactly: on this file system "tarvix" would be somebody else's folder.
    const fs::path vendor(QFile::encodeName(VendorKeyPath()).toStdString());
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(vendor, ec);
    if (!fs::is_directory(status) && !fs::is_symlink(status))
        return;

    // remove_all never follows a symbolic link: a linked key goes as the link, its target stays untouched.
    fs::remove_all(vendor / "Sorvat", ec);

    bool hasSubkey = false;
    fs::directory_iterator it(vendor, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) {
            hasSubkey = true;
            break;
        }
    }
    if (ec || hasSubkey)
        return;
    fs::remove_all(vendor, ec);
}
