// The auction records against the loopback club service: the aliased load
// and the getters, the finished-auction hook on the squads and the player,
// bids and buy-nows (with the store guard over a logout), a club's two
// auction groups and the screen records over the viewer's facility.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/club/club_manager.h"
#include "client_data/club/player_transfer_auction_data.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/request_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"

namespace client_data::club::test {
namespace {

using network::cache::registry::CacheManager;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::player_data::Answer;
using test_kit::player_data::Bid;
using test_kit::player_data::Snapshot;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using AuctionCode = TransferBidAuctionResponseCode;
using AuctionPtr = std::shared_ptr<PlayerTransferAuctionResponse>;
using Bids = std::vector<std::shared_ptr<PlayerTransferBidResponse>>;
namespace Club = ::Message::Services::Club;
namespace kit = test_kit::player_data;

using test_kit::client_data::Code;

// Base of the tests below: it builds auction records, routes them at the loopback service and
// reads back what an entry holds. Records are told apart by their stamp, because Record moves the
// clock on with each call. Comparing Stamp of the held record with Stamp of the expected one
// therefore shows whether a later answer replaced the stored record or was turned away.
class AuctionTest : public kit::CachedDataTest {
protected:
    // The signed-in identifier is static state and outlives the fixture object. Without this a
    // user signed in by one test would still be signed in when the next one starts.
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }

