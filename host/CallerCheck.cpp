#include "CallerCheck.h"

bool IsSorvatExtension(std::span<const std::string_view> arguments)
{
    if (!arguments.empty() && arguments[0] == ChromiumExtensionOrigin)
        return true;
    return arguments.size() >= 2 && !arguments[0].empty() && arguments[1] == FirefoxAddonId;
}
