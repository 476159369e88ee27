#pragma once

#include <QString>

// Where the batch dialog's file chooser starts: the remembered folder (empty: the current folder) when
// this user can create a file in it; otherwise the user's documents folder, or the home folder when there is none.
// The first remembered folder is the executable's, which for an installed program is a system folder.
QString BatchStartFolder(const QString& remembered);
