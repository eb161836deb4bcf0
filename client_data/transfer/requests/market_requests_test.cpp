// The market requests end to end: on the headless loop, through the request
// frame and the real club and player routings, against the loopback
// services and the configuration double, on the manual clock. Every answer
// is checked for its thread and its tag.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "client_data/transfer/requests/transfer_requests_fixture.h"
#include "common/json/serializer.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/player_contract.h"
#include "testing/client_data/request_answers.h"
#include "testing/player_data/translation_map.h"

namespace client_data::transfer::test {
namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatus;
using test_kit::client_data::Code;
using test_kit::http::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using CreateCode = R::TransferCreateAuctionResponseCode;
using BidCode = R::TransferBidAuctionResponseCode;
using Market = R::MarketResult;
namespace Club = ::Message::Services::Club;

const std::string SEARCH = "RequestSearchTransferMarket";
const std::string CREATE_PATH = "/api/club/createplayerauction";

class MarketRequestsTest : public TransferRequestsTest {
protected:
    static Reply SearchAnswer(const std::vector<AuctionPtr>& auctions, std::uint32_t total) {
        auto answer = std::make_shared<Club::TransferFilterResponse>();
        answer->Auctions = std::make_shared<std::vector<AuctionPtr>>(auctions);
        answer->TotalAuctionCount = total;
        return kit::Answer(std::vector{answer});
    }
    // The recommended list of `owner` held as `auctions` (stored first), so
    // that its read asks no service.
    void HoldRecommended(const std::string& owner, const std::vector<AuctionPtr>& auctions) {
        const auto entries = club::TransferManager::Auctions()->AddOrRefreshData(auctions);
        const auto group = club::TransferManager::RecommendedAuctions()->GetOrCreate(
            owner, clubConfig->TransferFacility->RecommendedAuction->NumberOfRecommendedAuctions);
        using Group = club::RecommendedTransferPlayersData;
        ASSERT_TRUE(group->TrySetCache(Group::OwnerResponse::CreateFromCopy(entries, owner)));
        test_kit::cache::DrainDefaultPool();
    }
    std::tuple<RequestStatus, std::int32_t, std::int32_t, Market> Paged(const std::string& owner) {
        return Ask<std::int32_t, std::int32_t, Market>(SEARCH, [owner](R::PagedMarketCallback callback) {
            R::RequestSearchTransferMarket(owner, callback);
        });
    }
    std::size_t Searches() const { return Calls(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH); }
};

// ---------------------------------------------------------------------------
// The search

TEST_F(MarketRequestsTest, ASearchSendsTheFilterAndBuildsTheAnswerInTheServicesOrder) {
    UseAliasesOnLoop();
    ServeMyClub();
    ServeSquad(me, {});
    HoldRecommended(me, {Auction("r1")});
    TransferFilterRequests::RequestSetAgeRange(18, 30);
    const FilterDataContainer filter = TransferFilterRequests::CurrentFilter();
    service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH,
                  SearchAnswer({Auction("a2", "t1"), Auction("a1", "t1")}, 25));

    const auto [status, page, pages, market] = Paged(me);
    ASSERT_EQ(Code(status), 200);
    EXPECT_EQ(Searches(), 1u);
    ASSERT_EQ(Bodies(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH).size(), 1u);
    EXPECT_THAT(Bodies(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH)[0],
                HasSubstr(common::json::Serializer::Serialize(*filter.AsRequest())));
    ASSERT_NE(market, nullptr);
    EXPECT_THAT(Guids(market->FilterResults()), ElementsAre(Id("a2"), Id("a1")));
    EXPECT_THAT(Guids(market->RecommendedPlayers()), ElementsAre(Id("r1")));
    EXPECT_EQ(market->FilterResults()->at(0).PlayerDetails().FirstName(), "Jean") << "aliased";
    EXPECT_TRUE(club::TransferManager::Auctions()->Contains(Id("a1"))) << "stored";
    EXPECT_EQ(TransferFilterRequests::CurrentFilter().TotalAuctions, 25);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(pages, 3);
}

