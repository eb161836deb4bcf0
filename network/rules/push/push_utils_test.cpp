// The push channel: the byte form of a push message both ways, peer bytes that
// hold no push message, the control buffers and the queue settings per kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/rules/push/push_utils.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace network::rules {
namespace {

using core::push::PushRequest;
using core::push::PushRequestQueue;
using Enum::Services::Match::ChallengeType;
using Bytes = PushUtils::Bytes;
using Ids = PushUtils::Ids;

// Converts char by char, so bytes above 0x7F written as hex escapes arrive unchanged.
Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
Ids IdsOf(std::vector<std::optional<std::string>> ids) {
    return std::make_shared<std::vector<std::optional<std::string>>>(std::move(ids));
}

TEST(PushBytesTest, EncodedAsTheWritersUtf8AndDecodedBack) {
    // The written queue carries a "ts" value, so the clock is fixed before any push object exists;
    // otherwise the literal text below would change from run to run. The clock is declared before
    // its override and therefore outlives it.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    PushRequest push;
    push.UserIds = IdsOf({"u1", "Zo\xC3\xAB"});
    push.MessageType = 665698;
    push.Message = R"({"id":"m"})";
    push.Queue = PushUtils::CreateSingletonQueueSettings(IdsOf({"lobby"}));
    // Replaces the singleton's 0 so that the round trip shows the lifetime is really carried over
    // and not just left at zero.
    push.Queue->MaxLifetimeMinutes = 95;

    const Bytes bytes = PushUtils::EncodePushRequest(push);
    EXPECT_EQ(bytes, BytesOf(common::json::Serializer::Serialize(push)));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              R"({"userids":["u1","Zo)"
              "\xC3\xAB"
              R"("],"messagetype":665698,"message":"{\"id\":\"m\"}","queue":{"identifiers":["lobby"],)"
              R"("maxcount":1,"maxlifetimeminutes":95,"ts":"01012024000000000"}})");

    const auto read = PushUtils::DecodePushRequest(bytes);
    ASSERT_TRUE(read);
    // Compares the contents through the pointers, as decoding builds lists of its own.
    EXPECT_EQ(*read->UserIds, *push.UserIds);
    EXPECT_EQ(read->MessageType, 665698);
    EXPECT_EQ(read->Message, push.Message);
    ASSERT_TRUE(read->Queue);
    EXPECT_EQ(*read->Queue->Identifiers, *push.Queue->Identifiers);
    EXPECT_EQ(read->Queue->MaxCount, 1);
    EXPECT_EQ(read->Queue->MaxLifetimeMinutes, 95);
}

TEST(PushBytesTest, BytesWithoutAPushMessageDecodeToNothing) {
    const Bytes keepAlive(PushUtils::TCP_KEEP_ALIVE_CHECK_BUFFER.begin(), PushUtils::TCP_KEEP_ALIVE_CHECK_BUFFER.end());
    // The first six inputs do not begin with a brace and are turned away before parsing. The last
    // two do begin with one, so they reach the reader, and its refusal must come out as null, not
    // as an exception.
    for (const Bytes& bytes : {
             Bytes{},
             BytesOf("not json at all"),
             keepAlive,
             BytesOf("42"),
             BytesOf(R"("a text")"),
             BytesOf(R"([{"messagetype":3}])"),        // an array, though of objects
             BytesOf(R"({"userids":"u1"})"),           // a text where the reader wants an array
             BytesOf(std::string(300, '[').insert(0, "{\"userids\":")),  // deeper than the reader goes
         }) {
        EXPECT_EQ(PushUtils::DecodePushRequest(bytes), nullptr) << std::string(bytes.begin(), bytes.end());
    }
    // The counterpart to the cases above: leading blanks are skipped, and an object with a single
    // known key is enough.
    EXPECT_EQ(PushUtils::DecodePushRequest(BytesOf(R"(  {"messagetype":3})"))->MessageType, 3);
}

