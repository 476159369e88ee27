#pragma once

#include <functional>

class Prompts;
class QWidget;

// Runs one command and hands any failure to the application's default error handler, so that no exception
// crosses the event loop. Returns whether the command ran to its end.
bool RunCommand(Prompts& prompts, QWidget* parent, const std::function<void()>& command);
