// Friend matches through the client's own requests on a seeded local world
// (an open challenge from bot-team-01 without stake), the service clock
// moved by hand.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/social/requests/social_requests.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/match/match_parts.h"
#include "network/messages/social/friends.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::social::requests::SocialRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::local_service::BodyOf;
using test_kit::local_service::SendDirect;
using test_kit::local_service::Stored;
namespace msg = ::Message::Services::Social;
using State = ::Enum::Services::Social::FriendRequestState;
using MatchRequest = msg::FriendMatchRequestResponse;
using ::Message::Services::GameAccount::GameAccountResponse;

// Each test starts from its own new world. Challenge, Respond and MaxAge go through the client's
// requests, while Coins and PutBotChallenge work on the stored records, so an effect is checked
// apart from the answer that reports it.
class FriendMatchRules : public ::testing::Test {
protected:
    // Read from the stored account on every call, so a value kept earlier in a test stays a true
    // "before".
    std::int64_t Coins() { return Stored<GameAccountResponse>(world, world.Account())->Coins; }
    RequestStatus Challenge(const std::string& user, bool handicap, std::int32_t stake) {
        return std::get<0>(world.Answer<RequestStatus>([&](auto callback) {
            SocialRequests::RequestSendFriendMatchRequest(user, handicap, stake, std::move(callback));
        }));
    }
    RequestStatus Respond(const std::string& id, bool accept) {
        return std::get<0>(world.Answer<RequestStatus>(
            [&](auto callback) { SocialRequests::RequestRespondToFriendMatchRequest(id, accept, std::move(callback)); }));
    }
    // The seeded challenge ends in 1, which is why the first challenge a test sends itself is
    // expected to end in 2.
    std::string Seeded() { return world.Account() + "-friend-match-1"; }
    // How long a request stands, as the client reads it.
    platform::time::TimeSpan MaxAge() {
        const auto [status, options] = world.Answer<RequestStatus, client_data::social::requests::FriendChallengeOptionDataContainer>(
            [&](auto callback) { SocialRequests::RequestGetFriendChallengeOption(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return options.ValidTimeSpan();
    }
    // An open challenge from bot-team-01 made at `date`, without stake.
    void PutBotChallenge(const std::string& id, platform::time::DateTime date) {
        // Written to the store because a create request in a bot's name is refused, and because
        // the date must be free to lie in the past.
        test_kit::local_service::Change(world, [&](world::Transaction& w) {
            MatchRequest request;
            request.Identifier = id;
            request.Owner = "bot-team-01";
            request.UserId = world.Account();
            request.Date = date;
            request.State = State::PENDING;
            request.Match = std::make_shared<::Message::Services::Match::FriendChallengeData>();
            w.Put(request);
        });
        world.ReadAnew();
    }

    test_kit::local_service::LocalWorld world;
};

// Follows a stake through a refused challenge, an accepted send and the bot's answer.
TEST_F(FriendMatchRules, TheStakeIsTakenAndTheBotAnswers) {
    const std::int64_t before = Coins();
    // The stake of 5 below must be affordable, or the later checks would fail for want of coins.
    ASSERT_GT(before, 5);
    // One coin more than the account has: with 100 coins the stake is 101, the smallest that must
    // be refused.
    EXPECT_EQ(Challenge("bot-team-02", true, static_cast<std::int32_t>(before + 1)).Code(), RequestStatusCode::InsufficientCoins);
    EXPECT_EQ(Coins(), before);
    const RequestStatus sent = Challenge("bot-team-02", true, 5);
    ASSERT_TRUE(sent.IsSuccess()) << sent.ToString();
    EXPECT_EQ(Coins(), before - 5);
    // The refused challenge stored nothing and used up no id, so this second attempt is still the
    // first to follow the seeded one.
    const std::string id = world.Account() + "-friend-match-2";
    const auto stored = Stored<MatchRequest>(world, id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->State, State::PENDING);
    ASSERT_TRUE(stored->Match);
    EXPECT_TRUE(stored->Match->Handicap);
    EXPECT_EQ(stored->Match->CoinAmount, 5u);

    // Planned under the request's id as soon as the request is pending. The time is needed to move
    // the clock past it.
    const auto answer = test_kit::local_service::PendingAt(world, "friend-match-answer/" + id);
    ASSERT_TRUE(answer);
    test_kit::local_service::AdvancePast(world, *answer);
    world.Service().Clock().RunDue(world.Account(), platform::time::CurrentClock().UtcNow());
    // The bot's choice is seeded and may be either, so the test asks only that the request is no
    // longer pending and lets the coins depend on the outcome.
    const State state = Stored<MatchRequest>(world, id)->State;
    ASSERT_NE(state, State::PENDING);
    // With 100 coins before, an accepted challenge leaves 95 and a refused one brings the balance
    // back to 100.
    EXPECT_EQ(Coins(), state == State::ACCEPTED ? before - 5 : before) << "a refusal gives the stake back";
}

// Answers the same seeded challenge three times: too dear, affordable, and once more after it is
// settled.
TEST_F(FriendMatchRules, TheUserAnswersABotsChallengeWithItsOwnStake) {
    // A stake beyond the user's coins: 703, still open.
    const std::int64_t coins = Coins();
    // The seeded challenge has no stake, so one is written into the stored record, a single coin
    // above what the account holds.
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        auto request = std::static_pointer_cast<MatchRequest>(w.Find(MatchRequest::Desc(), Seeded()));
        request->Match->CoinAmount = static_cast<std::uint32_t>(coins + 1);
        w.Put(*request);
    });
    world.ReadAnew();
    EXPECT_EQ(Respond(Seeded(), true).Code(), RequestStatusCode::InsufficientCoins);
    // The failed charge must leave the request open, since the same request is accepted further
    // down.
    EXPECT_EQ(Stored<MatchRequest>(world, Seeded())->State, State::PENDING);
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        auto request = std::static_pointer_cast<MatchRequest>(w.Find(MatchRequest::Desc(), Seeded()));
        request->Match->CoinAmount = 2;
        w.Put(*request);
    });
    world.ReadAnew();
    const RequestStatus accepted = Respond(Seeded(), true);
    ASSERT_TRUE(accepted.IsSuccess()) << accepted.ToString();
    EXPECT_EQ(Stored<MatchRequest>(world, Seeded())->State, State::ACCEPTED);
    // Only the stake of 2 is gone, which shows that the failed attempt before it took nothing.
    EXPECT_EQ(Coins(), coins - 2);
    // Declining after accepting is refused by the state check, so the stake already paid is not
    // reopened.
    EXPECT_EQ(Respond(Seeded(), false).Code(), RequestStatusCode::AlreadyExists);
}

