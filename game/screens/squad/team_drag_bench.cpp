// The team screen's scene with a full pitch (4-4-2, eleven tokens) on the
// headless backend: one drag of the goalkeeper's token up to the forwards and
// back onto his own slot, a frame per pointer step (the slots' glows, the
// see-through tokens, the token following the pointer, layout and
// hit-tests), then the frames of its flight home. The reference runs as many
// frames of the same scene without a pointer. Compare the times of one run:
// TeamDrag/Drag against TeamDrag/Reference.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/engine.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/screens/squad/team_data_controller.h"
#include "game/screens/squad/team_scene.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/formation/player_formation_root.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/benchmarks/benchmark_main.h"

namespace {

using engine::Vector2;
using game::screens::squad::TeamDataController;
using game::views::team::draggable::DraggablePlayer;
using game::views::team::formation::PlayerFormationRoot;

constexpr int kSteps = 60;
// The flight home takes fewer; the frames are counted as they run.
constexpr int kMaxHomeFrames = 120;
constexpr double kFrameSeconds = 0.016;

struct Pitch {
    platform::time::ManualClock clock{
        platform::time::DateTime::FromCivil(2024, 1, 1, 0, 0, 0, 0, platform::time::DateTimeKind::Utc)};
    platform::time::ScopedClockOverride clockOverride{clock};
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    TeamDataController* screen = nullptr;
    DraggablePlayer* keeper = nullptr;
    DraggablePlayer* forward = nullptr;

    Pitch() {
        game::screens::squad::BuildTeamScene(engine.BaseScene());
        engine::SceneObject& root = *engine.BaseScene().Find("Root");
        root.SetActive(true);
        Frame();
        screen = root.GetComponent<TeamDataController>();
        auto& board = *dynamic_cast<PlayerFormationRoot*>(screen->playerFormationRoot.Get());
        board.BenchSlots = TeamDataController::BENCH_SLOTS_AMOUNT;
        board.ApplyFormation(PlayerFormationRoot::TeamFormation::FORMATION_442);
        // A token in every field slot, wired as a line-up build wires them.
        for (auto* slot : board.GetAllSlots(false)) {
            if (!slot->Object().IsActiveSelf() || !game::views::team::lineup::ILineupSlot::IsFieldSlot(slot->TeamFormationSlot()))
                continue;
            auto* token = screen->playerPool.GetPooledObject<DraggablePlayer>();
            token->SetCurrentSlot(slot);
            game::framework::utilities::scene_objects::SceneObjectUtilities::SetParentAndResetLocal(
                token->Object(), &slot->DraggableRoot());
            screen->draggablePlayers.emplace_back(*token);
            const engine::Handle<DraggablePlayer> handle(*token);
            TeamDataController* controller = screen;
            token->OnStartDrag.ReplaceSlotListener([controller, handle] {
                if (handle) controller->OnPlayerDragStart(*handle);
            });
            token->OnReturnedToSlot.ReplaceSlotListener([controller] { controller->OnPlayerDragEnd(); });
            if (forward == nullptr) forward = token;
            keeper = token;
        }
        for (int i = 0; i < 3; ++i) Frame();
    }

    void Frame() {
        clock.Advance(platform::time::TimeSpan::FromSeconds(kFrameSeconds));
        engine.Loop().RunFrame();
    }
    void InFrame(std::function<void(engine::PointerInput&)> event) {
        backend.SetInputStep([this, &event] { event(engine::PointerInput::Of(engine)); });
        Frame();
        backend.SetInputStep(nullptr);
    }
    Vector2 Centre(const DraggablePlayer& token) const {
        return engine::LayoutRect::On(const_cast<engine::SceneObject&>(token.Object())).WorldRect().Center();
    }
};

void BM_Drag(benchmark::State& state) {
    Pitch pitch;
    const Vector2 from = pitch.Centre(*pitch.keeper);
    const Vector2 to = pitch.Centre(*pitch.forward);
    std::int64_t frames = 0;
    for (auto _ : state) {
        pitch.InFrame([&](engine::PointerInput& input) { input.PointerDown(0, from); });
        for (int i = 1; i <= 2 * kSteps; ++i) {
            const float t = i <= kSteps ? float(i) / kSteps : float(2 * kSteps - i) / kSteps;
            const Vector2 at = from + (to - from) * t;
            pitch.InFrame([&](engine::PointerInput& input) { input.PointerMove(0, at); });
            if (i == kSteps && !pitch.keeper->IsDragged()) {
                state.SkipWithError("the token is not dragged");
                return;
            }
        }
        pitch.InFrame([&](engine::PointerInput& input) { input.PointerUp(0, from); });
        frames += 2 * kSteps + 2;
        for (int i = 0; i < kMaxHomeFrames && pitch.keeper->IsMovingToCurrentSlot(); ++i, ++frames) pitch.Frame();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Drag)->Name("TeamDrag/Drag")->Unit(benchmark::kMillisecond);

void BM_Reference(benchmark::State& state) {
    Pitch pitch;
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2 * kSteps + 2; ++i, ++frames) pitch.Frame();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Reference)->Name("TeamDrag/Reference")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return test_kit::benchmarks::RunInterleaved(argc, argv); }
