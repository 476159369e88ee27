// sorvat-host as the browsers run it: the real executable, its frames, exit status and standard error, golden
// requests and replies, the callers of both browsers, its memory under an absurd length, what it links, and the
// host manifests that name it.
#include "common/Json.h"
#include "tests/host/HostProcess.h"
#include "tests/host/HostTestSupport.h"
#include "tests/support/HostReplyCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

const std::vector<std::string> Chromium{"chrome-extension://ddibehebffjccjoaajnpjbnkjilchhgb/"};
const std::vector<std::string> Firefox{"/usr/lib/mozilla/native-messaging-hosts/org.sorvat.host.json",
                                       "sorvat@tarvix.example"};
const std::string Generate = R"({"action": "generate", "host": "apple.com"})";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Code(const JsonValue& reply)
{
    const JsonValue* code = reply.Find("code");
    return code && code->AsInt64() ? static_cast<int>(*code->AsInt64()) : 0;
}

// A golden pair: the request as the extension sends it, and the reply expected, where "password" holds the
// length the password must have; the password itself must keep the promises of HostReplyCheck.h.
struct Golden
{
    std::string Name;
    std::string Request;
    JsonValue Reply;
};

std::vector<Golden> Goldens()
{
    std::vector<Golden> goldens;
    for (const auto& entry : fs::directory_iterator(SORVAT_GOLDEN)) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = ".request.json";
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string stem = name.substr(0, name.size() - suffix.size());
        goldens.push_back(
            {stem, ReadFile(entry.path()), ParseJson(ReadFile(entry.path().parent_path() / (stem + ".reply.json")))});
    }
    std::sort(goldens.begin(), goldens.end(), [](const Golden& a, const Golden& b) { return a.Name < b.Name; });
    return goldens;
}

void ExpectGoldenReply(const Golden& golden, const std::string& message)
{
    SCOPED_TRACE(golden.Name);
    JsonValue reply = ParseJson(message);
    if (const JsonValue* expectedLength = golden.Reply.Find("password")) {
        const JsonValue* password = reply.Find("password");
        ASSERT_TRUE(password && password->IsString()) << message;
        EXPECT_EQ(static_cast<std::int64_t>(password->AsString().size()), expectedLength->AsInt64());
        EXPECT_EQ(HostReplyBroken(ParseJson(golden.Request), reply), "");
        // The rest must match exactly, in order: the password's place holds its length.
        JsonValue shaped = JsonValue::Object();
        for (const JsonMember& member : reply.Members())
            shaped.Add(member.Key, member.Key == "password" ? *expectedLength : member.Value);
        reply = shaped;
    }
    EXPECT_EQ(WriteJson(reply), WriteJson(golden.Reply));
}

TEST(SorvatHost, AnswersEachGoldenRequestAsItsGoldenReply)
{
    const std::vector<Golden> goldens = Goldens();
    ASSERT_GE(goldens.size(), 10u);
    for (const Golden& golden : goldens) {
        const HostRun run = RunHostProgram(Chromium, Frame(golden.Request));
        EXPECT_EQ(run.Status, 0) << golden.Name;
        EXPECT_EQ(run.Err, "") << golden.Name;
        const std::vector<std::string> replies = ReplyMessages(run.Out);
        ASSERT_EQ(replies.size(), 1u) << golden.Name;
        ExpectGoldenReply(golden, replies[0]);
    }
}

TEST(SorvatHost, AnswersAllGoldenRequestsInOrderOnOnePort)
{
    const std::vector<Golden> goldens = Goldens();
    std::string input;
    for (const Golden& golden : goldens)
        input += Frame(golden.Request);
    const HostRun run = RunHostProgram(Firefox, input);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> replies = ReplyMessages(run.Out);
    ASSERT_EQ(replies.size(), goldens.size());
    for (std::size_t i = 0; i < goldens.size(); ++i)
        ExpectGoldenReply(goldens[i], replies[i]);
}

TEST(SorvatHost, EndsQuietlyWhenTheInputEnds)
{
    for (const std::string& input : {std::string(), LengthPrefix(40).substr(0, 1)}) {
        const HostRun run = RunHostProgram(Chromium, input);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "");
    }
}

