#include "network/core/reports/slack_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "common/settings/settings.h"
#include "platform/async/executor.h"
#include "platform/text/utf.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"

namespace network::core::reports {
namespace {

using common::logging::ContextEntry;
using common::logging::Logger;
using common::logging::LogLevel;
using common::settings::Settings;
using common::settings::SettingsEnvironment;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::test_kit::http::Reply;
using ::test_kit::http::ServiceDouble;
using SlackMessage = SlackReport::SlackMessage;
using Messages = std::vector<std::shared_ptr<SlackMessage>>;
using Json = nlohmann::json;

// Planted so that a leak into any captured output shows.
constexpr const char* kEnvToken = "xoxb-PLANTED-env-token-0815";
constexpr const char* kGivenToken = "xoxb-PLANTED-given-token-4242";
constexpr const char* kPath = "/api/chat.postMessage";
constexpr const char* kOkAnswer = R"({"ok":true,"channel":"C1","ts":"1700000000.000100"})";

const DateTime kNow = DateTime::FromCivil(2024, 1, 1, 0, 0, 6, 700, DateTimeKind::Utc);

ContextEntry Entry(std::string message, LogLevel level, DateTime at = kNow) {
    ContextEntry entry(std::move(message), level);
    entry.timeStamp = at;
    return entry;
}

std::vector<std::string> Texts(const Messages& messages) {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m->Text.value_or("<none>"));
    return texts;
}

// Ten DEBUG lines of 700 units each: 7000 units of context.
std::vector<ContextEntry> SevenThousandUnits() {
    std::vector<ContextEntry> entries;
    for (int i = 0; i < 10; ++i)
        entries.push_back(
            Entry(std::string(700 - 16, static_cast<char>('a' + i)), LogLevel::DEBUG));
    return entries;
}

// The chat double on loopback, the channels as settings, the token in the
// environment, and every log line, context entry and console line captured.
class SlackReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (plantEnvironmentToken)
            setenv(SlackReport::AUTH_TOKEN_VARIABLE, kEnvToken, 1);
        logCapture.Clear();
        PointAt(chat.Url(kPath));
        chat.Route(kPath, Reply{.body = kOkAnswer});
    }

    void TearDown() override {
        std::vector<std::string> outputs = logCapture.All();
        for (const ContextEntry& entry : Logger::ContextQueue().ToArray())
            outputs.push_back(entry.message);
        for (const std::string& line : Console()) outputs.push_back(line);
        for (const auto& request : chat.Requests()) {
            const Json body = Json::parse(request.body);
            if (body["text"].is_string())
                outputs.push_back(body["text"]);
        }
        for (const std::string& output : outputs) {
            EXPECT_THAT(output, Not(HasSubstr(kEnvToken)));
            EXPECT_THAT(output, Not(HasSubstr(kGivenToken)));
        }
    }

    static void PointAt(std::string endpoint) {
        SlackReportSettings settings;
        settings.endpoint = std::move(endpoint);
        settings.clientChannels = {"C-dev-client", "C-test-client", "C-prod-client"};
        settings.serverChannels = {"C-dev-server", "C-test-server", "C-prod-server"};
        SlackReport::Configure(std::move(settings));
    }

    std::vector<std::string> Console() { return console.Lines(); }
    // Runs the background posts on this thread (with `pool` installed as the
    // default pool) until `line` is out, so the post has ended; false after 30 s.
    bool DrainUntil(const std::string& line) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            const auto lines = Console();
            if (std::find(lines.begin(), lines.end(), line) != lines.end())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (pool.RunAll() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void ClearConsole() { console.Clear(); }
    std::string SendingLine(const std::string& channel) const {
        return "Sending Slack report to " + chat.Url(kPath) + ", channel " + channel;
    }
    Json Posted(std::size_t index) const { return Json::parse(chat.Requests().at(index).body); }

    // The channel a message without one is posted to.
    std::string PostedChannel() {
        const std::size_t before = chat.RequestCount();
        SlackReport::SendReportMessage(std::make_shared<SlackMessage>(), {}).Get();
        return Posted(before)["channel"];
    }

    bool plantEnvironmentToken = true;
    test_kit::logging::LogCapture& logCapture = test_kit::logging::LogCapture::Instance();
    test_kit::logging::ConsoleCapture console;
    platform::async::ManualExecutor pool;  // installed by the tests that post in the background
    ServiceDouble chat;
};

