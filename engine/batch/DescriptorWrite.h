#pragma once

#include <cstddef>
#include <string>

// Hands size bytes to the descriptor, retrying short and interrupted writes. Throws AppError (WriteFailed, name,
// errno; ENOSPC when the system takes nothing and says nothing).
void WriteAllTo(int fd, const std::string& name, const char* data, std::size_t size);
