#include "GenerateHandler.h"

#include "engine/secret/SecretMemory.h"
#include "engine/site/SiteGenerator.h"
#include "engine/strength/SiteEntropy.h"
#include "host/FieldLimits.h"
#include "host/RulesChoice.h"

#include <cmath>

ReplyText HandleGenerate(const GenerateRequest& request, HostContext& context)
{
    auto chosen = ChooseRules(request, context.Sites);
    if (const auto* failure = std::get_if<HostFailure>(&chosen))
        return FailureReply(*failure);
    const ChosenRules& rules = std::get<ChosenRules>(chosen);
    const auto narrowed = NarrowToField(rules.Plan, request.MinLength, request.MaxLength);
    if (const auto* failure = std::get_if<HostFailure>(&narrowed))
        return FailureReply(*failure);
    const SitePlan& plan = std::get<SitePlan>(narrowed);

    const std::size_t length = plan.DefaultLength();
    SiteGenerator generator(plan, length, context.Random);
    std::string password = generator.Generate();
    const auto bits = static_cast<std::size_t>(std::floor(SiteEntropyLowerBound(plan, length)));
    ReplyText reply = SuccessReply({password, bits, rules.Origin, rules.Domain});
    WipeSecret(password.data(), password.size());
    return reply;
}
