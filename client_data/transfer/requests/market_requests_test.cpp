// The market requests end to end: on the headless loop, through the request
// frame and the real club and player routings, against the loopback
// services and the configuration double, on the manual clock. Every answer
// is checked for its thread and its tag. The search, a club's groups and the
// market view of an auction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/transfer/requests/market_requests_fixture.h"

namespace client_data::transfer::test {
namespace {

// ---------------------------------------------------------------------------
// The search

TEST_F(MarketRequestsTest, ASearchSendsTheFilterAndBuildsTheAnswerInTheServicesOrder) {
    UseAliasesOnLoop();
    ServeMyClub();
    ServeSquad(me, {});
    HoldRecommended(me, {Auction("r1")});
    // The range is set before the snapshot and the snapshot is taken before the search, because
    // the search itself changes the held filter: its TotalAuctions becomes 25.
    TransferFilterRequests::RequestSetAgeRange(18, 30);
    const FilterDataContainer filter = TransferFilterRequests::CurrentFilter();
    // The service lists a2 before a1, so a result sorted by id would fail the order check below.
    // The total of 25 is larger than the two auctions sent, which shows that the page count comes
    // from the total and not from the list.
    service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH,
                  SearchAnswer({Auction("a2", "t1"), Auction("a1", "t1")}, 25));

