// Any bytes as a JSON text, as a browser's message may be. A text is either refused at a byte inside it (or at its
// end) or read; what is read writes back as JSON that reads as the same value and writes the same again, holds only
// UTF-8 strings and unique keys, and nests no deeper than the limit. Quoting any bytes either refuses them at the
// first byte that is not UTF-8 or gives a literal that reads back as those bytes.
#include "common/Json.h"
#include "fuzz/support/Property.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

int Depth(const JsonValue& value)
{
    int deepest = 0;
    if (value.IsArray()) {
        for (const JsonValue& item : value.Items())
            deepest = std::max(deepest, Depth(item));
        return deepest + 1;
    }
    if (value.IsObject()) {
        std::set<std::string> keys;
        for (const JsonMember& member : value.Members()) {
            Expect(keys.insert(member.Key).second, "a key twice in an object that was read");
            Expect(value.Find(member.Key) == &member.Value, "Find gives another member");
            deepest = std::max(deepest, Depth(member.Value));
        }
        return deepest + 1;
    }
    if (value.IsNumber()) {
        if (const auto integer = value.AsInt64())
            Expect(JsonValue::Integer(*integer).AsInt64() == integer, "an integer does not round-trip");
    }
    return 0;
}

void CheckQuote(const std::string& bytes)
{
    std::string quoted;
    try {
        quoted = JsonQuote(bytes);
    } catch (const JsonError& e) {
        Expect(e.Offset() < bytes.size(), "quoting refused past the end");
        try {
            JsonQuote(bytes.substr(0, e.Offset()));
        } catch (const JsonError&) {
            PropertyBroken("quoting refused before the byte it blamed");
        }
        return;
    }
    Expect(ParseJson(quoted).AsString() == bytes, "a quoted text does not read back as itself");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckQuote(text);
    JsonValue value;
    try {
        value = ParseJson(text);
    } catch (const JsonError& e) {
        Expect(e.Offset() <= text.size(), "an error past the end of the text");
        Expect(!e.Reason().empty(), "an error without a reason");
        return 0;
    }
    Expect(Depth(value) <= MaxJsonDepth, "read deeper than the limit");
    const std::string written = WriteJson(value);
    JsonValue again;
    try {
        again = ParseJson(written);
    } catch (const JsonError& e) {
        PropertyBroken(std::string("what was written does not read: ") + e.what());
    }
    Expect(again == value, "what was written reads as another value");
    Expect(WriteJson(again) == written, "writing is not stable");
    return 0;
}
