#include "common/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

using namespace std::string_literals;

namespace {

std::size_t ErrorOffset(std::string_view text)
{
    try {
        ParseJson(text);
    } catch (const JsonError& e) {
        return e.Offset();
    }
    ADD_FAILURE() << "taken: " << testing::PrintToString(std::string(text));
    return std::string::npos;
}

struct Refused
{
    const char* Name;
    std::string Text;
    std::size_t Offset;
};

void PrintTo(const Refused& c, std::ostream* out)
{
    *out << c.Name;
}

class JsonRefuses : public testing::TestWithParam<Refused>
{
};

TEST_P(JsonRefuses, AtTheByteAtFault)
{
    EXPECT_EQ(ErrorOffset(GetParam().Text), GetParam().Offset);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRefuses,
    testing::Values(
        Refused{"empty", "", 0}, Refused{"only_blanks", " \n\t\r", 4}, Refused{"two_values", "1 2", 2},
        Refused{"trailing_comma_array", "[1,]", 3}, Refused{"trailing_comma_object", R"({"a":1,})", 7},
        Refused{"missing_colon", R"({"a" 1})", 5}, Refused{"key_not_string", "{a:1}", 1},
        Refused{"unclosed_array", "[1", 2}, Refused{"unclosed_object", R"({"a":1)", 6},
        Refused{"single_quotes", "'a'", 0}, Refused{"bare_word", "nul", 3}, Refused{"wrong_word", "trux", 3},
        Refused{"capital_word", "True", 0},
        // Blanks are the four of the grammar only: no form feed, no byte order mark, no no-break space.
        Refused{"form_feed", "\f1", 0}, Refused{"byte_order_mark", "\xEF\xBB\xBF{}", 0}, Refused{"comment", "[1]//", 3},
        // Numbers
        Refused{"leading_zero", "01", 1}, Refused{"minus_zero_digit", "-01", 2}, Refused{"plus", "+1", 0},
        Refused{"bare_point", ".5", 0}, Refused{"point_without_digits", "1.", 2}, Refused{"exponent_empty", "1e", 2},
        Refused{"exponent_sign_only", "1e+", 3}, Refused{"minus_alone", "-", 1}, Refused{"hex", "0x10", 1},
        Refused{"infinity", "Infinity", 0}, Refused{"nan", "NaN", 0}, Refused{"beyond_double", "[1e400]", 1},
        Refused{"beyond_double_negative", "-1e309", 0},
        // Strings
        Refused{"unterminated", R"("abc)", 4}, Refused{"raw_newline", "\"a\nb\"", 2}, Refused{"raw_tab", "\"a\tb\"", 2},
        Refused{"raw_nul", "\"a\0b\""s, 2}, Refused{"bad_escape", R"("a\x")", 2}, Refused{"escape_at_end", "\"\\", 2},
        Refused{"short_unicode", R"("\u12")", 5}, Refused{"unicode_not_hex", R"("\u12G4")", 5},
        // Surrogates: a lone high or low half, a high half before something else, two high halves.
        Refused{"lone_high", R"("\uD800")", 1}, Refused{"lone_low", R"("x\uDC00")", 2},
        Refused{"high_then_text", R"("\uD83Dabc")", 1}, Refused{"high_high", R"("\uD83D\uD83D")", 1},
        Refused{"high_then_escape", R"("\uD83D\n")", 1},
        // UTF-8: a stray continuation byte, a truncated sequence, overlong forms, an encoded surrogate, beyond
        // U+10FFFF, bytes that never occur.
        Refused{"stray_continuation", "\"a\x80\"", 2}, Refused{"truncated", "\"\xE3\x81\"", 1},
        Refused{"overlong_slash", "\"\xC0\xAF\"", 1}, Refused{"overlong_three", "\"\xE0\x80\xAF\"", 1},
        Refused{"overlong_four", "\"\xF0\x8F\xBF\xBF\"", 1}, Refused{"encoded_surrogate", "\"\xED\xA0\x80\"", 1},
        Refused{"beyond_unicode", "\"\xF4\x90\x80\x80\"", 1}, Refused{"byte_ff", "\"\xFF\"", 1},
        Refused{"invalid_in_key", "{\"\xC3\":1}", 2},
        // Duplicate keys, also when only their escapes differ; the second one is at fault.
        Refused{"duplicate", R"({"a":1,"b":2,"a":3})", 13}, Refused{"duplicate_escaped", R"({"a":1, "\u0061":2})", 8},
        Refused{"duplicate_nested", R"([{"x":{"k":1,"k":2}}])", 13}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.Name); });

