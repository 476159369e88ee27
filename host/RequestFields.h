#pragma once

#include "host/HostFailure.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class JsonValue;

// The members of a request object, checked one by one: a member of the wrong type or out of range is a BadField
// failure that names it. Absent and null both mean "not set".

std::variant<std::string, HostFailure> RequiredText(const JsonValue& request, std::string_view name);
std::variant<std::optional<std::string>, HostFailure> OptionalText(const JsonValue& request, std::string_view name);
// A whole number from 0 to 2^31 - 1, as HTML's length attributes hold.
std::variant<std::optional<std::size_t>, HostFailure> OptionalLength(const JsonValue& request, std::string_view name);

// Moves a checked member into place, or keeps the first failure: a reader takes every member in turn and then
// answers with the first one that was bad.
template <class T> void TakeField(std::variant<T, HostFailure>&& field, T& into, std::optional<HostFailure>& failure)
{
    if (failure)
        return;
    if (auto* bad = std::get_if<HostFailure>(&field))
        failure = std::move(*bad);
    else
        into = std::move(std::get<T>(field));
}
