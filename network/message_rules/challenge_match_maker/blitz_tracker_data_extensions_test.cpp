// A blitz's leaderboard for its current repetition on the server clock, and
// its users read from a loopback leaderboard service through the default
// routing (the kit's one double behind the default routings).

#include "network/message_rules/challenge_match_maker/blitz_tracker_data_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace Message::Services::ChallengeMatchMaker {
namespace {

namespace Lb = ::Message::Services::Leaderboard;
using ::Enum::Services::Leaderboard::LeaderboardType;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::routing::Envelope;
using Text = std::optional<std::string>;

// The activation start of the test challenge, which a case's sinceStart is measured from; a
// negative sinceStart puts the server time before it.
const DateTime kStart = DateTime::FromCivil(2024, 2, 1, 0, 0, 0, 0, DateTimeKind::Utc);

TimeSpan Minutes(std::int64_t n) { return TimeSpan::FromTicks(n * TimeSpan::kTicksPerMinute); }

// Runs the leaderboard rule on a manual device clock and a chosen server offset, so a case decides
// exactly which repetition the server time falls in.
class BlitzLeaderboardTest : public ::testing::Test {
protected:
    // The offset is set through a static call and outlives the fixture. Without this reset, the
    // offset of the last case would shift the server time in later tests.
    ~BlitzLeaderboardTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Declared before the override that refers to it, so it is built first and destroyed last.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
};

// Each case starts from a stale record and checks both what the rule writes into the record and
// the request it returns.
TEST_F(BlitzLeaderboardTest, TheCurrentRepetitionsLeaderboard) {
    struct Case {
        const char* name;
        bool activation;
        bool repeating;
        std::int32_t activeMinutes;
        std::uint32_t bufferSize;
        TimeSpan sinceStart;  // server time minus the activation's start
        TimeSpan offset;      // the server clock ahead of the device
        std::int32_t iteration;
        Text leaderboard;
    };
    // Windows of 60 minutes every 120 minutes; 7 x 120 + 30 minutes is in repetition 7.
    const TimeSpan seventh = Minutes(7 * 120 + 30);
    // One interval is 60 active plus 60 inactive minutes. 870 minutes after the start, 870 / 120
    // gives repetition 7, and 7 modulo 3 is slot 1. Before the start the count rounds down, so -30
    // minutes is repetition -1 and -870 is -8. The modulo keeps the sign, -8 modulo 3 being -2, so
    // "b--2" is the separator followed by a negative slot.
    const std::vector<Case> cases = {
        {"not repeating", true, false, 60, 3, seventh, {}, 0, "b"},
        {"no activation", false, false, 60, 3, seventh, {}, 0, "b"},
        {"repeating, slot 7 mod 3", true, true, 60, 3, seventh, {}, 7, "b-1"},
        {"on the server clock", true, true, 60, 3, seventh, Minutes(120), 7, "b-1"},
        {"a slot of its own", true, true, 60, 8, seventh, {}, 7, "b-7"},
        {"no active duration", true, true, 0, 3, seventh, {}, 0, "b"},
        {"buffer size 0", true, true, 60, 0, seventh, {}, 7, "b-7"},
        {"before the start", true, true, 60, 3, Minutes(-30), {}, -1, "b--1"},
        {"long before the start", true, true, 60, 3, Minutes(-7 * 120 - 30), {}, -8, "b--2"},
    };
    for (const auto& c : cases) {
        ServerTime::SetServerOffset(c.offset);
        // Taking the offset off the device clock keeps the server time at kStart plus sinceStart.
        // With an offset of 120 minutes the device stands at minute 750, which is repetition 6 and
        // slot 0, so a rule that read the device clock would miss the expected "b-1".
        clock.SetUtcNow(kStart + c.sinceStart - c.offset);
        auto config = std::make_shared<::Config::ChallengeConfig>();
        config->BlitzLeaderboardBufferSize = c.bufferSize;
        auto challenge = std::make_shared<::Config::BlitzChallenge>();
        challenge->Identifier = "b";
        if (c.activation) {
            challenge->Activation->StartTime = kStart;
            challenge->Activation->ActiveDurationMinutes = c.activeMinutes;
            challenge->Activation->InactiveDurationMinutes = 60;
            challenge->Activation->Repeating = c.repeating;
        } else {
            // Without an activation there are no windows to count, so the plain Identifier is
            // expected and not an error.
            challenge->Activation = nullptr;
        }
        auto blitz = std::make_shared<BlitzTrackerData>();
        // Stale values on purpose: the cases that expect "b" and 0 pass only if the rule
        // overwrites both fields, rather than leaving them alone when there is no repetition.
        blitz->Leaderboard = "old";
        blitz->Iteration = 5;

        const auto request = BlitzTrackerDataExtensions::SetupLeaderboard(blitz, config, challenge);
        EXPECT_EQ(blitz->Iteration, c.iteration) << c.name;
        EXPECT_EQ(blitz->Leaderboard, c.leaderboard) << c.name;
        ASSERT_TRUE(request) << c.name;
        EXPECT_EQ(request->Identifier, c.leaderboard) << c.name;
        EXPECT_EQ(request->Type, LeaderboardType::CHALLENGE) << c.name;
        EXPECT_EQ(request->Group, 0) << c.name;
    }
}

// The challenge has to repeat with an active duration here, because the document's buffer size
// matters only for a blitz with windows. The three calls leave out one argument at a time, so the
// exception can only come from that one.
TEST_F(BlitzLeaderboardTest, AnAbsentArgumentRaises) {
    const auto blitz = std::make_shared<BlitzTrackerData>();
    const auto config = std::make_shared<::Config::ChallengeConfig>();
    auto repeating = std::make_shared<::Config::BlitzChallenge>();
    repeating->Activation->ActiveDurationMinutes = 60;
    repeating->Activation->Repeating = true;
    using platform::errors::ArgumentNullError;
    EXPECT_THROW(BlitzTrackerDataExtensions::SetupLeaderboard(nullptr, config, repeating), ArgumentNullError);
    EXPECT_THROW(BlitzTrackerDataExtensions::SetupLeaderboard(blitz, config, nullptr), ArgumentNullError);
    EXPECT_THROW(BlitzTrackerDataExtensions::SetupLeaderboard(blitz, nullptr, repeating), ArgumentNullError);
}

constexpr const char* kPath = "/api/leaderboard/getleaderboard";

// Points the record at leaderboard "b-1" and reads its users over the routing to the loopback
// service, whose reply is set in each test.
class BlitzUsersTest : public test_kit::routing::RoutingTest {
protected:
    // The base set-up has to run as well, since this override replaces it.
    void SetUp() override {
        RoutingTest::SetUp();
        blitz->Leaderboard = "b-1";
    }

