#include "RequestFields.h"

#include "common/Json.h"

#include <cstdint>

namespace {
constexpr std::int64_t LargestLength = 2147483647;

HostFailure BadField(std::string_view name, const std::string& what)
{
    return {HostErrorCode::BadField, std::string(name) + " " + what};
}
} // namespace

std::variant<std::string, HostFailure> RequiredText(const JsonValue& request, std::string_view name)
{
    const JsonValue* value = request.Find(name);
    if (!value || value->IsNull())
        return BadField(name, "is missing");
    if (!value->IsString() || value->AsString().empty())
        return BadField(name, "must be a non-empty string");
    return value->AsString();
}

std::variant<std::optional<std::string>, HostFailure> OptionalText(const JsonValue& request, std::string_view name)
{
    const JsonValue* value = request.Find(name);
    if (!value || value->IsNull())
        return std::nullopt;
    if (!value->IsString())
        return BadField(name, "must be a string or null");
    return value->AsString();
}

std::variant<std::optional<std::size_t>, HostFailure> OptionalLength(const JsonValue& request, std::string_view name)
{
    const JsonValue* value = request.Find(name);
    if (!value || value->IsNull())
        return std::nullopt;
    const std::optional<std::int64_t> number = value->IsNumber() ? value->AsInt64() : std::nullopt;
    if (!number || *number < 0 || *number > LargestLength)
        return BadField(name, "must be a whole number from 0 to " + std::to_string(LargestLength) + " or null");
    return static_cast<std::size_t>(*number);
}
