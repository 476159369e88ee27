// The browser host's messages as any page or extension might send them: any bytes as one message, from a caller
// that is allowed. Every message gets exactly one reply that is a JSON object of the protocol's version: a refusal
// with a known code and a message, or a password that keeps every promise to the request (HostReplyCheck.h).
#include "common/Json.h"
#include "engine/random/ChaChaRandom.h"
#include "fuzz/support/Property.h"
#include "host/HostSession.h"
#include "persist/SiteRulesDatabase.h"
#include "tests/support/HostReplyCheck.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {
// Browsers refuse a host's reply above 1 MiB.
constexpr std::size_t LargestReply = 1024 * 1024;

const SiteRulesDatabase& Sites()
{
    static const SiteRulesDatabase sites = SiteRulesDatabase::Shipped();
    return sites;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    ChaChaRandom random(size);
    HostContext context{Sites(), random};
    const ReplyText reply = AnswerMessage(message, true, context);
    Expect(reply.Text().size() < LargestReply, "a reply larger than a browser takes");

    JsonValue parsed;
    try {
        parsed = ParseJson(reply.Text());
    } catch (const JsonError& error) {
        PropertyBroken("a reply that is not JSON: " + error.Reason() + ": " + std::string(reply.Text()));
    }
    Expect(parsed.IsObject(), "a reply that is not an object");
    const JsonValue* version = parsed.Find("version");
    Expect(version && version->IsNumber() && version->AsInt64() == 1, "a reply without the protocol's version");
    const JsonValue* ok = parsed.Find("ok");
    Expect(ok && ok->IsBool(), "a reply without ok");
    if (!ok->AsBool()) {
        const JsonValue* code = parsed.Find("code");
        const JsonValue* error = parsed.Find("error");
        Expect(code && code->IsNumber() && code->AsInt64() >= 2 && code->AsInt64() <= 9 && code->AsInt64() != 5,
               "a refusal with a code this message cannot have");
        Expect(error && error->IsString() && !error->AsString().empty(), "a refusal without a message");
        Expect(!parsed.Find("password"), "a refusal with a password");
        return 0;
    }
    // A password is only given for a request that is JSON.
    const std::string broken = HostReplyBroken(ParseJson(message), parsed);
    if (!broken.empty())
        PropertyBroken(broken + ": " + std::string(reply.Text()));
    return 0;
}