TEST_F(MarketRequestsTest, PagesFollowTheCountHeldAtTheSignedMaximum) {
    struct Row {
        const char* name;
        std::vector<std::string> auctions;
        std::uint32_t total;
        std::int32_t held, pages;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<Row> rows{
        {"no auction", {}, 0, 0, 0},
        {"a count beyond the signed range", {"a1"}, std::numeric_limits<std::uint32_t>::max(), kMax, kMax / 10 + 1},
    };
    ServeMyClub();
    ServeSquad(me, {});
    HoldRecommended(me, {Auction("r1")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<AuctionPtr> auctions;
        for (const std::string& name : row.auctions) auctions.push_back(Auction(name));
        service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH, SearchAnswer(auctions, row.total));
        const auto [status, page, pages, market] = Paged(me);
        ASSERT_EQ(Code(status), 200);
        EXPECT_EQ(TransferFilterRequests::CurrentFilter().TotalAuctions, row.held);
        EXPECT_EQ(page, 1);
        EXPECT_EQ(pages, row.pages);
        ASSERT_NE(market, nullptr);
        EXPECT_EQ(market->FilterResults()->size(), row.auctions.size());
        EXPECT_THAT(Guids(market->RecommendedPlayers()), ElementsAre(Id("r1"))) << "the recommendations are read";
    }
}

TEST_F(MarketRequestsTest, ALockedFacilityOfTheSearchedTeamAnswers400WithoutSearching) {
    const std::string other = Id("other");
    ServeClubOf(other, 0);
    const auto [status, page, pages, market] = Paged(other);
    EXPECT_EQ(Code(status), 400);
    EXPECT_EQ(market, nullptr);
    EXPECT_EQ(Searches(), 0u);
}

TEST_F(MarketRequestsTest, TheSearchedTeamsRecommendationsAreReadThroughItsGroupWithTheConfiguredLimit) {
    const std::string other = Id("other");
    ServeClubOf(other, 1);
    ServeMyClub();
    ServeSquad(me, {});
    service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH, SearchAnswer({}, 0));
    // The other team has no squad to recommend for, so its group's read fails the search.
    const auto [status, page, pages, market] = Paged(other);
    EXPECT_NE(Code(status), 200);
    EXPECT_EQ(market, nullptr);
    ASSERT_TRUE(club::TransferManager::RecommendedAuctions()->Contains(other));
    EXPECT_EQ(club::TransferManager::RecommendedAuctions()->GetOrCreate(other, 0)->Limit(),
              clubConfig->TransferFacility->RecommendedAuction->NumberOfRecommendedAuctions);
}

TEST_F(MarketRequestsTest, SignedOutTheMyFormsAnswer401AndRunNothing) {
    callbacks::MyIdentifier::Clear();
    const auto [status, page, pages, market] = Ask<std::int32_t, std::int32_t, Market>(
        "My", [](R::PagedMarketCallback callback) { R::RequestSearchMyTransferMarket(callback); });
    EXPECT_EQ(Code(status), 401);
    for (const auto& request : {&R::RequestGetMyAuctionsByOwner, &R::RequestGetMyAuctionsByBidder}) {
        const auto [listStatus, list] =
            Ask<TransferPlayerList>("My", [request](R::Callback<TransferPlayerList> callback) { request(callback); });
        EXPECT_EQ(Code(listStatus), 401);
        EXPECT_EQ(list, nullptr);
    }
    EXPECT_THAT(service.Requests(), IsEmpty());
}

// ---------------------------------------------------------------------------
// Owned and bid auctions

