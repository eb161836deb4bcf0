// One engine tick with 22 players on the field (the possession chain, the
// energy and slot times, the positions drawn towards the ball and the tick's
// output), against its floor in the same run: a loop that writes the same 22
// position updates and the ball into a flat array. The ratio is what the
// football and the output add to the positions alone.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "tools/local_service/match/match_engine.h"

namespace {

using namespace tools::local_service::match;

const platform::time::DateTime kStart =
    platform::time::DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);

EngineTeam Team(const std::string& id, double skill) {
    static const FormationSlot slots[] = {FormationSlot::GOALKEEPER,
                                          FormationSlot::LEFT_FULL_BACK,
                                          FormationSlot::CENTER_BACK_LEFT,
                                          FormationSlot::CENTER_BACK_RIGHT,
                                          FormationSlot::RIGHT_FULL_BACK,
                                          FormationSlot::LEFT_MIDFIELDER,
                                          FormationSlot::CENTER_MIDFIELDER_LEFT,
                                          FormationSlot::CENTER_MIDFIELDER_RIGHT,
                                          FormationSlot::RIGHT_MIDFIELDER,
                                          FormationSlot::CENTER_FORWARD_LEFT,
                                          FormationSlot::CENTER_FORWARD_RIGHT};
    EngineTeam team;
    team.id = id;
    for (std::uint32_t type = 1; type <= 7; ++type)
        team.tactics.emplace_back(static_cast<TacticsType>(type), 1);
    for (std::size_t i = 0; i < 16; ++i) {
        EnginePlayer player;
        player.id = id + "-p" + std::to_string(i + 1);
        player.slot = i < 11 ? slots[i] : FormationSlot::BENCH;
        player.skillByPosition.fill(skill);
        team.players.push_back(player);
    }
    return team;
}

MatchSetup Setup() {
    MatchSetup setup;
    setup.matchId = "bench-match";
    setup.worldSeed = 1;
    setup.startTime = kStart;
    setup.realMinutes = 6;
    setup.home = Team("home", 60);
    setup.away = Team("away", 50);
    return setup;
}

void BM_EngineTick(benchmark::State& state) {
    platform::time::ManualClock clock(kStart);
    auto engine = std::make_unique<MatchEngine>(Setup(), clock);
    for (auto _ : state) {
        if (engine->Ended()) {
            state.PauseTiming();
            engine = std::make_unique<MatchEngine>(Setup(), clock);
            state.ResumeTiming();
        }
        auto out = engine->Tick();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EngineTick);

// The floor: 22 anchors drawn towards a moving ball, written with the ball into a flat array.
void BM_PositionLoop(benchmark::State& state) {
    std::array<float, 22 * 2 + 3> flat{};
    std::array<float, 22 * 2> anchors{};
    for (std::size_t i = 0; i < 22; ++i) {
        anchors[2 * i] = static_cast<float>(i % 11) * 9.0F - 50.0F;
        anchors[2 * i + 1] = static_cast<float>(i % 5) * 12.0F - 24.0F;
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.1F;
        const float ballX = 40.0F * std::sin(t);
        const float ballY = 20.0F * std::cos(t);
        for (std::size_t i = 0; i < 22; ++i) {
            flat[2 * i] += (anchors[2 * i] + (ballX - anchors[2 * i]) * 0.3F - flat[2 * i]) * 0.4F;
            flat[2 * i + 1] +=
                (anchors[2 * i + 1] + (ballY - anchors[2 * i + 1]) * 0.3F - flat[2 * i + 1]) * 0.4F;
        }
        flat[44] = ballX;
        flat[45] = ballY;
        flat[46] = 0;
        benchmark::DoNotOptimize(flat);
    }
}
BENCHMARK(BM_PositionLoop);

}  // namespace

BENCHMARK_MAIN();
