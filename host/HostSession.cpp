#include "HostSession.h"

#include "host/Framing.h"
#include "host/RequestReader.h"

#include <exception>
#include <string>

namespace {
ReplyText Failed(HostErrorCode code, std::string message)
{
    return FailureReply({code, std::move(message)});
}

// What a frame that ends the conversation early gets as its reply.
HostFailure EndingFailure(const FrameRead& frame)
{
    const std::string announced = std::to_string(frame.Length);
    if (frame.Outcome == FrameRead::Status::TooLarge)
        return {HostErrorCode::MessageTooLarge,
                "a message of " + announced + " bytes is above the limit of " + std::to_string(MaxMessageSize)};
    return {HostErrorCode::MalformedJson,
            "the message ended after " + std::to_string(frame.Received) + " of its " + announced + " bytes"};
}
} // namespace

ReplyText AnswerMessage(std::string_view message, bool callerAllowed, HostContext& context)
{
    if (!callerAllowed)
        return Failed(HostErrorCode::WrongCaller, "the host answers only Sorvat's browser extension");
    try {
        const auto parsed = ParseRequest(message);
        if (const auto* failure = std::get_if<HostFailure>(&parsed))
            return FailureReply(*failure);
        const ParsedRequest& request = std::get<ParsedRequest>(parsed);
        return request.Action->Handle(request.Request, context);
    } catch (const std::exception& error) {
        return Failed(HostErrorCode::Internal, std::string("internal error: ") + error.what());
    }
}

int RunHost(int in, int out, bool callerAllowed, HostContext& context)
{
    for (;;) {
        const FrameRead frame = ReadFrame(in);
        switch (frame.Outcome) {
        case FrameRead::Status::Message:
            WriteFrame(out, AnswerMessage(frame.Bytes, callerAllowed, context).Text());
            break;
        case FrameRead::Status::EndOfInput:
            return 0;
        case FrameRead::Status::TooLarge:
        case FrameRead::Status::CutShort:
            WriteFrame(out, FailureReply(EndingFailure(frame)).Text());
            return 1;
        case FrameRead::Status::ReadFailed:
            return 1;
        }
    }
}