struct Taken
{
    const char* Name;
    std::string Text;
    std::string Written; // WriteJson of what was read
};

void PrintTo(const Taken& c, std::ostream* out)
{
    *out << c.Name;
}

class JsonReads : public testing::TestWithParam<Taken>
{
};

TEST_P(JsonReads, AndWritesBackTheSameValue)
{
    const JsonValue value = ParseJson(GetParam().Text);
    EXPECT_EQ(WriteJson(value), GetParam().Written);
    EXPECT_EQ(ParseJson(WriteJson(value)), value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReads,
    testing::Values(Taken{"scalar_true", " true ", "true"}, Taken{"scalar_null", "null", "null"},
                    Taken{"scalar_string", R"("x")", R"("x")"}, Taken{"blanks", " \t\r\n[ 1 , 2 ]\n", "[1,2]"},
                    Taken{"empty_containers", R"({"a":[],"b":{}})", R"({"a":[],"b":{}})"},
                    Taken{"order_kept", R"({"z":1,"a":2,"m":3})", R"({"z":1,"a":2,"m":3})"},
                    Taken{"numbers_as_written", "[0,-0,1.50,2E+3,-4e-2]", "[0,-0,1.50,2E+3,-4e-2]"},
                    Taken{"escapes", R"("\"\\\/\b\f\n\r\t\u0001")", R"("\"\\/\u0008\u000c\n\r\t\u0001")"},
                    Taken{"nul_escape", R"("a\u0000b")", R"("a\u0000b")"},
                    Taken{"unicode_escapes", R"("\u00e9\u3042\uD83D\uDE00")", "\"\u00e9\u3042\U0001F600\""},
                    Taken{"raw_utf8", "\"\u00e9\u3042\U0001F600\U0010FFFF\"", "\"\u00e9\u3042\U0001F600\U0010FFFF\""},
                    Taken{"key_case", R"({"a":1,"A":2})", R"({"a":1,"A":2})"},
                    Taken{"same_key_other_objects", R"([{"a":1},{"a":2}])", R"([{"a":1},{"a":2}])"},
                    Taken{"del_and_c1_taken", "\"\x7F\xC2\x80\"", "\"\x7F\xC2\x80\""}),
    [](const testing::TestParamInfo<Taken>& info) { return std::string(info.param.Name); });

std::string Nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(Json, NestingStopsAtTheLimit)
{
    EXPECT_NO_THROW(ParseJson(Nested(MaxJsonDepth)));
    EXPECT_EQ(ErrorOffset(Nested(MaxJsonDepth + 1)), static_cast<std::size_t>(MaxJsonDepth));
    // Objects count as arrays do, and a deep text fails at the limit rather than exhausting the stack.
    std::string objects;
    for (int i = 0; i <= MaxJsonDepth; ++i)
        objects += R"({"a":)";
    EXPECT_EQ(ErrorOffset(objects), 5u * MaxJsonDepth);
    EXPECT_EQ(ErrorOffset(std::string(100000, '[')), static_cast<std::size_t>(MaxJsonDepth));
}

TEST(Json, IntegersExactlyWithinInt64)
{
    struct Case
    {
        const char* Text;
        std::optional<std::int64_t> Value;
    };
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"42", 42},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"3.0", std::nullopt},
        {"1e2", std::nullopt},
        {"1E0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const JsonValue number = ParseJson(c.Text);
        EXPECT_EQ(number.AsInt64(), c.Value);
        EXPECT_EQ(number.NumberText(), c.Text);
    }
    // One past the largest double that is an exact integer: a double would have rounded it.
    EXPECT_EQ(ParseJson("9007199254740993").AsInt64(), std::int64_t{9007199254740993});
    EXPECT_DOUBLE_EQ(ParseJson("-4e-2").AsDouble(), -0.04);
    EXPECT_EQ(ParseJson(R"("7")").AsInt64(), std::nullopt);
}

