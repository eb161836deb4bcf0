// The contract and statistics records a cached player builds, on the
// fixture's manual clock (the server clock three hours ahead): the current
// contract with its academy extension, refunds and salaries, the renewal
// offer, the listing range, the contract history, the statistics of one kind
// of records and of many players.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/player/data/player_test_support.h"
#include "network/config/club/academy_values.h"
#include "network/config/club/transfer_values.h"
#include "network/config/player/contract.h"
#include "network/config/values/curves.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/records.h"
#include "testing/http/service_double.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"

namespace client_data::player::data::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using RecordType = ::Enum::Services::Player::PlayerRecordType;
using PlayerContract = ::Message::Services::Player::PlayerContract;
namespace P = ::Message::Services::Player;


// The rating is given as a sum over the games, so an average of 7.25 in 4 games is passed as 29.
std::shared_ptr<P::PlayerRecords> Records(std::uint32_t games, double ratingSum,
                                          const std::vector<std::pair<RecordType, std::uint32_t>>& counts) {
    auto records = P::PlayerRecords::Create();
    records->GamesActiveIn = games;
    records->RatingSum = ratingSum;
    for (const auto& [type, count] : counts) records->AddRecord(type, count);
    return records;
}

// Serves one set of configurations to the tests, with small round values so that the expected
// numbers can be worked out by hand. Players come from Cached, which stores a response in the map,
// or from Failing, whose read is answered with an error.
class PlayerRecordBuildersTest : public PlayerDataTest {
protected:
    PlayerRecordBuildersTest() {
        auto document = test_kit::player_data::ContainerPlayerConfig();
        // Each pair is a length in seasons and the share added to its cost: two seasons cost 10
        // percent extra, three cost 25.
        test_kit::player_data::GiveRenewalLengths(*document, {{1, 0}, {2, 0.1}, {3, 0.25}});
        auto& contract = *document->Contract;
        // The refund applies to the part of the cost still ahead: 1000 with half the time left
        // gives 500 * 0.5 = 250.
        contract.ReleaseRefundRate = 0.5;
        // Shown as a release value of -200, since releasing a junior costs money instead of
        // returning it.
        contract.JuniorReleaseCost = 200;
        // The limit is inclusive: a free contract can be extended with 30 days left, but not with
        // 31.
        contract.RenewContractThresholdDays = 30;
        contract.RenewContractDurationSeasonsDefault = 2;
        // The fixture keeps the document as const, so it is filled in completely before this
        // point.
        playerConfig = document;

        auto club = test_kit::player_data::ClubWithFacilityValues();
        // Added to the days left and the end time of junior contracts only: 30 days left become
        // 395.
        club->AcademyFacility->PostAcademyContractDurationDays = 365;
        // The default price is this share of the player's value.
        club->TransferFacility->Auction->DefaultStartBidValueMult = 0.5;
        club->TransferFacility->Auction->StartBidValueRangeMult = std::make_shared<::Config::ConfigMinMaxFloat>();
        // The range multiplies the default price and not the value: with a default of half the
        // value, 0.5 and 2 span a quarter to the whole of it.
        club->TransferFacility->Auction->StartBidValueRangeMult->Min = 0.5;
        club->TransferFacility->Auction->StartBidValueRangeMult->Max = 2;
        // The league document gives seasons of 14 days, which the seasonal salaries and renewal
        // costs below are built on.
        contractConfigs = PlayerData::ContractConfigs(playerConfig, test_kit::player_data::FortnightLeague(),
                                                      test_kit::player_data::ClubDocument(club));
        statConfigs = PlayerData::StatConfigs(test_kit::player_data::TranslationMap({}), playerConfig);
    }
    void TearDown() override {
        // The identifier is process-wide, so one set by a test would still decide IsMyContract in
        // the next.
        callbacks::MyIdentifier::Clear();
        PlayerDataTest::TearDown();
    }

