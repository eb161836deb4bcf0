// One frame's placement by the live pitch controller, 22 dots and the ball
// with 60 queued positions each, against plain linear interpolation over
// flat arrays of the same data (no scene, no look-up). Compare the two times
// of one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/match/live/live_stream_records.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/animation/animation_base.h"
#include "game/toolkit/particles/particle_emitter.h"
#include "game/views/team/jersey/team_jersey.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/match/players/match_player_data_controller.h"
#include "game/shell/components/gu_object.h"
#include "game/views/match/pitch/match_field.h"
#include "game/views/match/pitch/match_player.h"
#include "live_match/service/match_service.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/benchmarks/benchmark_main.h"
#include "testing/engine/headless_engine.h"

namespace {

using client_data::match::live::LiveBallUpdateDataContainer;
using client_data::match::live::LivePlayerUpdateDataContainer;
using game::screens::match::players::MatchPlayerDataController;
using live_match::service::MatchService;
using platform::time::DateTime;
using platform::time::TimeSpan;

constexpr int kObjects = 23;  // 22 players and the ball
constexpr int kEntries = 60;
constexpr double kStep = 0.1;  // seconds between queued positions

float X(int object, int entry) { return 0.01F * float(object) + 0.001F * float(entry); }
float Y(int object, int entry) { return 0.5F - 0.01F * float(object) + 0.0005F * float(entry); }

// The read time: just after the first entry of each queue, so that reading
// drops nothing and every run sees all 60 entries.
constexpr double kReadSeconds = 0.05;

void BM_Controller(benchmark::State& state) {
    test_kit::engine::HeadlessEngine headless;
    // The first position update never came: local times count from the clock's origin.
    headless.Clock().SetUtcNow(DateTime(0, platform::time::DateTimeKind::Utc) +
                             TimeSpan::FromSeconds(kReadSeconds + MatchPlayerDataController::Interpolator::GetDelay()));
    engine::SceneObject& root = headless.BaseScene().CreateObject("Match");
    engine::LayoutRect::On(root);
    root.AddComponent<game::framework::core::controllers::SceneRoot>()->MarkInitialized();
    auto* controller = root.AddComponent<MatchPlayerDataController>();
    // Dots 0 to 10 go to the home list and 11 to 21 to the away list. They get their GUIDs here by
    // hand, so no live team has to be seated before updates find them.
    for (int n = 0; n < kObjects - 1; ++n) {
        engine::SceneObject& object = root.CreateChild("Dot" + std::to_string(n));
        engine::LayoutRect::On(object);
        auto* identity = object.AddComponent<game::shell::components::GUObject>();
        // Must be spelled exactly like the id in the updates below, because a dot is matched to
        // its positions by this string.
        identity->GUID = "p" + std::to_string(n);
        auto* dot = object.AddComponent<game::views::match::pitch::MatchPlayer>();
        dot->guObject = identity;
        (n < 11 ? controller->homeTeamPlayers : controller->awayTeamPlayers).emplace_back(*dot);
    }
    engine::SceneObject& ballObject = root.CreateChild("Ball");
    engine::LayoutRect::On(ballObject);
    controller->matchBall = *ballObject.AddComponent<game::views::match::pitch::MatchBall>();
    // The dots and ball are in place before this call, and the updates follow it, because loading
    // is what registers the stream listeners.
    controller->TriggerLoadContent(nullptr);
    // Times rise from 0 to 5.9 seconds, and one whole time step is sent for the players and the
    // ball before the next begins.
    for (int e = 0; e < kEntries; ++e) {
        const float time = float(e * kStep);
        for (int n = 0; n < kObjects - 1; ++n) {
            MatchService::OnMatchPlayerUpdate(LivePlayerUpdateDataContainer("p" + std::to_string(n), X(n, e), Y(n, e), time));
        }
        MatchService::OnMatchBallUpdate(LiveBallUpdateDataContainer(X(22, e), Y(22, e), 0.0F, 0, 0, false, time));
    }
    // The forwarders only queue their callbacks; until the queue runs, the controller has no
    // positions to place.
    client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
    // Without interpolators the loop would time a placement that does nothing and look very fast,
    // so the run stops with an error instead.
    if (controller->PlayerInterpolatorCount() != std::size_t(kObjects - 1)) {
        state.SkipWithError("the updates did not reach the controller");
        return;
    }
    // The clock stands still in this loop, so each iteration repeats the same reading, halfway
    // between entry 0 at 0.0 and entry 1 at 0.1.
    for (auto _ : state) controller->PlacePlayersAndBall();
    // Counted as 23 items per iteration here and in the reference, which makes the two item rates
    // comparable.
    state.SetItemsProcessed(state.iterations() * kObjects);
    // The listeners outlive the load, so they are dropped before the scene they point into is
    // destroyed at the end of the scope.
    MatchService::ClearCallbacks();
}
BENCHMARK(BM_Controller)->Name("MatchPlayerDataController/PlaceFrame");

void BM_Reference(benchmark::State& state) {
    // Times lie apart from positions, so the search below walks one dense array of doubles.
    struct Queue {
        std::array<double, kEntries> time;
        std::array<std::array<float, 3>, kEntries> position;
    };
    std::vector<Queue> queues(kObjects);
    for (int n = 0; n < kObjects; ++n) {
        for (int e = 0; e < kEntries; ++e) {
            queues[std::size_t(n)].time[std::size_t(e)] = e * kStep;
            // Y comes first because the pitch is drawn transposed: the stream's Y is the
            // horizontal axis.
            queues[std::size_t(n)].position[std::size_t(e)] = {Y(n, e), X(n, e), 0.0F};
        }
    }
    std::vector<std::array<float, 3>> placed(kObjects);
    double now = kReadSeconds;
    for (auto _ : state) {
        // Makes the compiler treat the read time as unknown, so the search and blend cannot be
        // computed once ahead of the loop.
        benchmark::DoNotOptimize(now);
        for (int n = 0; n < kObjects; ++n) {
            const Queue& queue = queues[std::size_t(n)];
            std::size_t at = 0;
            while (at + 1 < queue.time.size() && queue.time[at + 1] <= now) ++at;
            // At the last entry this stays on 59, the span becomes 0 and the blend factor 0, so
            // the last position is held without dividing by zero.
            const std::size_t next = std::min<std::size_t>(at + 1, kEntries - 1);
            const double span = queue.time[next] - queue.time[at];
            // With the read time 0.05 this is (0.05 - 0.0) / 0.1 = 0.5, so object 0 is placed
            // horizontally at 0.50025, between 0.5 and 0.5005.
            const float t = span > 0 ? float(std::clamp((now - queue.time[at]) / span, 0.0, 1.0)) : 0.0F;
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const float from = queue.position[at][axis];
                placed[std::size_t(n)][axis] = from + (queue.position[next][axis] - from) * t;
            }
        }
        // The results are never read, so these two calls keep the stores from being removed as
        // dead.
        benchmark::DoNotOptimize(placed.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_Reference)->Name("Reference/FlatArrayLerp");

}  // namespace

int main(int argc, char** argv) { return test_kit::benchmarks::RunInterleaved(argc, argv); }
