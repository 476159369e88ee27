#pragma once

#include <QString>

#include <exception>
#include <functional>

class Prompts;
class QWidget;

// The wording of a failure for the user: an AppError in the window's own text, anything else as it describes itself.
QString FailureMessage(const std::exception& failure);

// Runs one command and hands any failure to the application's default error handler, so that no exception
// crosses the event loop. Returns whether the command ran to its end.
bool RunCommand(Prompts& prompts, QWidget* parent, const std::function<void()>& command);