    const auto [status, page, pages, market] = Paged(me);
    ASSERT_EQ(Code(status), 200);
    EXPECT_EQ(Searches(), 1u);
    ASSERT_EQ(Bodies(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH).size(), 1u);
    // Only the filter part of the body is compared; whatever else the request carries is left
    // open.
    EXPECT_THAT(Bodies(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH)[0],
                HasSubstr(common::json::Serializer::Serialize(*filter.AsRequest())));
    ASSERT_NE(market, nullptr);
    EXPECT_THAT(Guids(market->FilterResults()), ElementsAre(Id("a2"), Id("a1")));
    EXPECT_THAT(Guids(market->RecommendedPlayers()), ElementsAre(Id("r1")));
    EXPECT_EQ(market->FilterResults()->at(0).PlayerDetails().FirstName(), "Jean") << "aliased";
    EXPECT_TRUE(club::TransferManager::Auctions()->Contains(Id("a1"))) << "stored";
    EXPECT_EQ(TransferFilterRequests::CurrentFilter().TotalAuctions, 25);
    EXPECT_EQ(page, 1);
    // Ten auctions make a page and a started page counts: 25 gives two full pages and one of five,
    // so 3.
    EXPECT_EQ(pages, 3);
}

TEST_F(MarketRequestsTest, PagesFollowTheCountHeldAtTheSignedMaximum) {
    // `total` is what the service sends, while `held` and `pages` are what the filter and the
    // callback must then show.
    struct Row {
        const char* name;
        std::vector<std::string> auctions;
        std::uint32_t total;
        std::int32_t held, pages;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // With no auction there are 0 pages, yet the page reported is still 1. The unsigned maximum
    // 4294967295 is held as 2147483647, which gives 214748364 full pages and one of seven, so
    // 214748365. Rounding up by adding 9 before the division would overflow at this value.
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
        // The route is set again for each row, so the second search gets its own total.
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
    // The 0 locks the facility of the searched club. The viewer's club is not served here, since
    // the refusal rests on the searched team alone.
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
    // The search gets a valid empty answer, so the failure below can come only from the
    // recommendations.
    service.Route(kit::GET_PLAYER_AUCTION_BY_FILTER_PATH, SearchAnswer({}, 0));
    // The other team has no squad to recommend for, so its group's read fails the search.
    const auto [status, page, pages, market] = Paged(other);
    EXPECT_NE(Code(status), 200);
    EXPECT_EQ(market, nullptr);
    // This check must come before the next one: GetOrCreate would make a missing group itself and
    // hide that the search never made it. The 0 passed there is not the configured limit, so
    // reading the configured number back shows that the group was made by the search.
    ASSERT_TRUE(club::TransferManager::RecommendedAuctions()->Contains(other));
    EXPECT_EQ(club::TransferManager::RecommendedAuctions()->GetOrCreate(other, 0)->Limit(),
              clubConfig->TransferFacility->RecommendedAuction->NumberOfRecommendedAuctions);
}

TEST_F(MarketRequestsTest, SignedOutTheMyFormsAnswer401AndRunNothing) {
    callbacks::MyIdentifier::Clear();
    const auto [status, page, pages, market] = Ask<std::int32_t, std::int32_t, Market>(
        "My", [](R::PagedMarketCallback callback) { R::RequestSearchMyTransferMarket(callback); });
    EXPECT_EQ(Code(status), 401);
    // Both list forms have the same signature, so one loop runs them through function pointers.
    // Signed out, they give a null list and not an empty one.
    for (const auto& request : {&R::RequestGetMyAuctionsByOwner, &R::RequestGetMyAuctionsByBidder}) {
        const auto [listStatus, list] =
            Ask<TransferPlayerList>("My", [request](R::Callback<TransferPlayerList> callback) { request(callback); });
        EXPECT_EQ(Code(listStatus), 401);
        EXPECT_EQ(list, nullptr);
    }
    // The check covers the search and both lists together: the 401 is decided before anything is
    // sent.
    EXPECT_THAT(service.Requests(), IsEmpty());
}

// ---------------------------------------------------------------------------
// Owned and bid auctions

TEST_F(MarketRequestsTest, BothGroupsOfAClubFillInOneCallEach) {
    ServeMyClub();
    ServeSquad(me, {});
    service.Route(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + me, kit::Answer(std::vector{Auction("o1", me), Auction("o2", me)}));
    service.Route(kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + me, kit::Answer(std::vector{Auction("b1")}));

    // Signed in, the My form is asked under the tag of the form that takes an owner; the
    // signed-out test above uses "My" instead.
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
    // The group answers already carry whole auctions, so filling the lists must not lead to reads
    // of single auctions. The path is counted without its last character.
    EXPECT_EQ(Calls(kit::GET_PLAYER_AUCTION_PATH.substr(0, kit::GET_PLAYER_AUCTION_PATH.size() - 1)), 0u);
}

TEST_F(MarketRequestsTest, AFailedGroupReadGivesANullListAndAFailedBuildAnEmptyOne) {
    const std::string seller = Id("seller");
    // The status of the failed read reaches the caller unchanged, and the list is null since there
    // was nothing to build from.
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
    // This half reads the owner group, so the failed bidder read above plays no part in it. The
    // read succeeds with one auction and only the build fails, so the list exists but o1 is not in
    // it.
    service.Route(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + seller, kit::Answer(std::vector{Auction("o1", seller)}));
    const auto [forbidden, empty] = Ask<TransferPlayerList>(
        "RequestGetAuctionsByOwner",
        [seller](R::Callback<TransferPlayerList> callback) { R::RequestGetAuctionsByOwner(seller, callback); });
    // A locked facility of the viewer answers 403 here, whereas a locked facility of the searched
    // team answers 400 in the search. Callers can tell the two cases apart by the code.
    EXPECT_EQ(Code(forbidden), 403);
    ASSERT_NE(empty, nullptr);
    EXPECT_THAT(*empty, IsEmpty());
}

// ---------------------------------------------------------------------------
// One auction and the market view of a player

TEST_F(MarketRequestsTest, AnEmptyAuctionIdAnswers400WithoutTouchingTheCache) {
    // The count is compared with its value before the call, so the test does not depend on an
    // empty store. An entry created under the empty id would raise it.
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
    // This link from the contract to the auction is what makes the player count as listed. The
    // other two players are given none, so their views have to look further.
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
    // The reservation belongs to the viewer and ends a day from now, so it is still running when
    // the view is asked for.
    result->Reservation->UserId = me;
    result->Reservation->ReservationEndtime = ServerTime::UtcNow() + TimeSpan::FromDays(1);
    // The contract cost is what the view later reports as its price, 40.
    result->Reservation->ContractCostCoins = 40;
    result->Reservation->ContractDurationDays = 14;
    result->Timestamp = ServerTime::UtcNow();
    service.Route(kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + me, kit::Answer(std::vector{result}));

    // The id is built in the capture and owned by the inner lambda, so it does not depend on the
    // lifetime of `name`.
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
    // This player has neither an auction nor a scout result, so both sources come up empty and the
    // answer is 704. The container comes by value, so there is no null to test: an empty id marks
    // it as holding no player.
    const auto [missing, empty] = view("other");
    EXPECT_EQ(Code(missing), 704);
    EXPECT_EQ(empty.PlayerDetails().GUID(), "");
}

}  // namespace
}  // namespace client_data::transfer::test