    // Contract times are server times. The device clock, three hours behind, would shift every
    // start and end.
    static DateTime Now() { return ServerTime::UtcNow(); }
    // A contract of team t1 from `start` (server time) for `days` days.
    std::shared_ptr<PlayerContract> Contract(ContractType type, DateTime start, double days, std::int32_t cost = 0,
                                             std::string owner = "t1") const {
        return std::make_shared<PlayerContract>(Id(owner), type, start, TimeSpan::FromDays(days), cost);
    }
    // A player with skills but no contract and no history; tests add what they need before the
    // player is cached.
    std::shared_ptr<PlayerResponse> Skilled(std::string_view id, double average = 61.5) {
        auto player = Player(id, Id("t1"));
        test_kit::player_data::GiveSkills(*player, average);
        return player;
    }
    // The response is served as well as stored, so the builders get the same player from the map
    // or from a fetch.
    std::shared_ptr<PlayerData> Cached(const std::shared_ptr<PlayerResponse>& player) {
        ServePlayers({player});
        return PlayerManager::Players()->AddOrRefreshData(player);
    }
    std::shared_ptr<PlayerData> WithContract(std::string_view id, std::shared_ptr<PlayerContract> contract) {
        auto player = Skilled(id);
        player->Contract = std::move(contract);
        return Cached(player);
    }
    // The entry is made without a response, so its first read has to go to the service and meets
    // the 503.
    std::shared_ptr<PlayerData> Failing(std::string_view id) {
        service.Route(test_kit::player_data::GetPlayerPath({Id(id)}), Reply{.status = 503});
        return PlayerManager::Players()->GetOrCreate(Id(id));
    }

    // Kept apart from contractConfigs so that a test can combine it with a club document of its
    // own.
    std::shared_ptr<const ::Config::PlayerConfig> playerConfig;
    PlayerData::ContractConfigs contractConfigs;
    PlayerData::StatConfigs statConfigs;
};

// ---------------------------------------------------------------------------
// The current contract.

TEST_F(PlayerRecordBuildersTest, TheContractRecordOfEachKindOfContract) {
    // Taken once, so that the starts of all rows refer to the same moment.
    const DateTime now = Now();
    const struct {
        const char* name;
        std::shared_ptr<PlayerContract> contract;
        std::int32_t daysLeft;
        // Negative where the release has to be paid for.
        std::int64_t releaseValue;
        std::int64_t transferValue;
        // True for paid, free and perpetual contracts without an auction; junior, trial and loan
        // contracts cannot be listed.
        bool canList;
        // Depends on the days left and on the kind: a junior contract stays out even with its own
        // 30 days left.
        bool canExtend;
        // Cost divided by the full length in days, rounded up: 800 over 30 days is 26.67 and shows
        // as 27.
        std::int64_t dailySalary;
        // Taken from the daily salary before it is rounded up: 26.67 * 14 = 373.3 gives 373, while
        // 27 * 14 would give 378.
        std::int64_t seasonalSalary;
    } rows[] = {
        // The academy contract runs on for the 365 post-academy days and costs its release.
        {"junior, 30 days left", Contract(ContractType::JUNIOR, now, 30), 395, -200, 0, false, false, 0, 0},
        // Half of 1000 is still ahead, refunded at the rate 0.5.
        {"paid, half gone", Contract(ContractType::PAID, now - TimeSpan::FromDays(10), 20, 1000), 10, 250, 250, true, true,
         50, 700},
        {"free", Contract(ContractType::FREE, now, 40, 800), 40, 0, 0, true, false, 20, 280},
        {"perpetual", Contract(ContractType::PERPETUAL, now, 30, 800), 30, 0, 0, true, true, 27, 373},
        {"at the threshold", Contract(ContractType::FREE, now, 30), 30, 0, 0, true, true, 0, 0},
        {"a day beyond it", Contract(ContractType::FREE, now, 31), 31, 0, 0, true, false, 0, 0},
        {"a day within it", Contract(ContractType::FREE, now, 29), 29, 0, 0, true, true, 0, 0},
        // 1000 / 7 = 142.86 a day, rounded up; 14 rounds of it, truncated.
        {"a week for 1000", Contract(ContractType::PAID, now, 7, 1000), 7, 500, 500, true, true, 143, 2000},
        {"trial", Contract(ContractType::TRIAL, now, 8, 1000), 8, 0, 0, false, true, 125, 1750},
        {"loan", Contract(ContractType::LOAN, now, 8), 8, 0, 0, false, true, 0, 0},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row uses its own player id, so that no row reads a record left in the map by
        // another.
        const auto [status, record] =
            WithContract("p" + std::to_string(index++), row.contract)->GetPlayerContractDataContainerAsync(contractConfigs).Get();
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(record.ContractType(), row.contract->ContractType);
        EXPECT_EQ(record.Cost(), row.contract->Cost);
        EXPECT_EQ(record.DurationDaysLeft(), row.daysLeft);
        EXPECT_EQ(record.ReleaseValue(), row.releaseValue);
        EXPECT_EQ(record.TransferValue(), row.transferValue);
        EXPECT_EQ(record.CanListPlayer(), row.canList);
        EXPECT_EQ(record.CanExtend(), row.canExtend);
        EXPECT_EQ(record.DailySalary(), row.dailySalary);
        // Truncating a product that falls just below a whole number can lose one, hence the
        // tolerance of 1.
        EXPECT_NEAR(static_cast<double>(record.SeasonalSalary()), static_cast<double>(row.seasonalSalary), 1.0)
            << "a float product of the daily salary";
        const TimeSpan extra = TimeSpan::FromDays(row.contract->ContractType == ContractType::JUNIOR ? 365 : 0);
        // The record shows times on the device clock, so the server times of the contract are
        // converted before they are compared.
        EXPECT_EQ(record.EndTime(), ServerTime::ToLocalUtc(row.contract->EndTime) + extra);
        EXPECT_EQ(record.StartTime(), ServerTime::ToLocalUtc(row.contract->StartTime));
        EXPECT_EQ(record.OwnerGUID(), Id("t1"));
        EXPECT_FALSE(record.IsExpired());
    }
}

