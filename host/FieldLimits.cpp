#include "FieldLimits.h"

#include <algorithm>
#include <string>

namespace {
HostFailure CannotMeet(const std::string& why)
{
    return {HostErrorCode::RulesCannotBeMet, why};
}
} // namespace

std::variant<SitePlan, HostFailure> NarrowToField(SitePlan plan, std::optional<std::size_t> minLength,
                                                  std::optional<std::size_t> maxLength)
{
    if (minLength && maxLength && *minLength > *maxLength)
        return CannotMeet("the field's minlength " + std::to_string(*minLength) + " is above its maxlength " +
                          std::to_string(*maxLength));
    if (maxLength && *maxLength < plan.Shortest)
        return CannotMeet("the field's maxlength " + std::to_string(*maxLength) + " is below the rules' minlength " +
                          std::to_string(plan.Shortest));
    if (minLength && *minLength > plan.Longest)
        return CannotMeet("the field's minlength " + std::to_string(*minLength) + " is above the rules' maxlength " +
                          std::to_string(plan.Longest));
    plan.Shortest = std::max(plan.Shortest, minLength.value_or(0));
    plan.Longest = std::min(plan.Longest, maxLength.value_or(plan.Longest));
    return plan;
}
