// One frame's placement on the live pitch: 22 player dots and a ball, each
// with its interpolator holding a long queue (1,024 targets ahead of the
// drawn moment). Every frame one target arrives per object and one is passed,
// so the queues stay that long; each dot is read at the moment and placed by
// its anchors. The reference does the same on flat arrays: the same targets
// in one ring of times and one of positions per object, a binary search for
// the moment, the same linear interpolation and a write into a flat array of
// anchors. Compare the times of one run: Placement/Interpolators against
// Placement/Reference.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/toolkit/animation/interpolator.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/engine.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/benchmarks/benchmark_main.h"

namespace {

using game::toolkit::animation::Interpolator;
using game::toolkit::animation::Vector3;
using engine::LayoutRect;
using engine::Vector2;
using platform::time::DateTime;
using platform::time::TimeSpan;

constexpr int kObjects = 23;  // 22 dots and the ball
constexpr std::size_t kQueued = 1024;
constexpr std::size_t kPath = 4096;  // targets per object, used round and round
const TimeSpan kUpdateInterval = TimeSpan::FromMilliseconds(100);

// The targets of one object: a slow closed loop over the pitch, steps well
// within the jump limits also where the path starts over.
std::vector<Vector3> Path(int object) {
    std::vector<Vector3> path(kPath);
    for (std::size_t i = 0; i < kPath; ++i) {
        const float angle = 6.2831853F * float(i) / float(kPath) + float(object);
        path[i] = {0.5F + 0.3F * std::cos(angle), 0.5F + 0.3F * std::sin(angle), object == 0 ? 0.1F : 0.0F};
    }
    return path;
}

std::vector<std::vector<Vector3>> Paths() {
    std::vector<std::vector<Vector3>> paths;
    for (int k = 0; k < kObjects; ++k) paths.push_back(Path(k));
    return paths;
}

void BM_Interpolators(benchmark::State& state) {
    const DateTime start = DateTime::FromCivil(2024, 1, 1, 0, 0, 0, 0, platform::time::DateTimeKind::Utc);
    platform::time::ManualClock clock(start + TimeSpan::FromSeconds(Interpolator::GetDelay()));
    platform::time::ScopedClockOverride clockOverride(clock);
    engine::HeadlessBackend backend;
    engine::Engine engine(backend);
    engine::SceneObject& pitch = engine.BaseScene().CreateObject("Pitch");
    pitch.AddComponent<engine::Canvas>();
    const auto paths = Paths();
    std::vector<LayoutRect*> dots;
    std::vector<Interpolator> interpolators;
    for (int k = 0; k < kObjects; ++k) {
        dots.push_back(&LayoutRect::On(pitch.CreateChild(k == 0 ? "Ball" : "Dot")));
        interpolators.push_back(k == 0 ? Interpolator(0.25F, 0.17F, 100.0F) : Interpolator(0.1F, 0.07F, 1.0F));
        for (std::size_t i = 0; i < kQueued; ++i) {
            interpolators.back().AddNewTargetPosition(paths[std::size_t(k)][i], start + TimeSpan::FromTicks(kUpdateInterval.Ticks() * std::int64_t(i)));
        }
    }
    std::size_t next = kQueued;
    DateTime arrival = start + TimeSpan::FromTicks(kUpdateInterval.Ticks() * std::int64_t(kQueued - 1));
    for (auto _ : state) {
        clock.Advance(kUpdateInterval);
        arrival = arrival + kUpdateInterval;
        for (int k = 0; k < kObjects; ++k) {
            Interpolator& interpolator = interpolators[std::size_t(k)];
            interpolator.AddNewTargetPosition(paths[std::size_t(k)][next % kPath], arrival);
            const Vector3 position = interpolator.GetCurrentPosition();
            dots[std::size_t(k)]->SetAnchors({position.x, position.y}, {position.x, position.y});
        }
        ++next;
    }
    benchmark::DoNotOptimize(dots.front()->AnchorMin());
    state.counters["queued"] = double(interpolators.front().QueuedCount());
}
BENCHMARK(BM_Interpolators)->Name("Placement/Interpolators")->Unit(benchmark::kMicrosecond);

// The same targets of one object in two rings of times and positions.
struct FlatQueue {
    static constexpr std::size_t kCapacity = 2048;  // a power of two above kQueued + 1
    std::array<std::int64_t, kCapacity> times{};
    std::array<Vector3, kCapacity> positions{};
    std::size_t head = 0;
    std::size_t count = 0;

    std::int64_t TimeAt(std::size_t i) const { return times[(head + i) & (kCapacity - 1)]; }
    const Vector3& PositionAt(std::size_t i) const { return positions[(head + i) & (kCapacity - 1)]; }
    void Push(Vector3 position, std::int64_t time) {
        const std::size_t slot = (head + count) & (kCapacity - 1);
        times[slot] = time;
        positions[slot] = position;
        ++count;
    }
    Vector3 At(std::int64_t moment) {
        if (count == 1) return PositionAt(0);
        std::size_t low = 0;
        std::size_t high = count;
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (TimeAt(middle) <= moment) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        if (low == 0) return PositionAt(0);
        head = (head + low - 1) & (kCapacity - 1);
        count -= low - 1;
        if (count == 1) return PositionAt(0);
        const Vector3& a = PositionAt(0);
        const Vector3& b = PositionAt(1);
        const double span = double(TimeAt(1) - TimeAt(0));
        const float t = float(std::fmin(std::fmax(double(moment - TimeAt(0)) / span, 0.0), 1.0));
        return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
    }
};

void BM_Reference(benchmark::State& state) {
    const std::int64_t start = 0;
    const std::int64_t interval = kUpdateInterval.Ticks();
    std::int64_t now = start + TimeSpan::FromSeconds(Interpolator::GetDelay()).Ticks();
    const auto paths = Paths();
    std::vector<FlatQueue> queues(kObjects);
    std::vector<std::array<Vector2, 2>> anchors(kObjects);
    for (int k = 0; k < kObjects; ++k) {
        for (std::size_t i = 0; i < kQueued; ++i) {
            queues[std::size_t(k)].Push(paths[std::size_t(k)][i], start + interval * std::int64_t(i));
        }
    }
    std::size_t next = kQueued;
    std::int64_t arrival = start + interval * std::int64_t(kQueued - 1);
    const std::int64_t delay = TimeSpan::FromSeconds(Interpolator::GetDelay()).Ticks();
    for (auto _ : state) {
        now += interval;
        arrival += interval;
        for (int k = 0; k < kObjects; ++k) {
            FlatQueue& queue = queues[std::size_t(k)];
            queue.Push(paths[std::size_t(k)][next % kPath], arrival);
            const Vector3 position = queue.At(now - delay);
            anchors[std::size_t(k)] = {Vector2{position.x, position.y}, Vector2{position.x, position.y}};
        }
        ++next;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(anchors.front());
    state.counters["queued"] = double(queues.front().count);
}
BENCHMARK(BM_Reference)->Name("Placement/Reference")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return test_kit::benchmarks::RunInterleaved(argc, argv); }