// The daily salary divides the cost by the length, so a length of zero or less needs a result of
// its own: no salary, even with a cost of 1000.
TEST_F(PlayerRecordBuildersTest, AContractOfNoLengthHasNoSalary) {
    const DateTime now = Now();
    for (const double days : {0.0, -3.0}) {
        SCOPED_TRACE(days);
        // The length goes into the id, which gives the two rounds different players.
        const auto [status, record] = WithContract("p" + std::to_string(static_cast<int>(days)),
                                                   Contract(ContractType::PAID, now - TimeSpan::FromDays(5), days, 1000))
                                          ->GetPlayerContractDataContainerAsync(contractConfigs)
                                          .Get();
        ASSERT_TRUE(status.IsSuccess());
        EXPECT_EQ(record.DailySalary(), 0);
        EXPECT_EQ(record.SeasonalSalary(), 0);
        // Started 5 days ago, the contract of length 0 ended 5 days ago and the one of length -3
        // ended 8 days ago.
        EXPECT_TRUE(record.IsExpired());
    }
}

TEST_F(PlayerRecordBuildersTest, TheListingTheOwnerAndTheRetirementAreShown) {
    // Has to match the contract's owner for IsMyContract to hold; the contracts made here belong
    // to t1 by default.
    callbacks::MyIdentifier::Set(Id("t1"));
    auto listed = Contract(ContractType::PAID, Now(), 20, 1000);
    listed->TransferAuction = "auction-1";
    listed->IsRetiring = true;
    const auto [status, record] = WithContract("p1", listed)->GetPlayerContractDataContainerAsync(contractConfigs).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(record.AuctionGUID(), "auction-1");
    EXPECT_TRUE(record.HasAuction());
    // A paid contract with time left can otherwise be listed, so it is the auction that rules it
    // out.
    EXPECT_FALSE(record.CanListPlayer()) << "listed already";
    EXPECT_TRUE(record.IsRetiring());
    EXPECT_TRUE(record.IsMyContract());

    // Now the user is t2 while the new contract still belongs to t1.
    callbacks::MyIdentifier::Set(Id("t2"));
    EXPECT_FALSE(WithContract("p2", Contract(ContractType::PAID, Now(), 20))
                     ->GetPlayerContractDataContainerAsync(contractConfigs)
                     .Get()
                     .second.IsMyContract());
}

