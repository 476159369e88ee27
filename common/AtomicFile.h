#pragma once

#include <string>
#include <string_view>

// Replaces the file at path with bytes in one step: either the whole new content is in place or the old file is
// as it was. Throws AppError (CannotWrite, the path, errno where the system gave one) when it cannot be done, and
// TargetNotRegular when path names a device, a FIFO or a socket.
//
// The new content is written to a temporary file beside the target, flushed to disk and renamed over it; the
// folder is flushed after. A symbolic link is followed and the file it leads to is replaced, the link staying a
// link. An existing file keeps its permission bits (not its owner); a new one gets 0666 less the umask. A file that
// exists but may not be written is refused, as is a folder.
void SaveFileAtomically(const std::string& path, std::string_view bytes);

// The refusal of a save onto path, before anything is read or written: a folder throws CannotWrite (EISDIR), a device,
// a FIFO or a socket TargetNotRegular. A missing path or a regular file passes. A save that first reads what it keeps
// calls it, so that such a target is refused as the write it is, not as a read.
void CheckSaveTarget(const std::string& path);
