// The three caches read from many threads at once: the profile table, one
// record's comforts object and its array.

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "network/rules/skill/player_response_extensions.h"
#include "network/rules/skill/skill_map.h"
#include "testing/rules/rule_fixtures.h"

namespace network::rules {
namespace {

constexpr int kThreads = 8;

// Runs `read` on kThreads threads and gathers the distinct results, so a set of size 1 means every
// thread got the same value. Shared pointers are ordered by the address they hold, so the size
// tests identity, not equal contents.
template <class T, class F>
std::set<T> OnManyThreads(F&& read) {
    // Sized before the threads start, so each thread writes its own element without a lock and
    // nothing reallocates.
    std::vector<T> seen(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            // No thread reads until all eight have arrived, so the first reads overlap instead of
            // the first thread filling the cache alone.
            start.arrive_and_wait();
            seen[i] = read();
        });
    }
    // The threads hold references to these locals, so all must finish before the results are read
    // and the locals go.
    for (auto& thread : threads) thread.join();
    return std::set<T>(seen.begin(), seen.end());
}

TEST(SkillCachesConcurrencyTest, OneProfileTable) {
    const auto config = test_kit::rules::OneSkillConfig();
    const auto tables = OnManyThreads<const std::vector<SkillMap>*>([&] { return &SkillMap::GetProfiles(*config); });
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ((*tables.begin())->size(), 10u);
}

TEST(SkillCachesConcurrencyTest, OneComfortsObjectAndOneArrayPerRecord) {
    namespace X = ::Message::Services::Player::PlayerResponseExtensions;
    const auto config = test_kit::rules::OneSkillConfig();
    ::Message::Services::Player::PlayerResponse record;
    record.MainPlayingPosition = ::Enum::Services::Player::PlayingPosition::CENTER_BACK;
    record.Skills = test_kit::rules::SkillsForAverages({10, 20, 30, 40, 50, 60, 70, 80, 90, 0});

    const auto objects = OnManyThreads<std::shared_ptr<PlayingPositionComforts>>(
        [&] { return X::PlayingPositionComforts(record, config); });
    ASSERT_EQ(objects.size(), 1u);

    const auto comforts = *objects.begin();
    const auto arrays =
        OnManyThreads<std::shared_ptr<const PlayingPositionComforts::ComfortArray>>([&] { return comforts->Value(); });
    ASSERT_EQ(arrays.size(), 1u);
    EXPECT_EQ((*arrays.begin())->size(), 10u);
}

}  // namespace
}  // namespace network::rules