    // Auction `name` of player `player` listed by `seller`, bids latest
    // first, stamped now on the server clock (a second after the last one).
    AuctionPtr Record(std::string_view name, std::string seller, Bids bids = {}, bool finished = false,
                      std::string_view player = "p1") {
        // Stepping the clock first gives each record its own stamp. Two records of the same
        // auction, such as the served one and the answer to a bid, then differ by at least a
        // second, which the Stamp comparisons rely on.
        clock.Advance(TimeSpan::FromSeconds(1));
        auto snapshot = Snapshot(Id(player), std::move(seller));
        snapshot->FirstName = "John";
        snapshot->LastName = "Smith";
        auto auction = kit::Auction(Id(name), std::move(snapshot), 100, std::move(bids));
        // The flag is set by hand and does not follow from EndTime: a record built as finished
        // still ends an hour from now. What the tests see on finishing thus comes from the flag,
        // not from the time.
        auction->Finished = finished;
        auction->Timestamp = ServerTime::UtcNow();
        auction->EndTime = ServerTime::UtcNow() + TimeSpan::FromHours(1);
        return auction;
    }
    // The index is used three times: in the bid's id, as its BidIndex and added to 100, so index 5
    // passes 105 as the last value. The team is taken as given; a test that compares it with a
    // real id has to pass Id(...) itself.
    std::shared_ptr<Club::PlayerTransferBidResponse> BidBy(const std::string& team, std::uint32_t index) {
        return Bid(Id("b") + std::to_string(index), std::nullopt, team, index, 100 + index);
    }
    // The route is made from the record's own identifier, which must be set because it is
    // dereferenced here. The answer is a list, even for this single record.
    void Serve(const AuctionPtr& auction) {
        service.Route(kit::GetPlayerAuctionPath({*auction->Identifier}), Answer(std::vector{auction}));
    }
    // Null means that nothing is cached; the logout test checks for exactly that.
    static AuctionPtr Held(const std::shared_ptr<PlayerTransferAuctionData>& entry) {
        AuctionPtr held;
        return entry->TryGetCachedResponse(held) ? held : nullptr;
    }
    // The held record's stamp, telling the records of a test apart.
    static std::optional<platform::time::DateTime> Stamp(const AuctionPtr& auction) {
        // A null record gives no stamp, so an entry that lost its record shows up as a failed
        // comparison and not as a crash.
        return auction ? std::optional<platform::time::DateTime>(auction->Timestamp) : std::nullopt;
    }
    static std::string Name(const AuctionPtr& auction) {
        // "none" covers both a missing record and a missing player snapshot, while a single
        // missing name part shows as "-".
        if (!auction || !auction->Player) return "none";
        return auction->Player->FirstName.value_or("-") + " " + auction->Player->LastName.value_or("-");
    }
    // The answer of a bid or buy-now.
    static Reply BidAnswer(AuctionCode code, const AuctionPtr& auction, int status = 200) {
        // Code and auction are set independently, so a refusal can carry an auction as well. The
        // refusal test uses this to show that such an auction is not stored.
        auto answer = std::make_shared<Club::TransferPlaceBidResponse>();
        answer->Code = code;
        answer->Auction = auction;
        Reply reply = Answer(std::vector{answer});
        reply.status = status;
        return reply;
    }
    // How many clears of the cache of `type` with id `id` the log shows.
    static long Clears(const std::string& type, const std::string& id) {
        // Whole lines are compared, so counting 'PlayerData' does not pick up the lines of
        // 'OwnedPlayerData'. The text must match the logged line exactly; if its wording changes,
        // the rows expecting 1 fail, but those expecting 0 would still pass.
        const std::string line = "ClearCache of type '" + type + "' with id '" + id + "'";
        const auto lines = LogCapture::Instance().At(LogLevel::DEBUG);
        return std::count(lines.begin(), lines.end(), line);
    }
    static std::vector<std::string> Keys(const AuctionGroupBase::OwnedList& list) {
        std::vector<std::string> keys;
        // A null list gives the same result as an empty one, so a check for no keys does not tell
        // the two apart.
        if (list) {
            for (const auto& entry : *list) keys.push_back(entry->Key());
        }
        return keys;
    }
    // Signs in `me` whose team record is cached with its squad (no players) read once.
    std::shared_ptr<team::data::TeamData> SignIn(const std::string& me) {
        // The identifier is set before MyTeam is asked, since that call takes no argument and
        // works from the signed-in user. The squad is read here once, so a test can note the
        // number of squad calls afterwards and take each further one as a reload.
        callbacks::MyIdentifier::Set(me);
        service.Route(kit::GetPlayerByOwnerPath(me), Answer(kit::PlayerList{}));
        const auto team = team::data::TeamManager::MyTeam();
        EXPECT_TRUE(team->Players()->GetItemsAsync(true, false).Get().first.IsSuccess());
        return team;
    }
};

// ---------------------------------------------------------------------------
// Loading and the getters.

TEST_F(AuctionTest, ALoadSendsOneGetByIdAndStoresTheAliasedRecord) {
    UseAliases(Id("me"));
    const auto served = Record("a1", "t1");
    Serve(served);
    const auto entry = TransferManager::Auctions()->GetOrCreate(Id("a1"));
    EXPECT_EQ(Calls(kit::GetPlayerAuctionPath({Id("a1")})), 0u) << "made without fetching";
    // The first getter triggers the load. The type getter below answers from the record this one
    // stored, which is why the call count stays at 1.
    const auto [status, finished] = entry->GetFinishedAsync().Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_FALSE(finished);
    EXPECT_EQ(Calls(kit::GetPlayerAuctionPath({Id("a1")})), 1u);
    // The served record says John Smith. Reading Jean Dupont from the entry shows that the alias
    // was applied on the way into the cache and not merely by a getter.
    EXPECT_EQ(Name(Held(entry)), "Jean Dupont");
    EXPECT_TRUE(entry->GetTypeAsync().Get().first.IsSuccess());
    EXPECT_EQ(Calls(kit::GetPlayerAuctionPath({Id("a1")})), 1u) << "served from the cache";
}

TEST_F(AuctionTest, GettersAnswerTheRecordsValuesAndTheDefaultsAfterAFailedRead) {
    const std::string t2 = Id("t2");
    // Team t2 holds bids 5, 3 and 2 and t3 holds bid 4, so asking for t2 must stop at the first
    // match, 5. Finished and BUY_NOW are chosen because the defaults are false and BID: a getter
    // that fell back to its default would be noticed.
    auto served = Record("a1", "seller",
                         {BidBy(t2, 5), BidBy(Id("t3"), 4), BidBy(t2, 3), BidBy(t2, 2)}, true);
    served->Type = TransferAuctionType::BUY_NOW;
    Serve(served);
    const auto entry = TransferManager::Auctions()->GetOrCreate(Id("a1"));
    EXPECT_EQ(entry->GetFinishedAsync().Get(), std::make_pair(RequestStatus::SUCCESS, true));
    EXPECT_EQ(entry->GetTypeAsync().Get().second, TransferAuctionType::BUY_NOW);
    EXPECT_EQ(entry->GetPlayerIdentifierAsync().Get().second, Id("p1"));
    EXPECT_EQ(entry->GetLatestBidAsync().Get().second->BidIndex, 5u);
    EXPECT_EQ(entry->GetLatestBidByUserAsync(t2).Get().second->BidIndex, 5u) << "that team's newest of three";
    EXPECT_EQ(entry->GetLatestBidByUserAsync(Id("t3")).Get().second->BidIndex, 4u);
    EXPECT_EQ(entry->GetLatestBidByUserAsync(Id("t4")).Get().second, nullptr);

    const auto noBids = Record("a2", "seller");
    // A record may lack its history and its snapshot. The read still succeeds and just the value
    // is absent, unlike the failed read further down, where the status carries the 503.
    noBids->BidHistory = nullptr;
    noBids->Player = nullptr;
    Serve(noBids);
    const auto bare = TransferManager::Auctions()->GetOrCreate(Id("a2"));
    EXPECT_EQ(bare->GetLatestBidAsync().Get(), std::make_pair(RequestStatus::SUCCESS, PlayerTransferAuctionData::Bid()));
    EXPECT_EQ(bare->GetLatestBidByUserAsync(t2).Get().second, nullptr);
    EXPECT_EQ(bare->GetPlayerIdentifierAsync().Get().second, std::nullopt) << "no snapshot";

    service.Route(kit::GetPlayerAuctionPath({Id("a3")}), Reply{.status = 503});
    const auto failing = TransferManager::Auctions()->GetOrCreate(Id("a3"));
    // After a failed read each getter pairs the failure with a default. False and BID look like
    // real answers, so a caller has to check the status before using the value.
    const auto finishedRead = failing->GetFinishedAsync().Get();
    EXPECT_EQ(Code(finishedRead.first), 503);
    EXPECT_FALSE(finishedRead.second);
    const auto typeRead = failing->GetTypeAsync().Get();
    EXPECT_EQ(Code(typeRead.first), 503);
    EXPECT_EQ(typeRead.second, TransferAuctionType::BID);
    EXPECT_EQ(failing->GetPlayerIdentifierAsync().Get().second, std::nullopt);
    EXPECT_EQ(failing->GetLatestBidAsync().Get().second, nullptr);
    EXPECT_EQ(Code(failing->GetLatestBidByUserAsync(t2).Get().first), 503);
}

// ---------------------------------------------------------------------------
// The finished hook.

TEST_F(AuctionTest, AnAuctionTurningFinishedClearsTheSquadsOfSellerAndLatestBidderAndThePlayer) {
    // State of the auction before the record under test arrives: nothing stored, stored as
    // running, or stored as finished. The hook depends on this step from one record to the next,
    // not on the new record alone.
    enum class First { NONE, RUNNING, FINISHED };
    struct Row {
        const char* name;
        First first;
        bool second;          // the finished flag of the second record
        bool bids;            // the second record has bids (latest by the buyer)
        bool snapshot;        // the second record has its player snapshot
        bool sellerMapped;    // the seller's team is in the team map
        bool buyerMapped;     // the buyer's team is in the team map
        bool playerMapped;    // the player is in the player map
        long seller, buyer, player;  // the clears expected
    };
    // Clears are expected when a stored running record is replaced by a finished one. A first
    // record that is already finished, a repeat of finished and a running update all expect 0, 0,
    // 0. Within a real change each target stands alone: without bids there is no buyer to clear
    // (1, 0, 1), and a team or player missing from its map is skipped while the others are still
    // cleared.
    const std::vector<Row> rows{
        {"running, then finished with a bid", First::RUNNING, true, true, true, true, true, true, 1, 1, 1},
        {"running, then finished without bids", First::RUNNING, true, false, true, true, true, true, 1, 0, 1},
        {"first stored finished", First::NONE, true, true, true, true, true, true, 0, 0, 0},
        {"finished, then finished again", First::FINISHED, true, true, true, true, true, true, 0, 0, 0},
        {"running, then running", First::RUNNING, false, true, true, true, true, true, 0, 0, 0},
        {"the seller's team not in the map", First::RUNNING, true, true, true, false, true, true, 0, 1, 1},
        {"the buyer's team not in the map", First::RUNNING, true, true, true, true, false, true, 1, 0, 1},
        {"the player not in the map", First::RUNNING, true, true, true, true, true, false, 1, 1, 0},
        {"a record without its snapshot", First::RUNNING, true, true, false, true, true, true, 0, 1, 0},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets ids of its own. Teams and players stay in their maps from row to row, so
        // shared ids would break the rows that need one to be absent.
        const std::string suffix = std::to_string(index++);
        const std::string seller = Id("seller" + suffix);
        const std::string buyer = Id("buyer" + suffix);
        const std::string auction = "a" + suffix;
        const std::string player = "p" + suffix;
        if (row.sellerMapped) team::data::TeamManager::Teams()->GetOrCreate(seller);
        if (row.buyerMapped) team::data::TeamManager::Teams()->GetOrCreate(buyer);
        if (row.playerMapped) player::data::PlayerManager::Players()->GetOrCreate(Id(player));
        if (row.first != First::NONE) {
            // The first record's one bid is from "early", not from the buyer. A clear of the
            // buyer's squad can therefore only come from the bids of the second record.
            TransferManager::Auctions()->AddOrRefreshData(
                Record(auction, seller, {BidBy(Id("early"), 0)}, row.first == First::FINISHED, player));
        }
        // Emptied after the first record is stored, so the counts below belong to the second
        // record alone.
        LogCapture::Instance().Clear();
        auto next = Record(auction, seller, row.bids ? Bids{BidBy(buyer, 2), BidBy(Id("early"), 1)} : Bids{},
                           row.second, player);
        // The seller and the player are known from the snapshot, the bidder from the bid history.
        // Dropping the snapshot therefore leaves just the buyer's squad to clear, as the last row
        // expects.
        if (!row.snapshot) next->Player = nullptr;
        const auto entry = TransferManager::Auctions()->AddOrRefreshData(next);
        // The new record is stored in every row, whether or not the hook had anything to clear.
        EXPECT_EQ(Stamp(Held(entry)), Stamp(next)) << "stored";
        EXPECT_EQ(Clears("OwnedPlayerData", seller), row.seller);
        EXPECT_EQ(Clears("OwnedPlayerData", buyer), row.buyer);
        EXPECT_EQ(Clears("PlayerData", Id(player)), row.player);
        std::shared_ptr<team::data::TeamData> team;
        // The hook has to look teams and players up without creating them. If it used GetOrCreate,
        // the rows with an unmapped target would find an entry here.
        EXPECT_EQ(team::data::TeamManager::Teams()->TryGet(seller, team), row.sellerMapped) << "never made";
        EXPECT_EQ(team::data::TeamManager::Teams()->TryGet(buyer, team), row.buyerMapped) << "never made";
        std::shared_ptr<player::data::PlayerData> held;
        EXPECT_EQ(player::data::PlayerManager::Players()->TryGet(Id(player), held), row.playerMapped) << "never made";
    }
    // Holds for all rows together: records are handed in directly, and a cleared squad or player
    // waits for its next reader to be loaded again.
    EXPECT_EQ(service.RequestCount(), 0u) << "clearing fetches nothing";
}

// ---------------------------------------------------------------------------
// Bids.

TEST_F(AuctionTest, ABidSendsItsBodyAndStoresTheAliasedAnswerWhichJoinsTheCachedBidderList) {
    const std::string me = Id("me");
    UseAliases(me);
    SignIn(me);
    const auto held = Record("a1", "t1");
    // The entry is not loaded by this test before the bid. PlaceBid reads an unread auction first,
    // so the route by id has to answer or the bid would never be sent.
    Serve(held);
    // The bidder list is read while it is still empty, which puts it in the cache. When a1 turns
    // up in it at the end, it came there through the stored bid answer and not through a list
    // read.
    const auto bidOn = ClubManager::MyClub()->BidAuctions();
    service.Route(kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + me, Answer(std::vector<AuctionPtr>{}));
    ASSERT_TRUE(bidOn->GetItemsAsync(true, false).Get().first.IsSuccess());
    const auto entry = TransferManager::Auctions()->GetOrCreate(Id("a1"));

    const auto answered = Record("a1", "t1", {BidBy(me, 7)});
    service.Route(kit::PLACE_PLAYER_AUCTION_BID_PATH, BidAnswer(AuctionCode::SUCCESS, answered));
    const auto [status, code] = entry->PlaceBid(7, 250).Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(code, AuctionCode::SUCCESS);
    const auto bodies = Bodies(kit::PLACE_PLAYER_AUCTION_BID_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    // The index and the amount are distinct numbers, so swapping the two arguments of PlaceBid
    // would show in the body.
    EXPECT_THAT(bodies[0], HasSubstr("\"expectedbidindex\":7"));
    EXPECT_THAT(bodies[0], HasSubstr("\"auctionid\":\"" + Id("a1") + "\""));
    EXPECT_THAT(bodies[0], HasSubstr("\"userid\":\"" + me + "\""));
    EXPECT_THAT(bodies[0], HasSubstr("\"bidamount\":250"));
    EXPECT_EQ(Stamp(Held(entry)), Stamp(answered));
    EXPECT_EQ(Name(Held(entry)), "Jean Dupont");
    EXPECT_THAT(Keys(bidOn->Response()->owned), ElementsAre(Id("a1")));
}

TEST_F(AuctionTest, ABidOrBuyNowThatIsRefusedFailsOrCannotStartChangesNothing) {
    enum class Call { BID, BUY_NOW };
    struct Row {
        const char* name;
        Call call;
        bool signedIn;
        bool readFails;      // the first read of the auction answers 503
        Reply answer;        // the service's answer to the call
        int status;          // expected
        AuctionCode code;           // expected
        std::size_t sent;    // calls sent
    };
    // The refused answer carries a finished auction under another id and with another stamp. Were
    // it stored in the entry, the comparison with the cached record at the end of the loop would
    // fail.
    const auto refused = [&](AuctionCode code) { return BidAnswer(code, Record("x", "t1", {}, true)); };
    // Status and code are separate results. A refusal is a successful request (200) with a failing
    // code, while a call that fails or cannot start has an error status and the code NONE. Where
    // no call is expected the route would still answer SUCCESS, so NONE together with 0 calls
    // shows that the bid stopped before sending.
    const std::vector<Row> rows{
        {"a bid answered FAIL_BID_INDEX_MISMATCH", Call::BID, true, false, refused(AuctionCode::FAIL_BID_INDEX_MISMATCH), 200,
         AuctionCode::FAIL_BID_INDEX_MISMATCH, 1},
        {"a buy-now answered FAIL_AUCTION_ENDED", Call::BUY_NOW, true, false, refused(AuctionCode::FAIL_AUCTION_ENDED), 200,
         AuctionCode::FAIL_AUCTION_ENDED, 1},
        {"a bid whose first read fails", Call::BID, true, true, refused(AuctionCode::SUCCESS), 503, AuctionCode::NONE, 0},
        {"a bid signed out", Call::BID, false, false, refused(AuctionCode::SUCCESS), 800, AuctionCode::NONE, 0},
        {"a buy-now signed out", Call::BUY_NOW, false, false, refused(AuctionCode::SUCCESS), 800, AuctionCode::NONE, 0},
        {"a bid failing at the service", Call::BID, true, false, Reply{.status = 500}, 500, AuctionCode::NONE, 1},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string me = Id("me" + std::to_string(index));
        const std::string name = "a" + std::to_string(index++);
        if (row.signedIn) {
            SignIn(me);
        } else {
            // Earlier rows signed a user in, and that identifier would otherwise carry over.
            callbacks::MyIdentifier::Clear();
        }
        const auto cached = Record(name, "t1");
        if (row.readFails) {
            service.Route(kit::GetPlayerAuctionPath({Id(name)}), Reply{.status = 503});
        } else {
            Serve(cached);
        }
        const auto entry = TransferManager::Auctions()->GetOrCreate(Id(name));
        // Loading first gives the entry a record that the call must leave alone. In the failing
        // row the entry stays unread, so PlaceBid itself meets the 503.
        if (!row.readFails) {
            ASSERT_TRUE(entry->GetFinishedAsync().Get().first.IsSuccess());
        }
        const std::string path =
            row.call == Call::BID ? kit::PLACE_PLAYER_AUCTION_BID_PATH : kit::BUY_PLAYER_AUCTION_NOW_PATH;
        // Rows share the two paths, so calls are counted as a difference from here.
        const std::size_t before = Calls(path);
        service.Route(path, row.answer);
        const auto [status, code] = (row.call == Call::BID ? entry->PlaceBid(1, 10) : entry->BuyNow()).Get();
        EXPECT_EQ(Code(status), row.status);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(Calls(path) - before, row.sent);
        if (!row.readFails) {
            EXPECT_EQ(Stamp(Held(entry)), Stamp(cached)) << "the cached auction is kept";
        }
    }
}

TEST_F(AuctionTest, ABidOrBuyNowAnsweredAfterALogoutsClearingStoresAndRefreshesNothing) {
    for (const bool buyNow : {false, true}) {
        SCOPED_TRACE(buyNow ? "buy-now" : "bid");
        const std::string me = Id(buyNow ? "me-buy" : "me-bid");
        const auto team = SignIn(me);
        const std::string name = buyNow ? "a-buy" : "a-bid";
        Serve(Record(name, "t1"));
        const auto entry = TransferManager::Auctions()->GetOrCreate(Id(name));
        ASSERT_TRUE(entry->GetFinishedAsync().Get().first.IsSuccess());
        const std::string path = buyNow ? kit::BUY_PLAYER_AUCTION_NOW_PATH : kit::PLACE_PLAYER_AUCTION_BID_PATH;
        // The answer names the user as seller and bidder, and the buy-now answer is finished as
        // well. If it were stored or acted on, there would be a record to find and a squad to
        // reload.
        Reply held = BidAnswer(AuctionCode::SUCCESS, Record(name, me, {BidBy(me, 1)}, buyNow));
        held.hold = true;
        service.Route(path, held);
        const std::size_t squadReads = Calls(kit::GetPlayerByOwnerPath(me));
        const std::size_t before = service.RequestCount();
        auto answer = buyNow ? entry->BuyNow() : entry->PlaceBid(0, 10);
        // The clearing has to fall between the arrival of the request and its answer. Waiting for
        // one request more than before proves the call is under way; clearing sooner could come
        // before the call started, and the case would not be tested.
        ASSERT_TRUE(service.WaitForRequests(before + 1));
        CacheManager::ClearAllCaches();
        service.Release();
        const auto [status, code] = answer.Get();
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(code, AuctionCode::SUCCESS) << "the caller still gets status and code";
        EXPECT_EQ(Held(entry), nullptr) << "nothing stored";
        // A refresh would run in the background. Counting before the pool is drained could pass
        // simply because the reload had not been sent yet.
        test_kit::cache::DrainDefaultPool();
        EXPECT_EQ(Calls(kit::GetPlayerByOwnerPath(me)), squadReads) << "nothing refreshed";
    }
}

TEST_F(AuctionTest, ABuyNowSendsItsBodyAndRefreshesTheUsersSquadAndThePlayerOnceEach) {
    const std::string me = Id("me");
    const auto team = SignIn(me);
    const std::string seller = Id("seller");
    // The hook clears the squads of teams already in the map, so the seller's team must be put
    // there for the last check to find a clear.
    team::data::TeamManager::Teams()->GetOrCreate(seller);
    const auto running = Record("a1", seller);
    Serve(running);
    const auto entry = TransferManager::Auctions()->GetOrCreate(Id("a1"));
    ASSERT_TRUE(entry->GetFinishedAsync().Get().first.IsSuccess());
    const auto player = player::data::PlayerManager::Players()->GetOrCreate(Id("p1"));
    ServePlayers({Player("p1", me)});
    // The player is read once here, as the squad was in SignIn. Both counts are noted after that,
    // so a difference of 1 is one reload.
    ASSERT_TRUE(player->HasResponseAsync().Get().IsSuccess());
    const std::size_t squadReads = Calls(kit::GetPlayerByOwnerPath(me));
    const std::size_t playerReads = PlayerReads({Id("p1")});

    // The stored auction is running and this one is finished, so storing it also sets off the
    // hook. The hook's clears and the refresh after a buy-now touch the same squad and player, and
    // together they must still cause one read of each.
    const auto bought = Record("a1", seller, {BidBy(me, 1)}, true);
    service.Route(kit::BUY_PLAYER_AUCTION_NOW_PATH, BidAnswer(AuctionCode::SUCCESS, bought));
    LogCapture::Instance().Clear();
    const std::size_t before = service.RequestCount();
    const auto [status, code] = entry->BuyNow().Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(code, AuctionCode::SUCCESS);
    const auto bodies = Bodies(kit::BUY_PLAYER_AUCTION_NOW_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], HasSubstr("{\"auctionid\":\"" + Id("a1") + "\",\"userid\":\"" + me + "\"}"));
    EXPECT_EQ(Stamp(Held(entry)), Stamp(bought));
    // The three requests are the buy-now itself, the squad and the player. The wait makes sure the
    // reloads were sent; the drain after it gives a surplus one time to show up in the counts.
    ASSERT_TRUE(service.WaitForRequests(before + 3));
    test_kit::cache::DrainDefaultPool();
    EXPECT_EQ(Calls(kit::GetPlayerByOwnerPath(me)) - squadReads, 1u) << "one reload of the buyer's squad";
    EXPECT_EQ(PlayerReads({Id("p1")}) - playerReads, 1u) << "one reload of the player";
    // At least one clear is asked for, since the point is that it happened and not how often.
    EXPECT_GE(Clears("OwnedPlayerData", seller), 1) << "the hook cleared the seller's squad";
}

// ---------------------------------------------------------------------------
// The club's groups.

TEST_F(AuctionTest, GroupFillsListInTheServersOrderAndTakeNewAuctionsOfTheirClub) {
    const std::string club = Id("club");
    const auto record = ClubManager::Clubs()->GetOrCreate(club);
    const auto owned = record->OwnedAuctions();
    const auto bidOn = record->BidAuctions();
    // o2 is served before o1, and b2 before b1 below, so a list sorted by key would not pass for
    // one in the server's order.
    service.Route(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + club,
                  Answer(std::vector{Record("o2", club), Record("o1", club)}));
    service.Route(kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + club,
                  Answer(std::vector{Record("b2", "x", {BidBy(club, 1)}), Record("b1", "y", {BidBy(club, 0)})}));
    const auto [ownedStatus, ownedList] = owned->GetItemsAsync(true, false).Get();
    const auto [bidStatus, bidList] = bidOn->GetItemsAsync(true, false).Get();
    EXPECT_TRUE(ownedStatus.IsSuccess());
    EXPECT_TRUE(bidStatus.IsSuccess());
    EXPECT_THAT(Keys(ownedList), ElementsAre(Id("o2"), Id("o1")));
    EXPECT_THAT(Keys(bidList), ElementsAre(Id("b2"), Id("b1")));
    EXPECT_EQ(Calls(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + club), 1u);
    EXPECT_EQ(Calls(kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + club), 1u);
    std::shared_ptr<PlayerTransferAuctionData> inMap;
    EXPECT_TRUE(TransferManager::Auctions()->TryGet(Id("o1"), inMap)) << "filed in the auction map";

    // None of the three goes through a list request. o3 joins the owner list by its seller. b3
    // joins the bidder list although the club's bid 1 was outbid by bid 2, so any bid in the
    // history counts, not just the latest. n1 has neither and joins nothing.
    TransferManager::Auctions()->AddOrRefreshData(Record("o3", club));
    TransferManager::Auctions()->AddOrRefreshData(Record("b3", "z", {BidBy("else", 2), BidBy(club, 1)}));
    TransferManager::Auctions()->AddOrRefreshData(Record("n1", "z", {BidBy("else", 2)}));
    EXPECT_THAT(Keys(owned->Response()->owned), ElementsAre(Id("o2"), Id("o1"), Id("o3")));
    EXPECT_THAT(Keys(bidOn->Response()->owned), ElementsAre(Id("b2"), Id("b1"), Id("b3")));

    // A finished auction stays in the list and keeps its place between o2 and o3.
    TransferManager::Auctions()->AddOrRefreshData(Record("o1", club, {}, true));
    EXPECT_THAT(Keys(owned->Response()->owned), ElementsAre(Id("o2"), Id("o1"), Id("o3"))) << "finished stays listed";
}

TEST_F(AuctionTest, AnOwnerChangeMovesTheAuctionBetweenTheCachedOwnerLists) {
    const std::string first = Id("first");
    const std::string second = Id("second");
    const auto from = ClubManager::Clubs()->GetOrCreate(first)->OwnedAuctions();
    const auto to = ClubManager::Clubs()->GetOrCreate(second)->OwnedAuctions();
    service.Route(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + first, Answer(std::vector{Record("a1", first)}));
    service.Route(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + second, Answer(std::vector<AuctionPtr>{}));
    // Both lists must be cached before the auction changes hands, since the checks below read the
    // held lists and send no list request of their own.
    ASSERT_TRUE(from->GetItemsAsync(true, false).Get().first.IsSuccess());
    ASSERT_TRUE(to->GetItemsAsync(true, false).Get().first.IsSuccess());

    // Same auction id, new seller: one update has to take the auction out of the first list and
    // put it into the second.
    TransferManager::Auctions()->AddOrRefreshData(Record("a1", second));
    EXPECT_THAT(Keys(from->Response()->owned), ElementsAre());
    EXPECT_THAT(Keys(to->Response()->owned), ElementsAre(Id("a1")));
}

// ---------------------------------------------------------------------------
// Screen records.

class AuctionContainerTest : public AuctionTest {
protected:
    // The renewal lengths are added while the document is still at hand as a changeable object;
    // the tests then use it through the member.
    void SetUp() override {
        AuctionTest::SetUp();
        auto document = kit::ContainerPlayerConfig();
        kit::GiveRenewalLengths(*document, {{1, 0}, {2, 0.1}, {3, 0.25}});
        playerConfig = document;
    }
    // Bundles the documents a screen record is built from. The player document is the one prepared
    // in SetUp, so SetUp must have run before this is called.
    TransferAuctionConfigs Configs() const {
        return {kit::TranslationMap({}), kit::ClubDocument(kit::ClubWithFacilityValues()), kit::FortnightLeague(),
                playerConfig};
    }
    // Signs in `me` whose club's transfer facility is at `level`.
    void MyClubAt(const std::string& me, std::uint32_t level) {
        // Sets the user and the route but leaves a club that is already cached as it is. A test
        // that changes the level has to clear the club's cache as well.
        callbacks::MyIdentifier::Set(me);
        auto club = kit::Club(me, {.transfer = level}, ServerTime::UtcNow());
        service.Route(kit::GetClubPath({me}), Answer(std::vector{club}));
    }