TEST_F(PlayerRecordBuildersTest, WithoutContractTheCurrentContractRecordsAreNotFound) {
    // The player itself is read successfully, so NotFound can come only from the missing contract.
    const auto player = Cached(Skilled("p1"));
    const auto contract = player->GetPlayerContractDataContainerAsync(contractConfigs).Get();
    EXPECT_EQ(contract.first.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(contract.second.OwnerGUID(), "");
    const auto extend = player->GetPlayerContractExtendDataContainerAsync(contractConfigs).Get();
    EXPECT_EQ(extend.first.Code(), RequestStatusCode::NotFound);
    // A default record has no option list at all, which differs from an empty one.
    EXPECT_EQ(extend.second.ExtendOptions(), nullptr);
    const auto listing = player->GetPlayerContractTransferListingDataContainerAsync(contractConfigs).Get();
    EXPECT_EQ(listing.first.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(listing.second.DefaultListingPrice(), 0);
}

// The 503 of the service has to reach the caller unchanged from each builder, with an empty record
// or list beside it and not as NotFound.
TEST_F(PlayerRecordBuildersTest, AFailedReadGivesItsStatusToEveryBuilder) {
    const auto player = Failing("p1");
    EXPECT_EQ(player->GetPlayerContractDataContainerAsync(contractConfigs).Get().first.Code(), UNAVAILABLE);
    EXPECT_EQ(player->GetPlayerContractExtendDataContainerAsync(contractConfigs).Get().first.Code(), UNAVAILABLE);
    EXPECT_EQ(player->GetPlayerContractTransferListingDataContainerAsync(contractConfigs).Get().first.Code(), UNAVAILABLE);
    const auto history = player->GetPlayerContractHistoryDataContainersAsync(contractConfigs).Get();
    EXPECT_EQ(history.first.Code(), UNAVAILABLE);
    EXPECT_THAT(history.second, IsEmpty());
    const auto stat = player->GetPlayerStatDataContainerAsync(statConfigs, PlayerStatType::LIFETIME).Get();
    EXPECT_EQ(stat.first.Code(), UNAVAILABLE);
    EXPECT_EQ(stat.second.GUID(), "");
}

// ---------------------------------------------------------------------------
// The renewal offer and the listing range.

TEST_F(PlayerRecordBuildersTest, TheRenewalOfferMarksTheDefaultLengthAndCostsEachOption) {
    const DateTime now = Now();
    auto player = Skilled("p1");
    // The same rate as the contract's own, 3000 over 30 days, so the offer's daily salary is 100
    // by either route.
    player->DailySalary = 100;
    player->Contract = Contract(ContractType::PAID, now - TimeSpan::FromDays(5), 30, 3000);
    const auto [status, offer] = Cached(player)->GetPlayerContractExtendDataContainerAsync(contractConfigs).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(offer.CurrentContract().Cost(), 3000);
    EXPECT_EQ(offer.ExtendDailySalary(), 100);
    ASSERT_NE(offer.ExtendOptions(), nullptr);
    ASSERT_EQ(offer.ExtendOptions()->size(), 3u);
    // 100 a day over 14-day seasons, plus the modifier's share.
    const std::int64_t costs[] = {1400, 2800 + 280, 4200 + 1050};
    // The fixture's default length is 2 seasons, so only the middle option is marked.
    const bool defaults[] = {false, true, false};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& option = (*offer.ExtendOptions())[i];
        // The options come in the order of the configured lengths, so index 0 is one season.
        EXPECT_EQ(option.Seasons(), static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(option.Cost(), costs[i]) << i;
        EXPECT_EQ(option.IsDefault(), defaults[i]) << i;
    }
    EXPECT_DOUBLE_EQ((*offer.ExtendOptions())[2].CostModifier(), 0.25);
}

// The date is found by going back from the current contract for as long as the owner stays the
// same. Starts 10 and 40 days ago are with t1, the one 70 days ago is with t2 and ends the run, so
// the answer is 40 days ago. The earlier time with t1, from 100 days ago, does not count.
TEST_F(PlayerRecordBuildersTest, TheJoinDateIsTheStartOfTheLatestRunWithTheClub) {
    const DateTime now = Now();
    auto player = Skilled("p1");
    // With t1, away to t2, back to t1 for two contracts.
    player->Contract = Contract(ContractType::PAID, now - TimeSpan::FromDays(10), 30);
    player->ContractHistory = std::make_shared<std::vector<std::shared_ptr<PlayerContract>>>(
        std::vector<std::shared_ptr<PlayerContract>>{
            Contract(ContractType::PAID, now - TimeSpan::FromDays(40), 30),
            Contract(ContractType::PAID, now - TimeSpan::FromDays(70), 30, 0, "t2"),
            Contract(ContractType::FREE, now - TimeSpan::FromDays(100), 30),
        });
    const auto [status, offer] = Cached(player)->GetPlayerContractExtendDataContainerAsync(contractConfigs).Get();
    ASSERT_TRUE(status.IsSuccess());
    // Unlike StartTime and EndTime of the contract record, this date is not moved to the device
    // clock.
    EXPECT_EQ(offer.JoinDate(), now - TimeSpan::FromDays(40)) << "server time, unconverted";

    // Without history the current contract's start.
    auto newcomer = Skilled("p2");
    newcomer->Contract = Contract(ContractType::PAID, now - TimeSpan::FromDays(3), 30);
    EXPECT_EQ(Cached(newcomer)->GetPlayerContractExtendDataContainerAsync(contractConfigs).Get().second.JoinDate(),
              now - TimeSpan::FromDays(3));
}

// Halves go to the even neighbour: 1000.5 becomes 1000, while 1001.5 becomes 1002. Rounding halves
// up would give 1001 for the first.
TEST_F(PlayerRecordBuildersTest, ListingPricesRoundHalfToEven) {
    const struct {
        std::uint32_t value;
        std::int64_t minimum, defaultPrice, maximum;
    } rows[] = {
        // Half of the value by default, a quarter to the whole value as the range.
        {2001, 500, 1000, 2001},  // 500.25, 1000.5, 2001
        {2003, 501, 1002, 2003},  // 500.75, 1001.5, 2003
        {0, 0, 0, 0},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        auto player = Skilled("p" + std::to_string(index++));
        player->PlayerValue = row.value;
        player->Contract = Contract(ContractType::PAID, Now(), 30, 900);
        const auto [status, listing] =
            Cached(player)->GetPlayerContractTransferListingDataContainerAsync(contractConfigs).Get();
        ASSERT_TRUE(status.IsSuccess());
        EXPECT_EQ(listing.MinListingPrice(), row.minimum);
        EXPECT_EQ(listing.DefaultListingPrice(), row.defaultPrice);
        // The limits are taken from the default price before rounding: 2 * 1000.5 = 2001, where
        // the rounded 1000 would give 2000.
        EXPECT_EQ(listing.MaxListingPrice(), row.maximum);
        EXPECT_EQ(listing.CurrentContract().Cost(), 900);
    }
}

// Converting a double outside the range of the integer type is undefined in C++, so such prices
// need fixed results: the largest 64-bit value when too high, and 0 for NaN.
TEST_F(PlayerRecordBuildersTest, ListingPricesOutOfRangeSaturateAndNaNGivesZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double multiplier;
        std::int64_t price;
    } rows[] = {
        {"too large", 1e300, std::numeric_limits<std::int64_t>::max()},
        {"infinite", inf, std::numeric_limits<std::int64_t>::max()},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto club = test_kit::player_data::ClubWithFacilityValues();
        club->TransferFacility->Auction->DefaultStartBidValueMult = row.multiplier;
        club->TransferFacility->Auction->StartBidValueRangeMult = std::make_shared<::Config::ConfigMinMaxFloat>();
        // With both limits at 1 the three prices are equal, so one expected value per row serves
        // them all.
        club->TransferFacility->Auction->StartBidValueRangeMult->Min = 1;
        club->TransferFacility->Auction->StartBidValueRangeMult->Max = 1;
        auto player = Skilled("p" + std::to_string(index++));
        // Fits the unsigned 32-bit value field but would be too large for a signed one.
        player->PlayerValue = 4000000000u;
        player->Contract = Contract(ContractType::PAID, Now(), 30);
        // The player and league documents stay as in the fixture; only the club document with the
        // row's multiplier is replaced.
        const auto [status, listing] =
            Cached(player)
                ->GetPlayerContractTransferListingDataContainerAsync(PlayerData::ContractConfigs(
                    playerConfig, test_kit::player_data::FortnightLeague(), test_kit::player_data::ClubDocument(club)))
                .Get();
        ASSERT_TRUE(status.IsSuccess());
        EXPECT_EQ(listing.DefaultListingPrice(), row.price);
        EXPECT_EQ(listing.MinListingPrice(), row.price);
        EXPECT_EQ(listing.MaxListingPrice(), row.price);
    }
}

// ---------------------------------------------------------------------------
// The contract history.

TEST_F(PlayerRecordBuildersTest, TheHistoryIsLatestStartFirstAndEqualStartsKeepTheirOrder) {
    // The costs 1 to 4 serve as labels for the order in which the history is handed over.
    const DateTime now = Now();
    auto player = Skilled("p1");
    // The cost 999 would show up in the result if the current contract were listed too.
    player->Contract = Contract(ContractType::PAID, now, 30, 999);
    // Shared by two entries, so that their starts are exactly equal and only the input order can
    // decide between them.
    const DateTime earlier = now - TimeSpan::FromDays(60);
    player->ContractHistory = std::make_shared<std::vector<std::shared_ptr<PlayerContract>>>(
        std::vector<std::shared_ptr<PlayerContract>>{
            Contract(ContractType::PAID, now - TimeSpan::FromDays(90), 30, 1),
            Contract(ContractType::PAID, earlier, 30, 2),
            Contract(ContractType::PAID, now - TimeSpan::FromDays(30), 30, 3),
            Contract(ContractType::FREE, earlier, 30, 4),
        });
    const auto [status, history] = Cached(player)->GetPlayerContractHistoryDataContainersAsync(contractConfigs).Get();
    ASSERT_TRUE(status.IsSuccess());
    std::vector<std::int64_t> costs;
    for (const auto& contract : history) costs.push_back(contract.Cost());
    // The latest start has cost 3; 2 and 4 share a start and stay in input order; 1 is the oldest.
    EXPECT_THAT(costs, ElementsAre(3, 2, 4, 1)) << "the current contract is not listed";
}

TEST_F(PlayerRecordBuildersTest, AnAbsentOrEmptyHistoryIsNotFound) {
    auto absent = Skilled("p1");
    // With a current contract in place, the missing history still gives NotFound: the current
    // contract does not stand in for it.
    absent->Contract = Contract(ContractType::PAID, Now(), 30);
    auto empty = Skilled("p2");
    empty->ContractHistory = std::make_shared<std::vector<std::shared_ptr<PlayerContract>>>();
    // The two cases differ in the data, a null list and a list without entries, but not in the
    // answer.
    for (const auto& player : {absent, empty}) {
        const auto [status, history] = Cached(player)->GetPlayerContractHistoryDataContainersAsync(contractConfigs).Get();
        EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
        EXPECT_THAT(history, IsEmpty());
    }
}

// ---------------------------------------------------------------------------
// Statistics.

TEST_F(PlayerRecordBuildersTest, TheStatisticsOfOneKindCountTheChosenRecords) {
    // The fraction .9 is there to show truncation: rounding would give 64.
    auto player = Skilled("p1", 63.9);
    player->Age = 24;
    player->MatchesLeft = 6;
    player->PlayerValue = 5000;
    player->DailySalary = 70;
    player->Height = 1.85;
    // The lifetime records have 9 goals and the season's groups 3 and 1, so each kind of
    // statistics gives a different count and a mix-up shows.
    player->Records = Records(4, 29, {{RecordType::SHOT_SUCCESS, 9}});
    auto group = std::make_shared<P::PlayerRecordsGroup>();
    group->Season = 4;
    // Two saves of three shots: 66.7 percent, shown as 66; ratings 7.25 on average, shown as 7.2.
    group->RecordsLeague = Records(4, 29,
                                   {{RecordType::GOALKEEPER_SHOT_BLOCKED, 2}, {RecordType::GOALKEEPER_SHOT_CONCEDED, 1},
                                    {RecordType::SHOT_SUCCESS, 3}, {RecordType::ASSIST_MADE, 2}});
    // One more goal outside the league: the statistics of the whole season add both groups, 3 + 1
    // = 4.
    group->RecordsChallenge = Records(1, 6, {{RecordType::SHOT_SUCCESS, 1}});
    player->SeasonRecords = std::make_shared<std::vector<std::shared_ptr<P::PlayerRecordsGroup>>>(1, group);
    const auto entry = Cached(player);

    const auto [status, stat] = entry->GetPlayerStatDataContainerAsync(statConfigs, PlayerStatType::SEASONAL_LEAGUE).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(stat.GUID(), Id("p1"));
    EXPECT_EQ(stat.FirstName(), "John");
    EXPECT_EQ(stat.GamesPlayed(), 4);
    EXPECT_EQ(stat.Saves(), 2);
    EXPECT_EQ(stat.Concedes(), 1);
    EXPECT_EQ(stat.SavePercent(), 66);
    EXPECT_EQ(stat.Goals(), 3);
    EXPECT_EQ(stat.Assists(), 2);
    // Goals and assists together, 3 + 2.
    EXPECT_EQ(stat.TotalPoints(), 5);
    EXPECT_FLOAT_EQ(stat.Rating(), 7.2f);
    EXPECT_EQ(stat.AverageSkillValue().AchievedSkill(), 63);
    // The average is cut to 63 before the record gets it, so nothing is left as progress to the
    // next skill.
    EXPECT_EQ(stat.AverageSkillValue().ProgressToNextSkill(), 0);
    EXPECT_DOUBLE_EQ(stat.AverageSkillValue().UnconvertedSkillAverage(), 63.0);
    EXPECT_EQ(stat.Age(), 24);
    EXPECT_EQ(stat.MatchesLeft(), 6);
    EXPECT_EQ(stat.Value(), 5000);
    EXPECT_EQ(stat.Salary(), 70);
    EXPECT_FLOAT_EQ(stat.Height(), 1.85f);
    // FREE and a length of 0 are also what a player without any contract shows, so the kind alone
    // doesn't prove that there is a contract.
    EXPECT_EQ(stat.ContractType(), ContractType::FREE) << "no contract";
    EXPECT_EQ(stat.ContractLength(), 0);
    EXPECT_EQ(stat.Season(), 0);
    // The builder passes no team names, and the record turns that into an empty list, so a reader
    // needs no null check here.
    ASSERT_NE(stat.TeamsPlayedFor(), nullptr);
    EXPECT_THAT(*stat.TeamsPlayedFor(), IsEmpty());
    ASSERT_NE(stat.Skills(), nullptr);
    EXPECT_EQ(stat.Skills()->size(), 20u);
    ASSERT_NE(stat.StatusEffects(), nullptr);
    EXPECT_THAT(*stat.StatusEffects(), IsEmpty());

    const struct {
        PlayerStatType type;
        std::int32_t goals;
    } kinds[] = {{PlayerStatType::LIFETIME, 9},
                 {PlayerStatType::SEASONAL_ALL, 4},
                 {PlayerStatType::SEASONAL_LEAGUE, 3},
                 {PlayerStatType::SEASONAL_CHALLENGE, 1}};
    // The same cached entry answers all four kinds; only the choice of records changes.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind.type));
        EXPECT_EQ(entry->GetPlayerStatDataContainerAsync(statConfigs, kind.type).Get().second.Goals(), kind.goals);
    }
}

