// The automatic line-up of 25 records over a formation's 11 slots, against a
// reference that only rates the same 25 players in the same 11 slots with the
// same rule (fresh player data each round, so neither reads an earlier memo).

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "network/rules/lineup/player_utils.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/skill/player_response_extensions.h"
#include "testing/rules/rule_fixtures.h"

namespace {

using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SidePreference;
using ::Message::Services::Player::PlayerResponse;
using namespace network::rules;

// Both benchmarks read this same input. It comes from fixed formulas without random draws, so
// timings from different runs refer to the same squad.
struct Fixture {
    std::shared_ptr<::Config::PlayerConfig> config = test_kit::rules::OneSkillConfig();
    std::vector<std::shared_ptr<PlayerResponse>> squad;
    std::vector<::Enum::Services::Player::FormationSlot> slots =
        PlayerUtils::GetFormationSlots(::Enum::Services::Team::TeamFormation::FORMATION_442);

    Fixture() {
        for (int i = 0; i < 25; ++i) {
            auto record = std::make_shared<PlayerResponse>();
            record->Identifier = "p-" + std::to_string(i);
            // The remainder spreads 25 records over the positions 1 to 10: the values 1 to 5 occur
            // three times, 6 to 10 twice.
            record->MainPlayingPosition = static_cast<PlayingPosition>(1 + i % 10);
            record->PreferredSide = static_cast<SidePreference>(1 + i % 3);
            std::array<double, 10> averages;
            // Averages stay within 30 to 79. Record 4 at p = 2 gets 30 + (28 + 26) % 50 = 34.
            for (int p = 0; p < 10; ++p) averages[p] = 30 + (i * 7 + p * 13) % 50;
            record->Skills = test_kit::rules::SkillsForAverages(averages);
            squad.push_back(record);
        }
    }
};

Fixture& Shared() {
    // Built on the first call and then reused. Both benchmarks call this before their timed loop,
    // so building the squad is not measured.
    static Fixture fixture;
    return fixture;
}

void BM_AutopickedFormationSlots(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        // Declared inside the loop so that each round starts with an empty list.
        std::vector<PlayerFormationUtils::LineupPlayer> data;
        auto picked = PlayerUtils::GetAutopickedPlayerFormationSlots(f.config, nullptr, f.squad, f.slots, data);
        benchmark::DoNotOptimize(picked);
    }
}
BENCHMARK(BM_AutopickedFormationSlots);

void BM_Reference_RatingsOnly(benchmark::State& state) {
    auto& f = Shared();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& record : f.squad) {
            // A new object per record and round starts without ratings. Its rating function must
            // be set before CalculateSkill is called below.
            PlayerFormationData player;
            player.skills = record->Skills;
            player.calculateSkillFunc = PlayerFormationData::PositionModifiedSkill(
                f.config, record->PreferredSide,
                ::Message::Services::Player::PlayerResponseExtensions::PlayingPositionComforts(*record, f.config));
            // 25 records times 11 slots make 275 ratings per round. Adding them up gives
            // DoNotOptimize one value that depends on each of them.
            for (auto slot : f.slots) sum += player.CalculateSkill(PlayerUtils::ToSidedPlayingPosition(slot));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Reference_RatingsOnly);

}  // namespace

BENCHMARK_MAIN();
