// The records of a player on offer over the kit's player and club documents:
// auction prices, next-bid options and fees, the viewer's own bids, scout
// results, the end of an offer on the manual clock and the market view of a
// player from a snapshot and from a full record.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_records.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/time/civil_time.h"

namespace client_data::transfer {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using test_kit::player_data::Auction;
using test_kit::player_data::Bid;
using test_kit::player_data::Snapshot;
using BidResponses = std::vector<std::shared_ptr<PlayerTransferBidResponse>>;
using Type = TransferPlayerDataContainer::TransferPlayerType;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;

class TransferContainersTest : public ::testing::Test {
protected:
    // Gives the auction section the numbers used below: 10 coins a bid, raises of 10% and 25% on
    // the starting price while there is no bid, and 5% and 50% once there is one. The renewal
    // lengths of 1, 2 and 3 seasons come back as the contract options.
    TransferContainersTest() {
        auto document = test_kit::player_data::ContainerPlayerConfig();
        test_kit::player_data::GiveRenewalLengths(*document, {{1, 0}, {2, 0.1}, {3, 0.25}});
        playerConfig = document;
        auto& auction = *club->TransferFacility->Auction;
        auction.BidIncreaseCoinCost = 10;
        auction.StartIncreaseCashPercentOptions = std::make_shared<std::vector<double>>(std::vector<double>{0.1, 0.25});
        auction.BidIncreaseCashPercentOptions = std::make_shared<std::vector<double>>(std::vector<double>{0.05, 0.5});
    }
    // Signs in "me" before the test body runs, because a record settles at construction which bids
    // and auctions are the viewer's own.
    void SetUp() override { callbacks::MyIdentifier::Set("me"); }
    // The signed-in user and the server offset are both static, so they are put back here even
    // when a test stops early.
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        ServerTime::SetServerOffset(TimeSpan::Zero());
    }

    // Bundled anew on each call, so a test may change the club's auction section first and then
    // build.
    TransferAuctionConfigs Configs() const {
        return {translations, test_kit::player_data::ClubDocument(club), league, playerConfig};
    }
    TransferDetailsConfigs DetailsConfigs() const { return {translations, league, playerConfig}; }
    // The facility level chooses the buy-now price from the club's list; the other prices expected
    // in these tests do not vary with it.
    TransferPlayerDataContainer Build(const std::shared_ptr<PlayerTransferAuctionResponse>& auction,
                                      std::uint32_t facilityLevel = 1) const {
        return TransferPlayerDataContainer(Configs(), *auction, facilityLevel);
    }
    // Bids are passed latest first. The head of the list is the highest bidder and sets the
    // current price.
    static std::shared_ptr<PlayerTransferAuctionResponse> AuctionOf(std::uint32_t startingPrice, BidResponses bids = {},
                                                                    std::string seller = "seller") {
        return Auction("a1", Snapshot("p1", std::move(seller)), startingPrice, std::move(bids));
    }

    TranslationMap translations = test_kit::player_data::TranslationMap({});
    LeagueDocument league = test_kit::player_data::FortnightLeague();
    PlayerDocument playerConfig;
    // Kept mutable, unlike the player config, so that a single test can replace one cost or option
    // list.
    std::shared_ptr<::Config::ClubConfigResponse> club = test_kit::player_data::ClubWithFacilityValues();
    // Must stay above the override, which refers to it and is destroyed before it.
    platform::time::ManualClock clock{test_kit::time::Utc(2024, 3, 1, 10, 0, 0)};
    platform::time::ScopedClockOverride clockOverride{clock};
};

std::vector<std::int64_t> CashPrices(const TransferPlayerDataContainer::AuctionDataContainer& auction) {
    std::vector<std::int64_t> prices;
    // The options keep the order of the configured percentages, so the expected lists are compared
    // position by position.
    for (const auto& option : *auction.NextBidCashPrices()) prices.push_back(option.CashPrice());
    return prices;
}

std::vector<double> Increases(const TransferPlayerDataContainer::AuctionDataContainer& auction) {
    std::vector<double> increases;
    for (const auto& option : *auction.NextBidCashPrices()) increases.push_back(option.IncreaseAmount());
    return increases;
}

// ---------------------------------------------------------------------------
// Auctions.

