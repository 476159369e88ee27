#pragma once

#include <QString>

#include <memory>

// The association of settings documents (*.SvT) with the program in the desktop shell, for the current user.
// One implementation per platform; the Tools menu only sees this interface.
class Association
{
public:
    virtual ~Association() = default;

    // Whether the document type is registered: the Tools menu then offers removal.
    virtual bool IsInstalled() const = 0;
    // Registers the document type, the open command with the running executable's full path, the document icon,
    // and makes the program the default for the type. A piece that cannot be written raises AppError; the pieces
    // written before it stay, the later ones are not written.
    virtual void SetAssociation() = 0;
    // Removes what SetAssociation installs and nothing else, as far as it is present. Reports nothing.
    virtual void RemoveAssociation() = 0;
    // Tells the desktop shell that associations changed.
    virtual void NotifyShell() = 0;
};

// The current user's association on this system, for the running executable.
std::unique_ptr<Association> AssociationForCurrentUser();

// Captions of the Tools-menu item; the caption says what the next click does.
QString SetAssociationCaption();
QString RemoveAssociationCaption();

// The item's caption for the current state (refreshed each time the Tools menu opens).
QString ExtensionCaption(const Association& association);

// The item's command: sets the association when the caption offers setting (byte for byte), removes it otherwise,
// then notifies the shell. The busy cursor shows meanwhile and is restored on every path. A failure to set passes
// as AppError to the caller's error handler, and the shell is then not notified.
void RunExtensionCommand(Association& association, const QString& caption);
