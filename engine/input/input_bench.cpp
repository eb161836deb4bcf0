// One frame over a tree of about 3,000 objects (a canvas, a vertical list of
// ten vertical sections of 100 rows, each row a horizontal group with an
// image and a text, all of them in view): every component's update, a layout pass with a fifth of
// the rows changed, and 100 hit-tests at points spread over the canvas.
// The reference does the same work on as many plain structs in one flat
// array: the same update per object, the same anchor arithmetic in one pass
// and a linear point-in-rectangle scan. Compare the times of one run:
// Frame / Reference.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "platform/time/clock.h"

namespace {

using namespace engine;

constexpr int kSections = 10;
constexpr int kRowsPerSection = 100;
constexpr int kHitTests = 100;

// The per-object work of a frame's update.
inline float Step(float value) { return value * 0.999F + 1.0F; }

class Ticker final : public Component {
protected:
    void OnUpdate() override { benchmark::DoNotOptimize(value_ = Step(value_)); }

private:
    float value_ = 0.0F;
};

std::array<Vector2, kHitTests> SpreadPoints(Vector2 size) {
    std::array<Vector2, kHitTests> points{};
    for (int i = 0; i < kHitTests; ++i) {
        points[std::size_t(i)] = {(float(i % 10) + 0.5F) * size.x / 10, (float(i / 10) + 0.5F) * size.y / 10};
    }
    return points;
}

SceneObject& Child(SceneObject& parent, std::string name, std::size_t& count) {
    SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<Ticker>();
    ++count;
    return object;
}

void BM_Frame(benchmark::State& state) {
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride clockOverride(clock);
    HeadlessBackend backend;
    Engine engine(backend);
    SceneObject& root = engine.BaseScene().CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<Ticker>();
    std::size_t objects = 1;
    SceneObject& list = Child(root, "List", objects);
    LayoutRect::On(list).SetAnchors({0, 0}, {1, 1});
    list.GetComponent<LayoutRect>()->SetSizeDelta({0, 0});
    list.AddComponent<VerticalStack>()->SetExpandsChildWidth(true);
    std::vector<LayoutSize*> rows;
    for (int s = 0; s < kSections; ++s) {
        SceneObject& section = Child(list, "Section", objects);
        section.AddComponent<VerticalStack>()->SetExpandsChildWidth(true);
        for (int r = 0; r < kRowsPerSection; ++r) {
            SceneObject& row = Child(section, "Row", objects);
            row.AddComponent<HorizontalStack>()->SetSpacing(4);
            rows.push_back(row.AddComponent<LayoutSize>());
            rows.back()->SetPreferredHeight(0.6F);
            SceneObject& icon = Child(row, "Icon", objects);
            icon.AddComponent<Image>();
            icon.AddComponent<LayoutSize>()->SetPreferredWidth(6);
            Child(row, "Label", objects).AddComponent<TextLabel>()->SetText("Row " + std::to_string(r));
        }
    }
    PointerInput& input = PointerInput::Of(engine);
    const auto points = SpreadPoints(Canvas::DEFAULT_REFERENCE_SIZE);
    FrameLoop& loop = engine.Loop();
    loop.RunFrame();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = std::size_t(frame % 5); i < rows.size(); i += 5) {
            rows[i]->SetPreferredHeight(frame % 2 == 0 ? 0.6F : 0.62F);
        }
        clock.Advance(platform::time::TimeSpan::FromMilliseconds(16));
        loop.RunFrame();
        for (const Vector2& point : points) benchmark::DoNotOptimize(input.HitTest(point).object);
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_Frame)->Name("Frame/Engine")->Unit(benchmark::kMicrosecond);

struct FlatObject {
    Vector2 anchorMin{0, 1};
    Vector2 anchorMax{1, 1};
    Vector2 pivot{0.5F, 0.5F};
    Vector2 position;
    Vector2 sizeDelta{0, 0.6F};
    Rect rect;
    float value = 0.0F;
};

void BM_Reference(benchmark::State& state) {
    constexpr std::size_t kObjects = 2 + kSections + std::size_t(kSections) * kRowsPerSection * 3;
    std::vector<FlatObject> objects(kObjects);
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i].position = {0, -0.21F * float(i)};
    const Vector2 parent = Canvas::DEFAULT_REFERENCE_SIZE;
    const auto points = SpreadPoints(parent);
    for (auto _ : state) {
        for (FlatObject& object : objects) object.value = Step(object.value);
        for (FlatObject& object : objects) {
            for (int a = 0; a < 2; ++a) {
                const float size = (object.anchorMax[a] - object.anchorMin[a]) * parent[a] + object.sizeDelta[a];
                const float reference =
                    (object.anchorMin[a] + (object.anchorMax[a] - object.anchorMin[a]) * object.pivot[a]) * parent[a];
                const float min = reference + object.position[a] - object.pivot[a] * size;
                (a == 0 ? object.rect.x : object.rect.y) = min;
                (a == 0 ? object.rect.width : object.rect.height) = size;
            }
        }
        for (const Vector2& point : points) {
            const FlatObject* hit = nullptr;
            for (const FlatObject& object : objects) {
                if (object.rect.Contains(point)) hit = &object;
            }
            benchmark::DoNotOptimize(hit);
        }
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = double(kObjects);
}
BENCHMARK(BM_Reference)->Name("Frame/Reference")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
