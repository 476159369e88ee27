#pragma once

#include <QString>

// The program's key tree of the current user: TarVix\Sorvat, below the vendor key TarVix. On Windows these are
// registry keys below HKEY_CURRENT_USER\Software; elsewhere folders in the user's configuration folder, a key being
// a folder and a value a file.
class KeyTree
{
public:
    // root holds the vendor key: a key path below HKEY_CURRENT_USER on Windows, a folder elsewhere.
    explicit KeyTree(QString root);
    // The current user's tree: HKEY_CURRENT_USER\Software, or $XDG_CONFIG_HOME (else ~/.config).
    static KeyTree ForCurrentUser();

    QString VendorKeyPath() const;
    QString ProgramKeyPath() const;
    // The program's key as the user finds it: the folder, or the registry key with its root.
    QString ShownProgramKey() const;

    // Removes the program's key with everything below it, then the vendor key with its values when no subkey is
    // left in it. Nothing else is ever removed; what cannot be removed stays, and nothing is reported.
    void RemoveProgramKey() const;

private:
    QString m_root;
};
