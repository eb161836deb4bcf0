// The reward-track rules through the client's own requests on a seeded local
// world: three daily missions (the training one at 1 of 2), the manager
// level, the daily spinner, the season pass's track at 0; 150 coins, 25000
// cash.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/rewards/requests/season_pass_requests.h"
#include "client_data/shop/requests/shop_requests.h"
#include "network/core/message/network_request.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/facilities.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/reward_track/reward_response.h"
#include "network/messages/reward_track/reward_track.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/reward_track/rewards.h"
#include "platform/time/clock.h"
#include "testing/fs/temporary_folder.h"
#include "testing/local_service/changed_samples.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service::rules {
namespace {

using client_data::rewards::records::ClaimReferenceDataContainer;
using client_data::rewards::records::RewardContentDataContainer;
using client_data::rewards::requests::RewardRequests;
using client_data::rewards::requests::SeasonPassRequests;
using client_data::shop::ShopRequests;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::local_service::BodyOf;
using test_kit::local_service::Change;
using test_kit::local_service::LocalWorld;
using test_kit::local_service::SendDirect;
using test_kit::local_service::Stored;
using test_kit::local_service::Transactions;
using Label = ::Enum::Services::GameAccount::TransactionLabel;
using ::Message::Services::GameAccount::GameAccountResponse;
using ::Message::Services::RewardTrack::RewardTrackResponse;
namespace inventory = ::Message::Services::InventoryItem;

// Reads the platform's current clock, the one the spin tests compare stored times with. Those
// checks ask for equality, so they hold only while that clock stands still between the claim and
// the check.
DateTime Now() { return platform::time::CurrentClock().UtcNow(); }
// The day count is widened to 64 bits first, so the whole product of minutes and ticks is worked
// out in 64 bits rather than in int.
TimeSpan Days(int days) { return TimeSpan::FromTicks(std::int64_t{days} * 24 * 60 * TimeSpan::kTicksPerMinute); }

// What the reward tests share: the world, its balances and tracks.
class RewardWorld {
public:
    // Only a reference is kept, so the world must outlive this object. The fixtures therefore
    // declare their world above their RewardWorld.
    explicit RewardWorld(LocalWorld& world) : world_(world) {}

    // Reads the stored record on each call. A pointer taken before a claim keeps its old balances,
    // which lets a test compare before and after; for the new values, call this again.
    std::shared_ptr<GameAccountResponse> Account() { return Stored<GameAccountResponse>(world_, world_.Account()); }
    // Sets the balance directly in the store, so no wallet transaction is written and the tests'
    // transaction counts stay those of the rules alone.
    void SetCoins(std::int64_t coins) {
        Change(world_, [&](world::Transaction& stored) {
            auto account = std::dynamic_pointer_cast<GameAccountResponse>(stored.Find(GameAccountResponse::Desc(), world_.Account()));
            account->Coins = coins;
            stored.Put(*account);
        });
    }
    // A mission's track id is the account id, a hyphen and the definition's id. The manager level,
    // the season pass and the daily spinner follow the same pattern, so the tests build those ids
    // by hand.
    std::string Mission(const char* definition) { return world_.Account() + "-" + definition; }
    std::shared_ptr<RewardTrackResponse> Track(const std::string& id) { return Stored<RewardTrackResponse>(world_, id); }
    // Writes the count and nothing else: no level is marked as unlocked here. A claim that
    // succeeds afterwards shows that the service works out what is unlocked from the count itself.
    void SetCount(const std::string& id, std::uint32_t count) {
        Change(world_, [&](world::Transaction& stored) {
            auto track = std::dynamic_pointer_cast<RewardTrackResponse>(stored.Find(RewardTrackResponse::Desc(), id));
            track->Count = count;
            stored.Put(*track);
        });
    }
    // Puts the track's end one minute before now instead of removing it, so the record is still
    // there but no longer runs. The client must read anew, or it would go on with the running
    // track it already holds.
    void EndTrack(const std::string& id) {
        Change(world_, [&](world::Transaction& stored) {
            auto track = std::dynamic_pointer_cast<RewardTrackResponse>(stored.Find(RewardTrackResponse::Desc(), id));
            track->ExpirationTime = Now() - TimeSpan::FromTicks(TimeSpan::kTicksPerMinute);
            stored.Put(*track);
        });
        world_.ReadAnew();
    }
    // The account's track of the document's season pass (the seeded one's id), running now with `count`;
    // the client reads anew.
    std::string AddSeasonPass(std::uint32_t count) {
        // Uses the seeded pass's own id, so the Put replaces that record instead of adding a
        // second season pass. Whatever is not set below, such as the bought pass or claimed
        // levels, starts at its default again.
        const std::string id = world_.Account() + "-season-pass";
        Change(world_, [&](world::Transaction& stored) {
            RewardTrackResponse track;
            track.Identifier = id;
            track.Owner = world_.Account();
            track.DefinitionId = "season-pass-1";
            track.ActivationSetId = "season-pass";
            // The track runs from a day ago to a day ahead, so now is well inside it whatever the
            // clock's hour.
            track.CreationTime = Now() - Days(1);
            track.ExpirationTime = Now() + Days(1);
            track.Count = count;
            stored.Put(track);
        });
        // The record was written behind the client's back; without this its requests would still
        // go by the tracks it read earlier.
        world_.ReadAnew();
        return id;
    }
    std::size_t Packs() {
        // The transaction is opened just to count the account's packs; nothing is written through
        // it.
        return world_.Service().Store().Begin(world_.Account())->OwnedBy(inventory::PackResponse::Desc(), world_.Account()).size();
    }