    // Blocks until the read is done; a fault of the task is raised here by Get.
    BlitzTrackerDataExtensions::Users Users() { return BlitzTrackerDataExtensions::GetUsers(blitz).Get(); }

    // Turns a null array into the single text "absent", so that a null result cannot pass for an
    // empty one in the comparisons.
    static std::vector<Text> Ids(const BlitzTrackerDataExtensions::Users& users) {
        return users ? *users : std::vector<Text>{Text("absent")};
    }

    std::shared_ptr<BlitzTrackerData> blitz = std::make_shared<BlitzTrackerData>();
    // The double that the default routings of the whole test program address.
    test_kit::http::ServiceDouble& cluster = test_kit::routing::DefaultRoutingService();
};

// The ids come as u2, u1, u3, which is neither rising nor falling, so a result sorted by id or
// team name would fail.
TEST_F(BlitzUsersTest, AllEntriesInTheAnswersOrder) {
    cluster.Route(kPath, Envelope(R"([{"id":"b-1","type":1,"topentries":[{"id":"u2","teamname":"B"},{"id":"u1","teamname":"A"},)"
                            R"({"id":"u3","teamname":"C"}]}])"));
    EXPECT_EQ(Ids(Users()), (std::vector<Text>{"u2", "u1", "u3"}));

    ASSERT_EQ(cluster.RequestCount(), 1u);
    const auto sent = cluster.Requests()[0];
    EXPECT_EQ(sent.method + " " + sent.target, std::string("POST ") + kPath);
    Lb::TopLeaderboardRequest expected;
    expected.Identifier = "b-1";
    expected.Type = LeaderboardType::CHALLENGE;
    // A count of -1 stands for all entries, where a positive count would cut the list.
    expected.TopEntriesCount = -1;
    // rfind with position 0 matches at the very start only, so this checks that the body begins
    // with the serialized request and leaves what follows it open.
    EXPECT_EQ(sent.body.rfind("{\"c\":[" + common::json::Serializer::Serialize(expected) + "]", 0), 0u) << sent.body;
    EXPECT_TRUE(LogCapture::Instance().At(LogLevel::ERROR).empty());
}

// An entry list that is present but empty is a valid answer, unlike a missing list, which faults.
TEST_F(BlitzUsersTest, AnEmptyLeaderboardHasNoUsers) {
    cluster.Route(kPath, Envelope(R"([{"id":"b-1","topentries":[]}])"));
    EXPECT_EQ(Ids(Users()), std::vector<Text>{});
}

TEST_F(BlitzUsersTest, AFailedReadGivesNoUsers) {
    // A refused call, no answer element and an absent one.
    for (const auto& reply : {test_kit::http::Reply{.status = 503}, Envelope("[]"), Envelope("[null]")}) {
        // The match below wants the message exactly once, so a line left from the previous reply
        // would make the count two.
        LogCapture::Instance().Clear();
        cluster.Route(kPath, reply);
        EXPECT_EQ(Ids(Users()), std::vector<Text>{}) << reply.status << reply.body;
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                    ::testing::Contains("Cannot give challenge rewards: Can't get entries").Times(1))
            << reply.status << reply.body;
    }
}

// The second answer does have a list, but its one entry is null, and that faults in the same way
// as a missing list.
TEST_F(BlitzUsersTest, AnAnswerWithoutTopEntriesFaults) {
    for (const char* content : {R"([{"id":"b-1"}])", R"([{"topentries":[null]}])"}) {
        cluster.Route(kPath, Envelope(content));
        // Called outside EXPECT_THROW, so the error has to arrive through the task: an exception
        // from the call itself would fail the test.
        const auto task = BlitzTrackerDataExtensions::GetUsers(blitz);
        EXPECT_THROW(task.Get(), platform::errors::InvalidOperationError) << content;
        // Shows that this path is kept apart from a failed read, which logs and gives an empty
        // array instead.
        EXPECT_FALSE(LogCapture::Instance().AnyContains("Can't get entries")) << content;
    }
}

}  // namespace
}  // namespace Message::Services::ChallengeMatchMaker
