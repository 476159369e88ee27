#pragma once

#include "engine/passphrase/WordList.h"
#include "persist/BuiltInWordList.h"

#include <cstddef>
#include <string>

// The word lists passphrases draw from: the one shipped inside the program (BuiltInWordList.h), and a user's own
// file.

// The words of a user's list file, read whole. Throws AppError as ReadWordListBytes does, and WordListError when its
// text is refused (not UTF-8, a control character), naming the line and byte.
WordList ReadWordListFile(const std::string& path);

// The largest list file read: far above any real list, it keeps a device or a wrong file from filling memory.
inline constexpr std::size_t MaxWordListFileSize = std::size_t{16} << 20;

// The bytes of a list file. Throws AppError: CannotRead (errno), NotRegular (a device, a FIFO), TooLarge.
std::string ReadWordListBytes(const std::string& path);
