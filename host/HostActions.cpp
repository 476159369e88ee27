#include "HostActions.h"

#include "host/GenerateHandler.h"

#include <algorithm>
#include <array>

namespace {
// An action's reader and handler over its own request type, as the table holds them.
template <class Request, std::variant<Request, HostFailure> (*Reader)(const JsonValue&)>
std::variant<HostRequest, HostFailure> ReadAs(const JsonValue& request)
{
    auto read = Reader(request);
    if (auto* failure = std::get_if<HostFailure>(&read))
        return std::move(*failure);
    return HostRequest(std::move(std::get<Request>(read)));
}

template <class Request, ReplyText (*Handler)(const Request&, HostContext&)>
ReplyText HandleAs(const HostRequest& request, HostContext& context)
{
    return Handler(std::get<Request>(request), context);
}

constexpr std::array Actions{
    HostAction{"generate", ReadAs<GenerateRequest, ReadGenerateRequest>, HandleAs<GenerateRequest, HandleGenerate>},
};
} // namespace

const HostAction* FindAction(std::string_view name)
{
    const auto it = std::find_if(Actions.begin(), Actions.end(), [&](const HostAction& a) { return a.Name == name; });
    return it == Actions.end() ? nullptr : &*it;
}
