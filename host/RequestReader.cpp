#include "RequestReader.h"

#include "common/Json.h"
#include "engine/text/Utf8.h"
#include "host/RequestFields.h"

#include <optional>
#include <string>

namespace {
HostFailure Refused(HostErrorCode code, std::string message)
{
    return {code, std::move(message)};
}
} // namespace

std::variant<ParsedRequest, HostFailure> ParseRequest(std::string_view message)
{
    if (const std::size_t at = InvalidUtf8At(message); at != std::string_view::npos)
        return Refused(HostErrorCode::NotUtf8, "the message is not UTF-8 at byte " + std::to_string(at));
    std::optional<JsonValue> json;
    try {
        json = ParseJson(message);
    } catch (const JsonError& error) {
        return Refused(HostErrorCode::MalformedJson,
                       "malformed JSON at byte " + std::to_string(error.Offset()) + ": " + error.Reason());
    }
    if (!json->IsObject())
        return Refused(HostErrorCode::MalformedJson, "the message is not a JSON object");

    std::string name;
    std::optional<HostFailure> failure;
    TakeField(RequiredText(*json, "action"), name, failure);
    if (failure)
        return *failure;
    const HostAction* action = FindAction(name);
    if (!action)
        return Refused(HostErrorCode::UnknownAction, "unknown action " + JsonQuote(name));
    auto request = action->Read(*json);
    if (auto* bad = std::get_if<HostFailure>(&request))
        return std::move(*bad);
    return ParsedRequest{action, std::move(std::get<HostRequest>(request))};
}
