#pragma once

#include "host/GenerateRequest.h"
#include "host/HostContext.h"
#include "host/HostFailure.h"
#include "host/Reply.h"

#include <string_view>
#include <variant>

class JsonValue;

// Every action's typed request.
using HostRequest = std::variant<GenerateRequest>;

// One action of the protocol: the reader that checks its request's members into its typed request, and the
// handler that answers that request.
struct HostAction
{
    std::string_view Name;
    std::variant<HostRequest, HostFailure> (*Read)(const JsonValue& request);
    ReplyText (*Handle)(const HostRequest& request, HostContext& context);
};

// The action of that name; nullptr when the protocol has none.
const HostAction* FindAction(std::string_view name);