TEST(Json, FindAndTypeTests)
{
    const JsonValue message = ParseJson(R"({"host":"example.com","min":8,"ok":true,"list":[null]})");
    ASSERT_TRUE(message.IsObject());
    ASSERT_NE(message.Find("host"), nullptr);
    EXPECT_EQ(message.Find("host")->AsString(), "example.com");
    EXPECT_EQ(message.Find("min")->AsInt64(), 8);
    EXPECT_TRUE(message.Find("ok")->AsBool());
    EXPECT_TRUE(message.Find("list")->Items().at(0).IsNull());
    EXPECT_EQ(message.Find("Host"), nullptr);
    EXPECT_EQ(message.Find("host")->Find("x"), nullptr);
    // Asking for the wrong type is a reader's fault, never a quiet default.
    EXPECT_THROW(message.Find("min")->AsString(), std::logic_error);
    EXPECT_THROW(message.Find("host")->AsBool(), std::logic_error);
    EXPECT_THROW(message.Items(), std::logic_error);
    ASSERT_EQ(message.Members().size(), 4u);
    EXPECT_EQ(message.Members()[3].Key, "list");
}

TEST(Json, ErrorSaysWhereAndWhy)
{
    try {
        ParseJson(R"({"a":1,"a":2})");
        FAIL() << "taken";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.Reason(), "duplicate key");
        EXPECT_STREQ(e.what(), "JSON: duplicate key at byte 8");
    }
}

TEST(Json, QuoteEscapesWhatJsonRequires)
{
    EXPECT_EQ(JsonQuote(""), R"("")");
    EXPECT_EQ(JsonQuote("a\"b\\c/"), R"("a\"b\\c/")");
    EXPECT_EQ(JsonQuote("\n\r\t\b\x1F"s + '\0'), R"("\n\r\t\u0008\u001f\u0000")");
    EXPECT_EQ(JsonQuote("\u3042\U0001F600"), "\"\u3042\U0001F600\"");
    // Every quoted text reads back as itself.
    std::string all;
    for (int c = 0; c < 0x80; ++c)
        all += static_cast<char>(c);
    all += "\u00e9\u2028\U0010FFFF";
    EXPECT_EQ(ParseJson(JsonQuote(all)).AsString(), all);
}

TEST(Json, QuoteRefusesWhatIsNotUtf8)
{
    for (const std::string& bad : {"ab\xFF"s, "ab\xC0\xAF"s, "ab\xED\xA0\x80"s, "ab\xE3\x81"s}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        try {
            JsonQuote(bad);
            ADD_FAILURE() << "quoted";
        } catch (const JsonError& e) {
            EXPECT_EQ(e.Offset(), 2u);
        }
    }
}

TEST(Json, BuiltValuesWrite)
{
    JsonValue reply = JsonValue::Object();
    reply.Add("password", JsonValue::String("a\"b"))
        .Add("bits", JsonValue::Integer(-7))
        .Add("list", JsonValue::Array().Append(JsonValue::Bool(false)).Append(JsonValue()));
    EXPECT_EQ(WriteJson(reply), R"({"password":"a\"b","bits":-7,"list":[false,null]})");
    EXPECT_THROW(reply.Add("bits", JsonValue()), std::logic_error);
    EXPECT_THROW(JsonValue::String("x").Append(JsonValue()), std::logic_error);
}

} // namespace
