#pragma once

#include <QString>

// The program's key tree in the user's configuration folder, a key being a folder and a value a file:
// <config>/TarVix/Sorvat, below the vendor key TarVix.
class KeyTree
{
public:
    explicit KeyTree(QString configHome);
    // The tree under $XDG_CONFIG_HOME (or ~/.config).
    static KeyTree ForCurrentUser();

    QString VendorKeyPath() const;
    QString ProgramKeyPath() const;

    // Removes the program's key with everything below it, then the vendor key with its values when no subkey is
    // left in it. Nothing else is ever removed; what cannot be removed stays, and nothing is reported.
    void RemoveProgramKey() const;

private:
    QString m_configHome;
};
