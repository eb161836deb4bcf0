// Pack-player skills drawn on many threads at once: every thread draws from
// its own generator, so each result stays inside its range.

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "network/message_rules/inventory_item/inventory_item_extensions.h"

namespace Config::InventoryItemExtensions {
namespace {

// Calls CalculateSkill from eight threads that start together, each with a skill range of its own,
// and counts the results that fall outside it. Because the ranges do not overlap, a value drawn
// for one thread and seen by another would be counted too.
constexpr int kThreads = 8;
constexpr int kCallsPerThread = 500;

TEST(CalculateSkillConcurrencyTest, DrawnBasesStayInsideTheirRanges) {
    auto pack = std::make_shared<::Config::PackConfig>();
    pack->Player = std::make_shared<::Config::PackPlayerValues>();
    // Far above the largest expected result, 84 for t = 7, so a cap at this value cannot hide a
    // stray one.
    pack->Player->MaxPackPlayerSkill = 1000;
    const PackConfigRecord config{std::shared_ptr<const ::Config::PackConfig>(pack)};

    std::atomic<int> outside{0};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread its own range [10t, 10t + 10), plus 5.
            auto skill = std::make_shared<::Message::Services::InventoryItem::PackPlayerSkill>();
            skill->BaseSkillRange = std::make_shared<::Message::Shared::RangeInt>();
            skill->BaseSkillRange->Min = 10 * t;
            skill->BaseSkillRange->Max = 10 * t + 10;
            skill->AddedSkillValue = 5;
            const std::shared_ptr<const ::Message::Services::InventoryItem::PackPlayerSkill>
                shared = skill;
            // Holds each thread until all eight have built their skill, so that the calls can
            // overlap.
            start.arrive_and_wait();
            for (int i = 0; i < kCallsPerThread; ++i) {
                const int value = CalculateSkill(shared, config, 0, 0, 0);
                // The upper bound is exclusive: for t = 3 the base is 30 to 39 and the result 35
                // to 44.
                if (value < 10 * t + 5 || value >= 10 * t + 15)
                    outside.fetch_add(1);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(outside.load(), 0);
}

}  // namespace
}  // namespace Config::InventoryItemExtensions
