#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Reading a profile file (a settings document or the preferences) whole, with no Qt.

// What a missing file means to the reader: a new document or the first run, or an error when it was asked for by name.
enum class MissingFile
{
    ReadsEmpty,
    Refused
};

// Far above any real document or preferences file (a few hundred bytes), it keeps a device or a wrong file from
// filling memory.
inline constexpr std::size_t MaxProfileFileSize = std::size_t{1} << 20;

// The file's bytes; nullopt when it is missing and that reads as empty. Throws AppError: CannotRead (errno),
// NotRegular, TooLarge.
std::optional<std::string> ReadProfileBytes(const std::string& path, MissingFile missing);