// Checks both sides of the limit to the second, with the exact age itself counted as expired.
TEST_F(FriendMatchRules, AChallengeStandsOnlyForItsAge) {
    const platform::time::TimeSpan age = MaxAge();
    // A zero age would leave nothing to test: the first case would then ask for a negative age.
    ASSERT_GT(age, platform::time::TimeSpan::Zero());
    const platform::time::TimeSpan second = platform::time::TimeSpan::FromTicks(platform::time::TimeSpan::kTicksPerSecond);
    struct Case {
        const char* what;
        platform::time::TimeSpan old;  // the challenge's age when answered
        bool stands;
    };
    const std::vector<Case> cases = {
        {"a second before its age", age - second, true},
        {"at its age", age, false},
        {"a minute after its age", age + platform::time::TimeSpan::FromMinutes(1), false},
    };
    // Made so that one move of the clock, to the youngest one's age, gives each its own.
    const platform::time::DateTime made = platform::time::CurrentClock().UtcNow();
    const platform::time::TimeSpan youngest = cases.front().old;
    // With an age of 60 minutes the youngest is 59:59 old when answered. The three are dated 0, 1
    // and 61 seconds before now, and moving the clock by 59:59 makes them 59:59, 60:00 and 61:00
    // old.
    for (std::size_t i = 0; i < cases.size(); ++i)
        PutBotChallenge("old-" + std::to_string(i), made - (cases[i].old - youngest));
    world.Loop().Advance(youngest);
    // The middle case sits exactly on the limit, so the clock must have moved by precisely this
    // much for its result to mean anything.
    ASSERT_EQ(platform::time::CurrentClock().UtcNow(), made + youngest);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::string id = "old-" + std::to_string(i);
        const RequestStatus answer = Respond(id, true);
        if (cases[i].stands) {
            EXPECT_TRUE(answer.IsSuccess()) << answer.ToString();
            // Stops the test when the record is missing, because the next line reads through it.
            ASSERT_TRUE(Stored<MatchRequest>(world, id));
            EXPECT_EQ(Stored<MatchRequest>(world, id)->State, State::ACCEPTED);
        } else {
            EXPECT_EQ(answer.Code(), RequestStatusCode::NotFound);
            // Checked apart from the answer: a request past its age is answered as not found even
            // while it is still stored, so only the missing record shows that the expiry work ran.
            EXPECT_FALSE(Stored<MatchRequest>(world, id)) << "the clock drops it";
        }
    }
}