TEST(SorvatHost, RefusesAnAbsurdLengthWithoutMakingRoomForIt)
{
    // Two gibibytes announced, a few bytes sent: the host answers and ends, its memory never near that size.
    const HostRun run = RunHostProgram(Chromium, LengthPrefix(std::uint32_t{1} << 31) + Generate);
    EXPECT_EQ(run.Status, 1);
    const std::vector<std::string> replies = ReplyMessages(run.Out);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(Code(ParseJson(replies[0])), 1);
    EXPECT_LT(run.PeakKiB, 256 * 1024) << "peak resident memory " << run.PeakKiB << " KiB";
}

struct CallerCase
{
    const char* Name;
    std::vector<std::string> Arguments;
    bool Allowed;
};

class Callers : public testing::TestWithParam<CallerCase>
{
};

TEST_P(Callers, OnlySorvatsExtensionGetsPasswords)
{
    const HostRun run = RunHostProgram(GetParam().Arguments, Frame(Generate) + Frame(Generate));
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    const std::vector<std::string> replies = ReplyMessages(run.Out);
    ASSERT_EQ(replies.size(), 2u);
    for (const std::string& message : replies) {
        const JsonValue reply = ParseJson(message);
        EXPECT_EQ(reply.Find("ok")->AsBool(), GetParam().Allowed) << message;
        EXPECT_EQ(Code(reply), GetParam().Allowed ? 0 : 5) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SorvatHost, Callers,
    testing::Values(CallerCase{"Chromium", Chromium, true}, CallerCase{"Firefox", Firefox, true},
                    CallerCase{"OtherExtension", {"chrome-extension://pppppppppppppppppppppppppppppppp/"}, false},
                    CallerCase{"OtherAddon", {Firefox[0], "someone@else.example"}, false},
                    CallerCase{"NoArguments", {}, false}),
    [](const testing::TestParamInfo<CallerCase>& info) { return info.param.Name; });

// What the dynamic loader maps for the program.
std::string LinkedLibraries(const std::string& program)
{
    std::string listing;
    if (std::FILE* ldd = ::popen(("ldd '" + program + "'").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, ldd))
            listing += buffer;
        ::pclose(ldd);
    }
    return listing;
}

TEST(SorvatHost, LinksNoQtAndNoIcu)
{
    const std::string libraries = LinkedLibraries(SORVAT_HOST);
    ASSERT_NE(libraries.find("libsodium"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libicu"), std::string::npos) << libraries;
}

struct ManifestCase
{
    const char* Browser;
    const char* AllowedKey;
    const char* Allowed;
};

class TestManifest : public testing::TestWithParam<ManifestCase>
{
};

TEST_P(TestManifest, NamesTheHostJustBuiltAndOnlySorvatsExtension)
{
    const fs::path path = fs::path(SORVAT_TEST_MANIFESTS) / GetParam().Browser / "org.sorvat.host.json";
    const JsonValue manifest = ParseJson(ReadFile(path));
    EXPECT_EQ(manifest.Find("name")->AsString(), "org.sorvat.host");
    EXPECT_EQ(manifest.Find("type")->AsString(), "stdio");
    const std::string host = manifest.Find("path")->AsString();
    EXPECT_TRUE(fs::path(host).is_absolute()) << host;
    EXPECT_TRUE(fs::equivalent(host, SORVAT_HOST)) << host;
    const JsonValue* allowed = manifest.Find(GetParam().AllowedKey);
    ASSERT_TRUE(allowed && allowed->IsArray());
    ASSERT_EQ(allowed->Items().size(), 1u);
    EXPECT_EQ(allowed->Items()[0].AsString(), GetParam().Allowed);
}

INSTANTIATE_TEST_SUITE_P(SorvatHost, TestManifest,
                         testing::Values(ManifestCase{"chromium", "allowed_origins", SORVAT_CHROMIUM_EXTENSION_ORIGIN},
                                         ManifestCase{"firefox", "allowed_extensions", SORVAT_FIREFOX_ADDON_ID}),
                         [](const testing::TestParamInfo<ManifestCase>& info) { return info.param.Browser; });
} // namespace
