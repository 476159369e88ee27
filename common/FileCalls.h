#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

// The few file calls whose form differs between systems, behind one interface: the POSIX calls on Linux, the wide
// (UTF-16) calls on Windows. Paths are UTF-8 everywhere; a failure returns the errno that says why.

enum class FileKind
{
    Missing, // nothing there (or a path through a file)
    Regular,
    Folder,
    Device // a device, a FIFO, a socket, or a name the system keeps for a device (NUL, CON, COM1 on Windows)
};

// What path names, its links followed.
FileKind KindOf(const std::string& path);

// Opens path to read without blocking on a FIFO that has no writer. Returns a descriptor, or -1 with errno set.
int OpenToRead(const std::string& path);

// Opens path to write from its start, created readable and writable by its owner alone when it is new, emptied when
// it is not. Returns a descriptor, or -1 with errno set.
int OpenToWrite(const std::string& path);

// Flushes what was written through fd to disk. 0, or the errno of the failure; a file that cannot be flushed (a pipe,
// a device) is no failure.
int SyncDescriptor(int fd);

// Two paths that lead to one file have the same identity; nullopt when path names nothing.
using FileIdentity = std::pair<unsigned long long, unsigned long long>;
std::optional<FileIdentity> IdentityOf(const std::string& path);

// size bytes from the system's random source. False when it gives none.
bool SystemRandom(void* data, std::size_t size);
