// The conversation: any number of requests answered in order until the input ends, the caller checked for each,
// and the frames that end it early.
#include "host/HostSession.h"

#include "common/Json.h"
#include "engine/random/ChaChaRandom.h"
#include "host/CallerCheck.h"
#include "host/Framing.h"
#include "persist/SiteRulesDatabase.h"
#include "tests/host/HostTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const char* const Generate = R"({"action": "generate", "host": "apple.com"})";

class HostSession : public testing::Test
{
protected:
    struct Conversation
    {
        int Status = -1;
        std::vector<JsonValue> Replies;
    };

    // Feeds the bytes to the host and reads back every reply frame it wrote.
    Conversation Run(const std::string& input, bool callerAllowed = true)
    {
        InputFile in(input);
        InputFile out("");
        Conversation conversation;
        conversation.Status = RunHost(in.Fd(), out.Fd(), callerAllowed, m_context);
        ::lseek(out.Fd(), 0, SEEK_SET);
        for (FrameRead frame = ReadFrame(out.Fd()); frame.Outcome == FrameRead::Status::Message;
             frame = ReadFrame(out.Fd()))
            conversation.Replies.push_back(ParseJson(frame.Bytes));
        return conversation;
    }

    static int Code(const JsonValue& reply)
    {
        const JsonValue* code = reply.Find("code");
        return code && code->AsInt64() ? static_cast<int>(*code->AsInt64()) : 0;
    }

    SiteRulesDatabase m_sites = SiteRulesDatabase::Shipped();
    ChaChaRandom m_random{7};
    HostContext m_context{m_sites, m_random};
};

TEST_F(HostSession, AnswersEveryRequestInOrderUntilTheInputEnds)
{
    const auto run = Run(Frame(Generate) + Frame(R"({"action": "nothing"})") + Frame(Generate));
    EXPECT_EQ(run.Status, 0);
    ASSERT_EQ(run.Replies.size(), 3u);
    EXPECT_TRUE(run.Replies[0].Find("ok")->AsBool());
    EXPECT_EQ(Code(run.Replies[1]), 4);
    EXPECT_TRUE(run.Replies[2].Find("ok")->AsBool());
    EXPECT_NE(run.Replies[0].Find("password")->AsString(), run.Replies[2].Find("password")->AsString());
}

TEST_F(HostSession, NoInputNoReply)
{
    for (const std::string& input : {std::string(), LengthPrefix(20).substr(0, 2)}) {
        const auto run = Run(input);
        EXPECT_EQ(run.Status, 0);
        EXPECT_TRUE(run.Replies.empty());
    }
}

TEST_F(HostSession, ATooLargeLengthIsAnsweredAndEndsTheConversation)
{
    const auto run = Run(Frame(Generate) + LengthPrefix(MaxMessageSize + 1) + Frame(Generate));
    EXPECT_EQ(run.Status, 1);
    ASSERT_EQ(run.Replies.size(), 2u);
    EXPECT_TRUE(run.Replies[0].Find("ok")->AsBool());
    EXPECT_FALSE(run.Replies[1].Find("ok")->AsBool());
    EXPECT_EQ(Code(run.Replies[1]), 1);
    EXPECT_EQ(run.Replies[1].Find("error")->AsString(), "a message of 65537 bytes is above the limit of 65536");
}

TEST_F(HostSession, AMessageCutShortIsAnsweredAndEndsTheConversation)
{
    const auto run = Run(LengthPrefix(50) + R"({"action": "generate")");
    EXPECT_EQ(run.Status, 1);
    ASSERT_EQ(run.Replies.size(), 1u);
    EXPECT_EQ(Code(run.Replies[0]), 3);
    EXPECT_EQ(run.Replies[0].Find("error")->AsString(), "the message ended after 21 of its 50 bytes");
}

TEST_F(HostSession, AWrongCallerGetsTheSameRefusalForEveryRequest)
{
    const auto run = Run(Frame(Generate) + Frame("not JSON") + Frame(Generate), false);
    EXPECT_EQ(run.Status, 0);
    ASSERT_EQ(run.Replies.size(), 3u);
    for (const JsonValue& reply : run.Replies) {
        EXPECT_EQ(Code(reply), 5);
        EXPECT_EQ(reply.Find("password"), nullptr);
    }
}

TEST_F(HostSession, EveryReplyCarriesTheProtocolVersion)
{
    const auto run = Run(Frame(Generate) + Frame("{"));
    ASSERT_EQ(run.Replies.size(), 2u);
    for (const JsonValue& reply : run.Replies)
        EXPECT_EQ(reply.Find("version")->AsInt64(), 1);
}

struct CallerCase
{
    const char* Name;
    std::vector<std::string_view> Arguments;
    bool Allowed;
};

class Caller : public testing::TestWithParam<CallerCase>
{
};

TEST_P(Caller, IsSorvatsExtensionOnlyByThatBrowsersArguments)
{
    EXPECT_EQ(IsSorvatExtension(GetParam().Arguments), GetParam().Allowed);
}

INSTANTIATE_TEST_SUITE_P(
    CallerCheck, Caller,
    testing::Values(
        CallerCase{"Chromium", {"chrome-extension://ddibehebffjccjoaajnpjbnkjilchhgb/"}, true},
        CallerCase{"ChromiumWithMore", {"chrome-extension://ddibehebffjccjoaajnpjbnkjilchhgb/", "--x"}, true},
        // On Windows Chromium-based browsers add the window that asked.
        CallerCase{"ChromiumOnWindows",
                   {"chrome-extension://ddibehebffjccjoaajnpjbnkjilchhgb/", "--parent-window=132712"},
                   true},
        CallerCase{"FirefoxOnWindows",
                   {"C:\\Users\\\u3086\u3046\\AppData\\Local\\Programs\\Sorvat\\org.sorvat.host.firefox.json",
                    "sorvat@tarvix.example"},
                   true},
        CallerCase{
            "Firefox", {"/usr/lib/mozilla/native-messaging-hosts/org.sorvat.host.json", "sorvat@tarvix.example"}, true},
        CallerCase{"OtherChromiumExtension", {"chrome-extension://aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/"}, false},
        CallerCase{"OriginWithoutItsSlash", {"chrome-extension://ddibehebffjccjoaajnpjbnkjilchhgb"}, false},
        CallerCase{"OriginInOtherCase", {"chrome-extension://DDIBEHEBFFJCCJOAAJNPJBNKJILCHHGB/"}, false},
        CallerCase{"OtherFirefoxAddon", {"/usr/lib/mozilla/native-messaging-hosts/org.sorvat.host.json", "x@y"}, false},
        CallerCase{"FirefoxIdFirst", {"sorvat@tarvix.example"}, false},
        CallerCase{"FirefoxIdWithoutManifest", {"", "sorvat@tarvix.example"}, false},
        CallerCase{"OriginSecond",
                   {"/path/org.sorvat.host.json", "chrome-extension://ddibehebffjccjoaajnpjbnkjilchhgb/"},
                   false},
        CallerCase{"Nothing", {}, false}),
    [](const testing::TestParamInfo<CallerCase>& info) { return info.param.Name; });
} // namespace
