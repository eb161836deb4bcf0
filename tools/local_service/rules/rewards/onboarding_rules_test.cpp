// The onboarding and promo-code rules on a seeded local world whose account
// document has three of the samples' login stages a day apart, offered for a
// week, one onboarding league match (the samples have none) and 25 coins for
// enabling notifications; the account claimed its first login stage a day
// ago, its onboarding challenge is inactive.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client_data/onboarding/requests/registration_requests.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/game_account/tutorial.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/packs.h"
#include "platform/time/clock.h"
#include "testing/fs/temporary_folder.h"
#include "testing/local_service/changed_samples.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::rewards::records::RewardContentDataContainer;
using client_data::rewards::requests::RewardRequests;
using network::core::status::RequestStatus;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::local_service::BodyOf;
using test_kit::local_service::Change;
using test_kit::local_service::SendDirect;
using test_kit::local_service::Stored;
using ::Message::Services::GameAccount::GameAccountResponse;
namespace inventory = ::Message::Services::InventoryItem;

class OnboardingRules : public ::testing::Test {
protected:
    // Reads the stored record again on each call, so an expectation after a request sees what the
    // service wrote and not a copy taken earlier. Keep a value such as Coins in a local before the
    // request when a test compares before and after.
    std::shared_ptr<GameAccountResponse> Account() { return Stored<GameAccountResponse>(world, world.Account()); }
    // Finds, edits and puts back the account inside one change of the world. The lookup is
    // dereferenced unchecked, so the account record must exist. Tests use this to reach states
    // that no call here produces, such as a won league match or an old claim date.
    void EditAccount(const std::function<void(GameAccountResponse&)>& edit) {
        Change(world, [&](world::Transaction& stored) {
            auto account = std::dynamic_pointer_cast<GameAccountResponse>(stored.Find(GameAccountResponse::Desc(), world.Account()));
            edit(*account);
            stored.Put(*account);
        });
    }
    // Counts the account's stored records of one type. Tests take the count before a call and
    // compare the growth, so they don't depend on how many cards or packs the seeded world starts
    // with.
    template <class Record>
    std::size_t Owned() {
        return world.Service().Store().Begin(world.Account())->OwnedBy(Record::Desc(), world.Account()).size();
    }
    // The account's id is the last part of the path in these calls. The result is the numeric
    // answer, where in these tests 604 goes with nothing left to claim or start and 403 with
    // another account's id.
    int Post(const std::string& call) { return SendDirect(world, "POST", "/api/gameaccount/" + call + "/" + world.Account()); }
    // This call carries the user in its body instead of the path. An empty user stands for the
    // world's own account; passing another id lets a test check that the service refuses to redeem
    // for someone else.
    int Redeem(const std::string& code, std::string user = {}) {
        auto request = std::make_shared<::Message::Services::GameAccount::PromoCodeRequest>();
        request->UserId = user.empty() ? world.Account() : user;
        request->PromoCode = code;
        return SendDirect(world, "POST", "/api/gameaccount/redeempromocode", BodyOf(request));
    }

    // Must stay declared before the world: members are built in order, and the world's initializer
    // already uses this folder's path. Destruction runs the other way round, so the world is gone
    // before its folder.
    test_kit::fs::TemporaryFolder samples;
    // Each entry names a file, a text in it and the text put in its place. The searched texts
    // repeat the samples word for word, so a change to the samples' stages, onboarding block or
    // league matches has to be followed here.
    test_kit::local_service::LocalWorld world{test_kit::local_service::ChangedSamples(
        samples.Path() / "samples",
        // Three of the samples' seven stages, so the last is reached soon.
        {{"config/AccountConfig.json",
          R"("stages": [{"packreward": "pack-starter"}, {"packreward": "pack-starter"}, {"packreward": "pack-pro"}, )"
          R"({"packreward": "pack-starter"}, {"packreward": "pack-pro"}, {"packreward": "pack-starter"}, )"
          R"({"packreward": "pack-special"}])",
          R"("stages": [{"packreward": "pack-starter"}, {"packreward": "pack-pro"}, {"packreward": "pack-starter"}])"},
         {"config/AccountConfig.json", "\"onboarding\": {", "\"onboarding\": {\"enablenotificationscoinreward\": 25,"},
         {"config/AccountConfig.json", "\"leaguematches\": []",
          "\"leaguematches\": [{\"packreward\": \"pack-starter\", \"opponent\": \"bot-team-01\"}]"}})};
};

