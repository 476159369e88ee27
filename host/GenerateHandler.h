#pragma once

#include "host/GenerateRequest.h"
#include "host/HostContext.h"
#include "host/Reply.h"

// "generate": a password by the field's rules (RulesChoice.h) within the field's limits, of the length --site
// would choose (20 within the bounds), with its strength and where its rules came from.
ReplyText HandleGenerate(const GenerateRequest& request, HostContext& context);
