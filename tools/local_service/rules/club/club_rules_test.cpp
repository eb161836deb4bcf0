// The club's facility rules through the client's own requests on a local
// world, the service clock moved by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/arena/arena_requests.h"
#include "client_data/facilities/boardroom/boardroom_requests.h"
#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/facilities.h"
#include "network/messages/club/facility_base.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/skills.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/game_account.h"
#include "testing/local_service/direct_request.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/seeded_players.h"

namespace tools::local_service::rules {
namespace {

using client_data::facilities::ArenaRequests;
using client_data::facilities::FacilityDataContainer;
using client_data::facilities::FacilityRequests;
using client_data::facilities::FacilityUpgradeDataContainer;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using FacilityType = ::Enum::Services::Club::FacilityType;
using Label = ::Enum::Services::GameAccount::TransactionLabel;
using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using ::Message::Services::GameAccount::GameAccountResponse;

// Some helpers go through the client's requests and return what the client would see, while others
// open the service's store and read or write the records themselves. Tests combine the two: they
// act as the client, then compare the answer with the stored balance, the stored club and the
// logged payments. GoogleTest builds a new fixture for each test, so each one starts with its own
// world.
class ClubRules : public ::testing::Test {
protected:
    // Opens a fresh transaction on every call, so the balance is the stored one at that moment.
    // Callers dereference the result at once, so the world's account must have its record. A test
    // that needs the earlier balance copies the number out before it acts.
    std::shared_ptr<GameAccountResponse> Account() {
        return std::dynamic_pointer_cast<GameAccountResponse>(
            world.Service().Store().Begin(world.Account())->Find(GameAccountResponse::Desc(), world.Account()));
    }
    // Puts the balance into the account record and writes no currency transaction with it, so the
    // counts from Transactions stay what the service's own charges made them.
    void SetCash(std::int64_t cash) {
        auto transaction = world.Service().Store().Begin(world.Account());
        auto account = std::dynamic_pointer_cast<GameAccountResponse>(
            transaction->Find(GameAccountResponse::Desc(), world.Account()));
        account->Cash = cash;
        transaction->Put(*account);
        transaction->Commit(platform::time::CurrentClock().UtcNow());
    }
    // Works as SetCash does, for coins. The tests use it to place the balance one coin under a
    // price, such as 49 for a price of 50 or 4 for a price of 5.
    void SetCoins(std::int64_t coins) {
        auto transaction = world.Service().Store().Begin(world.Account());
        auto account = std::dynamic_pointer_cast<GameAccountResponse>(
            transaction->Find(GameAccountResponse::Desc(), world.Account()));
        account->Coins = coins;
        transaction->Put(*account);
        transaction->Commit(platform::time::CurrentClock().UtcNow());
    }
    // The account's transactions of `label`.
    std::vector<std::shared_ptr<CurrencyTransactionResponse>> Transactions(Label label) {
        // Callers do not rely on the order of this list: they check its size, take the sole entry,
        // or search it by date or currency.
        std::vector<std::shared_ptr<CurrencyTransactionResponse>> found;
        for (auto& record :
             world.Service().Store().Begin(world.Account())->OwnedBy(CurrencyTransactionResponse::Desc(), world.Account())) {
            // The query asks for this record type alone, so the cast needs no check.
            auto transaction = std::static_pointer_cast<CurrencyTransactionResponse>(record);
            if (transaction->Label == label) found.push_back(transaction);
        }
        return found;
    }
    // A failed answer is recorded as a test failure but does not stop the test, so the container
    // that came with it is still returned and later checks run on it.
    FacilityDataContainer Facility(FacilityType type) {
        auto [status, facility] = world.Answer<RequestStatus, FacilityDataContainer>(
            [type](auto callback) { FacilityRequests::RequestGetFacilityInMyTeam(type, std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return facility;
    }
    // Starting takes two requests, as the client has to hold the facility's upgrade before it can
    // start it. The first must succeed even where the start will be refused; the status returned
    // is the second one's, so a caller sees refusals such as AlreadyExists or InsufficientCash
    // there.
    RequestStatus Start(FacilityType type) {
        auto [status, upgrade] = world.Answer<RequestStatus, FacilityUpgradeDataContainer>(
            [type](auto callback) { FacilityRequests::RequestGetFacilityUpgrade(type, std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        auto [started] = world.Answer<RequestStatus>([upgrade](auto callback) {
            FacilityRequests::RequestStartFacilityUpgrade(upgrade, std::move(callback));
        });
        return started;
    }
    // The running upgrade as the client shows it, with its finish price.
    FacilityUpgradeDataContainer Running() {
        auto [status, upgrade] = world.Answer<RequestStatus, FacilityUpgradeDataContainer>(
            [](auto callback) { FacilityRequests::RequestGetActiveFacilityUpgrade(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return upgrade;
    }
    // Hands the status back without expecting success, because several tests want the refusal.
    RequestStatus Rename(const std::string& name) {
        auto [renamed] = world.Answer<RequestStatus>(
            [name](auto callback) { ArenaRequests::RequestSetArenaName(name, std::move(callback)); });
        return renamed;
    }
    // The optional is returned whole, so a test can compare the name before and after even if no
    // name was set.
    std::optional<std::string> ArenaName() {
        auto [status, name] = world.Answer<RequestStatus, std::optional<std::string>>(
            [](auto callback) { ArenaRequests::RequestGetArenaName(std::move(callback)); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return name;
    }
    // Takes no facility: a club runs one upgrade at a time, so the active one is what gets
    // finished and paid for.
    RequestStatus Finish() {
        auto [finished] = world.Answer<RequestStatus>(
            [](auto callback) { FacilityRequests::RequestFinishActiveFacilityUpgrade(std::move(callback)); });
        return finished;
    }

    test_kit::local_service::LocalWorld world;
};

// The transfer facility's next level costs 8000 cash and takes an hour.
TEST_F(ClubRules, AnUpgradeIsChargedAndRisesAtItsEndWithoutACall) {
    // The price of 8000 and the hour belong to the step from level 1 to 2, so the test stops here
    // if the seed starts the facility elsewhere.
    ASSERT_EQ(Facility(FacilityType::TRANSFER).Level(), 1);
    // The seeded balance is not fixed by the test; it has to be at least 8000 for the start to
    // succeed, and the checks below compare against this copy.
    const std::int64_t cash = Account()->Cash;
    ASSERT_TRUE(Start(FacilityType::TRANSFER).IsSuccess());
    EXPECT_EQ(Account()->Cash, cash - 8000);
    // Exactly one entry is expected, which also means the seed may hold no payment with this
    // label.
    const auto charged = Transactions(Label::START_FACILITY_UPGRADE);
    ASSERT_EQ(charged.size(), 1u);
    EXPECT_EQ(charged[0]->CurrencyAmount, 8000u);
    // The total is the balance after the payment. The amount above it is stored as a positive
    // number, although the client's transaction query shows the same payment as -8000.
    EXPECT_EQ(charged[0]->TotalCurrencyAmount, cash - 8000);
    EXPECT_TRUE(Facility(FacilityType::TRANSFER).IsUpgrading());

    // One at a time, for any facility.
    EXPECT_EQ(Start(FacilityType::TRAINING).Code(), RequestStatusCode::AlreadyExists);
    EXPECT_EQ(Start(FacilityType::TRANSFER).Code(), RequestStatusCode::AlreadyExists);
    // Both refused starts left the balance alone: one charge has been taken, not three.
    EXPECT_EQ(Account()->Cash, cash - 8000);

    // One minute past the hour. No finish request is sent, so the rise to level 2 comes from the
    // clock.
    world.Loop().Advance(TimeSpan::FromTicks(61 * TimeSpan::kTicksPerMinute));
    const FacilityDataContainer done = Facility(FacilityType::TRANSFER);
    EXPECT_EQ(done.Level(), 2);
    EXPECT_FALSE(done.IsUpgrading());
}

TEST_F(ClubRules, AnUpgradeEndThatFellWhileTheServiceWasDownRunsAtTheStart) {
    ASSERT_TRUE(Start(FacilityType::TRANSFER).IsSuccess());
    world.Loop().Advance(TimeSpan::FromTicks(2 * 60 * TimeSpan::kTicksPerMinute));
    world.Restart();
    // The club is read from the store right after the restart, with no client request in between,
    // so the raised level cannot be the effect of a request.
    const auto club = std::dynamic_pointer_cast<::Message::Services::Club::ClubResponse>(
        world.Service().Store().Begin(world.Account())->Find(::Message::Services::Club::ClubResponse::Desc(),
                                                             world.Account()));
    ASSERT_TRUE(club);
    EXPECT_EQ(club->TransferFacility->FacilityLevel, 2u);
    EXPECT_FALSE(club->TransferFacility->ActiveUpgrade);
}

TEST_F(ClubRules, AShortBalanceChangesNothing) {
    // One cash short of the 8000 the step costs, the closest balance that must still be refused.
    SetCash(7999);
    EXPECT_EQ(Start(FacilityType::TRANSFER).Code(), RequestStatusCode::InsufficientCash);
    EXPECT_EQ(Account()->Cash, 7999);
    EXPECT_FALSE(Facility(FacilityType::TRANSFER).IsUpgrading());
    // The refusal has to hold in all three places: the balance, the facility and the log. A charge
    // written before the balance check would show up here.
    EXPECT_TRUE(Transactions(Label::START_FACILITY_UPGRADE).empty());
}

// The first Finish runs against an idle club, the second ends a real upgrade, and the third shows
// that the finished upgrade is gone and cannot be finished twice. At 10 coins an hour the paid
// finish takes at most 10 coins, which the seeded balance must cover.
TEST_F(ClubRules, AFinishEndsTheRunningUpgradeNowAndNoneRunningIsNoChange) {
    EXPECT_EQ(Finish().Code(), RequestStatusCode::NoChange);
    ASSERT_TRUE(Start(FacilityType::TRANSFER).IsSuccess());
    EXPECT_TRUE(Finish().IsSuccess());
    const FacilityDataContainer done = Facility(FacilityType::TRANSFER);
    EXPECT_EQ(done.Level(), 2);
    EXPECT_FALSE(done.IsUpgrading());
    EXPECT_EQ(Finish().Code(), RequestStatusCode::NoChange);
}

// Finishing at once costs the document's 10 coins an hour left, truncated,
// at least 1 coin: the price the client shows is the one taken. The transfer
// facility's and the arena's next steps take an hour, the transfer
// facility's level after that an hour and a half.
TEST_F(ClubRules, FinishingAtOnceCostsTheCoinsOfTheTimeLeft) {
    // Three upgrades are started in a row, the first alone costing 8000, so cash is set high
    // enough that a start does not fail for want of it.
    SetCash(100000);
    // The order of the rows matters. The third needs the transfer facility at level 2, which the
    // first row's finish brings about, to get the upgrade of an hour and a half. With 27 of 60
    // minutes waited, 33 are left: 10 * 33 / 60 = 5.5, truncated to 5. With 89 of 90 waited, one
    // is left: 10 / 60 truncates to 0, and the minimum makes it 1.
    const struct {
        const char* what;
        FacilityType type;
        int waitedMinutes;
        std::int64_t coins;
        Label label;
    } rows[] = {
        {"33 minutes left of the transfer facility's hour", FacilityType::TRANSFER, 27, 5, Label::FINISH_FACILITY_UPGRADE},
        {"33 minutes left of the arena's step", FacilityType::ARENA, 27, 5, Label::FINISH_ARENA_UPGRADE},
        {"a minute left of the next level's hour and a half", FacilityType::TRANSFER, 89, 1, Label::FINISH_FACILITY_UPGRADE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Start(row.type).IsSuccess());
        // Each wait is shorter than its upgrade, so the upgrade is still running when the price is
        // read and the finish is sent.
        world.Loop().Advance(TimeSpan::FromTicks(row.waitedMinutes * TimeSpan::kTicksPerMinute));
        // The price falls as time passes, so it is read after the wait and with no further move of
        // the clock before the finish.
        EXPECT_EQ(Running().FinishCost(), row.coins) << "the price shown";
        const std::int64_t coins = Account()->Coins;
        // The first and third rows share a label, so the payments are counted before the finish
        // and one more is expected after it, rather than a fixed number.
        const std::size_t paid = Transactions(row.label).size();
        ASSERT_TRUE(Finish().IsSuccess());
        EXPECT_EQ(Account()->Coins, coins - row.coins);
        const auto charged = Transactions(row.label);
        ASSERT_EQ(charged.size(), paid + 1);
        // The new payment is found by its date, not by its place in the list. In the third row
        // this passes over the first row's payment, which is more than an hour older. The size
        // check above ensures that there is an element to point to.
        const auto latest = *std::max_element(charged.begin(), charged.end(), [](const auto& a, const auto& b) {
            return a->CreationDate < b->CreationDate;
        });
        EXPECT_EQ(latest->CurrencyType, ::Enum::Services::GameAccount::CurrencyType::COIN);
        EXPECT_EQ(latest->TransactionType, ::Enum::Services::GameAccount::TransactionType::PAYMENT);
        EXPECT_EQ(latest->CurrencyAmount, static_cast<std::uint32_t>(row.coins));
        EXPECT_EQ(latest->TotalCurrencyAmount, coins - row.coins);
        EXPECT_FALSE(Facility(row.type).IsUpgrading());
    }
}

// Short of the finishing price: 703, the upgrade runs on and nothing is paid.
TEST_F(ClubRules, AFinishTheClubCannotPayChangesNothing) {
    ASSERT_TRUE(Start(FacilityType::TRANSFER).IsSuccess());
    world.Loop().Advance(TimeSpan::FromTicks(27 * TimeSpan::kTicksPerMinute));
    // Set after the start and the wait, so the balance meets a price that is already known: 33
    // minutes left cost 5, and 4 is one short.
    SetCoins(4);  // the finish costs 5
    const std::size_t paid = Transactions(Label::FINISH_FACILITY_UPGRADE).size();
    EXPECT_EQ(Finish().Code(), RequestStatusCode::InsufficientCoins);
    EXPECT_EQ(Account()->Coins, 4);
    EXPECT_EQ(Transactions(Label::FINISH_FACILITY_UPGRADE).size(), paid);
    // The facility is looked at as well as the balance: a refused finish must neither stop the
    // upgrade nor raise the level from 1.
    const FacilityDataContainer running = Facility(FacilityType::TRANSFER);
    EXPECT_TRUE(running.IsUpgrading());
    EXPECT_EQ(running.Level(), 1);
}

// A new name costs the document's 50 coins; short of them, 703 and the old
// name stays. The same name again is free.
TEST_F(ClubRules, ARenameCostsItsCoinsAndIsRefusedWhenTheClubCannotPay) {
    // Whatever name the seed gives is kept for comparison, so the refused rename can be checked
    // without knowing that name.
    const std::optional<std::string> before = ArenaName();
    SetCoins(49);
    EXPECT_EQ(Rename("Harbour Ground").Code(), RequestStatusCode::InsufficientCoins);
    EXPECT_EQ(Account()->Coins, 49);
    EXPECT_EQ(ArenaName(), before);
    EXPECT_TRUE(Transactions(Label::RENAME_ARENA).empty());

    // 120 less the price of 50 leaves 70, a balance that would pay for another rename. The
    // NoChange further down therefore cannot come from a lack of coins.
    SetCoins(120);
    ASSERT_TRUE(Rename("Harbour Ground").IsSuccess());
    EXPECT_EQ(Account()->Coins, 70);
    EXPECT_EQ(ArenaName(), "Harbour Ground");
    const auto charged = Transactions(Label::RENAME_ARENA);
    // One payment after two attempts: the refused rename left none behind.
    ASSERT_EQ(charged.size(), 1u);
    EXPECT_EQ(charged[0]->CurrencyType, ::Enum::Services::GameAccount::CurrencyType::COIN);
    EXPECT_EQ(charged[0]->CurrencyAmount, 50u);
    EXPECT_EQ(charged[0]->TotalCurrencyAmount, 70);

    EXPECT_EQ(Rename("Harbour Ground").Code(), RequestStatusCode::NoChange);
    EXPECT_EQ(Account()->Coins, 70);
    EXPECT_EQ(Transactions(Label::RENAME_ARENA).size(), 1u);
}

// The log as the client reads it (the game-account service's transaction
// query): every balance change since a time, each with its reason, its
// currency and its amount, payments negative.
TEST_F(ClubRules, EveryBalanceChangeIsInTheTransactionQueryWithItsReason) {
    using client_data::facilities::BoardroomRequests;
    using client_data::inventory::InventoryRequests;
    using GameCurrency = ::Enum::Services::GameAccount::GameCurrencyType;
    // Moving a minute on before taking the time puts whatever was logged at the world's start
    // before `since`, so the query can be compared with an exact list.
    world.Loop().Advance(TimeSpan::FromTicks(TimeSpan::kTicksPerMinute));
    const platform::time::DateTime since = platform::time::CurrentClock().UtcNow();
    // Spaces the changes a minute apart. Changes with the same creation time would have no certain
    // order in a list sorted newest first.
    const auto later = [this] { world.Loop().Advance(TimeSpan::FromTicks(TimeSpan::kTicksPerMinute)); };

    ASSERT_TRUE(Start(FacilityType::TRANSFER).IsSuccess());
    // Leaves 33 minutes of the hour, which gives the 5 coins expected below and also sets the
    // finish apart from the start in time.
    world.Loop().Advance(TimeSpan::FromTicks(27 * TimeSpan::kTicksPerMinute));
    ASSERT_TRUE(Finish().IsSuccess());
    later();
    ASSERT_TRUE(Rename("Harbour Ground").IsSuccess());
    later();
    // Sells one of the account's seeded cards, whose id is the account's id with a suffix. It is
    // the one change here that adds to a balance, so its amount of 200 is positive in the list.
    const auto [sold, left] = world.Answer<RequestStatus, std::string>([this](auto callback) {
        InventoryRequests::RequestSellItem(world.Account() + "-card-golazo", 1, std::move(callback));
    });
    ASSERT_TRUE(sold.IsSuccess()) << sold.ToString();
    // Refused: nothing is logged for it.
    SetCoins(10);
    // Ten coins do not cover the 50. Neither this refusal nor the balance SetCoins wrote into the
    // store may appear in the log, which the exact size check below confirms.
    ASSERT_EQ(Rename("Seaside Park").Code(), RequestStatusCode::InsufficientCoins);
    later();

    auto [status, log] = world.Answer<RequestStatus, BoardroomRequests::TransactionLog>([since](auto callback) {
        BoardroomRequests::RequestTransactionsByCreationDate(since, std::move(callback));
    });
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    struct Entry {
        Label label;
        GameCurrency currency;
        std::int64_t amount;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> read;
    for (const auto& entry : log) read.push_back({entry.GetTransactionLabel(), entry.CurrencyType(), entry.CurrencyAmount()});
    // The service answers the newest first.
    const std::vector<Entry> expected{{Label::SELL_CARD, GameCurrency::CASH, 200},
                                      {Label::RENAME_ARENA, GameCurrency::COIN, -50},
                                      {Label::FINISH_FACILITY_UPGRADE, GameCurrency::COIN, -5},
                                      {Label::START_FACILITY_UPGRADE, GameCurrency::CASH, -8000}};
    // This must be an ASSERT: the loop indexes `read` by the size of `expected`, and a shorter
    // answer would be read past its end.
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // The casts make a failure print plain numbers for the enum values.
        EXPECT_EQ(static_cast<int>(read[i].label), static_cast<int>(expected[i].label));
        EXPECT_EQ(static_cast<int>(read[i].currency), static_cast<int>(expected[i].currency));
        EXPECT_EQ(read[i].amount, expected[i].amount);
    }
}

// The name the seed gives must differ from this one, or the first request would already be
// NoChange, and the seeded coins must cover the price of 50.
TEST_F(ClubRules, TheArenaTakesANewNameAndTheSameNameIsNoChange) {
    const auto [renamed] = world.Answer<RequestStatus>(
        [](auto callback) { ArenaRequests::RequestSetArenaName("Harbour Ground", std::move(callback)); });
    ASSERT_TRUE(renamed.IsSuccess()) << renamed.ToString();
    const auto [status, name] = world.Answer<RequestStatus, std::optional<std::string>>(
        [](auto callback) { ArenaRequests::RequestGetArenaName(std::move(callback)); });
    EXPECT_EQ(name, "Harbour Ground");
    const auto [again] = world.Answer<RequestStatus>(
        [](auto callback) { ArenaRequests::RequestSetArenaName("Harbour Ground", std::move(callback)); });
    EXPECT_EQ(again.Code(), RequestStatusCode::NoChange);
}

// The debug reset forgets the current cycle's sessions only, and only of the account's own club.
TEST_F(ClubRules, TheDebugResetForgetsTheSessionsOfTheCurrentCycle) {
    using ::Message::Services::Club::ClubResponse;
    using ::Message::Services::Club::TrainingSessionSnapshot;
    // Reads the club anew on every call, so the checks after each request see what the service has
    // committed and not the copy edited below.
    const auto club = [this] {
        return std::dynamic_pointer_cast<ClubResponse>(
            world.Service().Store().Begin(world.Account())->Find(ClubResponse::Desc(), world.Account()));
    };
    auto record = club();
    ASSERT_TRUE(record && record->TrainingFacility);
    const auto session = [](platform::time::DateTime at) {
        auto snapshot = std::make_shared<TrainingSessionSnapshot>();
        snapshot->Timestamp = at;
        // The argument 1 makes a vector with one null pointer: the session has one entry for a
        // trained player but no data in it.
        snapshot->TrainedPlayers = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>>>(1);
        return snapshot;
    };
    // Into the day: the loop's clock starts at a cycle's start.
    world.Loop().Advance(TimeSpan::FromTicks(TimeSpan::kTicksPerHour));
    const auto now = platform::time::CurrentClock().UtcNow();
    // One session lies in the current day's cycle and one ten days back. The history is replaced,
    // not added to, so the counts of 2 and 1 below do not depend on the seed.
    record->TrainingFacility->TrainingHistory =
        std::make_shared<std::vector<std::shared_ptr<TrainingSessionSnapshot>>>(std::vector{
            session(now), session(now - TimeSpan::FromTicks(10 * TimeSpan::kTicksPerDay))});
    {
        auto transaction = world.Service().Store().Begin(world.Account());
        transaction->Put(*record);
        transaction->Commit(now);
    }
    // Goes to the service's dispatcher as a plain HTTP request, so that the club in the path can
    // differ from the account in the token. The token is always the world's own account's.
    const auto reset = [this](const std::string& id) {
        http_serving::Request sent;
        sent.method = "POST";
        sent.target = "/api/club/debugresettraining/" + id;
        sent.headers.push_back({"Authorization", "Bearer " + world.Service().TokenFor(world.Account(), false)});
        return world.Service().Dispatcher().Dispatch(sent).status;
    };
    // A valid token with another club's id gives 403, and the account's own two sessions must
    // still be there afterwards.
    EXPECT_EQ(reset("bot-team-01"), 403);
    EXPECT_EQ(club()->TrainingFacility->TrainingHistory->size(), 2u);
    EXPECT_EQ(reset(world.Account()), 200);
    ASSERT_EQ(club()->TrainingFacility->TrainingHistory->size(), 1u);
    // The session that is left is older than `now`, so it is the one from ten days back; a reset
    // that dropped the wrong one would pass the size check but fail here.
    EXPECT_LT(club()->TrainingFacility->TrainingHistory->front()->Timestamp, now);
}

// At level 1 a day has two senior team slots, one free; an extra costs 500
// coins, and the basic training spends no card. The document's senior
// training costs 0.1 to 0.2 energy and the world has no effect values.
TEST_F(ClubRules, TeamTrainingsTakeTheCyclesSlotsFreeFirstThenForCoins) {
    using client_data::facilities::TeamDevelopmentDataContainer;
    using client_data::facilities::TrainingRequests;
    using ::Message::Services::Club::ClubResponse;
    using ::Message::Services::Player::PlayerResponse;
    using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;
    // Gives back the status alone, since the effects are checked in the store.
    const auto train = [this] {
        auto [status, development] = world.Answer<RequestStatus, TeamDevelopmentDataContainer>(
            [](auto callback) { TrainingRequests::RequestPerformTeamTraining(std::move(callback)); });
        return status;
    };
    const auto store = [this] { return world.Service().Store().Begin(world.Account()); };
    // Picks the first player whose contract is not a junior one; players without a contract are
    // passed over. It returns null if there is none, which the ASSERT after its first use catches.
    const auto senior = [&] {
        for (auto& record : store()->OwnedBy(PlayerResponse::Desc(), world.Account())) {
            auto player = std::static_pointer_cast<PlayerResponse>(record);
            if (player->Contract && player->Contract->ContractType != ::Enum::Services::Player::PlayerContractType::JUNIOR)
                return player;
        }
        return std::shared_ptr<PlayerResponse>();
    };
    world.Loop().Advance(TimeSpan::FromTicks(TimeSpan::kTicksPerHour));
    const auto before = senior();
    ASSERT_TRUE(before);
    const auto coins = Account()->Coins;
    // The seed holds a training payment of its own.
    const std::size_t seeded = Transactions(Label::TRAIN_PLAYERS).size();

    ASSERT_TRUE(train().IsSuccess());
    const auto club = std::dynamic_pointer_cast<ClubResponse>(store()->Find(ClubResponse::Desc(), world.Account()));
    // A size of exactly 1 means the seed brings no session of its own, so the front entry is the
    // training just done.
    ASSERT_TRUE(club->TrainingFacility->TrainingHistory && club->TrainingFacility->TrainingHistory->size() == 1u);
    const auto& session = *club->TrainingFacility->TrainingHistory->front();
    EXPECT_EQ(session.TargetType, Target::TEAM_SENIORS);
    ASSERT_TRUE(session.TrainedPlayers && !session.TrainedPlayers->empty());
    // The same player is found again by identifier. The loss expected is 0.1, the low end of the
    // document's range, and energy stops at zero: 0.75 becomes 0.65, while 0.05 becomes 0.0 and
    // not -0.05.
    EXPECT_NEAR(std::dynamic_pointer_cast<PlayerResponse>(store()->Find(PlayerResponse::Desc(), *before->Identifier))->Energy,
                std::max(0.0, before->Energy - 0.1), 1e-9);
    // The day's first slot is free: the coins are untouched and no payment is added to the seeded
    // one.
    EXPECT_EQ(Account()->Coins, coins);
    EXPECT_EQ(Transactions(Label::TRAIN_PLAYERS).size(), seeded);

    // The extra slot costs more than the seeded coins.
    EXPECT_EQ(train().Code(), RequestStatusCode::InsufficientCoins);
    {
        auto transaction = store();
        auto account = std::dynamic_pointer_cast<GameAccountResponse>(transaction->Find(GameAccountResponse::Desc(), world.Account()));
        // Enough for two extra slots at 500. After one is paid 500 remain, so the refusal that
        // follows is for the used-up slots and not for the balance.
        account->Coins = 1000;
        transaction->Put(*account);
        transaction->Commit(platform::time::CurrentClock().UtcNow());
    }
    // The coins were put into the store past the client, so the world reads anew before the
    // client's next training.
    world.ReadAnew();
    ASSERT_TRUE(train().IsSuccess());
    const auto paid = Transactions(Label::TRAIN_PLAYERS);
    ASSERT_EQ(paid.size(), seeded + 1);
    // The seeded payment has the same label, so the extra slot's payment is told apart by its
    // currency. This holds as long as the seeded one is not in coins.
    const auto extra = std::find_if(paid.begin(), paid.end(), [](const auto& transaction) {
        return transaction->CurrencyType == ::Enum::Services::GameAccount::CurrencyType::COIN;
    });
    ASSERT_NE(extra, paid.end());
    EXPECT_EQ((*extra)->CurrencyAmount, 500u);
    // The cycle's slots are used up; the next day's are there again.
    EXPECT_EQ(train().Code(), RequestStatusCode::HttpForbidden);
    // A whole day always reaches the next cycle, whatever the hour now, and its first slot is free
    // again.
    world.Loop().Advance(TimeSpan::FromTicks(TimeSpan::kTicksPerDay));
    EXPECT_TRUE(train().IsSuccess());
}

// A reset sets the level and stops the running upgrade, which then never
// finishes; the client's debug tools reset the arena to level 1 so.
TEST_F(ClubRules, AResetSetsTheLevelAndStopsTheRunningUpgrade) {
    using ::Message::Services::Club::ClubResponse;
    // Sends the request body straight to the service and returns the HTTP status, which lets a
    // test name a club and a level of its own choosing.
    const auto reset = [this](const std::string& club, FacilityType type, std::uint32_t level) {
        auto request = std::make_shared<::Message::Services::Club::FacilityLevelRequest>();
        request->Identifier = club;
        request->Facility = type;
        request->FacilityLevel = level;
        return test_kit::local_service::SendDirect(world, "POST", "/api/club/resetfacility",
                                                   test_kit::local_service::BodyOf(request));
    };
    ASSERT_TRUE(Start(FacilityType::TRANSFER).IsSuccess());
    // Both refusals are tried while an upgrade runs, so the check after the loop also shows that a
    // refused reset does not stop it.
    const struct {
        const char* what;
        std::string club;
        std::uint32_t level;
        int status;
    } refused[] = {{"another club", "bot-team-01", 3, 403}, {"past the top level", world.Account(), 999, 400}};
    for (const auto& row : refused) EXPECT_EQ(reset(row.club, FacilityType::TRANSFER, row.level), row.status) << row.what;
    EXPECT_TRUE(Facility(FacilityType::TRANSFER).IsUpgrading());

    // Goes from level 1 to 3 in one step: a reset sets the level it is given and does not climb
    // through level 2.
    ASSERT_EQ(reset(world.Account(), FacilityType::TRANSFER, 3), 200);
    const auto stored = [this] {
        return std::dynamic_pointer_cast<ClubResponse>(
            world.Service().Store().Begin(world.Account())->Find(ClubResponse::Desc(), world.Account()));
    };
    EXPECT_EQ(stored()->TransferFacility->FacilityLevel, 3u);
    EXPECT_FALSE(stored()->TransferFacility->ActiveUpgrade);
    // Two hours is well past the end of the stopped one-hour upgrade. If that end still took
    // effect, the level would no longer be 3.
    world.Loop().Advance(TimeSpan::FromTicks(2 * 60 * TimeSpan::kTicksPerMinute));
    // The reset was sent past the client's own requests, so the world reads anew before the
    // facility is asked for as the client sees it.
    world.ReadAnew();
    const FacilityDataContainer after = Facility(FacilityType::TRANSFER);
    EXPECT_EQ(after.Level(), 3) << "the stopped upgrade's end raises nothing";
    EXPECT_FALSE(after.IsUpgrading());
}

// An individual training on one player spends the user's training card: a
// session of that player, the card gone; the card again is refused.
TEST_F(ClubRules, AnIndividualTrainingSpendsItsCardOnOnePlayer) {
    using client_data::facilities::TeamDevelopmentDataContainer;
    using client_data::facilities::TrainingRequests;
    using client_data::inventory::InventoryRequests;
    using client_data::inventory::TrainingCardDataContainer;
    using ::Message::Services::Club::ClubResponse;
    using ::Message::Services::InventoryItem::CardResponse;
    using ::Message::Services::Player::PlayerResponse;
    using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;
    world.Loop().Advance(TimeSpan::FromTicks(TimeSpan::kTicksPerHour));
    const std::string cardId = world.Account() + "-card-training";
    const std::string trained = test_kit::local_service::SeededPlayer("local-user", 1);
    const auto store = [this] { return world.Service().Store().Begin(world.Account()); };
    const auto before = std::dynamic_pointer_cast<PlayerResponse>(store()->Find(PlayerResponse::Desc(), trained));
    ASSERT_TRUE(before);

    auto [listed, cards] = world.Answer<RequestStatus, std::vector<TrainingCardDataContainer>>(
        [](auto callback) { InventoryRequests::RequestGetTrainingCards(std::move(callback)); });
    ASSERT_TRUE(listed.IsSuccess()) << listed.ToString();
    // The client's own container for the card is needed for the assignment below, so the seeded
    // card is looked up in the list by its id.
    const auto card = std::find_if(cards.begin(), cards.end(), [&](const auto& one) { return one.GUID() == cardId; });
    ASSERT_NE(card, cards.end());
    // The assignment has to come first: the perform request that follows names neither card nor
    // player and works on what has been assigned.
    auto [assigned] = world.Answer<RequestStatus>([&](auto callback) {
        TrainingRequests::RequestAddAssignedIndividualTraining(*card, trained, Target::PLAYER, std::move(callback));
    });
    ASSERT_TRUE(assigned.IsSuccess()) << assigned.ToString();
    auto [performed, development] = world.Answer<RequestStatus, TeamDevelopmentDataContainer>(
        [](auto callback) { TrainingRequests::RequestPerformAssignedTrainings(std::move(callback)); });
    ASSERT_TRUE(performed.IsSuccess()) << performed.ToString();

    EXPECT_FALSE(store()->Find(CardResponse::Desc(), cardId)) << "the card is spent";
    const auto club = std::dynamic_pointer_cast<ClubResponse>(store()->Find(ClubResponse::Desc(), world.Account()));
    ASSERT_TRUE(club->TrainingFacility->TrainingHistory && !club->TrainingFacility->TrainingHistory->empty());
    const auto& session = *club->TrainingFacility->TrainingHistory->front();
    EXPECT_EQ(session.TargetType, Target::PLAYER);
    ASSERT_TRUE(session.TrainedPlayers && session.TrainedPlayers->size() == 1u);
    EXPECT_EQ(session.TrainedPlayers->front()->Identifier, trained);
    const auto after = std::dynamic_pointer_cast<PlayerResponse>(store()->Find(PlayerResponse::Desc(), trained));
    // The size of the loss is left open here; what is fixed is that energy falls.
    EXPECT_LT(after->Energy, before->Energy);
    // The change is signed and matches the player's stored energy: a fall from 0.8 to 0.7 would be
    // recorded as -0.1.
    EXPECT_NEAR(session.TrainedPlayers->front()->EnergyChange, after->Energy - before->Energy, 1e-9);

    // The spent card again, as any client could send it.
    auto again = std::make_shared<::Message::Services::Club::TrainRequest>();
    // The request is built by hand because the card is no longer in the inventory. Everything else
    // in it is in order, with the account's own club, user and player, so the spent card is what
    // the refusal rests on.
    again->Identifier = world.Account();
    auto use = std::make_shared<::Message::Services::InventoryItem::TrainingCardUseRequest>();
    use->Identifier = cardId;
    use->UserId = world.Account();
    use->TargetId = trained;
    use->TargetType = Target::PLAYER;
    again->TrainingCards = std::make_shared<std::vector<std::shared_ptr<::Message::Services::InventoryItem::TrainingCardUseRequest>>>(1, use);
    // The refusal has to come from the service itself, since this request does not pass through
    // the client's assignment step.
    EXPECT_EQ(test_kit::local_service::SendDirect(world, "POST", "/api/club/performtraining",
                                                  test_kit::local_service::BodyOf(again)),
              403);
}

}  // namespace
}  // namespace tools::local_service::rules
