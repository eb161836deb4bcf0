// The challenge queue's answers to joins and leaves as any client of the
// account may send them, on a seeded local world; and the bot picking.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/challenge_match_maker/cup_records.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"
#include "tools/local_service/rules/challenge/challenge_queue_rules.h"

namespace tools::local_service::rules {
namespace {

using ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
using ::Enum::Services::Match::ChallengeType;
using ::Message::Services::ChallengeMatchMaker::ChallengeQueueRequest;
using ::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse;
using network::routing::ChallengeMatchMakerRouting;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::local_service::BodyOf;
using test_kit::local_service::SendDirect;

// Every case goes through one loop, so a new rule of the picker needs a row and no new test.
// Distance counts the same on both sides: from 50, a bot at 47 is 3 off and beats one at 58, which
// is 8 off.
TEST(PickBotOpponent, TheNearestBotWithinTheFlexibility) {
    // NaN makes every ordered comparison false, so a picker could let such a skill through or keep
    // it as the nearest, depending on how its conditions are written. The two rows that use it
    // hold both sides to "not met".
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double skill;
        std::vector<BotCandidate> bots;
        double flex;
        std::optional<std::string> picked;
    };
    const std::vector<Case> cases = {
        {"no bots", 50, {}, 10, std::nullopt},
        {"the nearest of several", 50, {{"a", 40}, {"b", 53}, {"c", 56}}, 10, "b"},
        {"below as well as above", 50, {{"a", 58}, {"b", 47}}, 10, "b"},
        {"an equal distance: the first listed", 50, {{"a", 47}, {"b", 53}}, 10, "a"},
        {"just at the flexibility", 50, {{"a", 52}}, 2, "a"},
        {"just beyond it", 50, {{"a", 52.01}}, 2, std::nullopt},
        {"no flexibility: only the same skill", 50, {{"a", 50.5}, {"b", 50}}, 0, "b"},
        {"a bot of unknown skill is never met", 50, {{"a", nan}, {"b", 51}}, 10, "b"},
        {"a user of unknown skill meets nobody", nan, {{"a", 50}}, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        // All rows share one expectation, so the row's name has to be added to a failure to tell
        // which one broke.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickBotOpponent(c.skill, c.bots, c.flex), c.picked);
    }
}

// Gives each test a local world with three blitz trackers and the means to act on its queue. Join
// and Leave send the raw calls and return the answer's code, while Due looks at the service clock,
// so a test can compare what was answered with what was really scheduled.
class ChallengeQueueRules : public ::testing::Test {
protected:
    void SetUp() override {
        // Beside the seeded blitz: another one open and one finished.
        test_kit::local_service::Change(world, [&](world::Transaction& transaction) {
            // The seeded tracker serves as the template for the two new ones. Were it gone, the
            // fatal assertion would leave this lambda, and the test body would not run on a
            // half-made world.
            const auto seeded = std::dynamic_pointer_cast<ChallengeTrackerResponse>(
                transaction.Find(ChallengeTrackerResponse::Desc(), "blitz-weekend-1"));
            ASSERT_TRUE(seeded);
            for (const auto& [id, state] : {std::pair{"blitz-other", ChallengeTrackerState::JOINABLE},
                                             std::pair{"blitz-over", ChallengeTrackerState::FINISHED}}) {
                ChallengeTrackerResponse tracker = *seeded;
                tracker.Identifier = std::string(id) + "-1";
                // The copied tracker still points to the challenge of the one it was copied from.
                // It gets an object of its own, as writing the new identifier through the shared
                // pointer would rename both.
                tracker.Challenge = std::make_shared<::Message::Services::Match::Challenge>();
                tracker.Challenge->Identifier = id;
                tracker.Challenge->Type = ChallengeType::BLITZ;
                tracker.State = state;
                transaction.Put(tracker);
            }
        });
    }

    // User, challenge and type are sent just as given, so a test can combine values that
    // contradict each other, such as a blitz's identifier with the type of a cup.
    int Join(const std::string& user, const std::string& challenge, ChallengeType type) {
        auto request = std::make_shared<ChallengeQueueRequest>();
        request->UserId = user;
        request->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
        request->Challenge->Identifier = challenge;
        request->Challenge->Type = type;
        return SendDirect(world, "POST", network::routing::CallPath<ChallengeMatchMakerRouting>("JoinChallengeMatchMaker"),
                          BodyOf(request));
    }
    int Leave(const std::string& user) {
        return SendDirect(world, "DELETE",
                          network::routing::CallPath<ChallengeMatchMakerRouting>("LeaveChallengeMatchMaker") + "/" + user);
    }
    // When the queue's bot is due; none without a queue.
    std::optional<DateTime> Due() {
        // The answer is kept in a local because the loop runs over the vector it owns; looping
        // over a temporary's events could leave the references dangling.
        const auto pending = world.Service().Clock().Pending(world.Account());
        for (const auto& event : *pending.Events)
            if (event->Identifier && event->Identifier->starts_with("challenge-queue/")) return event->Time;
        return std::nullopt;
    }

