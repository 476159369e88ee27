#include "CommandGuard.h"

#include "AppError.h"
#include "Prompts.h"

#include <QString>

#include <exception>

bool RunCommand(Prompts& prompts, QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const AppError& e) {
        prompts.ShowError(parent, QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        prompts.ShowError(parent, QString::fromUtf8(e.what()));
    }
    return false;
}