TEST(PushBytesTest, MalformedUtf8BecomesReplacementCharacters) {
    // 0xFF never occurs in UTF-8, and 0xC3 needs a continuation byte but meets the closing quote.
    // Each becomes one U+FFFD, and the quote has to survive or the JSON string would not end. The
    // literal is split before "b" because \xFFb would be read as a single hex escape.
    const auto read = PushUtils::DecodePushRequest(BytesOf("{\"message\":\"a\xFF" "b\xC3\"}"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Message, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(PushBytesTest, ControlBuffers) {
    EXPECT_EQ(Bytes(PushUtils::TCP_KEEP_ALIVE_CHECK_BUFFER.begin(), PushUtils::TCP_KEEP_ALIVE_CHECK_BUFFER.end()),
              (Bytes{0x00, 0x01, 0x00, 0x01}));
    EXPECT_EQ(Bytes(PushUtils::REFRESH_MESSAGE_QUEUE_BUFFER.begin(), PushUtils::REFRESH_MESSAGE_QUEUE_BUFFER.end()),
              (Bytes{0x01, 0x02, 0x03, 0x04, 0x01, 0x02, 0x03, 0x04}));
}

TEST(PushQueueTest, SettingsPerKind) {
    struct Case {
        const char* name;
        PushUtils::Queue queue;
        bool identifiers;  // the given ones, else absent
        std::int32_t maxCount;
    };
    const Ids ids = IdsOf({"a", "b"});
    for (const Case& c : {
             Case{"default", PushUtils::CreateDefaultQueueSettings(ids), true, 0},
             Case{"singleton", PushUtils::CreateSingletonQueueSettings(ids), true, 1},
             Case{"game currency", PushUtils::CreateGameCurrencyChangeQueueSettings(), false, 1},
             Case{"account experience", PushUtils::CreateAccountExperienceChangeQueueSettings(), false, 1},
             Case{"shop", PushUtils::CreateShopChangeQueueSettings(), false, 1},
             Case{"chat", PushUtils::CreateChatChangeQueueSettings(), false, 1},
             Case{"social group", PushUtils::CreateSocialGroupChangeQueueSettings(), false, 1},
             Case{"cup lobby", PushUtils::CreateCupLobbyUpdatedQueueSettings(ids), true, 1},
             Case{"reward track", PushUtils::CreateRewardTrackProgressQueueSettings(ids), true, 1},
             Case{"transfer auction", PushUtils::CreatePlayerTransferAuctionChangeQueueSettings(ids), true, 1},
             Case{"social request", PushUtils::CreateSocialRequestQueueSettings(ids), true, 1},
         }) {
        ASSERT_TRUE(c.queue) << c.name;
        // Shared pointers compare by address, so this demands the very list that was passed in and
        // not an equal copy.
        EXPECT_EQ(c.queue->Identifiers, c.identifiers ? ids : nullptr) << c.name;
        EXPECT_EQ(c.queue->MaxCount, c.maxCount) << c.name;
        EXPECT_EQ(c.queue->MaxLifetimeMinutes, 0) << c.name;
    }
    EXPECT_EQ(PushUtils::DEFAULT_QUEUE_MAX_SIZE, 0);
    EXPECT_EQ(PushUtils::DEFAULT_QUEUE_LIFETIME, 0);
}

// Supplies both configuration documents, with one challenge type that has its own length and a
// default for the others.
class MatchQueueTest : public ::testing::Test {
protected:
    MatchQueueTest() {
        auto simulator = std::make_shared<Config::SimulatorSharedConfig>();
        simulator->ExpectedTime = std::make_shared<Config::ExpectedTimes>();
        // The members point to const documents, so each document is filled through a local pointer
        // first and assigned afterwards.
        simulator_ = simulator;
        auto match = std::make_shared<Config::MatchConfig>();
        match->MatchTiming = std::make_shared<Config::MatchTimingValues>();
        match->MatchTiming->ChallengeMainMatchDurationRealMinutesDefault = 20.5;
        auto cup = std::make_shared<Config::ChallengeMatchTimingValues>();
        cup->ChallengeType = ChallengeType::CUP;
        cup->TimeRealMinutes = 95.9;
        // The list is not created here; the line relies on a new MatchTimingValues already holding
        // one.
        match->MatchTiming->ChallengeMainMatchDurationRealMinutesType->push_back(cup);
        match_ = match;
    }

    static void ExpectLongest(const PushUtils::Queue& queue, std::int32_t minutes) {
        // A fatal assertion needs a void function and leaves just this helper, so the calling test
        // goes on to its next line.
        ASSERT_TRUE(queue);
        EXPECT_EQ(queue->Identifiers, nullptr);
        EXPECT_EQ(queue->MaxCount, 1);
        EXPECT_EQ(queue->MaxLifetimeMinutes, minutes);
    }

    PushUtils::SimulatorShared simulator_;
    PushUtils::Match match_;
};

TEST_F(MatchQueueTest, LifetimeIsTheLongestMatchInWholeMinutes) {
    ExpectLongest(PushUtils::CreateMatchStartingQueueSettings(simulator_, 95.9), 95);
    // 1e10 minutes exceed what 32 bits can hold, so the lifetime stops at the largest value.
    ExpectLongest(PushUtils::CreateMatchStartingQueueSettings(simulator_, 1e10), 2147483647);  // saturates
    const common::swizzle::Swizzle<PushUtils::SimulatorShared, PushUtils::Match> both(simulator_, match_);
    // Both factories have the same signature, so one loop can hold them to the same results.
    for (const auto& settings : {&PushUtils::CreateChallengeMatchFoundQueueSettings,
                                 &PushUtils::CreateChallengeQueueAbortedQueueSettings}) {
        // CUP has an entry of 95.9 minutes, cut to 95; FRIEND has none and falls back to 20.5, cut
        // to 20.
        ExpectLongest(settings(both, ChallengeType::CUP), 95);
        ExpectLongest(settings(both, ChallengeType::FRIEND), 20);  // no entry: the default
    }
}

TEST_F(MatchQueueTest, AbsentDocumentsAndSectionsRaise) {
    using platform::errors::ArgumentNullError;
    using Both = common::swizzle::Swizzle<PushUtils::SimulatorShared, PushUtils::Match>;
    EXPECT_THROW(PushUtils::CreateMatchStartingQueueSettings(PushUtils::SimulatorShared(), 10), ArgumentNullError);
    // Each of these two calls leaves out a different document, so both null checks on the
    // challenge path are exercised.
    EXPECT_THROW(PushUtils::CreateChallengeMatchFoundQueueSettings(Both(simulator_, nullptr), ChallengeType::CUP),
                 ArgumentNullError);
    EXPECT_THROW(PushUtils::CreateChallengeQueueAbortedQueueSettings(Both(nullptr, match_), ChallengeType::CUP),
                 ArgumentNullError);
    // Here the document exists but its ExpectedTime was never set, so the error arises while the
    // duration is computed and not in the check for the document itself.
    auto bare = std::make_shared<Config::SimulatorSharedConfig>();
    EXPECT_THROW(PushUtils::CreateMatchStartingQueueSettings(PushUtils::SimulatorShared(bare), 10), ArgumentNullError);
}

}  // namespace
}  // namespace network::rules
