// The two pieces of process-wide training state under load on the default
// pool: the assigned list's re-entrant lock and the latest performed
// training's copies.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "client_data/facilities/training_records/team_development.h"
#include "client_data/facilities/training_records/training_records.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/async/run.h"
#include "platform/async/when_all.h"
#include "testing/player_data/player_config.h"

namespace client_data::facilities {
namespace {

using List = AssignedTrainingDataContainer::List;
using Target = TrainingCardTargetType;

// The id given here comes back as the card's GUID(), which the reader in the add-and-remove test
// compares with the entry's target. Card and target must therefore be built from the same id.
TrainingCardDataContainer Card(const std::string& id) {
    return TrainingCardDataContainer(TrainingPlayerConfigs(), id, static_cast<CardRarity>(1), TrainingCardType::BASIC);
}

std::size_t Size() {
    return AssignedTrainingDataContainer::LockedFunc([](const List& list) { return list.size(); });
}

// The list belongs to the whole process, so entries left by one test would change the counts of
// the next. Each test on the list calls this before it adds anything.
void Empty() {
    AssignedTrainingDataContainer::LockedAction([](List& list) { list.clear(); });
}

TEST(AssignedTrainingsConcurrencyTest, NestedCallsReenterAndAnErrorFreesTheLock) {
    Empty();
    const std::size_t seen = AssignedTrainingDataContainer::LockedFunc([](List& list) {
        list.emplace_back(Card("c1"), "p1", Target::PLAYER);
        // The same thread takes the lock again.
        AssignedTrainingDataContainer::LockedAction([](List& inner) { inner.emplace_back(Card("c2"), "p2", Target::PLAYER); });
        // Both lambdas work on the same list, so the outer one sees c1 and the c2 added by the
        // nested call. LockedFunc passes the 2 through as its own result.
        return list.size();
    });
    EXPECT_EQ(seen, 2u);

    // The error must travel out through LockedAction to the caller, and the list keeps its two
    // entries because the action threw before touching them.
    EXPECT_THROW(AssignedTrainingDataContainer::LockedAction([](List&) { throw std::runtime_error("broken"); }),
                 std::runtime_error);
    // Another thread gets the lock: the failed call released it.
    auto other = platform::async::Run([] { return Size(); });
    // A lock still held by the test's thread would show as a hang in Get, not as a wrong count.
    EXPECT_EQ(other.Get(), 2u);
    Empty();
}

TEST(AssignedTrainingsConcurrencyTest, AddsAndRemovesAgainstReadsAndClearing) {
    Empty();
    // A writer removes its entry before adding the next, so four writers never have more than four
    // entries in the list together. The reader relies on that bound.
    constexpr int kWriters = 4;
    constexpr int kEach = 200;
    std::atomic<bool> torn{false};
    std::vector<platform::async::Task<void>> jobs;
    for (int w = 0; w < kWriters; ++w) {
        jobs.push_back(platform::async::Run([w] {
            for (int i = 0; i < kEach; ++i) {
                // Ids run from "0-0" to "3-199" and no two adds of this phase share one, so a
                // repeated id in the list can only mean a broken read or write.
                const std::string id = std::to_string(w) + "-" + std::to_string(i);
                // Each add is removed again, one at a time.
                AssignedTrainingDataContainer::LockedAction([&id](List& list) { list.emplace_back(Card(id), id, Target::PLAYER); });
                // The entry is looked up by id because other writers and the clearing job shift
                // positions between the two locked calls. Finding nothing is fine: the clearing
                // job got there first.
                AssignedTrainingDataContainer::LockedAction([&id](List& list) {
                    for (auto it = list.begin(); it != list.end(); ++it) {
                        if (it->TargetGUID() == id) {
                            // Erasing invalidates the iterator, so the lambda must return before
                            // the loop advances it.
                            list.erase(it);
                            return;
                        }
                    }
                });
            }
        }));
    }
    jobs.push_back(platform::async::Run([&torn] {
        for (int i = 0; i < kWriters * kEach; ++i) {
            AssignedTrainingDataContainer::LockedFunc([&torn](const List& list) {
                std::set<std::string> ids;
                for (const auto& entry : list) {
                    // The insert reports false for an id already in the set. The second half
                    // catches an entry whose card and target come from different adds.
                    if (!ids.insert(entry.TargetGUID()).second || entry.Card().GUID() != entry.TargetGUID()) torn = true;
                }
                if (list.size() > static_cast<std::size_t>(kWriters)) torn = true;
                return 0;
            });
        }
    }));
    jobs.push_back(platform::async::Run([] {
        for (int i = 0; i < 20; ++i) network::cache::registry::CacheManager::ClearAllCaches();
    }));
    // The jobs hold a reference to the local torn, so all of them must end before it is read or
    // goes out of scope.
    platform::async::WhenAll(jobs).Get();
    EXPECT_FALSE(torn) << "a read saw a doubled or half-made entry";
    // Every add was removed by its writer or cleared, never both twice.
    EXPECT_EQ(Size(), 0u);

    // Without clearing, the adds all stay.
    std::vector<platform::async::Task<void>> adders;
    // Four writers with 200 adds each must leave exactly 800 entries; an add lost to a race would
    // make the count smaller.
    for (int w = 0; w < kWriters; ++w) {
        adders.push_back(platform::async::Run([w] {
            for (int i = 0; i < kEach; ++i) {
                const std::string id = std::to_string(w) + "-" + std::to_string(i);
                AssignedTrainingDataContainer::LockedAction([&id](List& list) { list.emplace_back(Card(id), id, Target::PLAYER); });
            }
        }));
    }
    platform::async::WhenAll(adders).Get();
    EXPECT_EQ(Size(), static_cast<std::size_t>(kWriters * kEach));
    // The assigned list is emptied by the general cache clearing too, which is what makes the
    // clearing job above a real rival of the writers.
    network::cache::registry::CacheManager::ClearAllCaches();
    EXPECT_EQ(Size(), 0u);
}

TEST(LatestPerformedTrainingConcurrencyTest, ReadersSeeWholeRecords) {
    auto config = std::make_shared<::Config::TeamConfig>();
    config->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    config->AverageSkill->BestPlayers = 20;
    // Record n holds n + 1 developments and a mean energy change of n / 4.
    std::vector<TeamDevelopmentDataContainer> records;
    for (int n = 0; n < 4; ++n) {
        auto developments = std::make_shared<std::vector<PlayerDevelopmentDataContainer>>();
        for (int i = 0; i <= n; ++i) {
            ::Message::Services::Player::PlayerResponse player;
            test_kit::player_data::GiveSkills(player, 50);
            developments->push_back(PlayerDevelopmentDataContainer(
                player::containers::PlayerDocumentConfig(test_kit::player_data::ContainerPlayerConfig()),
                "p" + std::to_string(i), "F", "L", 1, nullptr, player.Skills, nullptr,
                ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER, false, 0.25f * static_cast<float>(n),
                player::containers::PlayerDevelopmentType::TRAINING, {}));
        }
        records.push_back(TeamDevelopmentDataContainer::FromMatchDevelopment(
            DevelopmentTeamConfigs(config), developments, std::make_shared<std::vector<DevelopmentPlayerSkill>>()));
    }
    std::atomic<bool> torn{false};
    std::vector<platform::async::Task<void>> jobs;
    for (int w = 0; w < 2; ++w) {
        // The records are shared by reference without a lock because after this point they are
        // only read.
        jobs.push_back(platform::async::Run([&records, w] {
            for (int i = 0; i < 500; ++i) {
                // Clearing now and then puts the empty state among the records. Writer 0 clears at
                // i = 0, 7, 14 and writer 1 at i = 6, 13, 20, so they do it at different steps.
                if ((i + w) % 7 == 0) {
                    TeamDevelopmentDataContainer::SetLatestPerformedTraining(std::nullopt);
                } else {
                    TeamDevelopmentDataContainer::SetLatestPerformedTraining(records[static_cast<std::size_t>(i % 4)]);
                }
            }
        }));
    }
    for (int r = 0; r < 2; ++r) {
        jobs.push_back(platform::async::Run([&torn] {
            for (int i = 0; i < 500; ++i) {
                TeamDevelopmentDataContainer read;
                const bool found = TeamDevelopmentDataContainer::TryGetLatestPerformedTraining(read);
                const auto count = static_cast<std::int32_t>(read.PlayerDevelopments()->size());
                // The energy reads as a percentage: record 2 has 3 developments of 0.5 each, so 25
                // * (3 - 1) = 50. A count from one record with the energy of another breaks the
                // equation. Without a record, the fresh container must still hold no developments.
                if (found ? read.AverageEnergyDifference() != 25 * (count - 1) : count != 0) torn = true;
            }
        }));
    }
    platform::async::WhenAll(jobs).Get();
    EXPECT_FALSE(torn) << "a reader saw parts of two records";
    // The latest training is process-wide as well, so it is reset for whatever test runs next.
    TeamDevelopmentDataContainer::SetLatestPerformedTraining(std::nullopt);
}

}  // namespace
}  // namespace client_data::facilities
