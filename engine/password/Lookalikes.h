#pragma once

#include <string>
#include <string_view>

// Characters that many fonts draw alike, so that a password read off a screen or a sheet is easily mistyped:
// zero and capital O; one, small L, capital I and the vertical bar.
inline constexpr std::string_view LookalikeCharacters = "0O1lI|";

// The look-alikes that a forbidden text (UTF-8) lacks, in the order above: appended to it, they forbid them all.
std::string MissingLookalikes(std::string_view forbidden);
