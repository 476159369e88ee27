#pragma once

#include "persist/OptionRecord.h"
#include "persist/ProfileBytes.h"

#include <string>

// Paths are as the system takes them; texts are UTF-8.

// Reads a settings document (.SvT). Never fails on content: a missing section or key, or an unreadable number gives
// that key's default, and so does a missing file unless missing refuses it. Values come back raw: an AlphabetOption
// of 7 stays 7, a NumOption of 5 stays 5, lengths are not clamped. UsedMark: box i is on exactly when character i is
// "1"; a short value turns the rest off and characters after the 33rd are ignored. A file that cannot be read (no
// rights, a device or a FIFO, larger than MaxProfileFileSize) throws AppError (CannotRead, NotRegular, TooLarge).
OptionRecord ReadSettingsDocument(const std::string& path, MissingFile missing = MissingFile::ReadsEmpty);

// Writes a settings document: the sections StringCount, UsedPattern, Need and UsedMark are removed and written
// afresh from what the controls hold of the record (AsControlsHold), ETC is overwritten key by key, other sections
// stay. The whole save is one atomic replacement of the file; when the old file cannot be read or the new one
// cannot be written, throws AppError and the old file stays as it was.
void WriteSettingsDocument(const std::string& path, const OptionRecord& record);

// The 33 symbol switches as the document stores them: "1" or "0" per switch, in switch order.
std::string SymbolSwitchesToText(const SymbolSwitches& marks);
SymbolSwitches SymbolSwitchesFromText(std::string_view text);
