#pragma once

#include "host/HostFailure.h"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

class JsonValue;

// "generate": a password for one password field of a page, as the extension read it from the page.
struct GenerateRequest
{
    std::string Host;                         // the host name of the frame that holds the field; never empty
    std::optional<std::string> PasswordRules; // the field's passwordrules attribute
    std::optional<std::size_t> MinLength;     // the field's minlength and maxlength
    std::optional<std::size_t> MaxLength;
    std::optional<std::string> DefaultRules; // the user's own default rules, from the extension's options
};

// The request's members, checked; BadField names the first that is missing, of the wrong type or out of range.
// Members the host does not know are left alone.
std::variant<GenerateRequest, HostFailure> ReadGenerateRequest(const JsonValue& request);
