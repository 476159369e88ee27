// Messages checked into typed requests: every fault of the bytes, the JSON or a member is a coded failure that
// names what is wrong, before any handler runs.
#include "host/RequestReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct RefusedCase
{
    const char* Name;
    std::string Message;
    HostErrorCode Code;
    const char* Names; // a part of the failure's message
};

class RequestRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(RequestRefused, WithItsCode)
{
    const RefusedCase& c = GetParam();
    const auto parsed = ParseRequest(c.Message);
    ASSERT_TRUE(std::holds_alternative<HostFailure>(parsed)) << c.Message;
    const HostFailure& failure = std::get<HostFailure>(parsed);
    EXPECT_EQ(failure.Code, c.Code) << failure.Message;
    EXPECT_NE(failure.Message.find(c.Names), std::string::npos) << failure.Message;
}

const std::string Host = R"("host": "accounts.163.com")";

INSTANTIATE_TEST_SUITE_P(
    RequestReader, RequestRefused,
    testing::Values(
        RefusedCase{"Latin1", "{\"action\": \"generate\", \"host\": \"caf\xE9.example\"}", HostErrorCode::NotUtf8,
                    "byte 35"},
        RefusedCase{"Overlong", "{\"action\": \"gen\xC0\xAFrate\"}", HostErrorCode::NotUtf8, "byte 15"},
        RefusedCase{"LoneSurrogateBytes", "{\"host\": \"\xED\xA0\x80\"}", HostErrorCode::NotUtf8, "byte 10"},
        RefusedCase{"Empty", "", HostErrorCode::MalformedJson, "byte 0"},
        RefusedCase{"Unclosed", R"({"action": "generate", )" + Host, HostErrorCode::MalformedJson, "malformed JSON"},
        RefusedCase{"TrailingComma", R"({"action": "generate", )" + Host + ",}", HostErrorCode::MalformedJson,
                    "malformed JSON"},
        RefusedCase{"TwoValues", R"({"action": "generate"} {})", HostErrorCode::MalformedJson, "malformed JSON"},
        RefusedCase{"DuplicateKey", R"({"action": "generate", "action": "generate", )" + Host + "}",
                    HostErrorCode::MalformedJson, "malformed JSON"},
        RefusedCase{"EscapedLoneSurrogate", R"({"action": "generate", "host": "\ud800"})", HostErrorCode::MalformedJson,
                    "malformed JSON"},
        RefusedCase{"Array", R"([{"action": "generate"}])", HostErrorCode::MalformedJson, "not a JSON object"},
        RefusedCase{"String", R"("generate")", HostErrorCode::MalformedJson, "not a JSON object"},
        RefusedCase{"UnknownAction", R"({"action": "fill", )" + Host + "}", HostErrorCode::UnknownAction, "\"fill\""},
        RefusedCase{"ActionInAnotherCase", R"({"action": "Generate", )" + Host + "}", HostErrorCode::UnknownAction,
                    "\"Generate\""},
        RefusedCase{"NoAction", "{" + Host + "}", HostErrorCode::BadField, "action is missing"},
        RefusedCase{"NullAction", R"({"action": null})", HostErrorCode::BadField, "action is missing"},
        RefusedCase{"NumberAction", R"({"action": 1})", HostErrorCode::BadField, "action must be"},
        RefusedCase{"NoHost", R"({"action": "generate"})", HostErrorCode::BadField, "host is missing"},
        RefusedCase{"EmptyHost", R"({"action": "generate", "host": ""})", HostErrorCode::BadField,
                    "host must be a non-empty string"},
        RefusedCase{"HostObject", R"({"action": "generate", "host": {}})", HostErrorCode::BadField, "host must be"},
        RefusedCase{"RulesNumber", R"({"action": "generate", )" + Host + R"(, "passwordrules": 8})",
                    HostErrorCode::BadField, "passwordrules must be"},
        RefusedCase{"DefaultArray", R"({"action": "generate", )" + Host + R"(, "defaultRules": []})",
                    HostErrorCode::BadField, "defaultRules must be"},
        RefusedCase{"NegativeMin", R"({"action": "generate", )" + Host + R"(, "minlength": -1})",
                    HostErrorCode::BadField, "minlength must be"},
        RefusedCase{"FractionMax", R"({"action": "generate", )" + Host + R"(, "maxlength": 12.5})",
                    HostErrorCode::BadField, "maxlength must be"},
        RefusedCase{"WholeButWrittenAsFraction", R"({"action": "generate", )" + Host + R"(, "maxlength": 12.0})",
                    HostErrorCode::BadField, "maxlength must be"},
        RefusedCase{"MaxAboveInt32", R"({"action": "generate", )" + Host + R"(, "maxlength": 2147483648})",
                    HostErrorCode::BadField, "maxlength must be"},
        RefusedCase{"MinAsText", R"({"action": "generate", )" + Host + R"(, "minlength": "8"})",
                    HostErrorCode::BadField, "minlength must be"},
        RefusedCase{"FirstBadMemberNamed", R"({"action": "generate", "host": 1, "minlength": -1})",
                    HostErrorCode::BadField, "host must be"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.Name; });

TEST(RequestReader, AGenerateRequestCarriesItsMembers)
{
    const auto parsed = ParseRequest(R"({"action": "generate", "host": "accounts.163.com",
        "passwordrules": "minlength: 8; required: digit;", "minlength": 0, "maxlength": 2147483647,
        "defaultRules": "required: upper; required: lower; required: digit; required: [-_.!@#];",
        "unknown": {"ignored": [1, 2]}})");
    ASSERT_TRUE(std::holds_alternative<ParsedRequest>(parsed)) << std::get<HostFailure>(parsed).Message;
    const ParsedRequest& request = std::get<ParsedRequest>(parsed);
    EXPECT_EQ(request.Action->Name, "generate");
    const auto& generate = std::get<GenerateRequest>(request.Request);
    EXPECT_EQ(generate.Host, "accounts.163.com");
    EXPECT_EQ(generate.PasswordRules, "minlength: 8; required: digit;");
    EXPECT_EQ(generate.MinLength, 0u);
    EXPECT_EQ(generate.MaxLength, 2147483647u);
    EXPECT_EQ(generate.DefaultRules, "required: upper; required: lower; required: digit; required: [-_.!@#];");
}

TEST(RequestReader, AbsentAndNullMembersAreNotSet)
{
    for (const char* message : {R"({"action": "generate", "host": "example.com"})",
                                R"({"host": "example.com", "passwordrules": null, "minlength": null,
                                    "maxlength": null, "defaultRules": null, "action": "generate"})"}) {
        const auto parsed = ParseRequest(message);
        ASSERT_TRUE(std::holds_alternative<ParsedRequest>(parsed)) << message;
        const auto& generate = std::get<GenerateRequest>(std::get<ParsedRequest>(parsed).Request);
        EXPECT_EQ(generate.Host, "example.com");
        EXPECT_FALSE(generate.PasswordRules || generate.MinLength || generate.MaxLength || generate.DefaultRules)
            << message;
    }
}
} // namespace