    ::client_data::transfer::PlayerDocument playerConfig;
};

TEST_F(AuctionContainerTest, TheViewersFacilityDecidesTheScreenRecord) {
    const std::string me = Id("me");
    Serve(Record("a1", "seller"));
    const auto entry = TransferManager::Auctions()->GetOrCreate(Id("a1"));

    // Level 0 means the screen is locked: the auction itself can be read, yet the result is 403
    // with a default record that has no id.
    MyClubAt(me, 0);
    const auto [locked, lockedRecord] = entry->GetPlayerTransferAuctionDataContainerAsync(Configs()).Get();
    EXPECT_EQ(Code(locked), 403);
    EXPECT_FALSE(lockedRecord.Auction().GUID().has_value()) << "the default record";

    // The club read at level 0 is still cached. Without this clear the new route would not be
    // asked and the second call would be answered 403 again.
    ClubManager::Clubs()->GetOrCreate(me)->ClearCache();
    MyClubAt(me, 1);
    const auto [open, record] = entry->GetPlayerTransferAuctionDataContainerAsync(Configs()).Get();
    EXPECT_TRUE(open.IsSuccess());
    EXPECT_EQ(record.Auction().GUID(), Id("a1"));

    // The facility is open by now, so the 503 is the auction's own failed read passed on to the
    // caller.
    service.Route(kit::GetPlayerAuctionPath({Id("a2")}), Reply{.status = 503});
    const auto failing = TransferManager::Auctions()->GetOrCreate(Id("a2"));
    EXPECT_EQ(Code(failing->GetPlayerTransferAuctionDataContainerAsync(Configs()).Get().first), 503);
}

TEST_F(AuctionContainerTest, ManyRecordsAreBuiltInOrderAndTheFirstFailureEndsTheWalk) {
    MyClubAt(Id("me"), 1);
    // No entries is a success with an empty result, not an error.
    const auto none = PlayerTransferAuctionData::GetManyPlayerTransferAuctionDataContainersAsync(Configs(), {}).Get();
    EXPECT_TRUE(none.first.IsSuccess());
    EXPECT_TRUE(none.second.empty());

    Serve(Record("a1", "seller"));
    Serve(Record("a3", "seller"));
    service.Route(kit::GetPlayerAuctionPath({Id("a2")}), Reply{.status = 503});
    auto& auctions = *TransferManager::Auctions();
    const auto all = PlayerTransferAuctionData::GetManyPlayerTransferAuctionDataContainersAsync(
                         Configs(), {auctions.GetOrCreate(Id("a1")), auctions.GetOrCreate(Id("a3"))})
                         .Get();
    EXPECT_TRUE(all.first.IsSuccess());
    ASSERT_EQ(all.second.size(), 2u);
    EXPECT_EQ(all.second[1].Auction().GUID(), Id("a3"));

    // Clearing a3 means a walk that got that far would have to send a request. With the record
    // still cached, the unchanged call count would prove nothing.
    auctions.GetOrCreate(Id("a3"))->ClearCache();
    const std::size_t thirdReads = Calls(kit::GetPlayerAuctionPath({Id("a3")}));
    const auto failed = PlayerTransferAuctionData::GetManyPlayerTransferAuctionDataContainersAsync(
                            Configs(), {auctions.GetOrCreate(Id("a1")), auctions.GetOrCreate(Id("a2")),
                                        auctions.GetOrCreate(Id("a3"))})
                            .Get();
    // a1 can be built and a2 fails. The caller gets a2's status and no records at all, so the one
    // for a1 is not handed out as a partial result.
    EXPECT_EQ(Code(failed.first), 503);
    EXPECT_TRUE(failed.second.empty());
    EXPECT_EQ(Calls(kit::GetPlayerAuctionPath({Id("a3")})), thirdReads) << "the third is never asked";
}

}  // namespace
}  // namespace client_data::club::test