TEST(SlackMessageTest, EmojiOfEachLevel) {
    const std::pair<int, std::string_view> cases[] = {
        {0, ":link:"},
        {1, ":black_circle:"},
        {2, ":information_source:"},
        {3, ":warning:"},
        {4, ":no_entry:"},
        {5, ":boom:"},
        {6, ""},
        {-1, ""},
    };
    for (const auto& [level, mark] : cases) {
        EXPECT_EQ(SlackMessage::EmojiFromLogLevel(static_cast<LogLevel>(level)), mark) << level;
    }
}

struct Built {
    std::shared_ptr<SlackMessage> main;
    Messages replies;
};
Built Build(const std::vector<ContextEntry>& entries) {
    Built built;
    SlackMessage::CreateMessages("S", entries, built.main, built.replies);
    return built;
}

TEST(SlackMessageTest, MainMessageHoldsTheTriggersAndTheRepliesEveryLine) {
    const Built built = Build({Entry("starting", LogLevel::INFORMATION),
                               Entry("failed", LogLevel::ERROR), Entry("detail", LogLevel::DEBUG)});
    EXPECT_EQ(built.main->Text, "*S* (1 triggers, 3 context)\n:no_entry: failed\n");
    EXPECT_EQ(built.main->Thread, std::nullopt);
    EXPECT_EQ(built.main->Channel, std::nullopt);
    EXPECT_THAT(
        Texts(built.replies),
        ElementsAre(":information_source: starting\n:no_entry: failed\n:black_circle: detail\n"));
}

TEST(SlackMessageTest, ASingleErrorEntryLeavesTheReplyEmpty) {
    const Built built = Build({Entry("boom", LogLevel::CRITICAL)});
    EXPECT_EQ(built.main->Text, "*S* (1 triggers, 1 context)\n:boom: boom\n");
    EXPECT_THAT(Texts(built.replies), ElementsAre(""));
}

TEST(SlackMessageTest, EntriesMoreThanFiveSecondsOlderShowTheirDateInItalics) {
    // 00:00:00.700 is 1704067200 whole seconds; rounding would give ...201.
    const Built built =
        Build({Entry("old\nsecond line", LogLevel::INFORMATION, kNow - TimeSpan::FromSeconds(6)),
               Entry("edge", LogLevel::WARNING, kNow - TimeSpan::FromSeconds(5)),
               Entry("last", LogLevel::DEBUG)});
    EXPECT_THAT(
        Texts(built.replies),
        ElementsAre("_[<!date^1704067200^{time_secs}|UTC1704067200>] :information_source: old_\n"
                    "_second line_\n"
                    ":warning: edge\n"
                    ":black_circle: last\n"));
}

TEST(SlackMessageTest, LongContextIsSplitIntoRepliesOfAtMostThreeThousandUnits) {
    const std::vector<ContextEntry> entries = SevenThousandUnits();
    const Built built = Build(entries);
    std::vector<std::size_t> lengths;
    std::string joined;
    for (const auto& reply : built.replies) {
        lengths.push_back(platform::text::Utf16Length(*reply->Text));
        joined += *reply->Text;
    }
    EXPECT_THAT(lengths, ElementsAre(3000, 3000, 1000));
    std::string expected;
    for (const ContextEntry& e : entries) expected += ":black_circle: " + e.message + "\n";
    EXPECT_EQ(joined, expected);
    EXPECT_EQ(built.main->Text, "*S* (0 triggers, 10 context)\n");
}

TEST(SlackMessageTest, ASplitNeverCutsASurrogatePair) {
    // The emoji would take units 3000 and 3001 (1-based): the first reply stops before it.
    const std::string emoji = "\xF0\x9F\x98\x80";
    const Built built =
        Build({Entry(std::string(2999 - 15, 'a') + emoji + std::string(100, 'b'), LogLevel::DEBUG),
               Entry("x", LogLevel::DEBUG)});
    ASSERT_EQ(built.replies.size(), 2u);
    EXPECT_EQ(platform::text::Utf16Length(*built.replies[0]->Text), 2999u);
    EXPECT_EQ(*built.replies[1]->Text, emoji + std::string(100, 'b') + "\n:black_circle: x\n");
}