    // Sends the claim the way the game does and gives the client's reading of the answer. The
    // level and the reward are indexes from 0: level 1's second reward is (0, 1).
    RequestStatus Claim(const std::string& track, int level, int reward) {
        auto [status, content] = world_.Answer<RequestStatus, RewardContentDataContainer>([=](auto callback) {
            RewardRequests::RequestClaimSpecificReward(ClaimReferenceDataContainer(track, level, reward), std::move(callback));
        });
        return status;
    }
    // The claim as the service answers it: the client reads a 604 as done.
    int ClaimDirect(const std::string& track, std::uint32_t level, std::uint32_t reward) {
        using namespace ::Message::Services::RewardTrack;
        auto request = std::make_shared<RewardClaimRequest>();
        request->Identifier = track;
        auto reference = std::make_shared<RewardClaimReference>();
        reference->LevelIndex = level;
        reference->RewardDefinitionIndex = reward;
        // The vector's count-and-value constructor: a list of one reference. The request takes a
        // list, though the tests claim one reward at a time.
        request->Rewards = std::make_shared<std::vector<std::shared_ptr<RewardClaimReference>>>(1, reference);
        return SendDirect(world_, "POST", "/api/rewardtrack/claimreward", BodyOf(request));
    }
    // The offer is what the client believes the price to be. Passing it in freely lets a test name
    // a wrong price and see the service refuse it instead of charging its own.
    RequestStatus Abort(const std::string& track, bool free, std::uint32_t coins) {
        client_data::user::RewardTrackAbortDataContainer offer;
        offer.HasFreeUse = free;
        offer.CoinCost = coins;
        auto [status] = world_.Answer<RequestStatus>(
            [=](auto callback) { RewardRequests::RequestAbortRewardTrack(track, offer, std::move(callback)); });
        return status;
    }

private:
    LocalWorld& world_;
};

// The test framework builds a new fixture for each test, so every test starts from a freshly
// seeded world and no balance or claim carries over to the next.
class RewardRules : public ::testing::Test {
protected:
    LocalWorld world;
    // Built from the world above, since members are initialized in the order of their declaration;
    // swapping the two would hand over a world not yet built.
    RewardWorld rewards{world};
};

TEST_F(RewardRules, AReachedMissionRewardIsClaimedOnce) {
    const std::string training = rewards.Mission("mission-training");
    // 1 of 2: nothing unlocked yet.
    EXPECT_EQ(rewards.ClaimDirect(training, 0, 0), 604);
    rewards.SetCount(training, 2);
    // Balances, experience and transaction count are taken after the count is set and before the
    // claim, so the differences below come from the claim alone.
    const std::int64_t cash = rewards.Account()->Cash;
    const std::uint32_t experience = rewards.Track(world.Account() + "-manager-level")->Count;
    const std::size_t written = Transactions(world, Label::REWARD_TRACK_REWARD).size();
    const RequestStatus claimed = rewards.Claim(training, 0, 0);
    ASSERT_TRUE(claimed.IsSuccess()) << claimed.ToString();
    EXPECT_EQ(rewards.Account()->Cash, cash + 1000);
    ASSERT_EQ(Transactions(world, Label::REWARD_TRACK_REWARD).size(), written + 1);
    // The claim's trigger: one point of manager-level experience.
    EXPECT_EQ(rewards.Track(world.Account() + "-manager-level")->Count, experience + 1);
    // The second claim goes directly to the service, because the client would turn the 604 into a
    // success and hide the difference. The balance and the transaction count after it show that
    // nothing was paid again.
    EXPECT_EQ(rewards.ClaimDirect(training, 0, 0), 604);
    EXPECT_EQ(rewards.Account()->Cash, cash + 1000);
    EXPECT_EQ(Transactions(world, Label::REWARD_TRACK_REWARD).size(), written + 1);
}

// Two kinds of refusal: a record of another owner, and a reference that the definition does not
// have. The mission's count is still 1 of 2, so the 400 for index 5 shows that the reference is
// checked before what is unlocked.
TEST_F(RewardRules, ClaimsOfAnotherOrUnknownRecordAreRefused) {
    EXPECT_EQ(rewards.ClaimDirect("bot-team-01-manager-level", 0, 0), 403);
    // A reference past the definition's rewards.
    EXPECT_EQ(rewards.ClaimDirect(rewards.Mission("mission-training"), 0, 5), 400);

    const struct {
        const char* target;
        int code;
    } resets[] = {
        {"/api/rewardtrack/debugresetrewardtrack/bot-team-01-manager-level", 403},
        {"/api/rewardtrack/debugresetrewardtrack/no-such-track", 704},
        {"/api/rewardtrack/debugresetrewardspinner/no-such-spinner", 704},
    };
    // Each row is sent as it stands, without a body, as the id to reset is part of the path. The
    // trace names the row that fails.
    for (const auto& reset : resets) {
        SCOPED_TRACE(reset.target);
        EXPECT_EQ(SendDirect(world, "POST", reset.target), reset.code);
    }
}

// A claim comes first, so that the reset has both a count and a claimed reward to clear. Checking
// the count alone would not show that the claim is forgotten; the second successful claim does.
TEST_F(RewardRules, TheDebugResetsStartATrackAndTheSpinnerAnew) {
    const std::string training = rewards.Mission("mission-training");
    rewards.SetCount(training, 2);
    ASSERT_TRUE(rewards.Claim(training, 0, 0).IsSuccess());
    EXPECT_EQ(SendDirect(world, "POST", "/api/rewardtrack/debugresetrewardtrack/" + training), 200);
    EXPECT_EQ(rewards.Track(training)->Count, 0u);
    // The reset took the count back to 0, so it has to reach 2 again before the reward is
    // unlocked.
    rewards.SetCount(training, 2);
    EXPECT_TRUE(rewards.Claim(training, 0, 0).IsSuccess()) << "the reset's track claims again";

    // The seeded spinner has a streak of 1 and a last spin a day old, so both checks below see a
    // value that the reset really changed.
    const std::string spinner = world.Account() + "-daily-spinner";
    EXPECT_EQ(SendDirect(world, "POST", "/api/rewardtrack/debugresetrewardspinner/" + spinner), 200);
    const auto reset = Stored<::Message::Services::RewardTrack::RewardSpinnerResponse>(world, spinner);
    EXPECT_EQ(reset->Streak, 0);
    EXPECT_EQ(reset->LastSpinTime, DateTime::MinValue());
}

TEST_F(RewardRules, ThePassIsBoughtOnceForTheCurrentSeasonPassAndOpensItsRewards) {
    // Buys through the shop as the client does. Only the status matters here; the label and the
    // purchased entries of the answer are dropped.
    const auto buy = [&] {
        auto [status, label, entries] = world.Answer<RequestStatus, Label, std::vector<client_data::shop::PurchaseDataContainer>>(
            [](auto callback) { ShopRequests::RequestPurchaseItem("season-pass", std::move(callback)); });
        return status.Code();
    };
    // The seeded world's season pass runs; with its track ended there is none to buy the pass for.
    const std::string seeded = world.Account() + "-season-pass";
    ASSERT_TRUE(rewards.Track(seeded)) << "the seeded season pass";
    EXPECT_EQ(rewards.Track(seeded)->Count, 0u);
    EXPECT_FALSE(rewards.Track(seeded)->BoughtPass);
    // The seeded pass has to end before the first purchase, or that purchase would find a running
    // season pass and be refused for its coins instead.
    rewards.EndTrack(seeded);
    EXPECT_EQ(buy(), RequestStatusCode::NoChange) << "no season pass runs";
    const std::string pass = rewards.AddSeasonPass(100);  // level 1 reached
    EXPECT_EQ(pass, seeded) << "the seeded track, running again";
    EXPECT_EQ(rewards.Claim(pass, 0, 1).Code(), RequestStatusCode::HttpForbidden) << "the pass's reward before the pass";
    EXPECT_EQ(buy(), RequestStatusCode::InsufficientCoins) << "150 coins for 200";
    EXPECT_FALSE(rewards.Track(pass)->BoughtPass);
    // 250 coins less the price of 200 leave 50. The rest also shows that a second purchase is
    // turned down as bought already, not charged in part.
    rewards.SetCoins(250);
    EXPECT_EQ(buy(), RequestStatusCode::HttpOK);
    EXPECT_TRUE(rewards.Track(pass)->BoughtPass);
    EXPECT_EQ(rewards.Account()->Coins, 50);
    // One transaction after three attempts: the two refused ones before it left no record.
    EXPECT_EQ(Transactions(world, Label::BUY_SHOP_PASS).size(), 1u);
    EXPECT_EQ(buy(), RequestStatusCode::NoChange) << "bought already";
    EXPECT_EQ(rewards.Account()->Coins, 50);
    // Both rewards of level 1: 1000 cash, then the pass's 5 coins.
    const std::int64_t cash = rewards.Account()->Cash;
    EXPECT_TRUE(rewards.Claim(pass, 0, 0).IsSuccess());
    // Index 1 is the reward that was forbidden before the purchase. Its 5 coins bring the 50 left
    // to 55.
    EXPECT_TRUE(rewards.Claim(pass, 0, 1).IsSuccess());
    EXPECT_EQ(rewards.Account()->Cash, cash + 1000);
    EXPECT_EQ(rewards.Account()->Coins, 55);
}

TEST_F(RewardRules, TheNextSeasonPassLevelIsBoughtForTheDocumentsCoins) {
    const std::string pass = rewards.AddSeasonPass(40);  // into level 1 of 100
    // Names no track: the client's request finds the running season pass by itself, which is why
    // the mission at the end of the test has to be sent directly.
    const auto skip = [&] {
        auto [status] = world.Answer<RequestStatus>(
            [](auto callback) { SeasonPassRequests::RequestSkipSeasonPassLevel(std::move(callback)); });
        return status.Code();
    };
    ASSERT_EQ(skip(), RequestStatusCode::HttpOK);
    // The count is raised to the level's threshold, not by a whole level: 40 becomes 100, not 140.
    // The progress already made is absorbed by the bought level.
    EXPECT_EQ(rewards.Track(pass)->Count, 100u);
    ASSERT_TRUE(rewards.Track(pass)->Levels);
    EXPECT_EQ(rewards.Track(pass)->Levels->size(), 10u) << "a tracked level per defined level";
    // 150 coins less the level's price of 10.
    EXPECT_EQ(rewards.Account()->Coins, 140);
    EXPECT_EQ(Transactions(world, Label::REWARD_TRACK_LEVEL_BUYOUT).size(), 1u);
    EXPECT_TRUE(rewards.Claim(pass, 0, 0).IsSuccess()) << "the level's rewards are unlocked";
    // One coin short of the price of 10, the nearest amount that must be refused; the count
    // checked below must stay where it was.
    rewards.SetCoins(9);
    EXPECT_EQ(skip(), RequestStatusCode::InsufficientCoins);
    EXPECT_EQ(rewards.Track(pass)->Count, 100u);
    // Plenty of coins, so the refusal that follows can come only from there being no further
    // level.
    rewards.SetCoins(100);
    rewards.SetCount(pass, 100000);  // past the last of ten levels
    EXPECT_EQ(skip(), RequestStatusCode::NoChange);
    EXPECT_EQ(rewards.Account()->Coins, 100);
    // A mission is no season pass.
    auto request = std::make_shared<network::core::message::NetworkDatabaseRequest>();
    request->Identifier = rewards.Mission("mission-training");
    EXPECT_EQ(SendDirect(world, "POST", "/api/rewardtrack/buyoutseasonpasslevel", BodyOf(request)), 403);
}

// The samples' missions have no free-abort period and no abort cost.
TEST_F(RewardRules, AMissionIsAbortedOnceForItsPrice) {
    const std::string training = rewards.Mission("mission-training");
    // The free abort is asked for although the definition grants none. The request is refused as a
    // wrong price and the mission runs on, as the paid abort right after it shows.
    EXPECT_EQ(rewards.Abort(training, true, 0).Code(), RequestStatusCode::HttpBadRequest) << "no free abort";
    ASSERT_EQ(rewards.Abort(training, false, 0).Code(), RequestStatusCode::HttpOK);
    // An aborted mission keeps its record and has its end moved to now or earlier, which is how
    // the next attempt finds it ended already.
    EXPECT_LE(rewards.Track(training)->ExpirationTime, Now());
    EXPECT_EQ(rewards.Abort(training, false, 0).Code(), RequestStatusCode::NoChange);
    // The manager level belongs to the account but is no mission, so owning a track is not enough
    // to abort it.
    EXPECT_EQ(rewards.Abort(world.Account() + "-manager-level", false, 0).Code(), RequestStatusCode::HttpForbidden);
}

class PricedAborts : public ::testing::Test {
protected:
    // Holds the changed samples that the world is built from. It is declared first so that it
    // exists before the world and is removed only after the world is gone.
    test_kit::fs::TemporaryFolder samples;
    // Sets a free abort every 1440 minutes, which is one day, and a price of 20 coins after that.
    // The sample text is replaced literally, so the old strings must match the sample's file to
    // the character.
    LocalWorld world{test_kit::local_service::ChangedSamples(
        samples.Path() / "samples",
        {{"config/RewardTrackConfig.json", "\"mission\": {}",
          "\"mission\": {\"freeabortmissionintervalminutes\": 1440, \"abortmissioncostcoins\": 20}"},
         // The win mission's reward gives a starter pack too.
         {"config/RewardTrackConfig.json", "\"rewardtracks\": [],", "\"pack\": \"pack-starter\", \"rewardtracks\": [],"}})};
    RewardWorld rewards{world};
};

// Three missions are needed, as an aborted one cannot be aborted again: the first goes free, the
// second is paid for and the third is refused for lack of coins.
TEST_F(PricedAborts, TheFirstAbortOfADayIsFreeThenTheCoinsArePaid) {
    const std::string win = rewards.Mission("mission-win-league");
    const std::string training = rewards.Mission("mission-training");
    const std::string card = rewards.Mission("mission-match-card");
    ASSERT_EQ(rewards.Abort(win, true, 0).Code(), RequestStatusCode::HttpOK);
    // The free abort must leave its time on the account; that time is what makes the next free
    // request fail inside the same day.
    EXPECT_GT(rewards.Account()->RewardTrackLastFreeAbortTime, Now() - Days(1));
    EXPECT_EQ(rewards.Account()->Coins, 150);
    // The first row asks for a second free abort within the day, the second offers 5 coins where
    // the price is 20. Both leave the training mission running, so the right price still ends it.
    const struct {
        bool free;
        std::uint32_t coins;
        RequestStatusCode code;
    } refused[] = {{true, 0, RequestStatusCode::HttpBadRequest}, {false, 5, RequestStatusCode::HttpBadRequest}};
    for (const auto& row : refused) EXPECT_EQ(rewards.Abort(training, row.free, row.coins).Code(), row.code);
    ASSERT_EQ(rewards.Abort(training, false, 20).Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(rewards.Account()->Coins, 130);
    // Two missions have ended but only one transaction exists, because the free abort moves no
    // coins.
    EXPECT_EQ(Transactions(world, Label::REWARD_TRACK_ABORT).size(), 1u);
    rewards.SetCoins(19);
    EXPECT_EQ(rewards.Abort(card, false, 20).Code(), RequestStatusCode::InsufficientCoins);
    // The refused abort must not end the mission either: payment and ending go together or not at
    // all.
    EXPECT_GT(rewards.Track(card)->ExpirationTime, Now());
}

TEST_F(PricedAborts, APackRewardIsGivenOnlyWhenItsCardsFit) {
    const std::string win = rewards.Mission("mission-win-league");
    rewards.SetCount(win, 1);
    // The boardroom holds 50 cards.
    Change(world, [&](world::Transaction& stored) {
        const auto owned = stored.OwnedBy(inventory::CardResponse::Desc(), world.Account()).size();
        // Counting starts at the number of cards already owned, so the total comes to exactly 50:
        // with 20 owned, filler-20 to filler-49 are added. The last three names are removed again
        // further down, so fewer than 48 cards may be owned at the start.
        for (std::size_t i = owned; i < 50; ++i) {
            inventory::CardResponse card;
            card.Identifier = "filler-" + std::to_string(i);
            card.Owner = world.Account();
            card.CardType = ::Enum::Services::InventoryItem::CardType::DRAFT;
            card.Draft = std::make_shared<inventory::DraftCard>();
            stored.Put(card);
        }
    });
    const std::size_t packs = rewards.Packs();
    const std::int64_t cash = rewards.Account()->Cash;
    // The reward holds both cash and a pack. The pack does not fit, and the unchanged cash shows
    // that the whole claim is refused rather than paid in part.
    EXPECT_EQ(rewards.Claim(win, 0, 0).Code(), RequestStatusCode::InsufficientSpace);
    EXPECT_EQ(rewards.Packs(), packs);
    EXPECT_EQ(rewards.Account()->Cash, cash);
    // Room for the pack's three cards.
    Change(world, [&](world::Transaction& stored) {
        // 47 cards and the pack's three make exactly 50, so this also checks that a full boardroom
        // is still allowed.
        for (int i = 47; i < 50; ++i) stored.Remove(inventory::CardResponse::Desc(), "filler-" + std::to_string(i));
    });
    // The same reward can be claimed now, so the refused attempt did not use it up.
    ASSERT_TRUE(rewards.Claim(win, 0, 0).IsSuccess());
    EXPECT_EQ(rewards.Packs(), packs + 1);
    EXPECT_EQ(rewards.Account()->Cash, cash + 1000);
}

// The win mission's reward (1000 cash) spins the daily spinner too, and a
// spin gives two points of manager-level experience. The seed's spinner last
// spun a day before the world began, at a streak of 1.
class SpinnerClaims : public ::testing::Test {
protected:
    using Spinner = ::Message::Services::RewardTrack::RewardSpinnerResponse;

    std::string SpinnerId() const { return world.Account() + "-daily-spinner"; }
    // The claim through the client: its status and the segment the spin landed on (none without a spin).
    std::pair<RequestStatus, std::optional<std::int32_t>> Claim(const std::string& track) {
        auto [status, content] = world.Answer<RequestStatus, RewardContentDataContainer>([=](auto callback) {
            RewardRequests::RequestClaimSpecificReward(ClaimReferenceDataContainer(track, 0, 0), std::move(callback));
        });
        // An empty optional stands for a claim without a spin. Segment 0 is a real slot of the
        // wheel, so the index alone could not tell the two apart.
        return {status, content.HasSpinner() ? std::optional<std::int32_t>(content.SpinnerSegmentIndex()) : std::nullopt};
    }

    test_kit::fs::TemporaryFolder samples;
    LocalWorld world{test_kit::local_service::ChangedSamples(
        samples.Path() / "samples",
        {{"config/RewardTrackConfig.json", "\"rewardtracks\": [],", "\"spinner\": \"daily-spinner\", \"rewardtracks\": [],"},
         {"config/RewardTrackConfig.json", "\"spintriggers\": []",
          "\"spintriggers\": [{\"triggertype\": 40, \"counttype\": 1, \"count\": 2}]"}})};
    RewardWorld rewards{world};
};

TEST_F(SpinnerClaims, AClaimedSpinLandsOnASegmentAndGivesItsPrizeOnce) {
    const std::string win = rewards.Mission("mission-win-league");
    rewards.SetCount(win, 1);
    // Kept as the picture from before the claim; the balances below are compared with it after
    // further reads of the account.
    const auto account = rewards.Account();
    const std::size_t packs = rewards.Packs();
    const std::uint32_t experience = rewards.Track(world.Account() + "-manager-level")->Count;
    ASSERT_EQ(Stored<Spinner>(world, SpinnerId())->Streak, 1);

    const auto [status, segment] = Claim(win);
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    ASSERT_TRUE(segment) << "the claim answers the spin";
    const auto spun = Stored<Spinner>(world, SpinnerId());
    EXPECT_EQ(spun->Streak, 2);
    // Exact equality, since the spin is stamped with the same clock that the test reads.
    EXPECT_EQ(spun->LastSpinTime, Now());
    // The wheel's slots at a streak of 1, none converted: what each gives.
    struct Prize {
        std::int64_t cash;
        std::int64_t coins;
        std::size_t packs;
    };
    const Prize cashSmall{500, 0, 0}, coinsSmall{0, 5, 0}, cashLarge{2000, 0, 0}, pack{0, 0, 1};
    // The slot is drawn by the service, so the test looks up what the drawn slot gives instead of
    // expecting one result. The order must be the sample wheel's: segment 4 is the pack, segment 2
    // the large cash.
    const std::vector<Prize> wheel = {cashSmall, coinsSmall, cashLarge, cashSmall, pack, cashSmall, coinsSmall, cashLarge};
    // The index comes from the answer, so both bounds are asserted before it is used to read the
    // wheel.
    ASSERT_GE(*segment, 0);
    ASSERT_LT(static_cast<std::size_t>(*segment), wheel.size());
    const Prize& prize = wheel[static_cast<std::size_t>(*segment)];
    // The mission's own 1000 cash and the slot's prize add up: landing on segment 2 gives 1000 +
    // 2000.
    EXPECT_EQ(rewards.Account()->Cash, account->Cash + 1000 + prize.cash);
    EXPECT_EQ(rewards.Account()->Coins, account->Coins + prize.coins);
    EXPECT_EQ(rewards.Packs(), packs + prize.packs);
    // A pack prize moves no currency and so writes no spinner transaction; every other slot writes
    // one.
    EXPECT_EQ(Transactions(world, Label::REWARD_SPINNER_REWARD).size(), prize.packs == 0 ? 1u : 0u);
    // The claim's point and the spin's two.
    EXPECT_EQ(rewards.Track(world.Account() + "-manager-level")->Count, experience + 3);

    // The spin belongs to the claim, so a refused claim must not spin again: the streak stays at 2
    // and no second prize is paid.
    EXPECT_EQ(rewards.ClaimDirect(win, 0, 0), 604);
    EXPECT_EQ(Stored<Spinner>(world, SpinnerId())->Streak, 2);
    EXPECT_EQ(rewards.Account()->Cash, account->Cash + 1000 + prize.cash);
}

// Every slot shows a jackpot of 1000 cash and a starter pack opened at once,
// at any streak; the boardroom at level 3 boosts a jackpot's cash by a
// tenth. Without a spinner of the definition the account gets one.
TEST(JackpotSpin, IsBoostedByTheBoardroomAndANewSpinnerIsMadeForIt) {
    using Spinner = ::Message::Services::RewardTrack::RewardSpinnerResponse;
    // With every slot turned into the same jackpot, the outcome no longer depends on where the
    // wheel stops and exact amounts can be checked. Thresholds of 0 make the conversions hold even
    // for a new spinner without a streak.
    std::vector<test_kit::local_service::SampleChange> changes = {
        {"config/RewardTrackConfig.json", "\"rewardtracks\": [],", "\"spinner\": \"daily-spinner\", \"rewardtracks\": [],"},
        {"config/RewardTrackConfig.json",
         "\"identifier\": \"jackpot\",\n                        \"currencyreward\": {\n                            \"type\": 0,\n"
         "                            \"amount\": 50\n",
         "\"identifier\": \"jackpot\", \"currencyreward\": {\"type\": 1, \"amount\": 1000\n"},
        {"config/RewardTrackConfig.json", "\"isjackpot\": true",
         "\"isjackpot\": true, \"packid\": \"pack-starter\", \"packopenimmediately\": true"},
        {"config/RewardTrackConfig.json", "\"newsegmentid\": \"cash-large\"", "\"newsegmentid\": \"jackpot\""},
        {"config/RewardTrackConfig.json", "\"streakrequired\": 3", "\"streakrequired\": 0"},
        {"config/RewardTrackConfig.json", "\"streakrequired\": 5", "\"streakrequired\": 0"},
    };
    // The same change is listed six times. A replaced list no longer matches the empty one, so
    // each entry takes the next slot that has no conversions.
    for (int i = 0; i < 6; ++i)
        changes.push_back({"config/RewardTrackConfig.json", "\"conversions\": []",
                           "\"conversions\": [{\"newsegmentid\": \"jackpot\", \"streakrequired\": 0}]"});
    test_kit::fs::TemporaryFolder samples;
    LocalWorld world(test_kit::local_service::ChangedSamples(samples.Path() / "samples", changes));
    RewardWorld rewards(world);
    const std::string spinner = world.Account() + "-daily-spinner";
    Change(world, [&](world::Transaction& stored) {
        // With the seeded spinner gone, the claim itself has to make one.
        stored.Remove(Spinner::Desc(), spinner);
        auto club = std::dynamic_pointer_cast<::Message::Services::Club::ClubResponse>(
            stored.Find(::Message::Services::Club::ClubResponse::Desc(), world.Account()));
        // The boost belongs to the facility's level, so it is set before the claim.
        club->BoardroomFacility->FacilityLevel = 3;
        stored.Put(*club);
    });
    const std::string win = rewards.Mission("mission-win-league");
    rewards.SetCount(win, 1);
    const std::int64_t cash = rewards.Account()->Cash;
    const std::size_t packs = rewards.Packs();
    const auto cards = [&] {
        return world.Service().Store().Begin(world.Account())->OwnedBy(inventory::CardResponse::Desc(), world.Account()).size();
    };
    const std::size_t owned = cards();
    ASSERT_TRUE(rewards.Claim(win, 0, 0).IsSuccess());
    // 1000 from the mission and 1100 from the jackpot: 1000 plus a tenth. The mission's own cash
    // is not boosted.
    EXPECT_EQ(rewards.Account()->Cash, cash + 1000 + 1100);
    EXPECT_EQ(rewards.Packs(), packs) << "the pack is opened";
    // The pack never shows in the inventory, so its three cards are the proof that it was given
    // and opened.
    EXPECT_EQ(cards(), owned + 3);
    const auto paid = Transactions(world, Label::REWARD_SPINNER_REWARD);
    ASSERT_EQ(paid.size(), 1u);
    // The transaction carries the boosted sum, not the 1000 of the definition, so the history
    // agrees with the balance.
    EXPECT_EQ(paid[0]->CurrencyAmount, 1100u);
    const auto made = Stored<Spinner>(world, spinner);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Owner, world.Account());
    EXPECT_EQ(made->DefinitionId, "daily-spinner");
    // A new spinner starts with no streak and this spin makes it 1, where the seeded one would
    // have gone from 1 to 2.
    EXPECT_EQ(made->Streak, 1);
    EXPECT_EQ(made->LastSpinTime, Now());
}

}  // namespace
}  // namespace tools::local_service::rules
