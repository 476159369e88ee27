#pragma once

#include "engine/password/GenerationSettings.h"

#include <string>
#include <string_view>

// The rules a password must obey under one settings value, worked out from the rules themselves and not from the
// generator's code: the length, the allowed characters, the required kinds, the first letter and the no-repeat
// rule, each where it can hold. Returns an empty string when the password obeys them, otherwise what it breaks.
// Settings are taken as any caller may hand them over: lengths outside 1..255 are limited, the need switches and the
// first-letter rule of kinds that are off do not count, forbidden text counts only while its switch is on.
std::string BrokenRule(const GenerationSettings& settings, std::string_view password);

// Whether any character at all can be drawn under the settings.
bool CanDrawAny(const GenerationSettings& settings);
