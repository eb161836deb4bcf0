// The transfer facility's watch list over a local world: the user's listings
// and bids joined, running ones soonest first, ended ones left out; the
// arrows and the highest bidder's name; nothing to watch; a failed read.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client_data/team/requests/team_info_requests.h"
#include "game/screens/facilities_transfers/transfer_screens_fixture.h"
#include "game/screens/facilities_transfers/transfer_watch_list_data_controller.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/views/transfer/player_auction_item.h"
#include "network/core/time/server_time.h"
#include "testing/local_service/seeded_players.h"

namespace game::screens::facilities_transfers::test {
namespace {

using Bid = ::Message::Services::Club::PlayerTransferBidResponse;
using platform::time::TimeSpan;
using views::transfer::PlayerAuctionItem;

// Shapes the seeded auctions first, then opens the real screen and reads the rows back from the
// controller's pool.
class TransferWatchListTest : public TransferScreensTest {
public:
    // Looked up on each call and not kept, so a test can go on using it after the scene reloads.
    // The facility must be open.
    TransferWatchListDataController& WatchList() {
        return *test_kit::engine::FindComponent<TransferWatchListDataController>(
            engine.Engine(), "TRANSFER_FACILITY:Root");
    }
    // The rows in use, in the order they were handed out. They belong to the pool, and the next
    // time the list is drawn they are taken back.
    std::vector<PlayerAuctionItem*> Rows() {
        return WatchList().RowPool().UsedPooledObjectsAsComponents<PlayerAuctionItem>();
    }
    // One GUID per row in display order, so a single comparison checks both which auctions are
    // shown and how they are sorted.
    std::vector<std::string> Players() {
        std::vector<std::string> players;
        for (PlayerAuctionItem* row : Rows()) players.push_back(row->playerGUID());
        return players;
    }