TEST_F(TransferContainersTest, AuctionPricesOptionsAndFeesFollowTheBids) {
    // Without a bid, 1000 raised by 10% and 25% gives 1100 and 1250. With 1500 as the highest bid,
    // 5% and 50% give 1575 and 2250. The third bid costs 3 × 10 = 30 coins. For 999 the raises
    // come to 1098.9 and 1248.75, cut to 1098 and 1248.
    const struct {
        const char* name;
        std::uint32_t startingPrice;
        BidResponses bids;
        std::int64_t price;
        std::uint32_t nextBidIndex;
        std::string highestBidder;
        std::int64_t nextBidCoinPrice;
        std::vector<std::int64_t> cashPrices;
        std::vector<double> increases;
    } cases[] = {
        {"no bid", 1000, {}, 1000, 0, "", 10, {1100, 1250}, {0.1, 0.25}},
        {"two bids, latest first", 1000, {Bid("b2", "a1", "t2", 1, 1500), Bid("b1", "a1", "t1", 0, 1200)}, 1500, 2, "t2",
         30, {1575, 2250}, {0.05, 0.5}},
        {"fractions truncate", 999, {}, 999, 0, "", 10, {1098, 1248}, {0.1, 0.25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TransferPlayerDataContainer record = Build(AuctionOf(c.startingPrice, c.bids));
        const auto& auction = record.Auction();
        EXPECT_EQ(record.Type(), Type::AUCTION);
        EXPECT_EQ(record.CurrencyType(), GameCurrencyType::CASH);
        EXPECT_EQ(record.Price(), c.price);
        EXPECT_EQ(auction.NextBidIndex(), c.nextBidIndex);
        EXPECT_EQ(auction.HasBidder(), !c.bids.empty());
        // With no bid there is still a bidder record to read, and its user ID is empty.
        EXPECT_EQ(auction.HighestBidder().UserId(), c.highestBidder);
        EXPECT_EQ(auction.NextBidCoinPrice(), c.nextBidCoinPrice);
        EXPECT_EQ(CashPrices(auction), c.cashPrices);
        EXPECT_EQ(Increases(auction), c.increases);
        EXPECT_EQ(auction.GUID(), "a1");
        EXPECT_EQ(auction.OwnerGUID(), "seller");
        EXPECT_EQ(auction.BuyNowCoinPrice(), 20);
        EXPECT_EQ(record.PlayerDetails().GUID(), "p1");
    }
}

// The fee grows with the bid's place, counted from one: index 1 costs 2 × 10 = 20 coins and index
// 0 costs 10. The buy-now flag belongs to the single bid, so the older one stays false.
TEST_F(TransferContainersTest, EachBidCostsOneFeePerPlaceAndKeepsItsFields) {
    auto head = Bid("b2", "a1", "t2", 1, 1500);
    head->IsBuyNow = true;
    const auto record = Build(AuctionOf(1000, {head, Bid("b1", "a1", "t1", 0, 1200)}));
    const auto bids = record.Auction().BidHistory();
    ASSERT_EQ(bids->size(), 2u);
    EXPECT_EQ((*bids)[0].GUID(), "b2");
    EXPECT_EQ((*bids)[0].AuctionGUID(), "a1");
    EXPECT_EQ((*bids)[0].BidIndex(), 1u);
    EXPECT_EQ((*bids)[0].BidCashAmount(), 1500);
    EXPECT_EQ((*bids)[0].BidCoinAmount(), 20);
    EXPECT_TRUE((*bids)[0].IsBuyNow());
    EXPECT_EQ((*bids)[0].PlayerContractSeasons(), 0u);
    EXPECT_EQ((*bids)[1].BidCoinAmount(), 10);
    EXPECT_FALSE((*bids)[1].IsBuyNow());
}

TEST_F(TransferContainersTest, FeesAndBuyNowCostBeyondTheUnsigned32BitRangeAreExact) {
    constexpr std::uint32_t top = std::numeric_limits<std::uint32_t>::max();
    club->TransferFacility->Auction->BidIncreaseCoinCost = top;
    // The list has two prices and the record is built at level 3. A level beyond the list takes
    // the last price.
    club->TransferFacility->Auction->BuyNowCoinCost = std::make_shared<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{20, top});
    const auto record = Build(AuctionOf(1000, {Bid("b2", "a1", "t2", 1, 1500), Bid("b1", "a1", "t1", 0, 1200)}), 3);
    // Widened before multiplying. In unsigned 32-bit arithmetic twice this value would wrap to
    // 4294967294, and the test would then expect the wrong number.
    EXPECT_EQ((*record.Auction().BidHistory())[0].BidCoinAmount(), 2 * std::int64_t{top});
    EXPECT_EQ(record.Auction().NextBidCoinPrice(), 3 * std::int64_t{top});
    EXPECT_EQ(record.Auction().BuyNowCoinPrice(), std::int64_t{top});
}

TEST_F(TransferContainersTest, CashOptionsBeyondTheRangeSaturateAndNotANumberGivesZero) {
    // The three options become, in order, 0, the largest and the smallest 64-bit value. A plain
    // cast of such doubles to an integer would be undefined.
    club->TransferFacility->Auction->StartIncreaseCashPercentOptions = std::make_shared<std::vector<double>>(
        std::vector<double>{std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300});
    EXPECT_THAT(CashPrices(Build(AuctionOf(1000)).Auction()),
                ElementsAre(0, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()));
}

TEST_F(TransferContainersTest, AuctionTimesStayOnTheServerClockAndBidTimesMoveToTheDevice) {
    // With the server two hours ahead, a bid at 9:00 server time is shown as 7:00 on the device.
    // The creation and end times pass through unchanged, since the end is later compared with the
    // server's present.
    ServerTime::SetServerOffset(TimeSpan::FromHours(2));
    const DateTime bidTime = test_kit::time::Utc(2024, 3, 1, 9, 0, 0);
    auto auction = AuctionOf(1000, {Bid("b1", "a1", "t1", 0, 1200, bidTime)});
    auction->CreationTime = test_kit::time::Utc(2024, 2, 28, 8, 0, 0);
    auction->EndTime = test_kit::time::Utc(2024, 3, 2, 8, 0, 0);
    auction->EndTimeExtensions = 3;
    const auto record = Build(auction);
    EXPECT_EQ(record.Auction().CreationTime(), test_kit::time::Utc(2024, 2, 28, 8, 0, 0));
    EXPECT_EQ(record.EndTime(), test_kit::time::Utc(2024, 3, 2, 8, 0, 0));
    EXPECT_EQ(record.Auction().EndTimeExtensions(), 3u);
    EXPECT_EQ((*record.Auction().BidHistory())[0].Time(), test_kit::time::Utc(2024, 3, 1, 7, 0, 0));
}

// ---------------------------------------------------------------------------
// The viewing user.

TEST_F(TransferContainersTest, TheViewersOwnBidsAndAuctions) {
    // The viewer's last bid is the first one of theirs from the head of the list: b3 and not b1 in
    // the first case. Being the highest bidder is separate and depends on the head alone. A viewer
    // without a bid gets an empty bid record with an empty GUID.
    const struct {
        const char* name;
        std::string seller;
        BidResponses bids;
        bool isUserAuction;
        bool isUserHighestBidder;
        std::string userLastBid;
    } cases[] = {
        {"bid twice, not the head", "seller",
         {Bid("b4", "a1", "t2", 3, 1900), Bid("b3", "a1", "me", 2, 1700), Bid("b2", "a1", "t1", 1, 1500),
          Bid("b1", "a1", "me", 0, 1200)},
         false, false, "b3"},
        {"bid twice, the head", "seller", {Bid("b2", "a1", "me", 1, 1500), Bid("b1", "a1", "me", 0, 1200)}, false, true, "b2"},
        {"never bid, own auction", "me", {Bid("b1", "a1", "t1", 0, 1200)}, true, false, ""},
        {"no bid at all", "seller", {}, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = Build(AuctionOf(1000, c.bids, c.seller));
        EXPECT_EQ(record.Auction().IsUserAuction(), c.isUserAuction);
        EXPECT_EQ(record.Auction().IsUserHighestBidder(), c.isUserHighestBidder);
        EXPECT_EQ(record.Auction().UserLastBid().GUID(), c.userLastBid);
    }
}

TEST_F(TransferContainersTest, TheViewerIsTheOneSignedInWhenTheRecordWasBuilt) {
    const auto record = Build(AuctionOf(1000, {Bid("b1", "a1", "me", 0, 1200)}, "other"));
    // Signing in the seller afterwards changes nothing: the record still answers for "me", who
    // bid, and does not turn into the viewer's own auction.
    callbacks::MyIdentifier::Set("other");
    EXPECT_TRUE(record.Auction().IsUserHighestBidder());
    EXPECT_EQ(record.Auction().UserLastBid().GUID(), "b1");
    EXPECT_FALSE(record.Auction().IsUserAuction());

    // With nobody signed in, the bidder and the seller below are empty strings as well. An empty
    // identity must not match them, or a signed-out viewer would own the auction and lead it.
    callbacks::MyIdentifier::Clear();
    const auto anonymous = Build(AuctionOf(1000, {Bid("b1", "a1", "", 0, 1200)}, ""));
    EXPECT_FALSE(anonymous.Auction().IsUserHighestBidder());
    EXPECT_FALSE(anonymous.Auction().IsUserAuction());
    EXPECT_EQ(anonymous.Auction().UserLastBid().GUID(), "");
}

// ---------------------------------------------------------------------------
// Scout results and the end of an offer.

TEST_F(TransferContainersTest, SignedAndReservedScoutResultsAreCoinOffersWithoutAnAuction) {
    // A signed result takes its end time from SignTime and its price from Cost. A reserved one
    // takes them from the reservation's end and its contract cost in coins.
    auto signedResult = std::make_shared<SignedScoutResultResponse>();
    signedResult->PlayerSnapshot = Snapshot("p1", "me");
    signedResult->SignTime = test_kit::time::Utc(2024, 2, 1);
    signedResult->Cost = 300;
    const TransferPlayerDataContainer signedRecord(DetailsConfigs(), *signedResult);

    auto reserved = std::make_shared<ScoutablePlayerResponse>();
    reserved->Reservation = std::make_shared<::Message::Services::Player::PlayerScoutReservationData>();
    reserved->Reservation->ReservationEndtime = test_kit::time::Utc(2024, 3, 5);
    reserved->Reservation->ContractCostCoins = 500;
    reserved->Reservation->ContractDurationDays = 28;
    // This constructor receives the player's details ready-made and needs only the league
    // document, which turns the contract's days into seasons.
    const TransferPlayerDataContainer reservedRecord(LeagueConfigs(league), *reserved,
                                                     TransferPlayerDetailsDataContainer(DetailsConfigs(), *Snapshot("p2", "t9")));

    for (const auto* record : {&signedRecord, &reservedRecord}) {
        EXPECT_EQ(record->Type(), Type::SCOUT_RESULT);
        EXPECT_EQ(record->CurrencyType(), GameCurrencyType::COIN);
        // The list is present but empty, so code that walks the bids needs no special case for
        // scout results. The pointer is asserted first because the next line dereferences it.
        ASSERT_NE(record->Auction().BidHistory(), nullptr);
        EXPECT_TRUE(record->Auction().BidHistory()->empty());
        EXPECT_EQ(record->Auction().UserLastBid().GUID(), "");
        EXPECT_EQ(record->Auction().HighestBidder().GUID(), "");
        // The auction's own GUID is absent, while the empty bid records just above have an empty
        // string. Code that tells the two offer types apart has to keep these separate.
        EXPECT_EQ(record->Auction().GUID(), std::nullopt);
        EXPECT_EQ(record->Auction().NextBidIndex(), 0u);
    }
    EXPECT_EQ(signedRecord.EndTime(), test_kit::time::Utc(2024, 2, 1));
    EXPECT_EQ(signedRecord.Price(), 300);
    // A signed result has no reservation to take a length from, so it reports 0 seasons. The
    // reserved one has 28 days, which make 2 seasons of 14.
    EXPECT_EQ(signedRecord.Scout().ContractDurationSeasons(), 0u);
    EXPECT_EQ(signedRecord.PlayerDetails().GUID(), "p1");
    EXPECT_EQ(reservedRecord.EndTime(), test_kit::time::Utc(2024, 3, 5));
    EXPECT_EQ(reservedRecord.Price(), 500);
    EXPECT_EQ(reservedRecord.PlayerDetails().GUID(), "p2");
    EXPECT_EQ(reservedRecord.Scout().ContractDurationSeasons(), 2u);
}

TEST_F(TransferContainersTest, ReservedContractsLastWholeSeasons) {
    // Seasons of 14 rounds between their starts.
    const struct {
        // Part seasons are dropped: 27 days are one full season of 14 and 13 over, so 1, and 13
        // days give 0.
        std::uint32_t days;
        std::uint32_t seasons;
    } cases[] = {{28, 2}, {27, 1}, {14, 1}, {13, 0}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        ::Message::Services::Player::ScoutablePlayerResponse response;
        response.Reservation = std::make_shared<::Message::Services::Player::PlayerScoutReservationData>();
        response.Reservation->ContractDurationDays = c.days;
        // The nested type, which holds only what an offer needs from a scout result. The class of
        // the same short name directly in this namespace is a different one.
        EXPECT_EQ(TransferPlayerDataContainer::ScoutDataContainer(LeagueConfigs(league), response).ContractDurationSeasons(),
                  c.seasons);
    }
}

TEST_F(TransferContainersTest, AFinishedAuctionHasEndedAndAScoutResultOnlyByTime) {
    const DateTime later = test_kit::time::Utc(2024, 3, 1, 11, 0, 0);
    auto finished = AuctionOf(1000);
    finished->EndTime = later;
    // The flag alone ends the auction, with an hour still to go on the clock. A scout result has
    // no such flag and depends on its time.
    finished->Finished = true;
    auto running = AuctionOf(1000);
    running->EndTime = later;
    ::Message::Services::Player::SignedScoutResultResponse scout;
    scout.PlayerSnapshot = Snapshot("p1", "me");
    scout.SignTime = later;

    const auto finishedRecord = Build(finished);
    const auto runningRecord = Build(running);
    const TransferPlayerDataContainer scoutRecord(DetailsConfigs(), scout);
    EXPECT_TRUE(finishedRecord.HasEnded());
    EXPECT_FALSE(runningRecord.HasEnded());
    EXPECT_FALSE(scoutRecord.HasEnded());

    // At the exact end the offer is still open; it has ended only once the clock is past it. A
    // running scout differs, as it can be claimed at the very instant it ends.
    clock.SetUtcNow(later);
    EXPECT_FALSE(runningRecord.HasEnded());
    EXPECT_FALSE(scoutRecord.HasEnded());
    clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_TRUE(runningRecord.HasEnded());
    EXPECT_TRUE(scoutRecord.HasEnded());

    // The end is the server's time: with the server's clock an hour ahead,
    // half an hour before the end on the device's clock is past it.
    clock.SetUtcNow(later - TimeSpan::FromMinutes(30));
    // Going back in time reopens the offer, which shows that the answer is worked out on each call
    // and not remembered.
    EXPECT_FALSE(runningRecord.HasEnded());
    // The server's clock now reads 11:30, past the end at 11:00, while the device still says
    // 10:30.
    ServerTime::SetServerOffset(TimeSpan::FromHours(1));
    EXPECT_TRUE(runningRecord.HasEnded());
    EXPECT_TRUE(scoutRecord.HasEnded());
}

TEST_F(TransferContainersTest, AMarketSearchTakesItsResultsFirst) {
    // Both lists have the same type, so swapping the constructor's arguments would still compile.
    // One list is filled and the other empty, and comparing the pointers shows which went where.
    const auto one = std::make_shared<const std::vector<TransferPlayerDataContainer>>(1, Build(AuctionOf(1000)));
    const auto none = std::make_shared<const std::vector<TransferPlayerDataContainer>>();
    const auto market = std::make_shared<const TransferMarketDataContainer>(one, none);
    EXPECT_EQ(market->FilterResults(), one);
    EXPECT_EQ(market->RecommendedPlayers(), none);
}

// ---------------------------------------------------------------------------
// The market view of a player.

void ExpectSameWhateverTheSlot(const TransferPlayerDetailsDataContainer& details) {
    // A player on the market has no place in the viewer's formation, so the slot is ignored: each
    // slot tried must give the overall average and tier. The values after the loop are the fixed
    // answers that both kinds of source share.
    for (const auto slot : {FormationSlot::NONE, FormationSlot::BENCH, static_cast<FormationSlot>(110)}) {
        EXPECT_EQ(details.GetAverageSkillAtSlot(slot).UnconvertedSkillAverage(), details.AverageSkill().UnconvertedSkillAverage());
        EXPECT_EQ(details.GetSkillTierAtSlot(slot).BorderColor(), details.SkillTier().BorderColor());
    }
    EXPECT_FALSE(details.IsExternalPlayer());
    EXPECT_FALSE(details.IsInjured());
    EXPECT_TRUE(details.IsListed());
    EXPECT_EQ(details.SuboptimalPlayingPositions(), nullptr);
    EXPECT_EQ(details.TeamFormationSlot(), FormationSlot::NONE);
    EXPECT_EQ(details.ExternalId(), "");
    EXPECT_EQ(details.ExternalImage(), "");
    EXPECT_EQ(details.ExternalCollection(), "");
}

std::vector<std::int32_t> Seasons(const TransferPlayerDetailsDataContainer& details) {
    std::vector<std::int32_t> seasons;
    // Reads the contract options in the order of the configured renewal lengths.
    for (const auto& option : *details.ContractExtendOptions()) seasons.push_back(option.Seasons());
    return seasons;
}

TEST_F(TransferContainersTest, DetailsFromASnapshot) {
    // The last three numbers are the average skill of 63.7 and the potential range of 60.4 to
    // 75.9. Each has a fraction, so that truncation can be told from rounding.
    auto snapshot = Snapshot("p1", "t1", {50.5, 60.25}, 63.7, 60.4, 75.9);
    snapshot->FirstName = "Ann";
    snapshot->LastName = "Lee";
    snapshot->Nationality = ::Enum::Services::Player::Nationality::ENGLAND;
    snapshot->JerseyNumber = 7;
    snapshot->Age = 19;
    snapshot->DailySalary = 100;
    snapshot->GoodPlayingPositions =
        std::make_shared<std::vector<SidedPlayingPosition>>(std::vector<SidedPlayingPosition>{SidedPlayingPosition::CENTER_BACK});
    // The thresholds lie on either side of the average: the slot at 60 can be claimed, the one at
    // 64 cannot. The slot index is the position in this list.
    snapshot->SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>>(
        std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>{test_kit::player_data::UnclaimedSlot(60),
                                                                                     test_kit::player_data::UnclaimedSlot(64)});
    const TransferPlayerDetailsDataContainer details(DetailsConfigs(), *snapshot);

    EXPECT_EQ(details.GUID(), "p1");
    EXPECT_EQ(details.TeamGUID(), "t1");
    EXPECT_EQ(details.FirstName(), "Ann");
    EXPECT_EQ(details.LastName(), "Lee");
    EXPECT_EQ(details.GetNationality(), ::Enum::Services::Player::Nationality::ENGLAND);
    EXPECT_EQ(details.JerseyNumber(), 7);
    EXPECT_EQ(details.Age(), 19);
    EXPECT_EQ(details.DailySalary(), 100);
    EXPECT_THAT(*details.PlayingPositions(), ElementsAre(SidedPlayingPosition::CENTER_BACK));
    EXPECT_THAT(Seasons(details), ElementsAre(1, 2, 3));
    // Both ends are truncated: 60.4 becomes 60, and 75.9 becomes 75, where rounding would give 76.
    EXPECT_EQ(details.PotentialSkillRange().Min().Potential(), 60);
    EXPECT_EQ(details.PotentialSkillRange().Max().Potential(), 75);
    ASSERT_EQ(details.SpecialAbilities()->size(), 2u);
    // The abilities read the whole-number average, 63.
    EXPECT_EQ((*details.SpecialAbilities())[0].SlotIndex(), 0);
    EXPECT_TRUE((*details.SpecialAbilities())[0].UnclaimedData().Claimable());
    EXPECT_EQ((*details.SpecialAbilities())[1].SlotIndex(), 1);
    EXPECT_FALSE((*details.SpecialAbilities())[1].UnclaimedData().Claimable());
    EXPECT_EQ(details.Energy(), 0);
    EXPECT_EQ(details.Morale(), 0);
    EXPECT_EQ(details.Rating(), -1.0f);
    EXPECT_EQ(details.RatingColor(), "unrated");
    EXPECT_FALSE(details.IsAcademyPlayer());
    EXPECT_THAT(*details.SkillValues(), ElementsAre(50.5f, 60.25f));
    // A snapshot keeps the fraction of its average, and only the achieved skill is cut to 63. A
    // full record behaves differently: there the average itself is a whole number.
    EXPECT_DOUBLE_EQ(details.AverageSkill().UnconvertedSkillAverage(), 63.7);
    EXPECT_EQ(details.AverageSkill().AchievedSkill(), 63);
    EXPECT_EQ(details.SkillTier().BorderColor(), "silver");
    ExpectSameWhateverTheSlot(details);

    // Given no abilities, the details still hold a list that is present and empty, so it can be
    // walked without a null check.
    const TransferPlayerDetailsDataContainer bare(DetailsConfigs(), *Snapshot("p2", "t1"));
    ASSERT_NE(bare.SpecialAbilities(), nullptr);
    EXPECT_TRUE(bare.SpecialAbilities()->empty());
    ExpectSameWhateverTheSlot(bare);
}

std::shared_ptr<::Message::Services::Player::PlayerRecords> Games(std::uint32_t games, double ratingSum) {
    auto records = ::Message::Services::Player::PlayerRecords::Create();
    // The rating shown is the sum divided by this count, so the two arguments together choose the
    // average under test.
    records->GamesActiveIn = games;
    records->RatingSum = ratingSum;
    return records;
}

TEST_F(TransferContainersTest, DetailsFromAFullRecord) {
    auto record = test_kit::player_data::Player("p1", "t1", "Ann", "Lee");
    test_kit::player_data::GiveSkills(*record, 61.6);
    record->JerseyNumber = 9;
    record->Age = 17;
    record->DailySalary = 50;
    record->Energy = 0.5;
    record->Morale = 0.75;
    // 25 over 4 games averages 6.25. It is displayed as 6.2 and lies below the tier at 7, which
    // makes the colour "poor".
    record->Records = Games(4, 25);
    record->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
    // The junior contract is what makes the academy flag true below; the snapshot test reports
    // false for the same flag.
    record->Contract->ContractType = ::Enum::Services::Player::PlayerContractType::JUNIOR;
    // One slot with its threshold at 61. The skill of 61.6 is cut to 61, which just reaches it, so
    // meeting the threshold exactly is enough.
    record->SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>>(
        1, test_kit::player_data::UnclaimedSlot(61));
    const TransferPlayerDetailsDataContainer details(DetailsConfigs(), record);

    namespace Rules = ::Message::Services::Player::PlayerResponseExtensions;
    // The expected positions come from the shared rules and not from a typed list, so the test
    // checks that the details agree with those rules under the same config.
    const auto good = Rules::GetSidedPlayingPositions(record, playerConfig, ::Enum::Services::Player::ComfortLevel::GOOD);
    EXPECT_EQ(details.GUID(), "p1");
    EXPECT_EQ(details.TeamGUID(), "t1");
    EXPECT_EQ(details.FirstName(), "Ann");
    EXPECT_EQ(details.JerseyNumber(), 9);
    EXPECT_EQ(details.Age(), 17);
    EXPECT_EQ(details.DailySalary(), 50);
    EXPECT_THAT(*details.PlayingPositions(), ElementsAreArray(good));
    EXPECT_THAT(Seasons(details), ElementsAre(1, 2, 3));
    EXPECT_TRUE(details.IsAcademyPlayer());
    // Energy and morale are fractions in the record and whole percentages here: 0.5 becomes 50 and
    // 0.75 becomes 75.
    EXPECT_EQ(details.Energy(), 50);
    EXPECT_EQ(details.Morale(), 75);
    EXPECT_EQ(details.Rating(), 6.2f);  // 6.25, half to even
    EXPECT_EQ(details.RatingColor(), "poor");
    // The main position's 61.6 as a whole number.
    EXPECT_DOUBLE_EQ(details.AverageSkill().UnconvertedSkillAverage(), 61);
    EXPECT_EQ(details.SkillTier().BorderColor(), "silver");
    EXPECT_EQ(details.SkillValues()->size(), record->Skills->size());
    // The range is passed through the same container that the details use, so both sides are
    // converted to whole numbers in the same way.
    const auto range = Rules::PotentialRoleAverageSkillRange(record, playerConfig);
    EXPECT_EQ(details.PotentialSkillRange().Min().Potential(), player::containers::PlayerPotentialRangeDataContainer(range).Min().Potential());
    EXPECT_EQ(details.PotentialSkillRange().Max().Potential(), player::containers::PlayerPotentialRangeDataContainer(range).Max().Potential());
    ASSERT_EQ(details.SpecialAbilities()->size(), 1u);
    EXPECT_TRUE((*details.SpecialAbilities())[0].UnclaimedData().Claimable());
    ExpectSameWhateverTheSlot(details);
}

TEST_F(TransferContainersTest, RatingColourIsTheFirstTierAtOrBelowTheUnroundedAverage) {
    // Tiers at 7 ("good") and 0 ("poor").
    const struct {
        // No game gives a rating of 0 and "unrated", with no division by zero. 15 over 2 is 7.5,
        // "good". 27.9 over 4 is 6.975, shown as 7.0 but compared unrounded, so it misses the tier
        // at 7. An average of -0.5 is under both tiers and has no colour at all.
        const char* name;
        std::uint32_t games;
        double ratingSum;
        float rating;
        std::optional<std::string> color;
    } cases[] = {
        {"no game", 0, 0, 0, "unrated"},
        {"above the top tier", 2, 15, 7.5f, "good"},
        {"rounds up to the tier but lies below it", 4, 27.9, 7.0f, "poor"},
        {"below every tier", 2, -1, -0.5f, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = test_kit::player_data::Player("p1", "t1", "Ann", "Lee");
        test_kit::player_data::GiveSkills(*record, 50);
        record->Records = Games(c.games, c.ratingSum);
        const TransferPlayerDetailsDataContainer details(DetailsConfigs(), record);
        // Compared with a tolerance, since the rounded average need not equal the literal to the
        // last bit.
        EXPECT_FLOAT_EQ(details.Rating(), c.rating);
        EXPECT_EQ(details.RatingColor(), c.color);
    }
}

// Each case leaves out one nested record and expects an ArgumentNullError whose text contains the
// case's name, so the name is part of the check and not just a label.
TEST_F(TransferContainersTest, AbsentNestedRecordsAreNamed) {
    auto noReservation = std::make_shared<ScoutablePlayerResponse>();
    auto noPotential = Snapshot("p1", "t1");
    noPotential->PotentialSkill = nullptr;
    // Kept out of the table because an absent bid list is accepted; it is checked after the loop.
    auto noBidList = AuctionOf(1000);
    noBidList->BidHistory = nullptr;
    // A separate club document, since the fixture's own must keep its auction section for the
    // other cases and for the build at the end.
    auto noAuctionSection = test_kit::player_data::ClubWithFacilityValues();
    noAuctionSection->TransferFacility->Auction = nullptr;
    const struct {
        const char* name;
        // The lambdas capture the locals above by reference and run later in the loop, so those
        // locals have to stay in scope until it is done.
        std::function<void()> build;
    } cases[] = {
        {"response.Player", [&] { Build(Auction("a1", nullptr, 1000)); }},
        {"response.Reservation",
         [&] {
             TransferPlayerDataContainer(LeagueConfigs(league), *noReservation, TransferPlayerDetailsDataContainer());
         }},
        {"response.PlayerSnapshot", [&] { TransferPlayerDataContainer(DetailsConfigs(), SignedScoutResultResponse()); }},
        {"response.PotentialSkill", [&] { TransferPlayerDetailsDataContainer(DetailsConfigs(), *noPotential); }},
        {"PlayerConfig", [&] { TransferPlayerDetailsDataContainer({translations, league, nullptr}, *Snapshot("p1", "t1")); }},
        {"ClubConfig.TransferFacility.Auction",
         [&] {
             TransferPlayerDataContainer({translations, test_kit::player_data::ClubDocument(noAuctionSection), league, playerConfig},
                                         *AuctionOf(1000), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.build();
            // Reached only when nothing was thrown; without it a case that builds would pass
            // unnoticed. An exception of another type is not caught here, so it fails the test and
            // skips the remaining cases.
            ADD_FAILURE() << "built";
        } catch (const platform::errors::ArgumentNullError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.name));
        }
    }
    // A missing bid list is no bid.
    const auto record = Build(noBidList);
    // The price falls back to the starting price, and the record holds an empty list in place of
    // the null one.
    EXPECT_EQ(record.Price(), 1000);
    EXPECT_TRUE(record.Auction().BidHistory()->empty());
}

}  // namespace
}  // namespace client_data::transfer