TEST_F(MarketRequestsTest, BothGroupsOfAClubFillInOneCallEach) {
    ServeMyClub();
    ServeSquad(me, {});
    service.Route(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + me, kit::Answer(std::vector{Auction("o1", me), Auction("o2", me)}));
    service.Route(kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + me, kit::Answer(std::vector{Auction("b1")}));

    const auto [owned, ownedList] = Ask<TransferPlayerList>(
        "RequestGetAuctionsByOwner", [](R::Callback<TransferPlayerList> callback) { R::RequestGetMyAuctionsByOwner(callback); });
    EXPECT_EQ(Code(owned), 200);
    EXPECT_THAT(Guids(ownedList), ElementsAre(Id("o1"), Id("o2")));
    const auto [bid, bidList] = Ask<TransferPlayerList>(
        "RequestGetAuctionsByBidder", [](R::Callback<TransferPlayerList> callback) { R::RequestGetMyAuctionsByBidder(callback); });
    EXPECT_EQ(Code(bid), 200);
    EXPECT_THAT(Guids(bidList), ElementsAre(Id("b1")));
    EXPECT_EQ(Calls(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + me), 1u);
    EXPECT_EQ(Calls(kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + me), 1u);
    EXPECT_EQ(Calls(kit::GET_PLAYER_AUCTION_PATH.substr(0, kit::GET_PLAYER_AUCTION_PATH.size() - 1)), 0u);
}

TEST_F(MarketRequestsTest, AFailedGroupReadGivesANullListAndAFailedBuildAnEmptyOne) {
    const std::string seller = Id("seller");
    service.Route(kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + seller, Reply{.status = 500});
    ServeMyClub();
    ServeSquad(me, {});
    const auto [failed, none] = Ask<TransferPlayerList>(
        "RequestGetAuctionsByBidder",
        [seller](R::Callback<TransferPlayerList> callback) { R::RequestGetAuctionsByBidder(seller, callback); });
    EXPECT_EQ(Code(failed), 500);
    EXPECT_EQ(none, nullptr);

    // The viewer's locked facility fails the build.
    ServeMyClub(0);
    service.Route(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + seller, kit::Answer(std::vector{Auction("o1", seller)}));
    const auto [forbidden, empty] = Ask<TransferPlayerList>(
        "RequestGetAuctionsByOwner",
        [seller](R::Callback<TransferPlayerList> callback) { R::RequestGetAuctionsByOwner(seller, callback); });
    EXPECT_EQ(Code(forbidden), 403);
    ASSERT_NE(empty, nullptr);
    EXPECT_THAT(*empty, IsEmpty());
}

// ---------------------------------------------------------------------------
// One auction and the market view of a player

TEST_F(MarketRequestsTest, AnEmptyAuctionIdAnswers400WithoutTouchingTheCache) {
    const std::size_t held = club::TransferManager::Auctions()->GetAll().size();
    const auto [status, record] = Ask<TransferPlayerDataContainer>(
        "RequestGetAuction", [](R::Callback<TransferPlayerDataContainer> callback) { R::RequestGetAuction("", callback); });
    EXPECT_EQ(Code(status), 400);
    EXPECT_EQ(club::TransferManager::Auctions()->GetAll().size(), held);
    EXPECT_THAT(service.Requests(), IsEmpty());
}

TEST_F(MarketRequestsTest, TheMarketViewGivesTheAuctionTheScoutResultOrNotFound) {
    ServeMyClub();
    auto listed = Player("listed", "seller");
    listed->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
    listed->Contract->TransferAuction = Id("a1");
    auto reserved = Player("reserved", "seller");
    kit::GiveSkills(*reserved, 50);
    auto other = Player("other", "seller");
    ServePlayers({listed});
    ServePlayers({reserved});
    ServePlayers({other});
    service.Route(kit::GetPlayerAuctionPath({Id("a1")}), kit::Answer(std::vector{Auction("a1")}));
    auto result = std::make_shared<::Message::Services::Player::ScoutablePlayerResponse>();
    result->Identifier = Id("reserved");
    result->Reservation = std::make_shared<::Message::Services::Player::PlayerScoutReservationData>();
    result->Reservation->UserId = me;
    result->Reservation->ReservationEndtime = ServerTime::UtcNow() + TimeSpan::FromDays(1);
    result->Reservation->ContractCostCoins = 40;
    result->Reservation->ContractDurationDays = 14;
    result->Timestamp = ServerTime::UtcNow();
    service.Route(kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + me, kit::Answer(std::vector{result}));

    const auto view = [this](const std::string& name) {
        return Ask<TransferPlayerDataContainer>("RequestGetTransferPlayerData",
                                                [id = Id(name)](R::Callback<TransferPlayerDataContainer> callback) {
                                                    R::RequestGetTransferPlayerData(id, callback);
                                                });
    };
    const auto [auctionStatus, auction] = view("listed");
    EXPECT_EQ(Code(auctionStatus), 200);
    EXPECT_EQ(auction.Type(), TransferPlayerDataContainer::TransferPlayerType::AUCTION);
    EXPECT_EQ(auction.Auction().GUID(), Id("a1"));
    const auto [scoutStatus, scouted] = view("reserved");
    EXPECT_EQ(Code(scoutStatus), 200);
    EXPECT_EQ(scouted.Type(), TransferPlayerDataContainer::TransferPlayerType::SCOUT_RESULT);
    EXPECT_EQ(scouted.PlayerDetails().GUID(), Id("reserved"));
    EXPECT_EQ(scouted.Price(), 40);
    const auto [missing, empty] = view("other");
    EXPECT_EQ(Code(missing), 704);
    EXPECT_EQ(empty.PlayerDetails().GUID(), "");
}

