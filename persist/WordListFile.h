#pragma once

#include "BuiltInWordList.h"
#include "WordList.h"

#include <QString>

// The word lists passphrases draw from: the one shipped inside the program (BuiltInWordList.h), and a user's own
// file.

// The text of a user's list file, read whole. Throws AppError (CannotRead, the path, errno) when the file cannot be
// opened or read, or is larger than any word list (EFBIG), and WordListError when its text is refused (not UTF-8,
// a control character), naming the line and byte.
WordList ReadWordListFile(const QString& path);

// The largest list file read: far above any real list, it keeps a device or a wrong file from filling memory.
inline constexpr qint64 MaxWordListFileSize = qint64{16} << 20;
