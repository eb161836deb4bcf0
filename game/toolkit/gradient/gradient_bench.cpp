// The draw list of a screen of 200 cards, each a gradient image, against the
// same screen of plain images: with the meshes kept from the frame before
// (the usual frame) and with every mesh built again (every card changed).
// Compare the times of one run: GradientCards / PlainCards.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/toolkit/gradient/gradient_effect.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/engine.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/image.h"
#include "platform/time/clock.h"
#include "testing/benchmarks/benchmark_main.h"

namespace {

using namespace engine;
using game::toolkit::gradient::GradientEffect;
using game::toolkit::gradient::VKDGradient;

// 10 columns by 20 rows make the 200 cards.
constexpr int kColumns = 10;
constexpr int kRows = 20;

// Builds the grid once, with or without gradient effects, and runs one frame, so the setup stays
// out of the measured loops. The scene owns the effects; the vector only points at them.
class Screen {
public:
    explicit Screen(bool gradients) : engine_(backend_) {
        SceneObject& root = engine_.BaseScene().CreateObject("Canvas");
        root.AddComponent<Canvas>();
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                SceneObject& card = root.CreateChild("Card" + std::to_string(row * kColumns + column));
                Image& image = *card.AddComponent<Image>();
                image.SetColor({0.9F, 0.9F, 1.0F, 1.0F});
                LayoutRect& rect = *card.GetComponent<LayoutRect>();
                // Anchors and pivot at the lower left make each position an offset from the canvas
                // corner. Steps of 36 and 32 around cards of 34 by 30 leave gaps of 2, so no cards
                // overlap.
                rect.SetAnchors({0, 0}, {0, 0});
                rect.SetPivot({0, 0});
                rect.SetAnchoredPosition({float(column) * 36.0F, float(row) * 32.0F});
                rect.SetSizeDelta({34.0F, 30.0F});
                if (gradients) {
                    auto* effect = card.AddComponent<GradientEffect>();
                    // At 30 degrees the gradient takes the sine and cosine path, not the exact
                    // quarter-turn shortcuts.
                    effect->SetGradient(VKDGradient({1.0F, 0.4F, 0.2F, 1.0F}, {0.2F, 0.4F, 1.0F, 1.0F}, 30.0F));
                    effects_.push_back(effect);
                }
            }
        }
        engine_.Loop().RunFrame();
    }

    Engine& GetEngine() noexcept { return engine_; }
    const std::vector<GradientEffect*>& Effects() const noexcept { return effects_; }

private:
    // Declaration order matters: the manual clock is in force before the backend and engine are
    // built, and they are destroyed before the override ends.
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride clockOverride_{clock_};
    HeadlessBackend backend_;
    Engine engine_;
    std::vector<GradientEffect*> effects_;
};

void BM_PlainCards(benchmark::State& state) {
    Screen screen(false);
    for (auto _ : state) {
        DrawList list = BuildDrawList(screen.GetEngine());
        // Keeps the compiler from discarding a list that is otherwise unused.
        benchmark::DoNotOptimize(list.entries.data());
    }
}

void BM_GradientCards(benchmark::State& state) {
    Screen screen(true);
    for (auto _ : state) {
        DrawList list = BuildDrawList(screen.GetEngine());
        benchmark::DoNotOptimize(list.entries.data());
    }
}

void BM_GradientCardsAllChanged(benchmark::State& state) {
    Screen screen(true);
    for (auto _ : state) {
        // Marking the 200 effects dirty is inside the timed loop, so its cost counts along with
        // the rebuilding.
        for (GradientEffect* effect : screen.Effects()) effect->SetVerticesDirty();
        DrawList list = BuildDrawList(screen.GetEngine());
        benchmark::DoNotOptimize(list.entries.data());
    }
}

BENCHMARK(BM_PlainCards);
BENCHMARK(BM_GradientCards);
BENCHMARK(BM_GradientCardsAllChanged);

}  // namespace

int main(int argc, char** argv) { return test_kit::benchmarks::RunInterleaved(argc, argv); }
