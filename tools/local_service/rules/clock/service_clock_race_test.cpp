// CONCURRENT: requests of one account and the tick run due work side by side;
// each piece still runs once.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "network/messages/game_account/game_account.h"
#include "tools/local_service/rules/clock/service_clock.h"

namespace tools::local_service::rules {
namespace {

using ::Message::Services::GameAccount::GameAccountResponse;
using platform::time::DateTime;
using platform::time::TimeSpan;

TEST(ServiceClockRace, ConcurrentPassesRunEachPieceOnce) {
    world::WorldStore store(std::nullopt, {&world::kMessageClass<GameAccountResponse>});
    const DateTime start = DateTime::FromCivil(2020, 1, 1, 0, 0, 0, 0, platform::time::DateTimeKind::Utc);
    store.Create("user", start);
    constexpr int kPieces = 40;
    // Filled before a thread starts and never given new keys afterwards, so the passes can walk
    // the map without a lock. Only the atomic counts change, and the references to them that the
    // pieces capture stay valid.
    std::map<std::string, std::atomic<int>> runs;
    for (int i = 0; i < kPieces; ++i) runs["piece-" + std::to_string(i)] = 0;
    ServiceClock clock(store, {});
    clock.AddSource([&](const world::Transaction& world) {
        std::vector<DueWork> work;
        int i = 0;
        for (auto& [identifier, count] : runs) {
            if (world.Find(GameAccountResponse::Desc(), identifier)) continue;
            // Only pieces without a marker advance i, so due times close up as work finishes: once
            // piece-0 is done, piece-1 is due at one second instead of two.
            work.push_back({identifier, start + TimeSpan::FromTicks(++i * TimeSpan::kTicksPerSecond),
                            [&count, identifier](world::Transaction& w, DateTime) {
                                ++count;
                                GameAccountResponse marker;
                                marker.Identifier = identifier;
                                w.Put(marker);
                            }});
        }
        return work;
    });
    clock.StartTicking();
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            // The strides differ by thread: thread 0 asks for seconds 0, 1, 2 up to 40, thread 5
            // for 0, 6, 12 up to 36, so passes with different times overlap.
            for (int step = 0; step <= kPieces; step += 1 + t) {
                clock.RunDue("user", start + TimeSpan::FromTicks(step * TimeSpan::kTicksPerSecond));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Second 41 lies past the latest possible due time of 40, so this pass picks up whatever is
    // left.
    clock.RunDue("user", start + TimeSpan::FromTicks((kPieces + 1) * TimeSpan::kTicksPerSecond));
    for (const auto& [identifier, count] : runs) EXPECT_EQ(count.load(), 1) << identifier;
}

}  // namespace
}  // namespace tools::local_service::rules
