// The nine slot counts (free, unlocked, total of three targets) of a record
// at level 6 of a twelve-level training facility, answered through the shared
// slot table, against the same counts worked out from the configuration on
// every call. Compare the two times of one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "network/config/club/training_values.h"
#include "network/message_rules/club/training_rules.h"
#include "network/rules/club/club_utils.h"

namespace {

namespace TE = Message::Services::Club::TrainingFacilityDataExtensions;
using Message::Services::Club::ClubRecord;
using Message::Services::Club::TrainingFacilityData;
using network::rules::ClubUtils;
using Target = TE::TargetType;

constexpr std::array<Target, 3> kTargets = {Target::PLAYER, Target::TEAM_SENIORS, Target::TEAM_JUNIORS};
// Serves as the number of facility levels and as the length of each category array, so the
// positions 0 to 11 set in Config all lie inside the arrays.
constexpr std::uint32_t kLevels = 12;

// MaxSlots runs from 2 to 13 and FreeSlots goes 1, 1, 2, 2 up to 6, 6. At position 5 that is 7
// unlocked and 3 free of 13 in total, so neither cap changes a value.
std::shared_ptr<::Config::TrainingCategoryValues> Category() {
    auto category = std::make_shared<::Config::TrainingCategoryValues>();
    category->MaxSlots = std::make_shared<std::vector<std::uint32_t>>();
    category->FreeSlots = std::make_shared<std::vector<std::uint32_t>>();
    for (std::uint32_t i = 0; i < kLevels; ++i) {
        category->MaxSlots->push_back(i + 2);
        category->FreeSlots->push_back(i / 2 + 1);
    }
    return category;
}

ClubRecord Config() {
    auto club = std::make_shared<::Config::ClubConfig>();
    auto training = std::make_shared<::Config::TrainingFacilityValues>();
    training->CycleLengthHours = 24;
    training->FacilityLevels = std::make_shared<std::vector<std::shared_ptr<::Config::TrainingFacilityLevels>>>();
    for (std::uint32_t i = 0; i < kLevels; ++i) {
        auto level = std::make_shared<::Config::TrainingFacilityLevels>();
        // Each level points at its own index for all three kinds, so level 6 reads position 5.
        level->IndividualMaxSlots = level->TeamMaxSlots = level->AcademyMaxSlots = i;
        level->IndividualFreeSlots = level->TeamFreeSlots = level->AcademyFreeSlots = i;
        training->FacilityLevels->push_back(level);
    }
    training->Individual = Category();
    training->Team = Category();
    training->Academy = Category();
    club->TrainingFacility = training;
    return ClubRecord(std::shared_ptr<const ::Config::ClubConfig>(club));
}

std::shared_ptr<const TrainingFacilityData> Record() {
    auto record = std::make_shared<TrainingFacilityData>();
    // A middle level, so neither end of the clamp comes into play in either benchmark.
    record->FacilityLevel = 6;
    return record;
}

// The record outlives the loop, so the first question builds the table and gives it to the record,
// and later ones find it there. What is timed is the section check, the level lookup and the map
// search, not the lock or a rebuild.
void BM_CachedTable(benchmark::State& state) {
    const auto config = Config();
    const auto record = Record();
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const Target target : kTargets) {
            sum += TE::GetTotalFreeSlots(record, config, target) + TE::GetTotalUnlockedSlots(record, config, target) +
                   TE::GetTotalSlots(record, config, target);
        }
    }
    // Makes the sum count as used, so the compiler cannot drop the loop's work.
    benchmark::DoNotOptimize(sum);
    // Three targets times three counts, so the reported rate is per single count and compares
    // directly with the other benchmark.
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_CachedTable)->Name("TrainingSlots/CachedTable");

// The same rule read from the configuration each time.
std::int32_t ValueAt(const ::common::reflection::Array<std::uint32_t>& values, std::uint64_t position) {
    // Keeps the same bounds rule as the table's builder, so that both benchmarks work out equal
    // counts.
    if (!values || position >= values->size()) return 0;
    return static_cast<std::int32_t>((*values)[position]);
}

struct Counted {
    std::int32_t free, unlocked, total;
};

// Dereferences the document, section, levels and category without checks, so it suits only a
// complete document such as the one Config builds.
Counted FromConfig(const TrainingFacilityData& record, const ClubRecord& config, Target target) {
    const auto club = ::Config::ClubConfigExtensions::ClubConfig(config);
    const std::shared_ptr<const ::Config::TrainingFacilityValues> section = club->TrainingFacility;
    const auto& levels = *section->FacilityLevels;
    const auto& level = levels[std::clamp<std::size_t>(record.FacilityLevel, 1, levels.size()) - 1];
    const auto category = ClubUtils::CategoryByTarget(section, target);
    const auto total = static_cast<std::int32_t>(category->MaxSlots->back());
    // Same order and caps as in the table's builder: total first, then unlocked up to total, then
    // free up to unlocked.
    const std::int32_t unlocked = std::min(ValueAt(category->MaxSlots, ClubUtils::MaxSlots(level, target)), total);
    const std::int32_t free = std::min(ValueAt(category->FreeSlots, ClubUtils::FreeSlots(level, target)), unlocked);
    return {free, unlocked, total};
}

void BM_Reference(benchmark::State& state) {
    const auto config = Config();
    const auto record = Record();
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const Target target : kTargets) {
            // Each term works out all three counts and keeps one, because in the other benchmark
            // too each count is a question of its own. One iteration therefore does the full
            // computation nine times.
            sum += FromConfig(*record, config, target).free + FromConfig(*record, config, target).unlocked +
                   FromConfig(*record, config, target).total;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_Reference)->Name("Reference/ComputedFromConfigurationEachCall");

}  // namespace

BENCHMARK_MAIN();