// Lets a challenge sent by the account run out with no answer, and checks the last tick before the
// limit as well as the limit itself.
TEST_F(FriendMatchRules, AnExpiredChallengeGivesTheStakeBack) {
    const std::int64_t before = Coins();
    ASSERT_TRUE(Challenge("bot-team-02", false, 4).IsSuccess());
    // The stake is out of the account from the moment of sending, so the balance at the end can
    // only be restored by the expiry.
    ASSERT_EQ(Coins(), before - 4);
    const std::string id = world.Account() + "-friend-match-2";
    // Sent to a team that has since gone, so no bot answers it.
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        auto request = std::static_pointer_cast<MatchRequest>(w.Find(MatchRequest::Desc(), id));
        request->UserId = "gone-team";
        w.Put(*request);
    });
    // The expiry is still planned although the recipient is no bot, as it depends on the account
    // being the sender. Were it missing, the rest of the test would wait for nothing.
    ASSERT_TRUE(test_kit::local_service::PendingAt(world, "friend-match-expiry/" + id));
    const platform::time::DateTime expiry = Stored<MatchRequest>(world, id)->Date + MaxAge();

    // Stops one tick short of the expiry. Running the due work there must change nothing.
    world.Loop().Advance(expiry - platform::time::CurrentClock().UtcNow() - platform::time::TimeSpan::FromTicks(1));
    world.Service().Clock().RunDue(world.Account(), platform::time::CurrentClock().UtcNow());
    ASSERT_TRUE(Stored<MatchRequest>(world, id)) << "still open just before its age";
    EXPECT_EQ(Coins(), before - 4);

    // The last tick brings the time to exactly the request's date plus its age, which already
    // counts as due.
    world.Loop().Advance(platform::time::TimeSpan::FromTicks(1));
    world.Service().Clock().RunDue(world.Account(), platform::time::CurrentClock().UtcNow());
    EXPECT_FALSE(Stored<MatchRequest>(world, id));
    // The stake of 4 is back, so the balance equals the one from before the challenge.
    EXPECT_EQ(Coins(), before);
}

// Sends what the account has no right to, then withdraws a challenge of its own to show that the
// same remove request works for its owner.
TEST_F(FriendMatchRules, WhatIsNotTheAccountsIsRefused) {
    test_kit::local_service::Change(world, [&](world::Transaction& w) {
        MatchRequest between;
        // No state is set, so the pending state checked after the refusals is the one a new record
        // starts with.
        between.Identifier = "bots-match";
        between.Owner = "bot-team-01";
        between.UserId = "bot-team-02";
        between.Match = std::make_shared<::Message::Services::Match::FriendChallengeData>();
        w.Put(between);
    });
    // Sent directly so that the owner can be any user. The settings keep their default stake, and
    // both uses below are refused before anything is charged.
    const auto create = [&](const std::string& owner, const std::string& user) {
        auto request = std::make_shared<msg::FriendMatchRequestCreateRequest>();
        request->Owner = owner;
        request->UserId = user;
        request->Settings = std::make_shared<::Message::Services::Match::FriendChallengeSettings>();
        return SendDirect(world, "POST", "/api/social/createfriendmatchrequest", BodyOf(request));
    };
    // The decision is left at its default, since the recipient is checked before the decision is
    // read.
    const auto respond = [&](const std::string& id) {
        auto decision = std::make_shared<msg::FriendRequestDecisionRequest>();
        decision->Identifier = id;
        return SendDirect(world, "POST", "/api/social/respondtofriendmatchrequest", BodyOf(decision));
    };
    // Holds a function rather than a code, so each request is sent inside the loop, under the
    // trace that names it.
    struct Case {
        const char* what;
        std::function<int()> send;
        int code;
    };
    const std::vector<Case> cases = {
        {"a challenge in a bot's name", [&] { return create("bot-team-01", "bot-team-02"); }, 403},
        {"a challenge to an unknown user", [&] { return create(world.Account(), "nobody"); }, 403},
        {"an answer to a challenge between bots", [&] { return respond("bots-match"); }, 403},
        {"a challenge between bots removed",
         [&] { return SendDirect(world, "DELETE", "/api/social/removefriendmatchrequest/bots-match"); }, 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.send(), c.code);
    }
    // Neither the refused answer nor the refused removal may have touched the challenge between
    // the bots.
    EXPECT_EQ(Stored<MatchRequest>(world, "bots-match")->State, State::PENDING);

    // The user's own open challenge withdrawn: its stake comes back.
    const std::int64_t before = Coins();
    auto mine = std::make_shared<msg::FriendMatchRequestCreateRequest>();
    mine->Owner = world.Account();
    mine->UserId = "bot-team-03";
    mine->Settings = std::make_shared<::Message::Services::Match::FriendChallengeSettings>();
    mine->Settings->CoinAmount = 3;
    // The balance is read just before this, so the 3 coins missing afterwards are this challenge's
    // stake alone.
    ASSERT_EQ(SendDirect(world, "POST", "/api/social/createfriendmatchrequest", BodyOf(mine)), 200);
    EXPECT_EQ(Coins(), before - 3);
    std::string id;
    // The direct request returns only its code, so the new challenge's id is looked up in the
    // store by its recipient.
    for (auto& record : world.Service().Store().Begin(world.Account())->All(MatchRequest::Desc())) {
        const auto& request = static_cast<const MatchRequest&>(*record);
        if (request.UserId == "bot-team-03") id = *request.Identifier;
    }
    // An empty id would turn the delete below into a request for no challenge at all.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(SendDirect(world, "DELETE", "/api/social/removefriendmatchrequest/" + id), 200);
    // The clock has not been moved, so the bot has not answered and the removal finds the request
    // pending. That is the condition for returning its stake.
    EXPECT_EQ(Coins(), before);
}

}  // namespace
}  // namespace tools::local_service::rules