    // Each seeded auction as `change` leaves it; the account takes no part
    // unless `change` says so.
    void ShapeAuctions(const std::function<void(Auction&)>& change) {
        // All auctions are changed in one transaction, and the world is read anew only after it.
        test_kit::local_service::Change(
            world, [&](tools::local_service::world::Transaction& store) {
                for (const auto& record : store.All(Auction::Desc())) {
                    auto& auction = dynamic_cast<Auction&>(*record);
                    // An auction without bids may have no history at all.
                    if (auction.BidHistory) {
                        for (const auto& bid : *auction.BidHistory) {
                            // The account's seeded bids are handed to a bot team. Otherwise an
                            // auction the test never mentions could turn up in the watch list.
                            if (bid->UserId == world.Account())
                                bid->UserId = bid->Owner = "bot-team-09";
                        }
                    }
                    // Runs after the account's bids are taken out, so the bids that change adds
                    // for the account stay.
                    change(auction);
                    store.Put(auction);
                }
            });
        world.ReadAnew();
    }
    // Whose listing it is hangs on the player's owner, not on a field of the auction itself.
    void Own(Auction& auction) { auction.Player->Owner = world.Account(); }
    void BidOn(Auction& auction, const std::string& bidder) {
        auto bid = std::make_shared<Bid>();
        bid->Identifier = *auction.Identifier + "-bid-" + bidder;
        bid->Owner = bidder;
        bid->UserId = bidder;
        // Bids are numbered from 1: with no history this is 1, with one bid already there 2. The
        // amount follows the number, so with a starting price of 1000 the first bid is 1100 and
        // the second 1200.
        bid->BidIndex =
            auction.BidHistory ? static_cast<std::uint32_t>(auction.BidHistory->size()) + 1 : 1;
        bid->BidAmount = auction.StartingPrice + 100 * bid->BidIndex;
        bid->Time = network::core::time::ServerTime::UtcNow() - TimeSpan::FromMinutes(1);
        if (!auction.BidHistory)
            auction.BidHistory = std::make_shared<std::vector<std::shared_ptr<Bid>>>();
        // The newest bid goes to the front, so whoever is passed in the last call leads the
        // auction.
        auction.BidHistory->insert(auction.BidHistory->begin(), bid);
        // The summary has to agree with the bid just put in front, so its number and amount are
        // copied from it.
        auction.LastBid = std::make_shared<::Message::Services::Club::PlayerTransferBidSummary>();
        auction.LastBid->BidIndex = bid->BidIndex;
        auction.LastBid->BidAmount = bid->BidAmount;
    }
    // A negative span gives an auction that has already ended. It counts from server time, the
    // clock the controller compares with.
    static void EndsIn(Auction& auction, TimeSpan span) {
        auction.EndTime = network::core::time::ServerTime::UtcNow() + span;
    }
    void OpenWatchList() {
        OpenMarket();
        // The watch list is the tab with index 2 of the market's menu.
        Market().menuTabBar->GoToTab(2, true);
        Settle();
    }
    std::string MyTeamName() {
        auto [status, name] =
            world.Answer<network::core::status::RequestStatus, std::optional<std::string>>(
                [](auto callback) {
                    client_data::team::requests::TeamInfoRequests::RequestGetTeamName(callback);
                });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return name.value_or("<none>");
    }
};

TEST_F(TransferWatchListTest, ListingsAndBidsRunningSoonestFirstWithArrowsAndTheLeader) {
    ShapeAuctions([this](Auction& auction) {
        const std::string& id = *auction.Identifier;
        if (id == "auction-01") {  // another team's, the user leads: a bid
            BidOn(auction, world.Account());
            EndsIn(auction, TimeSpan::FromHours(2));
        } else if (id == "auction-02") {  // the user's own with a bid
            Own(auction);
            EndsIn(auction, TimeSpan::FromHours(3));
        } else if (id == "auction-03") {  // the user's own without bids
            Own(auction);
            EndsIn(auction, TimeSpan::FromHours(1));
        } else if (id == "auction-04") {  // the user's own, ended
            Own(auction);
            EndsIn(auction, -TimeSpan::FromHours(1));
        } else if (id == "auction-05") {  // bid on, ended
            BidOn(auction, world.Account());
            EndsIn(auction, -TimeSpan::FromHours(2));
        } else if (id == "auction-08") {  // bid on, another leads now
            // The order of these two calls matters: the user's bid goes in first, so the bot
            // team's is the newer one and leads.
            BidOn(auction, world.Account());
            BidOn(auction, "bot-team-06");
            EndsIn(auction, TimeSpan::FromHours(4));
        }
    });
    OpenWatchList();
    EXPECT_EQ(Refusals(), 0U);
    // By end time: auction 3 in one hour, 1 in two, 2 in three, 8 in four. Own listings and bids
    // alternate in that order, so showing one list after the other would fail. Auctions 4 and 5
    // ended in the past.
    EXPECT_EQ(Players(),
              (std::vector<std::string>{test_kit::local_service::SeededPlayer("market", 3), test_kit::local_service::SeededPlayer("market", 1), test_kit::local_service::SeededPlayer("market", 2), test_kit::local_service::SeededPlayer("market", 8)}))
        << "listings and bids by end time; the ended ones left out";
    const auto rows = Rows();
    // Stops the test before the fixed indices below could reach past the end.
    ASSERT_EQ(rows.size(), 4U);

    PlayerAuctionItem& ownWithoutBids = *rows[0];
    // The leaving arrow marks the user's own listing, the joining arrow an auction the user bids
    // on.
    EXPECT_TRUE(ownWithoutBids.leavingArrow->IsActiveSelf());
    EXPECT_FALSE(ownWithoutBids.joiningArrow->IsActiveSelf());
    EXPECT_EQ(ownWithoutBids.highestBidderText->Text(), "");

    PlayerAuctionItem& leading = *rows[1];
    EXPECT_TRUE(leading.joiningArrow->IsActiveSelf());
    EXPECT_FALSE(leading.leavingArrow->IsActiveSelf());
    EXPECT_EQ(leading.highestBidderText->Text(), MyTeamName());

    PlayerAuctionItem& ownWithBids = *rows[2];
    EXPECT_TRUE(ownWithBids.leavingArrow->IsActiveSelf());
    EXPECT_FALSE(ownWithBids.joiningArrow->IsActiveSelf());
    EXPECT_EQ(ownWithBids.highestBidderText->Text(), "")
        << "no bidder name on the user's own listing";

    PlayerAuctionItem& outbid = *rows[3];
    EXPECT_TRUE(outbid.joiningArrow->IsActiveSelf());
    // Checked in two steps: a name did arrive, and it is not the user's. An empty label alone
    // would pass the second check.
    EXPECT_NE(outbid.highestBidderText->Text(), "");
    EXPECT_NE(outbid.highestBidderText->Text(), MyTeamName());

    for (PlayerAuctionItem* row : rows) {
        // Each emblem comes from its own request after the row is set up, so this also shows that
        // those requests were answered.
        EXPECT_NE(row->playerEmblem->emblemData().playingPositions, nullptr)
            << row->playerGUID() << " has its emblem";
    }

    // A row opens its player.
    ASSERT_TRUE(rows[1]->Object().GetComponent<engine::Button>()->Click());
    Settle();
    ASSERT_EQ(screens.Stack().back(), "PLAYER");
    // The second row is the auction of player 1, so the opened screen must carry that player's ID
    // and not the first row's.
    EXPECT_EQ(screens.transitions.Stack().back().dataContext->ID(), test_kit::local_service::SeededPlayer("market", 1));
}

TEST_F(TransferWatchListTest, NothingRunningToWatchIsAnEmptyList) {
    ShapeAuctions([this](Auction& auction) {
        // The account's one auction here is over, so the reads succeed and the list is empty
        // because ended entries are left out.
        if (*auction.Identifier == "auction-04") {
            Own(auction);
            EndsIn(auction, -TimeSpan::FromHours(1));
        }
    });
    OpenWatchList();
    EXPECT_EQ(Refusals(), 0U);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(TransferWatchListTest, AFailedReadGoesThroughThePolicyAndKeepsTheList) {
    ShapeAuctions([this](Auction& auction) {
        if (*auction.Identifier == "auction-01") {
            BidOn(auction, world.Account());
            EndsIn(auction, TimeSpan::FromHours(2));
        }
    });
    OpenWatchList();
    // There has to be a row on screen before the failure, or the last check could not tell a kept
    // list from an empty one.
    ASSERT_EQ(Players(), std::vector<std::string>{test_kit::local_service::SeededPlayer("market", 1)});
    ASSERT_EQ(Refusals(), 0U);
    // Only the bids read is refused; the listings can still answer. One failure in the group is
    // enough to keep the new result from being drawn.
    world.Service().Replace("GET", "/api/club/getplayerauctionbybidder/" + world.Account(),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // Read from the service again.
    network::cache::registry::CacheManager::ClearAllCaches();
    Market().menuTabBar->GoToTab(0, true);
    screens.transitions.ReloadScene(false);
    Settle();
    EXPECT_GE(Refusals(), 1U);
    // Drawing starts by taking all rows back, so the row still being there shows that the failed
    // load never got that far.
    EXPECT_EQ(Players(), std::vector<std::string>{test_kit::local_service::SeededPlayer("market", 1)});
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test
