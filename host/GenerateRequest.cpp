#include "GenerateRequest.h"

#include "host/RequestFields.h"

std::variant<GenerateRequest, HostFailure> ReadGenerateRequest(const JsonValue& request)
{
    GenerateRequest read;
    std::optional<HostFailure> failure;
    TakeField(RequiredText(request, "host"), read.Host, failure);
    TakeField(OptionalText(request, "passwordrules"), read.PasswordRules, failure);
    TakeField(OptionalLength(request, "minlength"), read.MinLength, failure);
    TakeField(OptionalLength(request, "maxlength"), read.MaxLength, failure);
    TakeField(OptionalText(request, "defaultRules"), read.DefaultRules, failure);
    if (failure)
        return *failure;
    return read;
}
