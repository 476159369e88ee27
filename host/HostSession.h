#pragma once

#include "host/HostContext.h"
#include "host/Reply.h"

#include <string_view>

// The host's conversation with the browser: request and reply, as many as come, until the input ends.

// The reply to one message. A caller other than Sorvat's extension gets WrongCaller for every request; an internal
// fault becomes Internal, never an exception.
ReplyText AnswerMessage(std::string_view message, bool callerAllowed, HostContext& context);

// Reads messages from in and writes one reply each to out until the input ends (0). A length above the limit or
// a message cut short gets its error reply and ends the conversation (1); so does a refused read. Throws AppError
// (WriteFailed) when a reply cannot be written.
int RunHost(int in, int out, bool callerAllowed, HostContext& context);
