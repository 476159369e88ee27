#pragma once

#include <string>

// Why a request got no password. The codes are the protocol's: integers that are never renumbered, only appended
// (PROTOCOL.md); the extension words each in the user's language, the message is English for logs.
enum class HostErrorCode
{
    MessageTooLarge = 1,
    NotUtf8 = 2,
    MalformedJson = 3,
    UnknownAction = 4,
    WrongCaller = 5,
    BadField = 6,
    RulesCannotBeMet = 7,
    DefaultRulesMalformed = 8,
    Internal = 9,
};

struct HostFailure
{
    HostErrorCode Code = HostErrorCode::Internal;
    std::string Message;

    bool operator==(const HostFailure&) const = default;
};