// The stage counter starts at 1, since the first stage is claimed. One claim takes it to 2, a
// second within the day leaves it there, a claim a day later takes it to 3, and with three stages
// nothing is left.
TEST_F(OnboardingRules, EachLoginStageIsClaimedOnceADay) {
    const std::size_t cards = Owned<inventory::CardResponse>();
    ASSERT_EQ(Post("claimnextonboardingloginreward"), 200);
    EXPECT_EQ(Account()->Onboarding->LoginRewardNextStage, 2);
    EXPECT_GT(Owned<inventory::CardResponse>(), cards) << "the stage's pack is opened";
    EXPECT_EQ(Post("claimnextonboardingloginreward"), 604) << "within the day";
    EXPECT_EQ(Account()->Onboarding->LoginRewardNextStage, 2);
    // Moves the last claim back by 24 * 60 minutes, one whole day, instead of moving the clock.
    // The week's offer therefore doesn't come closer to its end, and the day's limit alone is
    // lifted.
    EditAccount([](GameAccountResponse& account) {
        account.Onboarding->LoginRewardLastClaimDate =
            account.Onboarding->LoginRewardLastClaimDate - TimeSpan::FromTicks(24 * 60 * TimeSpan::kTicksPerMinute);
    });
    ASSERT_EQ(Post("claimnextonboardingloginreward"), 200);
    // With the earliest possible claim date the day's limit can't be what refuses the next call.
    // The 604 that follows then shows that the stages have run out.
    EditAccount([](GameAccountResponse& account) { account.Onboarding->LoginRewardLastClaimDate = DateTime::MinValue(); });
    EXPECT_EQ(Post("claimnextonboardingloginreward"), 604) << "no stage left";
    // The counter is the zero-based index of the next stage, so 3 is one past the last of three.
    // The refused claim must not push it further.
    EXPECT_EQ(Account()->Onboarding->LoginRewardNextStage, 3);
}