TEST_F(SlackReportTest, PostsTheMainMessageThenTheRepliesInItsThread) {
    SlackReport::Enable(false, "svc", "C-fixed");
    Built built = Build(SevenThousandUnits());

    SlackReport::SendReportMessage(built.main, built.replies).Get();

    const auto requests = chat.Requests();
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, kPath);
        EXPECT_THAT(request.Values("Authorization"), ElementsAre(kEnvToken));
        EXPECT_THAT(request.Values("Content-Type"), ElementsAre("application/json; charset=utf-8"));
        EXPECT_THAT(request.Values("Accept"), ElementsAre("application/json"));
    }
    EXPECT_EQ(requests[0].body,
              std::string(R"({"text":"*S* (0 triggers, 10 context)\n","thread_ts":null,)") +
                  R"("channel":"C-fixed","token":")" + kEnvToken + R"("})");
    for (std::size_t i = 1; i < 4; ++i) {
        const Json reply = Posted(i);
        EXPECT_EQ(reply["text"], *built.replies[i - 1]->Text);
        EXPECT_EQ(reply["thread_ts"], "1700000000.000100");
        EXPECT_EQ(reply["channel"], "C-fixed");
    }
    EXPECT_THAT(Console(), ElementsAre(SendingLine("C-fixed"), "Slack report successful!"));
    // The caller's messages never hold the token.
    EXPECT_EQ(built.main->Token, std::nullopt);
}

// Each failure ends the report with one line; nothing after it is posted.
TEST_F(SlackReportTest, AFailedPostEndsTheReport) {
    struct Case {
        std::vector<Reply> replies;
        std::string line;
        std::size_t posts;
    };
    const Case cases[] = {
        {{Reply{.status = 500}}, "Slack report unsuccessful: InternalServerError", 1},
        {{Reply{.status = 299}}, "Slack report unsuccessful: 299", 1},
        {{Reply{.body = R"({"ok":false,"error":"not_authed"})"}},
         R"(Could not interpret slack response {"ok":false,"error":"not_authed"})",
         1},
        {{Reply{.body = "null"}}, "Could not interpret slack response null", 1},
        {{Reply{.body = kOkAnswer}, Reply{.status = 503}},
         "Context append unsuccessful: ServiceUnavailable",
         2},
    };
    SlackReport::Enable(false, "svc", "C-fixed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ServiceDouble refusing;
        refusing.Route(kPath, c.replies);
        PointAt(refusing.Url(kPath));
        ClearConsole();
        const Built built = Build(SevenThousandUnits());

        SlackReport::SendReportMessage(built.main, built.replies).Get();

        EXPECT_EQ(refusing.RequestCount(), c.posts);
        EXPECT_THAT(Console(), ElementsAre("Sending Slack report to " + refusing.Url(kPath) +
                                               ", channel C-fixed",
                                           c.line));
    }
}

TEST_F(SlackReportTest, NoAnswerEndsTheReportWithoutALine) {
    ::test_kit::http::RefusingPort refusing;
    PointAt(refusing.Url(kPath));
    SlackReport::Enable(false, "svc", "C-fixed");
    const Built built = Build({Entry("boom", LogLevel::ERROR)});

    SlackReport::SendReportMessage(built.main, built.replies).Get();

    EXPECT_THAT(Console(), ElementsAre("Sending Slack report to " + refusing.Url(kPath) +
                                       ", channel C-fixed"));
}

TEST_F(SlackReportTest, TheChannelFollowsTheEnvironmentUntilOneIsFixed) {
    SlackReport::Enable(true, "client");
    EXPECT_EQ(PostedChannel(), "C-prod-client");
    Settings::SetEnvironment(SettingsEnvironment::TEST);
    EXPECT_EQ(PostedChannel(), "C-test-client");
    Settings::SetEnvironment(
        static_cast<SettingsEnvironment>(7));  // not one of the three: unchanged
    EXPECT_EQ(PostedChannel(), "C-test-client");

    Settings::SetEnvironment(SettingsEnvironment::TEST);

    SlackReport::Enable(false, "server");
    EXPECT_EQ(PostedChannel(), "C-test-server");

    SlackReport::Enable(false, "server", "C-fixed");
    Settings::SetEnvironment(SettingsEnvironment::DEVELOPMENT);
    EXPECT_EQ(PostedChannel(), "C-fixed");

    // A message's own channel stays.
    auto own = std::make_shared<SlackMessage>();
    own->Channel = "C-own";
    SlackReport::SendReportMessage(own, {}).Get();
    EXPECT_EQ(Posted(chat.RequestCount() - 1)["channel"], "C-own");
}