    test_kit::local_service::LocalWorld world;
};

// The rows share one world, and Due is checked after each. A refused join that still left a queue
// behind therefore fails at its own row, whatever code it answered.
TEST_F(ChallengeQueueRules, RefusedJoinsQueueNobody) {
    struct Case {
        const char* name;
        std::string user;
        std::string challenge;
        ChallengeType type;
        int code;
    };
    // Some rows also fix which refusal wins. A friend challenge or a bracket naming the open blitz
    // gets 400 for its type, not 704, and an empty user gets 400, not the 403 of another user.
    const std::vector<Case> cases = {
        {"another user", "someone-else", "blitz-weekend", ChallengeType::BLITZ, 403},
        {"an unknown challenge", world.Account(), "no-such-blitz", ChallengeType::BLITZ, 704},
        {"a finished blitz", world.Account(), "blitz-over", ChallengeType::BLITZ, 704},
        {"the blitz named as a cup", world.Account(), "blitz-weekend", ChallengeType::CUP, 704},
        {"a cup under way", world.Account(), "cup-local", ChallengeType::CUP, 704},
        {"a friend challenge", world.Account(), "blitz-weekend", ChallengeType::FRIEND, 400},
        {"a bracket", world.Account(), "blitz-weekend", ChallengeType::BRACKET, 400},
        {"an empty user", "", "blitz-weekend", ChallengeType::BLITZ, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Join(c.user, c.challenge, c.type), c.code);
        EXPECT_FALSE(Due());
    }
}

TEST_F(ChallengeQueueRules, OneQueueAtATimeAndLeavingIsNoError) {
    const DateTime now = world.Loop().Clock().UtcNow();
    ASSERT_EQ(Join(world.Account(), "blitz-weekend", ChallengeType::BLITZ), 200);
    const std::optional<DateTime> due = Due();
    ASSERT_TRUE(due);
    // Between the samples' bot time and longest queue time.
    EXPECT_GE(*due, now + TimeSpan::FromSeconds(20));
    EXPECT_LE(*due, now + TimeSpan::FromSeconds(60));

    // Time has to move before the second join: a queue drawn again at the very same moment might
    // come out with the same due time, and the comparison below would then prove nothing.
    world.Loop().Clock().Advance(TimeSpan::FromSeconds(5));
    // The same queue again keeps the place in it; another one is refused.
    EXPECT_EQ(Join(world.Account(), "blitz-weekend", ChallengeType::BLITZ), 200);
    EXPECT_EQ(Due(), due);
    EXPECT_EQ(Join(world.Account(), "blitz-other", ChallengeType::BLITZ), 409);
    EXPECT_EQ(Due(), due);

    // The user named in the path is checked against the account, and a refused leave must not
    // touch the account's own queue.
    EXPECT_EQ(Leave("someone-else"), 403);
    EXPECT_EQ(Due(), due);
    EXPECT_EQ(Leave(world.Account()), 200);
    EXPECT_FALSE(Due());
    EXPECT_EQ(Leave(world.Account()), 200);
    // Out of the first, the other queue takes the user.
    EXPECT_EQ(Join(world.Account(), "blitz-other", ChallengeType::BLITZ), 200);
    EXPECT_TRUE(Due());
}

TEST_F(ChallengeQueueRules, ACupLobbyTakesTheUserOnceAndLetsTheUserLeave) {
    using ::Message::Services::ChallengeMatchMaker::CupEntryData;
    using ::Message::Services::ChallengeMatchMaker::CupTrackerData;
    // A lobby of the seeded cup with `others` entered before the user.
    const auto lobby = [&](const std::string& id, int others) {
        // The seeded cup's tracker is stored under the given id as an open lobby. Its Cup is
        // replaced as a whole, so no entries or rounds of the seeded one come along.
        test_kit::local_service::Change(world, [&](world::Transaction& transaction) {
            auto tracker = std::dynamic_pointer_cast<ChallengeTrackerResponse>(
                transaction.Find(ChallengeTrackerResponse::Desc(), "cup-local-1"));
            tracker->Identifier = id;
            tracker->State = ChallengeTrackerState::JOINABLE;
            tracker->Cup = std::make_shared<CupTrackerData>();
            tracker->Cup->Entries = std::make_shared<std::vector<std::shared_ptr<CupEntryData>>>();
            for (int i = 0; i < others; ++i) {
                auto entry = std::make_shared<CupEntryData>();
                entry->Identifier = "other-" + std::to_string(i);
                tracker->Cup->Entries->push_back(entry);
            }
            transaction.Put(*tracker);
        });
    };
    // Reads the stored tracker again at each call and keeps the order of entry, so the comparisons
    // below check the order as well as the names.
    const auto entries = [&](const std::string& id) {
        std::vector<std::string> found;
        const auto tracker = test_kit::local_service::Stored<ChallengeTrackerResponse>(world, id);
        for (const auto& entry : *tracker->Cup->Entries) found.push_back(*entry->Identifier);
        return found;
    };

    // The samples' cup of three rounds is full at eight.
    lobby("cup-local-full", 8);
    EXPECT_EQ(Join(world.Account(), "cup-local", ChallengeType::CUP), 409);
    EXPECT_EQ(entries("cup-local-full").size(), 8u);
    // With the full lobby gone, the next join for the same cup cannot meet it and be refused
    // again.
    test_kit::local_service::Change(world, [](world::Transaction& transaction) {
        transaction.Remove(ChallengeTrackerResponse::Desc(), "cup-local-full");
    });

    lobby("cup-local-2", 1);
    EXPECT_EQ(Join(world.Account(), "cup-local", ChallengeType::CUP), 200);
    // Joining twice is answered 200 both times, yet the list below holds the account once, behind
    // the entry that was there first.
    EXPECT_EQ(Join(world.Account(), "cup-local", ChallengeType::CUP), 200);
    EXPECT_EQ(entries("cup-local-2"), (std::vector<std::string>{"other-0", world.Account()}));
    // Only the user's own entry goes; the one made before it stays in the lobby.
    EXPECT_EQ(Leave(world.Account()), 200);
    EXPECT_EQ(entries("cup-local-2"), (std::vector<std::string>{"other-0"}));
}

}  // namespace
}  // namespace tools::local_service::rules
