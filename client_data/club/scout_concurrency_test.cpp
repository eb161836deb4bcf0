// Scouted players under load: workers store results with and without their
// reservation through the map (the store hook removing its own entry under
// the map's lock), while others read the players' links and the club's
// reserved list. Nothing deadlocks, and each player ends as its last record
// says: reserved, listed and linked, or gone from map, list and link.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/club/scout_data.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/player/data/player_manager.h"
#include "network/core/time/server_time.h"
#include "platform/time/time_span.h"
#include "testing/cache/bounded_wait.h"
#include "testing/player_data/cached_data_fixture.h"

namespace client_data::club::test {
namespace {

using platform::time::TimeSpan;
using test_kit::cache::BoundedThreads;
namespace kit = test_kit::player_data;

class ScoutLoadTest : public kit::CachedDataTest {};

TEST_F(ScoutLoadTest, ResultsStoredWithAndWithoutReservationFromSeveralWorkersEndAsTheirLastRecord) {
    constexpr int kWorkers = 3;
    constexpr int kPlayersPerWorker = 8;
    constexpr int kRounds = 6;
    const std::string club = Id("c1");
    const auto stamp = network::core::time::ServerTime::UtcNow();
    // The step orders a player's records in time: round r gives his reserved record second 2r and
    // the one after it second 2r + 1, so his last record, in round 5, carries stamp plus 11
    // seconds.
    const auto record = [&](const std::string& player, bool reserved, int step) {
        auto result = std::make_shared<ScoutablePlayerResponse>();
        result->Identifier = player;
        if (reserved) {
            result->Reservation = std::make_shared<::Message::Services::Player::PlayerScoutReservationData>();
            result->Reservation->UserId = club;
            // A day ahead of the stamp, so no reservation ends during the run and neither an entry
            // nor the reserved list can lapse because of it.
            result->Reservation->ReservationEndtime = stamp + TimeSpan::FromDays(1);
        }
        result->Timestamp = stamp + TimeSpan::FromSeconds(step);
        return result;
    };

    // Per worker, its players' records in store order: reserved and not in
    // turn, the last one reserved for odd players only.
    std::vector<std::string> players;
    // Each player belongs to exactly one worker. His records are therefore stored by one thread in
    // vector order, which makes his last record, and with it the final state, predictable although
    // the workers interleave.
    std::vector<std::vector<std::shared_ptr<ScoutablePlayerResponse>>> stores(kWorkers);
    for (int w = 0; w < kWorkers; ++w) {
        for (int p = 0; p < kPlayersPerWorker; ++p) {
            const std::string id = Id("p" + std::to_string(w) + "-" + std::to_string(p));
            players.push_back(id);
            for (int r = 0; r < kRounds; ++r) {
                stores[w].push_back(record(id, true, 2 * r));
                // In the last round (r = 5) player 3 ends on a reserved record and player 2 on one
                // without; in rounds 0 to 4 this second record takes the reservation away again
                // for every player.
                stores[w].push_back(record(id, r + 1 == kRounds && p % 2 == 1, 2 * r + 1));
            }
        }
    }
    // The service answers with no players, so whoever appears in the list later got there through
    // a store into the map.
    service.Route(kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + club,
                  kit::Answer(std::vector<std::shared_ptr<ScoutablePlayerResponse>>{}));
    const auto list = ClubManager::Clubs()->GetOrCreate(club)->ScoutResults();
    // Loads the list before any thread starts; this is the one service call counted at the end.
    ASSERT_TRUE(list->GetItemsAsync(true, false).Get().first.IsSuccess());
    std::vector<std::shared_ptr<player::data::PlayerData>> entries;
    for (const std::string& id : players) entries.push_back(player::data::PlayerManager::Players()->GetOrCreate(id));

    {
        BoundedThreads threads;
        for (int w = 0; w < kWorkers; ++w) {
            // The worker index is copied because the loop goes on changing w while the thread
            // runs; stores is only read and outlives the threads.
            threads.Start([&stores, w] {
                for (const auto& result : stores[w]) TransferManager::ScoutResults()->AddOrRefreshData(result);
            });
        }
        threads.Start([&] {
            for (int round = 0; round < 20; ++round) {
                for (const auto& entry : entries) {
                    // The link is fetched once and kept: a worker may clear it between the test
                    // and the use, so a second fetch could answer null.
                    const auto link = entry->ScoutReservation();
                    if (link) {
                        EXPECT_TRUE(link->HasResponseAsync().Get().IsSuccess());
                    }
                }
            }
        });
        threads.Start([&] {
            for (int round = 0; round < 50; ++round) {
                const auto [status, owned] = list->GetItemsAsync(true, false).Get();
                EXPECT_TRUE(status.IsSuccess());
                if (owned) {
                    // Only the upper bound of 24 players holds here, as the exact size changes
                    // with the workers' progress.
                    EXPECT_LE(owned->size(), players.size());
                }
            }
        });
    }

    test_kit::cache::DrainDefaultPool();
    std::vector<std::string> listed;
    for (const auto& entry : *list->GetItemsAsync(true, false).Get().second) listed.push_back(entry->Key());
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string& id = players[i];
        SCOPED_TRACE(id);
        // Players were pushed worker by worker, so the remainder gives back p: index 13 is worker
        // 1, player 5, who ends reserved.
        const bool reserved = (i % kPlayersPerWorker) % 2 == 1;
        std::shared_ptr<ScoutResultData> filed;
        EXPECT_EQ(TransferManager::ScoutResults()->TryGet(id, filed), reserved);
        const auto link = entries[i]->ScoutReservation();
        if (reserved) {
            // Compares identity, not content: link and map must hold the very same entry.
            EXPECT_EQ(link, filed);
        } else {
            EXPECT_EQ(link, nullptr);
        }
        EXPECT_EQ(std::ranges::count(listed, id), reserved ? 1 : 0);
    }
    EXPECT_EQ(Calls(kit::GET_SCOUT_RESULTS_BY_OWNER_PATH + club), 1u) << "the list never lapsed";
}

}  // namespace
}  // namespace client_data::club::test