// ---------------------------------------------------------------------------
// Listing

TEST_F(MarketRequestsTest, AListingStoresOnlyAnAcceptedAnswerBeforeAnyLogout) {
    struct Row {
        const char* name;
        Reply reply;
        bool logout;
        int status;
        CreateCode code;
        bool stored;
    };
    const auto answer = [](CreateCode code, AuctionPtr auction) {
        auto created = std::make_shared<Club::PlayerTransferAuctionCreateResponse>();
        created->Code = code;
        created->Auction = std::move(auction);
        return kit::Answer(std::vector{created});
    };
    ServeMyClub();
    ServeSquad(me, {});
    int index = 0;
    const std::vector<Row> rows{
        {"accepted", answer(CreateCode::SUCCESS, nullptr), false, 200, CreateCode::SUCCESS, true},
        {"too many auctions", answer(CreateCode::FAIL_MAX_AUCTIONS, nullptr), false, 200, CreateCode::FAIL_MAX_AUCTIONS, false},
        {"no code", answer(CreateCode::NONE, nullptr), false, 200, CreateCode::NONE, false},
        {"a failed call", Reply{.status = 500}, false, 500, CreateCode::NONE, false},
        {"a logout during the call", answer(CreateCode::SUCCESS, nullptr), true, 200, CreateCode::SUCCESS, false},
    };
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = "x" + std::to_string(index++);
        // The player and his owner's squad are cached; the answer lists him.
        const auto player = Player(name, me);
        ServeSquad(me, {player});
        ASSERT_TRUE(Await(player::data::PlayerManager::Players()->GetOrCreate(*player->Identifier)->HasResponseAsync()).IsSuccess());
        ASSERT_TRUE(Await(team::data::TeamManager::MyTeam()->Players()->GetItemsAsync(true, false)).first.IsSuccess());
        const SquadReads reads = ReadsOf(*player->Identifier, me);
        if (row.status == 200 && row.code == CreateCode::SUCCESS) {
            auto listed = Auction(name, me);
            listed->Player->Identifier = player->Identifier;
            row.reply = answer(CreateCode::SUCCESS, listed);
        }
        row.reply.hold = row.logout;
        service.Route(CREATE_PATH, row.reply);
        const std::size_t before = Calls(CREATE_PATH);

        test_kit::client_data::CallbackRecorder<RequestStatus, CreateCode, TransferPlayerDataContainer> recorder;
        R::RequestCreatePlayerAuction(*player->Identifier, TransferAuctionType::BUY_NOW, 500, 24, recorder.Callback());
        if (row.logout) {
            ASSERT_TRUE(loop.WaitUntil([&] { return Calls(CREATE_PATH) > before; }));
            CacheManager::ClearAllCaches();
            service.Release();
        }
        ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        loop.RunWorkers();
        test_kit::cache::DrainDefaultPool();
        const auto [status, code, record] = recorder.Calls().at(0).arguments;
        EXPECT_EQ(Code(status), row.status);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(record.Auction().GUID().has_value(), row.stored);
        EXPECT_EQ(club::TransferManager::Auctions()->Contains(Id(name)), row.stored);
        ASSERT_EQ(Calls(CREATE_PATH), before + 1);
        const std::string body = Bodies(CREATE_PATH).back();
        EXPECT_THAT(body, HasSubstr("\"playerid\":\"" + *player->Identifier + "\""));
        EXPECT_THAT(body, HasSubstr("\"durationhours\":24"));
        EXPECT_THAT(body, HasSubstr("\"startingprice\":500"));
        EXPECT_THAT(body, HasSubstr("\"type\":1"));
        ExpectSquadRefreshed(reads, *player->Identifier, me, row.stored, row.logout);
        if (row.logout) SignIn();
    }
}

