#pragma once

#include "host/HostFailure.h"

#include "engine/site/SitePlan.h"

#include <cstddef>
#include <optional>
#include <variant>

// A field's minlength and maxlength narrow the lengths that the rules allow; a failure (RulesCannotBeMet) says
// which limits cannot be met together.
std::variant<SitePlan, HostFailure> NarrowToField(SitePlan plan, std::optional<std::size_t> minLength,
                                                  std::optional<std::size_t> maxLength);