TEST_F(PlayerRecordBuildersTest, TheStatisticsShowTheContractAndTheStatusEffects) {
    auto player = Skilled("p1");
    player->Contract = Contract(ContractType::JUNIOR, Now(), 12);
    auto effect = std::make_shared<P::StatusEffectData>();
    effect->Type = ::Enum::Services::Player::PlayerStatusEffect::HOT;
    effect->EndTime = Now() + TimeSpan::FromHours(5);
    // The list already exists on the fixture's player, so the effect can be added directly.
    player->StatusEffects->push_back(effect);
    // A season list without any group: the statistics still succeed, with counts of zero, and are
    // not answered with NotFound.
    player->SeasonRecords = std::make_shared<std::vector<std::shared_ptr<P::PlayerRecordsGroup>>>();
    const auto [status, stat] = Cached(player)->GetPlayerStatDataContainerAsync(statConfigs, PlayerStatType::SEASONAL_ALL).Get();
    ASSERT_TRUE(status.IsSuccess());
    EXPECT_EQ(stat.ContractType(), ContractType::JUNIOR);
    // The contract record of the same player would show 12 + 365 = 377 days.
    EXPECT_EQ(stat.ContractLength(), 12) << "without the post-academy days";
    EXPECT_TRUE(stat.IsAcademyPlayer());
    EXPECT_EQ(stat.GamesPlayed(), 0) << "no season group: empty records";
    // With neither saves nor concedes there are no shots to divide by, and the percentage is 0.
    EXPECT_EQ(stat.SavePercent(), 0);
    ASSERT_EQ(stat.StatusEffects()->size(), 1u);
    // Despite its name, Duration gives the moment the effect ends, converted to the device clock.
    EXPECT_EQ((*stat.StatusEffects())[0].Duration(), ServerTime::ToLocalUtc(effect->EndTime));
}

