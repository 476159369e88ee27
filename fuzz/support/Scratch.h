#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A folder of the fuzzer's own under the system's temporary folder, made on first use and removed when the
// process ends. Targets that must go through files write only here.
const std::string& ScratchFolder();

// The path of name inside the scratch folder.
std::string ScratchPath(std::string_view name);

// Creates or replaces the file with exactly these bytes.
void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size);

// The whole file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