// The samples' schedule as the daily-login screen reads it through the
// client's request: the seeded account has claimed the first stage, the
// second is open today, the rest wait; each stage names its pack.
TEST(SampleOnboarding, TheDailyLoginScheduleReadsFromTheSamples) {
    using client_data::onboarding::DailyLoginRewardDataContainer;
    using client_data::onboarding::DailyLoginRewardState;
    using client_data::onboarding::RegistrationRequests;
    // A world on the unchanged samples, unlike the fixture above, so all seven stages are there.
    test_kit::local_service::LocalWorld world;
    // Answer hands the client's request a callback and returns the callback's arguments, which are
    // unpacked here as the status and the schedule.
    const auto [status, schedule] = world.Answer<RequestStatus, DailyLoginRewardDataContainer>(
        [](auto callback) { RegistrationRequests::RequestGetDailyLoginReward(std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    // The schedule keeps its last stage apart from the list of bonuses. Appending it gives one run
    // of seven, six listed and one final, that a single loop can check by index.
    std::vector<DailyLoginRewardDataContainer::DailyReward> stages = schedule.ListBonuses();
    stages.push_back(schedule.FinalBonus());
    ASSERT_EQ(stages.size(), 7u);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE(i);
        // Index 0 is the seeded claim, index 1 is today's stage, and indexes 2 to 6 still wait.
        const auto expected = i == 0 ? DailyLoginRewardState::CLAIMED
                              : i == 1 ? DailyLoginRewardState::CLAIMABLE
                                       : DailyLoginRewardState::UPCOMING;
        EXPECT_EQ(stages[i].State(), expected);
        EXPECT_FALSE(stages[i].PackReward().GUID().empty());
    }
    // The seventh pack in the samples' list, which shows that the final bonus is the document's
    // last stage and not a repeat of another.
    EXPECT_EQ(stages.back().PackReward().GUID(), "pack-special");
    const auto account = Stored<GameAccountResponse>(world, world.Account());
    ASSERT_TRUE(account);
    // The offer is counted from the account's creation and not from its first claim: 7 * 24 gives
    // 168 hours.
    EXPECT_EQ(schedule.ExpireTime(), account->CreationDate + TimeSpan::FromTicks(7 * 24 * TimeSpan::kTicksPerHour));
    auto [available, offered] = world.Answer<RequestStatus, bool>(
        [](auto callback) { RegistrationRequests::RequestIsDailyLoginRewardAvailable(std::move(callback)); });
    EXPECT_TRUE(available.IsSuccess()) << available.ToString();
    EXPECT_TRUE(offered);
}

// Through the client's registration requests: the reward offered is the
// one granted. A stage renews at midnight UTC (the loop's clock starts at
// one), not a day after the last claim.
TEST_F(OnboardingRules, TheDailyLoginRewardIsGrantedWhenTheClientOffersIt) {
    using client_data::onboarding::RegistrationRequests;
    // Success is expected even when the answer is false: having no reward today is a normal
    // answer, not a failed request.
    const auto offered = [this] {
        auto [status, available] = world.Answer<RequestStatus, bool>(
            [](auto callback) { RegistrationRequests::RequestIsDailyLoginRewardAvailable(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return available;
    };
    // Returns the status unchecked, since some rows expect the claim to fail. The number of cards
    // is kept to compare with what the store gained; the pack itself isn't needed.
    const auto claim = [this] {
        auto [status, cards, pack] =
            world.Answer<RequestStatus, RegistrationRequests::CardList, client_data::inventory::CardPackDataContainer>(
                [](auto callback) { RegistrationRequests::RequestClaimDailyLoginReward(std::move(callback)); });
        return std::pair{status, cards.size()};
    };
    const auto hours = [this](int count) { world.Loop().Advance(TimeSpan::FromTicks(count * TimeSpan::kTicksPerHour)); };
    // The hours are steps from the row before, so the rows stand 22, 23, 25 and 49 hours after the
    // start. The third is three hours after the first one's claim, which a limit of 24 hours
    // between claims would refuse. Reordering the rows changes what each of them tests.
    const struct {
        const char* what;
        int hoursLater;
        bool offered;
        std::int32_t nextStage;
    } rows[] = {
        {"the second stage, late in the day", 22, true, 2},
        {"the same day", 1, false, 2},
        {"the next day, three hours after the claim", 2, true, 3},
        {"no stage left", 24, false, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        hours(row.hoursLater);
        // Comes after the clock has moved and before the client is asked, so the offer is judged
        // on newly read records and not on those of the row before.
        world.ReadAnew();
        // Taken anew for each row, as earlier rows have already added cards.
        const std::size_t owned = Owned<inventory::CardResponse>();
        EXPECT_EQ(offered(), row.offered);
        // The claim is sent even when nothing is offered. That way a row fails both if the client
        // offers what the service refuses and if the service grants what the client doesn't offer.
        const auto [status, cards] = claim();
        if (row.offered) {
            ASSERT_TRUE(status.IsSuccess()) << status.ToString();
            EXPECT_GT(cards, 0u);
            // The cards reported to the client must be as many as the store gained, so a card that
            // is shown but not stored, or stored but not shown, fails here.
            EXPECT_EQ(Owned<inventory::CardResponse>(), owned + cards) << "the stage's pack opened";
        } else {
            // The service's NoChange carries no pack, which the client reports as a failure.
            EXPECT_FALSE(status.IsSuccess()) << status.ToString();
            EXPECT_EQ(Owned<inventory::CardResponse>(), owned);
        }
        // Checked after refused claims too: a refusal must leave the counter at the value of the
        // row before, 2 after the second row and 3 after the last.
        EXPECT_EQ(Account()->Onboarding->LoginRewardNextStage, row.nextStage);
    }
}

// The week's offer still stands at its expiry time itself, and not after.
TEST_F(OnboardingRules, TheLoginOfferStandsUntilItsExpiryTimeItself) {
    using client_data::onboarding::RegistrationRequests;
    const auto offered = [this] {
        auto [status, available] = world.Answer<RequestStatus, bool>(
            [](auto callback) { RegistrationRequests::RequestIsDailyLoginRewardAvailable(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return available;
    };
    // Only the status matters in this test; the cards and the pack are dropped.
    const auto claim = [this] {
        auto [status, cards, pack] =
            world.Answer<RequestStatus, RegistrationRequests::CardList, client_data::inventory::CardPackDataContainer>(
                [](auto callback) { RegistrationRequests::RequestClaimDailyLoginReward(std::move(callback)); });
        return status;
    };
    world.Loop().Advance(TimeSpan::FromTicks(TimeSpan::kTicksPerHour));
    // Puts the creation exactly seven days before the current time. Creation plus a week then
    // equals now, which is the boundary under test: a comparison that leaves out the expiry time
    // itself would refuse here.
    EditAccount([](GameAccountResponse& account) {
        account.CreationDate = platform::time::CurrentClock().UtcNow() - TimeSpan::FromTicks(7 * TimeSpan::kTicksPerDay);
    });
    world.ReadAnew();
    EXPECT_TRUE(offered());
    // Asked of the service as well as the client, since both must treat the boundary alike.
    const RequestStatus atExpiry = claim();
    EXPECT_TRUE(atExpiry.IsSuccess()) << atExpiry.ToString();
    EXPECT_EQ(Account()->Onboarding->LoginRewardNextStage, 2);

    // A full day rules out the other reasons for a refusal: the day's limit from the claim just
    // made has passed, and the third stage is still unclaimed. What refuses now is the expiry.
    world.Loop().Advance(TimeSpan::FromTicks(TimeSpan::kTicksPerDay));
    world.ReadAnew();
    EXPECT_FALSE(offered());
    EXPECT_FALSE(claim().IsSuccess());
    // Still 2, so the late claim used up no stage.
    EXPECT_EQ(Account()->Onboarding->LoginRewardNextStage, 2);
}

// Through the client's registration requests: the document's 25 coins once.
TEST_F(OnboardingRules, TheNotificationRewardIsTheDocumentsCoinsOnce) {
    using client_data::onboarding::RegistrationRequests;
    using Label = ::Enum::Services::GameAccount::TransactionLabel;
    const auto claimed = [this] {
        auto [status, done] = world.Answer<RequestStatus, bool>(
            [](auto callback) { RegistrationRequests::RequestHasClaimedEnableNotifications(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return done;
    };
    // Leaves the status to the caller, because the second claim is expected to end with NoChange
    // instead of success.
    const auto claim = [this] {
        auto [status] = world.Answer<RequestStatus>(
            [](auto callback) { RegistrationRequests::RequestTryClaimEnableNotificationsReward(std::move(callback)); });
        return status;
    };
    // The amount comes from the changed account document, where the fixture sets 25. It is read
    // before the claim, as the client would show it beforehand.
    auto [read, reward] = world.Answer<RequestStatus, std::uint32_t>(
        [](auto callback) { RegistrationRequests::RequestGetEnableNotificationsReward(std::move(callback)); });
    ASSERT_TRUE(read.IsSuccess()) << read.ToString();
    EXPECT_EQ(reward, 25u);
    EXPECT_FALSE(claimed());
    // The balance before the claim; later checks compare with it plus 25, both after the first
    // claim and after the refused second one.
    const std::int64_t coins = Account()->Coins;

    const RequestStatus first = claim();
    ASSERT_TRUE(first.IsSuccess()) << first.ToString();
    EXPECT_TRUE(claimed()) << "the client holds the claimed record";
    EXPECT_EQ(Account()->Coins, coins + 25);
    // The balance alone could hide a wrong booking. The label must find exactly one transaction,
    // an income of 25 in coins.
    const auto credited = test_kit::local_service::Transactions(world, Label::ENABLE_NOTIFICATIONS);
    ASSERT_EQ(credited.size(), 1u);
    EXPECT_EQ(credited[0]->TransactionType, ::Enum::Services::GameAccount::TransactionType::INCOME);
    EXPECT_EQ(credited[0]->CurrencyType, ::Enum::Services::GameAccount::CurrencyType::COIN);
    EXPECT_EQ(credited[0]->CurrencyAmount, 25u);

    // The repeat is told apart from a failure by its code, and it must neither credit nor book
    // anything.
    EXPECT_EQ(claim().Code(), network::core::status::RequestStatusCode::NoChange);
    // Until here the client could answer from the record it holds after its own claim. Reading
    // anew checks that the claim is also remembered by the service.
    world.ReadAnew();
    EXPECT_TRUE(claimed());
    EXPECT_EQ(Account()->Coins, coins + 25);
    EXPECT_EQ(test_kit::local_service::Transactions(world, Label::ENABLE_NOTIFICATIONS).size(), 1u);
}

// Runs the same call in three states: without a won match, with one whose reward is open, and
// again after it was claimed. Only the middle one may give cards.
TEST_F(OnboardingRules, AWonQualificationMatchGivesItsPackOnce) {
    EXPECT_EQ(Post("claimnextonboardingmatchreward"), 604) << "no match won";
    // No match is played here, so the win is written into the account. The opponent is the one the
    // fixture puts into the document's league matches, and the list holds this single match.
    EditAccount([](GameAccountResponse& account) {
        auto match = std::make_shared<::Message::Services::GameAccount::OnboardingLeagueMatchData>();
        match->Opponent = "bot-team-01";
        match->RewardAchieved = true;
        account.Onboarding->LeagueMatches =
            std::make_shared<std::vector<std::shared_ptr<::Message::Services::GameAccount::OnboardingLeagueMatchData>>>(1, match);
    });
    const std::size_t cards = Owned<inventory::CardResponse>();
    ASSERT_EQ(Post("claimnextonboardingmatchreward"), 200);
    EXPECT_EQ(Owned<inventory::CardResponse>(), cards + 3) << "the starter pack's three cards";
    // The claim is recorded on the match itself, which is what the repeated call below has to
    // respect.
    EXPECT_TRUE(Account()->Onboarding->LeagueMatches->at(0)->RewardClaimed);
    EXPECT_EQ(Post("claimnextonboardingmatchreward"), 604);
    EXPECT_EQ(Owned<inventory::CardResponse>(), cards + 3);
}

// An inactive challenge can't be started, an active one can be started once, and a repeat must not
// restart its time.
TEST_F(OnboardingRules, AnActiveChallengeStartsOnce) {
    EXPECT_EQ(Post("startonboardingchallenge"), 604) << "inactive";
    // Clears the start flag along with activating the challenge, so the next call meets one that
    // is active and not yet started.
    EditAccount([](GameAccountResponse& account) {
        account.Onboarding->OnboardingChallenge->Active = true;
        account.Onboarding->OnboardingChallenge->HasStartTime = false;
    });
    ASSERT_EQ(Post("startonboardingchallenge"), 200);
    EXPECT_TRUE(Account()->Onboarding->OnboardingChallenge->HasStartTime);
    // Kept so that the repeat can be checked against it. The answer 604 alone wouldn't show
    // whether the start time had been moved.
    const DateTime started = Account()->Onboarding->OnboardingChallenge->StartTime;
    EXPECT_EQ(Post("startonboardingchallenge"), 604);
    EXPECT_EQ(Account()->Onboarding->OnboardingChallenge->StartTime, started);
}

// The three calls name the other account in the path, the promo code names it in the body. Both
// ways must be refused with 403, whatever the state of the claim.
TEST_F(OnboardingRules, AnotherAccountsClaimsAreRefused) {
    for (const char* call : {"claimnextonboardingloginreward", "claimnextonboardingmatchreward", "startonboardingchallenge"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(SendDirect(world, "POST", std::string("/api/gameaccount/") + call + "/bot-team-01"), 403);
    }
    // The code is a valid one, as the promo-code test below shows, so the refusal comes from the
    // user and not from the code.
    EXPECT_EQ(Redeem("WELCOME", "bot-team-01"), 403);
}

// Covers both kinds of reward a code gives here: WELCOME leaves an unopened pack, LOCALCUP gives
// cards straight away.
TEST_F(OnboardingRules, APromoCodeIsRedeemedOncePerAccount) {
    const std::size_t packs = Owned<inventory::PackResponse>();
    // Through the client: the code is sent trimmed.
    auto [status, content] = world.Answer<RequestStatus, RewardContentDataContainer>(
        [](auto callback) { RewardRequests::RequestRedeemPromoCode(" WELCOME ", std::move(callback)); });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(Owned<inventory::PackResponse>(), packs + 1) << "an unopened starter pack";
    // Counted after WELCOME and before the rows, so a later growth in cards can come from LOCALCUP
    // alone.
    const std::size_t cards = Owned<inventory::CardResponse>();
    // The order matters. WELCOME was redeemed through the client above, so it answers 604; an
    // unknown code answers 704, and so does the lower-case spelling, as codes are matched by case.
    // LOCALCUP works the first time and is used up the second.
    const struct {
        const char* code;
        int answer;
    } rows[] = {{"WELCOME", 604}, {"NOSUCHCODE", 704}, {"welcome", 704}, {"LOCALCUP", 200}, {"LOCALCUP", 604}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Redeem(row.code), row.answer);
    }
    // Still one more than at the start: neither the refused codes nor LOCALCUP leave another
    // unopened pack.
    EXPECT_EQ(Owned<inventory::PackResponse>(), packs + 1);
    EXPECT_GT(Owned<inventory::CardResponse>(), cards) << "the cup's pack is opened at once";
    // The redemption must be kept in stored data; if it lived in the running service's memory
    // alone, WELCOME would work again here.
    world.Restart();
    EXPECT_EQ(Redeem("WELCOME"), 604) << "remembered across a restart";
}

// The onboarding challenge of an hour against at most seven bots: the first
// place gives 300 coins and a pack, the second 100 coins, the others nothing.
class OnboardingChallengeClaim : public ::testing::Test {
protected:
    std::shared_ptr<GameAccountResponse> Account() { return Stored<GameAccountResponse>(world, world.Account()); }
    // The placement is what the sender says it reached, so the tests can send places that don't
    // exist. An empty user stands for the world's own account.
    int Claim(std::uint32_t placement, std::string user = {}) {
        auto request = std::make_shared<::Message::Services::GameAccount::OnboardingChallengeRewardRequest>();
        request->Identifier = user.empty() ? world.Account() : user;
        request->Placement = placement;
        return SendDirect(world, "POST", "/api/gameaccount/claimonboardingchallengereward", BodyOf(request));
    }
    // Sets the start relative to the current time, together with the flag that a start time
    // exists. With the hour set below, 30 minutes ago means still running and 61 minutes ago means
    // over by one minute. A second call replaces the first one's start.
    void StartedAgo(TimeSpan ago) {
        Change(world, [&](world::Transaction& stored) {
            auto account = std::dynamic_pointer_cast<GameAccountResponse>(stored.Find(GameAccountResponse::Desc(), world.Account()));
            account->Onboarding->OnboardingChallenge->HasStartTime = true;
            account->Onboarding->OnboardingChallenge->StartTime = platform::time::CurrentClock().UtcNow() - ago;
            stored.Put(*account);
        });
    }
    std::size_t Packs() {
        return world.Service().Store().Begin(world.Account())->OwnedBy(inventory::PackResponse::Desc(), world.Account()).size();
    }

    // Declared before the world, which needs the path while it is being built.
    test_kit::fs::TemporaryFolder samples;
    // The first searched text runs across several lines, so it depends on the samples' line breaks
    // and indentation as well as their words. The replacement splits one 100-coin place into two
    // and adds the limit of seven bots.
    test_kit::local_service::LocalWorld world{test_kit::local_service::ChangedSamples(
        samples.Path() / "samples",
        {{"config/ChallengeConfig.json",
          "\"coins\": 100,\n                    \"pack\": \"\",\n                    \"customicon\": {\n                        "
          "\"path\": \"\"\n                    }\n                }\n            ]\n        },\n        \"botteamskillrange\"",
          "\"coins\": 300, \"pack\": \"pack-starter\", \"customicon\": {\"path\": \"\"}}, "
          "{\"coins\": 100, \"pack\": \"\", \"customicon\": {\"path\": \"\"}}]}, \"botteamsmax\": 7, \"botteamskillrange\""},
         {"config/ChallengeConfig.json", "\"challengedurationminutes\": 0,", "\"challengedurationminutes\": 60,"}})};
};

TEST_F(OnboardingChallengeClaim, IsRefusedUntilTheChallengeEndsAndForAPlaceTheBoardCannotHave) {
    StartedAgo(TimeSpan::FromTicks(30 * TimeSpan::kTicksPerMinute));
    EXPECT_EQ(Claim(1), 604) << "half an hour into the hour";
    StartedAgo(TimeSpan::FromTicks(61 * TimeSpan::kTicksPerMinute));
    // Seven bots and the account make eight places, so 1 to 8 can be claimed. 0 and 9 are the
    // nearest values outside, and they answer 400, unlike the 604 for a claim that comes too
    // early.
    const struct {
        std::uint32_t placement;
        int answer;
    } refused[] = {{0, 400}, {9, 400}};
    for (const auto& row : refused) {
        SCOPED_TRACE(row.placement);
        EXPECT_EQ(Claim(row.placement), row.answer);
    }
    EXPECT_EQ(Claim(1, "bot-team-01"), 403);
    // None of the refusals may use up the claim, or the account would lose its reward to a
    // mistaken request.
    EXPECT_FALSE(Account()->Onboarding->OnboardingChallenge->LeaderboardRewardClaimed);
}

TEST_F(OnboardingChallengeClaim, GivesThePlacesRewardOnce) {
    StartedAgo(TimeSpan::FromTicks(61 * TimeSpan::kTicksPerMinute));
    const std::int64_t coins = Account()->Coins;
    const std::size_t packs = Packs();
    ASSERT_EQ(Claim(1), 200);
    EXPECT_EQ(Account()->Coins, coins + 300);
    EXPECT_EQ(Packs(), packs + 1);
    EXPECT_TRUE(Account()->Onboarding->OnboardingChallenge->LeaderboardRewardClaimed);
    EXPECT_EQ(Account()->Onboarding->OnboardingChallenge->LeaderboardRewardAmount, 300);
    // Asks for the second place, which has 100 coins of its own. The claim is spent for the whole
    // challenge and not per place, so it gives nothing more.
    EXPECT_EQ(Claim(2), 604) << "claimed already";
    EXPECT_EQ(Account()->Coins, coins + 300);
}

TEST_F(OnboardingChallengeClaim, APackThatDoesNotFitGivesNothing) {
    StartedAgo(TimeSpan::FromTicks(61 * TimeSpan::kTicksPerMinute));
    // The boardroom holds 50 cards: the first place's pack of three does not fit.
    Change(world, [&](world::Transaction& stored) {
        // Starts at the number of cards already owned and stops at 50, so the boardroom ends up
        // exactly full: with 12 cards it adds filler-12 to filler-49, which is 38 more.
        for (std::size_t i = stored.OwnedBy(inventory::CardResponse::Desc(), world.Account()).size(); i < 50; ++i) {
            inventory::CardResponse card;
            card.Identifier = "filler-" + std::to_string(i);
            card.Owner = world.Account();
            card.CardType = ::Enum::Services::InventoryItem::CardType::DRAFT;
            card.Draft = std::make_shared<inventory::DraftCard>();
            stored.Put(card);
        }
    });
    const std::int64_t coins = Account()->Coins;
    const std::size_t packs = Packs();
    EXPECT_EQ(Claim(1), 701);
    // The first place also carries 300 coins, which would fit. They must stay unpaid along with
    // the pack, and the claim stays open, so the reward is given whole or not at all.
    EXPECT_EQ(Account()->Coins, coins);
    EXPECT_EQ(Packs(), packs);
    EXPECT_FALSE(Account()->Onboarding->OnboardingChallenge->LeaderboardRewardClaimed);
}

TEST_F(OnboardingChallengeClaim, APlaceWithoutARewardIsClaimedForNothing) {
    StartedAgo(TimeSpan::FromTicks(61 * TimeSpan::kTicksPerMinute));
    const std::int64_t coins = Account()->Coins;
    // Place 8 is valid but has no entry among the two rewards. It still answers 200 and marks the
    // claim as done with an amount of 0, unlike place 9, which is refused.
    ASSERT_EQ(Claim(8), 200) << "last behind the seven bots";
    EXPECT_EQ(Account()->Coins, coins);
    EXPECT_TRUE(Account()->Onboarding->OnboardingChallenge->LeaderboardRewardClaimed);
    EXPECT_EQ(Account()->Onboarding->OnboardingChallenge->LeaderboardRewardAmount, 0);
}

// The samples' account document gives a login stage a day and no league match.
TEST(SampleOnboarding, ClaimsTodaysLoginStageOnly) {
    test_kit::local_service::LocalWorld world;
    // The fixture's helpers aren't available to a plain test, so the same request is built here
    // for the unchanged samples.
    const auto post = [&world](const std::string& call) {
        return SendDirect(world, "POST", "/api/gameaccount/" + call + "/" + world.Account());
    };
    EXPECT_EQ(post("claimnextonboardingloginreward"), 200);
    EXPECT_EQ(post("claimnextonboardingloginreward"), 604) << "within the day";
    // The samples define no league match, so there is nothing to claim and the answer is 604 and
    // not an error about the call.
    EXPECT_EQ(post("claimnextonboardingmatchreward"), 604);
}

}  // namespace
}  // namespace tools::local_service::rules