TEST_F(PlayerRecordBuildersTest, ManyPlayersKeepTheirOrderAndStopAtTheFirstFailure) {
    const auto first = Cached(Skilled("p1"));
    const auto second = Cached(Skilled("p2"));
    // Passed in the reverse of the order they were cached, so that the result can follow only the
    // argument.
    const auto [status, stats] =
        PlayerData::GetManyPlayerStatDataContainersAsync(statConfigs, {second, first}, PlayerStatType::LIFETIME).Get();
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].GUID(), Id("p2"));
    EXPECT_EQ(stats[1].GUID(), Id("p1"));

    const auto failing = Failing("p3");
    // Made without a response, so that reading this player would need a request that can be
    // counted.
    const auto later = PlayerManager::Players()->GetOrCreate(Id("p4"));
    // A good answer is ready for p4, so a count of 0 means that the player was not asked for, not
    // that the request failed.
    service.Route(test_kit::player_data::GetPlayerPath({Id("p4")}), test_kit::player_data::Answer(Players{Skilled("p4")}));
    const auto [failed, none] =
        PlayerData::GetManyPlayerStatDataContainersAsync(statConfigs, {first, failing, later}, PlayerStatType::LIFETIME)
            .Get();
    EXPECT_EQ(failed.Code(), UNAVAILABLE);
    // The record of p1 was built before the failure, yet the caller gets no partial list.
    EXPECT_THAT(none, IsEmpty());
    EXPECT_EQ(PlayerReads({Id("p4")}), 0u) << "the players after the failure are not read";
}

}  // namespace
}  // namespace client_data::player::data::test
