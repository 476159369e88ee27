#include "Reply.h"

#include "common/Json.h"
#include "engine/secret/SecretMemory.h"
#include "engine/text/Utf8.h"

namespace {
const std::string Envelope = "{\"version\":" + std::to_string(ProtocolVersion) + ",\"ok\":";

// A message may quote what a page sent, cut anywhere; what is not UTF-8 is shown as U+FFFD so that the reply stays
// well-formed.
std::string WellFormed(std::string_view text)
{
    std::string out;
    for (std::size_t at = InvalidUtf8At(text); at != std::string_view::npos; at = InvalidUtf8At(text)) {
        out.append(text.substr(0, at));
        AppendUtf8(out, U'\uFFFD');
        text.remove_prefix(at + 1);
    }
    out.append(text);
    return out;
}
} // namespace

ReplyText::~ReplyText()
{
    WipeSecret(m_text.data(), m_text.size());
}

ReplyText SuccessReply(const GeneratedPassword& generated)
{
    const std::string domain =
        generated.Origin == RulesOrigin::Site ? JsonQuote(generated.Domain) : std::string("null");
    // Room for the whole reply first: a string that grows would leave copies of the password in freed memory.
    std::string text;
    text.reserve(Envelope.size() + 2 * generated.Password.size() + domain.size() + 96);
    text += Envelope;
    text += "true,\"password\":";
    std::string password = JsonQuote(generated.Password);
    text += password;
    WipeSecret(password.data(), password.size());
    text += ",\"bits\":" + std::to_string(generated.Bits);
    text += ",\"rules\":";
    text += JsonQuote(RulesOriginName(generated.Origin));
    text += ",\"domain\":" + domain + "}";
    return ReplyText(std::move(text));
}

ReplyText FailureReply(const HostFailure& failure)
{
    return ReplyText(Envelope + "false,\"code\":" + std::to_string(static_cast<int>(failure.Code)) +
                     ",\"error\":" + JsonQuote(WellFormed(failure.Message)) + "}");
}
