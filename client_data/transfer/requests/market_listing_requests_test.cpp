// Listing, bids, buy-now and the listing settings end to end, on the headless
// loop against the loopback club and player services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/transfer/requests/market_requests_fixture.h"

namespace client_data::transfer::test {
namespace {

// Runs the listing, bidding and settings requests through their callbacks and compares status,
// code, message body and cache contents. Listing is the most involved case, because a successful
// answer must also refresh the player and his squad, unless a logout came in between. Bids and
// settings are checked at the edges of their ranges. The last tests call the shared members
// GetAuction and SortArray directly, without a request around them.
const std::string CREATE_PATH = "/api/club/createplayerauction";

// ---------------------------------------------------------------------------
// Listing

TEST_F(MarketRequestsTest, AListingStoresOnlyAnAcceptedAnswerBeforeAnyLogout) {
    // One listing scenario. The status tells whether the call worked and the code tells what the
    // service decided, so a refused listing has status 200 with a code other than SUCCESS. Only
    // "stored" says whether the auction reached the cache and the callback got a filled record.
    struct Row {
        const char* name;
        Reply reply;
        bool logout;
        int status;
        CreateCode code;
        bool stored;
    };
    // Wraps one create response in the list form that the service double answers with. The auction
    // may be null.
    const auto answer = [](CreateCode code, AuctionPtr auction) {
        auto created = std::make_shared<Club::PlayerTransferAuctionCreateResponse>();
        created->Code = code;
        created->Auction = std::move(auction);
        return kit::Answer(std::vector{created});
    };
    ServeMyClub();
    ServeSquad(me, {});
    int index = 0;
    // The successful rows carry no auction yet, since it must name a player that the loop has
    // still to create. They are completed inside the loop.
    const std::vector<Row> rows{
        {"accepted", answer(CreateCode::SUCCESS, nullptr), false, 200, CreateCode::SUCCESS, true},
        {"too many auctions", answer(CreateCode::FAIL_MAX_AUCTIONS, nullptr), false, 200, CreateCode::FAIL_MAX_AUCTIONS, false},
        {"no code", answer(CreateCode::NONE, nullptr), false, 200, CreateCode::NONE, false},
        {"a failed call", Reply{.status = 500}, false, 500, CreateCode::NONE, false},
        {"a logout during the call", answer(CreateCode::SUCCESS, nullptr), true, 200, CreateCode::SUCCESS, false},
    };
    // Copied because the reply is replaced and its hold flag set for this run.
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = "x" + std::to_string(index++);
        // The player and his owner's squad are cached; the answer lists him.
        const auto player = Player(name, me);
        ServeSquad(me, {player});
        // The player and the squad must be loaded before the listing. A refresh can be seen only
        // as a further read of something that was already cached.
        ASSERT_TRUE(Await(player::data::PlayerManager::Players()->GetOrCreate(*player->Identifier)->HasResponseAsync()).IsSuccess());
        ASSERT_TRUE(Await(team::data::TeamManager::MyTeam()->Players()->GetItemsAsync(true, false)).first.IsSuccess());
        // The read counts before the listing, which ExpectSquadRefreshed later compares with the
        // counts after it.
        const SquadReads reads = ReadsOf(*player->Identifier, me);
        if (row.status == 200 && row.code == CreateCode::SUCCESS) {
            auto listed = Auction(name, me);
            // The refresh takes its player from the answered auction and not from the request, so
            // the answer must name the cached player.
            listed->Player->Identifier = player->Identifier;
            row.reply = answer(CreateCode::SUCCESS, listed);
        }
        row.reply.hold = row.logout;
        service.Route(CREATE_PATH, row.reply);
        const std::size_t before = Calls(CREATE_PATH);

        test_kit::client_data::CallbackRecorder<RequestStatus, CreateCode, TransferPlayerDataContainer> recorder;
        R::RequestCreatePlayerAuction(*player->Identifier, TransferAuctionType::BUY_NOW, 500, 24, recorder.Callback());
        if (row.logout) {
            // The caches are cleared once the call is under way, after the request has noted the
            // clear generation. The released answer then belongs to an older generation and must
            // not be stored.
            ASSERT_TRUE(loop.WaitUntil([&] { return Calls(CREATE_PATH) > before; }));
            CacheManager::ClearAllCaches();
            service.Release();
        }
        ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        loop.RunWorkers();
        // Refreshing runs in the background, so the pending work is finished before the reads are
        // counted.
        test_kit::cache::DrainDefaultPool();
        const auto [status, code, record] = recorder.Calls().at(0).arguments;
        EXPECT_EQ(Code(status), row.status);
        EXPECT_EQ(code, row.code);
        // An empty record has no auction identifier. In the logout row the status is 200 and the
        // code SUCCESS, yet the record is empty, because the record is built from the stored
        // entry.
        EXPECT_EQ(record.Auction().GUID().has_value(), row.stored);
        EXPECT_EQ(club::TransferManager::Auctions()->Contains(Id(name)), row.stored);
        ASSERT_EQ(Calls(CREATE_PATH), before + 1);
        const std::string body = Bodies(CREATE_PATH).back();
        EXPECT_THAT(body, HasSubstr("\"playerid\":\"" + *player->Identifier + "\""));
        EXPECT_THAT(body, HasSubstr("\"durationhours\":24"));
        EXPECT_THAT(body, HasSubstr("\"startingprice\":500"));
        // The listing type travels as a number, and BUY_NOW is sent as 1.
        EXPECT_THAT(body, HasSubstr("\"type\":1"));
        ExpectSquadRefreshed(reads, *player->Identifier, me, row.stored, row.logout);
        // The logout ended the session, so the user is signed in again for whatever runs after
        // this row.
        if (row.logout) SignIn();
    }
}

TEST_F(MarketRequestsTest, CanListPassesThePairOnAndNeedsASignIn) {
    const auto player = Player("theirs", "someone");
    ServePlayers({player});
    const auto [status, can] = Ask<bool>("RequestCanListPlayer", [id = *player->Identifier](R::Callback<bool> callback) {
        R::RequestCanListPlayer(id, callback);
    });
    // Not being allowed to list a player is an answer and not an error: the status stays 200 and
    // the value is false.
    EXPECT_EQ(Code(status), 200);
    EXPECT_FALSE(can) << "not the user's player";

    // Without a sign-in the request ends before the player or the settings are read, with 401 in
    // place of a false answer.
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
    // The refusal comes as a successful call with its own code, and one answer serves both bids
    // and buy-now. The requests must hand the code on and keep the status at 200.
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
    // Held in 64 bits, so that kMax + 1, which is 4294967296, is a real amount just beyond the
    // message's range and does not wrap to 0.
    constexpr std::int64_t kMax = std::numeric_limits<std::uint32_t>::max();
    // The column for sent calls is a running total over the rows and not a count per row: 0, 0,
    // then 1. A row added after the last one has to continue from there.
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
    // The largest amount must arrive in full, which shows that it was not narrowed through a
    // signed 32-bit type on the way.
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
    // The hours offered are those of 8, 16, 24 and 48 that lie within the limits, both ends
    // included. The days are the limits divided by 24 and rounded down, with the lower one raised
    // to at least 1: 49 to 72 hours gives no hours to choose and 2 to 3 days. For 12 to 20 the
    // request passes 1 and 0, which must equal the range {0, 1}.
    const std::vector<Row> rows{
        {12, 30, {16, 24}, {1, 1}},
        {8, 48, {8, 16, 24, 48}, {1, 2}},
        {49, 72, {}, {2, 3}},
        {48, 96, {48}, {2, 4}},
        {12, 20, {16}, {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.min) + " to " + std::to_string(row.max));
        // The limits are set before the configuration is served, so both requests below see this
        // row's values.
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
    // The contract length does not depend on the duration limits changed above, so it is asked
    // once, after the loop.
    EXPECT_EQ(length, 21);

    ::Config::ClubConfig::Clear();
    // With the cached document cleared and the service reset, the configuration cannot be read.
    // The request must report a failure and give 0 instead of the 21 seen before.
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
    // GetAuction is called without the runner here, so the test puts together the settings that
    // the runner would otherwise load.
    const TransferAuctionConfigs settings{kit::TranslationMap({}), kit::ClubDocument(clubConfig), kit::FortnightLeague(),
                                          playerConfig};
    struct Row {
        const char* name;
        bool squadFails;
        bool ownStays;
    };
    // The second row is the cautious case: when the squad cannot be read, no player is known to be
    // the user's own, so his cached response is dropped as well.
    for (const Row& row : {Row{"the squad read", false, true}, Row{"a failed squad read", true, false}}) {
        SCOPED_TRACE(row.name);
        const auto own = Player(std::string("own-") + row.name, me);
        const auto other = Player(std::string("other-") + row.name, "seller");
        // The returned entries follow the order of the input, so players[0] is the user's player
        // and players[1] the seller's.
        const auto players = player::data::PlayerManager::Players()->AddOrRefreshData(std::vector{own, other});
        if (row.squadFails) {
            service.Route(kit::GetPlayerByOwnerPath(me), Reply{.status = 500});
        } else {
            service.Route(kit::GetPlayerByOwnerPath(me), kit::Answer(std::vector{own}));
        }
        // The squad may still be cached from the previous row. Clearing it makes GetAuction use
        // the route that was just set.
        team::data::TeamManager::MyTeam()->Players()->ClearCache();
        // Auction and player are given the same name and so the same identifier. That is needed
        // because GetAuction looks the player up under the auction's key.
        auto ownAuction = Auction(std::string("own-") + row.name, me);
        auto otherAuction = Auction(std::string("other-") + row.name);
        const auto [status, list] = Await(R::GetAuction(settings, R::AuctionRecords{ownAuction, otherAuction}));
        // A failed squad read costs cached players but does not fail the list: the status is 200
        // in both rows and the auctions keep their order.
        EXPECT_EQ(Code(status), 200);
        EXPECT_THAT(Guids(list), ElementsAre(*ownAuction->Identifier, *otherAuction->Identifier));
        using Held = player::data::PlayerData::ResponsePtr;
        Held held;
        EXPECT_EQ(players[0]->TryGetCachedResponse(held), row.ownStays);
        EXPECT_FALSE(players[1]->TryGetCachedResponse(held));
    }
}

TEST_F(MarketRequestsTest, SortArrayOrdersBothWays) {
    // The array is sorted in place by the key that the function returns. The last argument chooses
    // ascending order when true and descending when false.
    std::vector<int> values{3, 1, 2};
    R::SortArray(values, [](int v) { return v; }, true);
    EXPECT_THAT(values, ElementsAre(1, 2, 3));
    R::SortArray(values, [](int v) { return v; }, false);
    EXPECT_THAT(values, ElementsAre(3, 2, 1));
}

}  // namespace
}  // namespace client_data::transfer::test
