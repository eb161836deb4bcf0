// Finished auctions under load: workers store the finished records of many
// auctions, through the entry and through the map, while others read the
// squads, players and club groups the hook touches, clear and refill other
// squads, and the clubs' groups take the map's offers. Every auction's
// finish clears its seller's and buyer's squads and its player once.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/club/player_transfer_auction_data.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/core/time/server_time.h"
#include "platform/time/time_span.h"
#include "testing/cache/bounded_wait.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/cached_data_fixture.h"

namespace client_data::club::test {
namespace {

using platform::time::TimeSpan;
using test_kit::cache::BoundedThreads;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
namespace kit = test_kit::player_data;

// Adds nothing to the fixture; it gives the suite its own name.
class AuctionLoadTest : public kit::CachedDataTest {};

// Each auction is first stored as running, then finished twice by competing threads. The clears
// are counted from the log, so a finish handled by both storers would show as 2.
TEST_F(AuctionLoadTest, FinishedAuctionsStoredFromSeveralWorkersClearEachSquadAndPlayerOnce) {
    constexpr int kAuctions = 24;
    // The running record carries this stamp, the store through the entry one second more and the
    // store through the map two seconds more.
    const auto stamp = network::core::time::ServerTime::UtcNow();
    // Parallel lists: index i names the seller, buyer, player and uninvolved squad of auction i.
    std::vector<std::string> sellers, buyers, players, others;
    std::vector<std::shared_ptr<PlayerTransferAuctionResponse>> finished;
    std::vector<std::shared_ptr<PlayerTransferAuctionData>> entries;
    for (int i = 0; i < kAuctions; ++i) {
        const std::string n = std::to_string(i);
        sellers.push_back(Id("seller" + n));
        buyers.push_back(Id("buyer" + n));
        players.push_back(Id("p" + n));
        others.push_back(Id("other" + n));
        // The team entries, like the player entry below, are created up front so that they already
        // exist when the auction finishes.
        for (const std::string& team : {sellers.back(), buyers.back(), others.back()}) {
            service.Route(kit::GetPlayerByOwnerPath(team), kit::Answer(kit::PlayerList{}));
            team::data::TeamManager::Teams()->GetOrCreate(team);
        }
        player::data::PlayerManager::Players()->GetOrCreate(players.back());
        ServePlayers({Player("p" + n, sellers.back())});
        auto running = kit::Auction(Id("a" + n), kit::Snapshot(players.back(), sellers.back()), 100,
                                    {kit::Bid(Id("b" + n), Id("a" + n), buyers.back(), 0, 100)});
        running->Timestamp = stamp;
        entries.push_back(TransferManager::Auctions()->AddOrRefreshData(running));
        // The same auction and bid as the running record, now finished. It serves as a template
        // and gets its stamp only in the copies the storers make.
        auto ended = kit::Auction(Id("a" + n), kit::Snapshot(players.back(), sellers.back()), 100,
                                  {kit::Bid(Id("b" + n), Id("a" + n), buyers.back(), 0, 100)});
        ended->Finished = true;
        finished.push_back(ended);
    }
    // The sellers' owner groups and the buyers' bidder groups hold their lists.
    for (int i = 0; i < kAuctions; ++i) {
        // The groups are loaded with empty lists before any finish, so an offer found in one later
        // came from a store and not from the service.
        service.Route(kit::GET_PLAYER_AUCTION_BY_OWNER_PATH + sellers[i], kit::Answer(std::vector<std::shared_ptr<PlayerTransferAuctionResponse>>{}));
        service.Route(kit::GET_PLAYER_AUCTION_BY_BIDDER_PATH + buyers[i], kit::Answer(std::vector<std::shared_ptr<PlayerTransferAuctionResponse>>{}));
        ASSERT_TRUE(ClubManager::Clubs()->GetOrCreate(sellers[i])->OwnedAuctions()->GetItemsAsync(true, false).Get().first.IsSuccess());
        ASSERT_TRUE(ClubManager::Clubs()->GetOrCreate(buyers[i])->BidAuctions()->GetItemsAsync(true, false).Get().first.IsSuccess());
    }
    // Drops the lines logged during the set-up, so only clears made from here on are counted.
    LogCapture::Instance().Clear();
    {
        // The block closes before the log is read, so the destructor of the thread holder has run
        // by then.
        BoundedThreads threads;
        // Two storers per auction, one through the entry, one through the map, later stamps each.
        threads.Start([&] {
            for (int i = 0; i < kAuctions; ++i) {
                // Both storers use the same template, so each stamps its own copy; writing to the
                // shared record would be a data race.
                auto record = std::make_shared<PlayerTransferAuctionResponse>(*finished[i]);
                record->Timestamp = stamp + TimeSpan::FromSeconds(1);
                // The result is ignored: the map's storer may have been first with a later stamp.
                entries[i]->TrySetCache(record);
            }
        });
        threads.Start([&] {
            // Runs from the last auction down while the other storer runs up, so the two tend to
            // meet near the middle, and each comes first for some auctions.
            for (int i = kAuctions - 1; i >= 0; --i) {
                auto record = std::make_shared<PlayerTransferAuctionResponse>(*finished[i]);
                record->Timestamp = stamp + TimeSpan::FromSeconds(2);
                TransferManager::Auctions()->AddOrRefreshData(record);
            }
        });
        threads.Start([&] {
            for (int round = 0; round < 3; ++round) {
                for (int i = 0; i < kAuctions; ++i) {
                    (void)team::data::TeamManager::Teams()->GetOrCreate(sellers[i])->Players()->GetItemsAsync(true, false).Get();
                    (void)player::data::PlayerManager::Players()->GetOrCreate(players[i])->HasResponseAsync().Get();
                    (void)entries[i]->GetFinishedAsync().Get();
                }
            }
        });
        // Clears only squads that neither sell nor buy, so these clears log other ids and cannot
        // disturb the counts below.
        threads.Start([&] {
            for (int round = 0; round < 3; ++round) {
                for (int i = 0; i < kAuctions; ++i) {
                    const auto squad = team::data::TeamManager::Teams()->GetOrCreate(others[i])->Players();
                    squad->ClearCache();
                    (void)squad->GetItemsAsync(true, false).Get();
                }
            }
        });
    }
    const auto lines = LogCapture::Instance().At(LogLevel::DEBUG);
    const auto clears = [&lines](const std::string& type, const std::string& id) {
        // Compares whole lines, so the id of player 1 does not also count player 11. The text has
        // to match the logged message exactly, and a change of its wording needs the same change
        // here.
        return std::count(lines.begin(), lines.end(), "ClearCache of type '" + type + "' with id '" + id + "'");
    };
    for (int i = 0; i < kAuctions; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clears("OwnedPlayerData", sellers[i]), 1);
        EXPECT_EQ(clears("OwnedPlayerData", buyers[i]), 1);
        EXPECT_EQ(clears("PlayerData", players[i]), 1);
        EXPECT_TRUE(entries[i]->GetFinishedAsync().Get().second);
        const auto owned = ClubManager::Clubs()->GetOrCreate(sellers[i])->OwnedAuctions()->Response();
        ASSERT_NE(owned, nullptr);
        // The group was loaded empty, so a size of 1 means the auction was added, and added once
        // although it was stored twice.
        EXPECT_EQ(owned->owned->size(), 1u) << "the seller's group took the offer";
    }
}

}  // namespace
}  // namespace client_data::club::test