TEST_F(SlackReportTest, AGivenTokenReplacesTheEnvironmentOneAndAnEmptyOneKeepsIt) {
    const auto lastAuthorization = [this] {
        return chat.Requests().back().Values("Authorization");
    };
    SlackReport::Enable(false, "svc", "C-fixed");
    PostedChannel();
    EXPECT_THAT(lastAuthorization(), ElementsAre(kEnvToken));
    SlackReport::Enable(false, "svc", "C-fixed", kGivenToken);
    PostedChannel();
    EXPECT_THAT(lastAuthorization(), ElementsAre(kGivenToken));
    EXPECT_EQ(Posted(chat.RequestCount() - 1)["token"], kGivenToken);
    SlackReport::Enable(false, "svc", "C-fixed");
    PostedChannel();
    EXPECT_THAT(lastAuthorization(), ElementsAre(kGivenToken));
}

class SlackReportWithoutTokenTest : public SlackReportTest {
protected:
    SlackReportWithoutTokenTest() {
        plantEnvironmentToken = false;
        unsetenv(SlackReport::AUTH_TOKEN_VARIABLE);
    }
};

TEST_F(SlackReportWithoutTokenTest, WithoutATokenNoAuthorizationIsSent) {
    SlackReport::Enable(false, "svc", "C-fixed");
    PostedChannel();
    EXPECT_FALSE(chat.Requests().back().Has("Authorization"));
    EXPECT_TRUE(Posted(0)["token"].is_null());
}

// The pool is a manual queue, so "nothing started" is exact.
TEST_F(SlackReportTest, ReportsPostOnlyWhileEnabledAndCustomMessagesAlways) {
    platform::async::ScopedDefaultThreadPool poolOverride(pool);
    const auto report = [] { SlackReport::SendManualReport(Entry("boom", LogLevel::ERROR)); };

    report();
    EXPECT_EQ(pool.PendingCount(), 0u);
    SlackReport::Enable(false, "svc", "C-fixed");
    SlackReport::Disable();
    report();
    EXPECT_EQ(pool.PendingCount(), 0u);
    SlackReport::CustomMessage("hello");
    EXPECT_EQ(pool.PendingCount(), 1u);
    SlackReport::Enable(false, "svc", "C-fixed");
    report();
    EXPECT_EQ(pool.PendingCount(), 2u);
}

TEST_F(SlackReportTest, AManualReportIsPostedInTheBackground) {
    platform::async::ScopedDefaultThreadPool poolOverride(pool);
    SlackReport::Enable(false, "svc", "C-fixed");

    SlackReport::SendManualReport(
        {Entry("engine error", LogLevel::ERROR), Entry("at frame 1", LogLevel::TRACE)});

    ASSERT_TRUE(DrainUntil("Slack report successful!"));
    ASSERT_EQ(chat.RequestCount(), 2u);
    EXPECT_EQ(Posted(0)["text"], "*svc* (1 triggers, 2 context)\n:no_entry: engine error\n");
    EXPECT_EQ(Posted(1)["text"], ":no_entry: engine error\n:link: at frame 1\n");
    EXPECT_EQ(Posted(1)["thread_ts"], "1700000000.000100");
}

TEST_F(SlackReportTest, ACustomMessagePostsWhileDisabled) {
    platform::async::ScopedDefaultThreadPool poolOverride(pool);
    SlackReport::CustomMessage("deploy \"done\"", "C-custom");

    ASSERT_TRUE(DrainUntil("Slack report successful!"));
    ASSERT_EQ(chat.RequestCount(), 1u);
    EXPECT_EQ(Posted(0)["text"], "deploy \"done\"");
    EXPECT_EQ(Posted(0)["channel"], "C-custom");
    EXPECT_TRUE(Posted(0)["thread_ts"].is_null());
    EXPECT_THAT(Console(), ElementsAre(SendingLine(""), "Slack report successful!"));
}

TEST_F(SlackReportTest, TheLoggersReportReachesTheChannel) {
    platform::async::ScopedDefaultThreadPool poolOverride(pool);
    SlackReport::Enable(false, "svc", "C-fixed", kGivenToken);

    Logger::LogError("first error");
    for (int i = 1; i < Logger::CONTEXT_LENGTH_DURING_ERROR; ++i) Logger::LogInfo("entry {0}", i);

    ASSERT_TRUE(DrainUntil("Slack report successful!"));
    const Json main = Posted(0);
    EXPECT_THAT(std::string(main["text"]),
                ::testing::StartsWith("*svc* (1 triggers, 100 context)\n"));
    EXPECT_EQ(chat.Requests()[0].Values("Authorization"), std::vector<std::string>{kGivenToken});
}

}  // namespace
}  // namespace network::core::reports
