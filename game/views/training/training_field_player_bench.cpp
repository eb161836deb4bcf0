// The training field: 200 markers, each stepped once per frame for 1,000
// frames and given a new goal when it lands. The reference does the same
// arithmetic on plain structs and writes both anchors of a flat array.
// Compare the times of one run: TrainingField/Markers against
// TrainingField/Reference.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/engine.h"
#include "game/views/training/training_field_player.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/benchmarks/benchmark_main.h"

namespace {

using engine::Vector2;
using game::views::training::StepTowards;
using game::views::training::TrainingFieldPlayer;

constexpr int kMarkers = 200;
constexpr int kFrames = 1000;
constexpr float kFrameSeconds = 0.016F;

// A goal on the field for marker `k`'s `n`-th leg.
Vector2 Goal(int k, int n) {
    // Both coordinates are multiples of 0.01 from 0 to 0.99. Marker 1 on leg 2 gets (59 % 100, 111
    // % 100), which is (0.59, 0.11).
    return {float((k * 37 + n * 11) % 100) / 100.0F, float((k * 53 + n * 29) % 100) / 100.0F};
}

void BM_Markers(benchmark::State& state) {
    platform::time::ManualClock clock(
        platform::time::DateTime::FromCivil(2024, 1, 1, 0, 0, 0, 0, platform::time::DateTimeKind::Utc));
    // Declared before the engine, so the override is still in place while the engine is destroyed,
    // locals going in reverse order.
    platform::time::ScopedClockOverride clockOverride(clock);
    engine::HeadlessBackend backend;
    engine::Engine engine(backend);
    engine::SceneObject& field = engine.BaseScene().CreateObject("Field");
    field.AddComponent<engine::Canvas>();
    std::vector<TrainingFieldPlayer*> markers;
    std::vector<int> legs(kMarkers, 0);
    for (int k = 0; k < kMarkers; ++k) {
        TrainingFieldPlayer* marker = field.CreateChild("Marker").AddComponent<TrainingFieldPlayer>();
        // Creates the rectangle during set-up, so the timed loop doesn't pay for adding it.
        engine::LayoutRect::On(marker->Object());
        marker->Speed = 0.5F;
        marker->TargetPosition = Goal(k, 0);
        markers.push_back(marker);
    }
    clock.Advance(platform::time::TimeSpan::FromSeconds(kFrameSeconds));
    // Only this one frame is run. The timed loop steps the markers without running the engine
    // loop, so each step covers 0.016 s * 0.5 = 0.008 units, and a leg of 0.4 units takes about 50
    // steps.
    engine.Loop().RunFrame();  // the frame time every step reads
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int k = 0; k < kMarkers; ++k) {
                TrainingFieldPlayer& marker = *markers[std::size_t(k)];
                // The counter is raised before use because leg 0 was handed out during set-up; the
                // first landing therefore asks for leg 1. Positions and legs carry on from one
                // benchmark iteration to the next.
                if (marker.MoveAndCheckIfReachedTarget()) marker.TargetPosition = Goal(k, ++legs[std::size_t(k)]);
            }
        }
    }
    benchmark::DoNotOptimize(markers.front()->LayoutRect()->AnchorMin());
}
BENCHMARK(BM_Markers)->Name("TrainingField/Markers")->Unit(benchmark::kMillisecond);

// Holds the data a marker's step reads and writes, without handles or components. The default
// speed must stay equal to the one BM_Markers sets, or the two runs would walk legs of different
// step counts.
struct PlainMarker {
    std::array<Vector2, 2> anchors{};
    Vector2 target;
    Vector2 offset;
    float speed = 0.5F;
    bool reached = false;
};

void BM_Reference(benchmark::State& state) {
    std::vector<PlainMarker> markers(kMarkers);
    std::vector<int> legs(kMarkers, 0);
    for (int k = 0; k < kMarkers; ++k) markers[std::size_t(k)].target = Goal(k, 0);
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int k = 0; k < kMarkers; ++k) {
                PlainMarker& marker = markers[std::size_t(k)];
                const Vector2 goal = marker.target + marker.offset;
                // Uses the same StepTowards as the component, so the difference in time comes from
                // what surrounds the arithmetic: handle look-up, frame time and anchor setting.
                const Vector2 moved = StepTowards(marker.anchors[0], goal, kFrameSeconds * marker.speed);
                marker.anchors = {moved, moved};
                const Vector2 left = goal - moved;
                marker.reached = left.x * left.x + left.y * left.y < TrainingFieldPlayer::REACHED_SQUARED_DISTANCE;
                if (marker.reached) marker.target = Goal(k, ++legs[std::size_t(k)]);
            }
            // A compiler barrier for memory, so that the anchor writes of one frame aren't dropped
            // in favour of the next frame's.
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(markers.front().anchors);
}
BENCHMARK(BM_Reference)->Name("TrainingField/Reference")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return test_kit::benchmarks::RunInterleaved(argc, argv); }
