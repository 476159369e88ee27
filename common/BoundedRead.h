#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Reading a whole file that the user may have named: a device, a FIFO or a huge file ends in a refusal, never in a
// read that hangs or fills memory. The file is opened without blocking and must be a regular file.

// The bytes of the regular file at path (the same path names it in errors), at most limit of them. Throws AppError:
// CannotRead with errno (ENOENT for a missing file, EISDIR for a folder), NotRegular, or TooLarge with the limit.
std::string ReadBoundedFile(const std::string& path, std::size_t limit);

// The same, where a path that names nothing (no such file, or a file where a folder should be) is no error: nullopt.
std::optional<std::string> ReadBoundedFileIfPresent(const std::string& path, std::size_t limit);

// Everything an open descriptor gives until its end (standard input, a pipe), at most limit bytes; name names it in
// errors. Throws AppError: CannotRead with errno, or TooLarge with the limit.
std::string ReadBoundedStream(int fd, const std::string& name, std::size_t limit);

// A size as messages give it: "1 MiB", "512 KiB", "100 bytes".
std::string SizeText(std::uint64_t bytes);