TEST_F(MarketRequestsTest, CanListPassesThePairOnAndNeedsASignIn) {
    const auto player = Player("theirs", "someone");
    ServePlayers({player});
    const auto [status, can] = Ask<bool>("RequestCanListPlayer", [id = *player->Identifier](R::Callback<bool> callback) {
        R::RequestCanListPlayer(id, callback);
    });
    EXPECT_EQ(Code(status), 200);
    EXPECT_FALSE(can) << "not the user's player";

    callbacks::MyIdentifier::Clear();
    const auto [signedOut, none] = Ask<bool>("RequestCanListPlayer", [id = *player->Identifier](R::Callback<bool> callback) {
        R::RequestCanListPlayer(id, callback);
    });
    EXPECT_EQ(Code(signedOut), 401);
}

// ---------------------------------------------------------------------------
// Bid and buy-now

TEST_F(MarketRequestsTest, BidsAndBuyNowPassTheServicesCodeOnAndAmountsOutsideTheMessageSendNothing) {
    ServeTeamOf(me, 3);
    const auto held = club::TransferManager::Auctions()->AddOrRefreshData(Auction("a1"));
    auto refused = std::make_shared<Club::TransferPlaceBidResponse>();
    refused->Code = BidCode::FAIL_BID_INDEX_MISMATCH;
    service.Route(kit::PLACE_PLAYER_AUCTION_BID_PATH, kit::Answer(std::vector{refused}));
    service.Route(kit::BUY_PLAYER_AUCTION_NOW_PATH, kit::Answer(std::vector{refused}));
    const auto bid = [this](std::int64_t amount) {
        return Ask<BidCode>("RequestPlaceAuctionBid", [id = Id("a1"), amount](R::Callback<BidCode> callback) {
            R::RequestPlaceAuctionBid(id, 3, amount, callback);
        });
    };
    struct Row {
        const char* name;
        std::int64_t amount;
        int status;
        BidCode code;
        std::size_t sent;
    };
    constexpr std::int64_t kMax = std::numeric_limits<std::uint32_t>::max();
    const std::vector<Row> rows{
        {"below 0", -1, 400, BidCode::NONE, 0},
        {"above the unsigned maximum", kMax + 1, 400, BidCode::NONE, 0},
        {"the maximum", kMax, 200, BidCode::FAIL_BID_INDEX_MISMATCH, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [status, code] = bid(row.amount);
        EXPECT_EQ(Code(status), row.status);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(Calls(kit::PLACE_PLAYER_AUCTION_BID_PATH), row.sent);
    }
    ASSERT_EQ(Bodies(kit::PLACE_PLAYER_AUCTION_BID_PATH).size(), 1u);
    EXPECT_THAT(Bodies(kit::PLACE_PLAYER_AUCTION_BID_PATH)[0], HasSubstr("4294967295"));

    const auto [bought, boughtCode] = Ask<BidCode>(
        "RequestAuctionBuyNow", [id = Id("a1")](R::Callback<BidCode> callback) { R::RequestAuctionBuyNow(id, callback); });
    EXPECT_EQ(Code(bought), 200);
    EXPECT_EQ(boughtCode, BidCode::FAIL_BID_INDEX_MISMATCH);
}

// ---------------------------------------------------------------------------
// Settings

TEST_F(MarketRequestsTest, TheListingSettingsFollowTheConfiguredDurations) {
    struct Row {
        std::uint32_t min, max;
        std::vector<std::int64_t> hours;
        values::VKDRange days;
    };
    const std::vector<Row> rows{
        {12, 30, {16, 24}, {1, 1}},
        {8, 48, {8, 16, 24, 48}, {1, 2}},
        {49, 72, {}, {2, 3}},
        {48, 96, {48}, {2, 4}},
        {12, 20, {16}, {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.min) + " to " + std::to_string(row.max));
        SetDurationHours(row.min, row.max);
        ServeClubConfig();
        const auto [hoursStatus, hours] = Ask<R::HoursOptions>(
            "RequestGetTransferHoursOptions", [](R::Callback<R::HoursOptions> callback) { R::RequestGetTransferHoursOptions(callback); });
        EXPECT_EQ(Code(hoursStatus), 200);
        EXPECT_EQ(hours, row.hours);
        const auto [daysStatus, days] = Ask<values::VKDRange>(
            "RequestGetTransferDaysRange", [](R::Callback<values::VKDRange> callback) { R::RequestGetTransferDaysRange(callback); });
        EXPECT_EQ(Code(daysStatus), 200);
        EXPECT_EQ(days, row.days);
    }
    const auto [lengthStatus, length] = Ask<std::int32_t>(
        "RequestGetConfigDefaultTransferContractLength",
        [](R::Callback<std::int32_t> callback) { R::RequestGetConfigDefaultTransferContractLength(callback); });
    EXPECT_EQ(Code(lengthStatus), 200);
    EXPECT_EQ(length, 21);

    ::Config::ClubConfig::Clear();
    config.Service().Reset();
    const auto [failed, none] = Ask<std::int32_t>(
        "RequestGetConfigDefaultTransferContractLength",
        [](R::Callback<std::int32_t> callback) { R::RequestGetConfigDefaultTransferContractLength(callback); });
    EXPECT_NE(Code(failed), 200);
    EXPECT_EQ(none, 0);
}

// ---------------------------------------------------------------------------
// The shared members

TEST_F(MarketRequestsTest, GetAuctionClearsThePlayersStoredUnderOtherAuctionsIds) {
    ServeMyClub();
    const TransferAuctionConfigs settings{kit::TranslationMap({}), kit::ClubDocument(clubConfig), kit::FortnightLeague(),
                                          playerConfig};
    struct Row {
        const char* name;
        bool squadFails;
        bool ownStays;
    };
    for (const Row& row : {Row{"the squad read", false, true}, Row{"a failed squad read", true, false}}) {
        SCOPED_TRACE(row.name);
        const auto own = Player(std::string("own-") + row.name, me);
        const auto other = Player(std::string("other-") + row.name, "seller");
        const auto players = player::data::PlayerManager::Players()->AddOrRefreshData(std::vector{own, other});
        if (row.squadFails) {
            service.Route(kit::GetPlayerByOwnerPath(me), Reply{.status = 500});
        } else {
            service.Route(kit::GetPlayerByOwnerPath(me), kit::Answer(std::vector{own}));
        }
        team::data::TeamManager::MyTeam()->Players()->ClearCache();
        auto ownAuction = Auction(std::string("own-") + row.name, me);
        auto otherAuction = Auction(std::string("other-") + row.name);
        const auto [status, list] = Await(R::GetAuction(settings, R::AuctionRecords{ownAuction, otherAuction}));
        EXPECT_EQ(Code(status), 200);
        EXPECT_THAT(Guids(list), ElementsAre(*ownAuction->Identifier, *otherAuction->Identifier));
        using Held = player::data::PlayerData::ResponsePtr;
        Held held;
        EXPECT_EQ(players[0]->TryGetCachedResponse(held), row.ownStays);
        EXPECT_FALSE(players[1]->TryGetCachedResponse(held));
    }
}

TEST_F(MarketRequestsTest, SortArrayOrdersBothWays) {
    std::vector<int> values{3, 1, 2};
    R::SortArray(values, [](int v) { return v; }, true);
    EXPECT_THAT(values, ElementsAre(1, 2, 3));
    R::SortArray(values, [](int v) { return v; }, false);
    EXPECT_THAT(values, ElementsAre(3, 2, 1));
}

}  // namespace
}  // namespace client_data::transfer::test
