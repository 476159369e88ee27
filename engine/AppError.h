#pragma once

#include <stdexcept>
#include <string>

// A failure the user is told about, in the program's own message text (UTF-8). Thrown by a lower layer, caught once by
// the application's default error handler (or the command line's main), never across the Qt event loop.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const std::string& message) : std::runtime_error(message) {}
};
