#pragma once

#include "host/HostActions.h"
#include "host/HostFailure.h"

#include <string_view>
#include <variant>

// A message checked into a typed request before any handler sees it: UTF-8, then JSON, then an object with a known
// "action", then that action's members.
struct ParsedRequest
{
    const HostAction* Action = nullptr;
    HostRequest Request;
};

std::variant<ParsedRequest, HostFailure> ParseRequest(std::string_view message);
