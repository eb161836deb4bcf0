/*
 * Checks the projection and the axis labels on a small scene: a canvas holding a graph and a
 * separate axis object joined to it by handle. The expectations read the fractions stored in the
 * line renderer and the label texts directly, so no frame has to be run.
 */
#include "game/toolkit/charts/line_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace game::toolkit::charts {
namespace {

using engine::Vector2;
using Points = std::vector<Vector2>;

class LineGraphTest : public test_kit::engine::EngineTest {
public:
    engine::SceneObject& root = scene.CreateObject("Canvas");
    LineGraph* graph = nullptr;
    GraphVerticalAxis* axis = nullptr;

    LineGraphTest() {
        root.AddComponent<engine::Canvas>();
        engine::SceneObject& object = root.CreateChild("Graph");
        test_kit::engine::PlaceAt(object, {0, 0, 200, 100});
        graph = object.AddComponent<LineGraph>();
        engine::SceneObject& axisObject = root.CreateChild("Axis");
        axis = axisObject.AddComponent<GraphVerticalAxis>();
        // The order of creation is the bottom-to-top order the axis relies on.
        for (const char* name : {"Low", "Middle", "High"}) {
            axis->labels.emplace_back(*axisObject.CreateChild(name).AddComponent<engine::TextLabel>());
        }
        graph->verticalAxis = *axis;
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> texts;
        for (const auto& label : axis->labels) texts.push_back(label->Text());
        return texts;
    }
};

TEST_F(LineGraphTest, TheViewMapsValuesOntoTheRectangleAndABatchDrawsOnceAtItsEnd) {
    // Makes the series up front, so Line("bank") is not null inside the batch.
    graph->ClearCategory("bank");
    graph->SetHorizontalView(-10, 10);
    graph->SetVerticalView(-2, 8);
    graph->StartBatch();
    graph->AddPointToCategory("bank", -10, -2);
    graph->AddPointToCategory("bank", -5, 2);
    EXPECT_TRUE(graph->Line("bank")->Points().empty()) << "drawn inside the batch";
    graph->AddPointToCategory("bank", 0, 6);
    graph->EndBatch();
    // The middle point is ((-5 + 10) / 10, (2 + 2) / 8) = (0.5, 0.5).
    EXPECT_EQ(graph->Line("bank")->Points(), (Points{{0, 0}, {0.5F, 0.5F}, {1, 1}}));
    EXPECT_EQ(graph->Points("bank").size(), 3U);

    // A new view redraws; clearing empties the series' line.
    graph->SetVerticalView(2, 4);
    // Only y changes: -2 gives (-2 - 2) / 4 = -1, below the rectangle, and is not clamped.
    EXPECT_EQ(graph->Line("bank")->Points(), (Points{{0, -1}, {0.5F, 0}, {1, 1}}));
    graph->ClearCategory("bank");
    EXPECT_TRUE(graph->Line("bank")->Points().empty());
    // Reading an unknown name must not make a series.
    EXPECT_EQ(graph->Line("other"), nullptr);
    EXPECT_TRUE(graph->Points("other").empty());
}

TEST_F(LineGraphTest, TheAxisLabelsTheViewWithItsSuffix) {
    graph->SetVerticalView(-2, 8);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"-2", "2", "6"}));
    axis->SetSuffix("K");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"-2K", "2K", "6K"}));
    graph->SetVerticalView(497, 6.5);
    // The middle label is 497 + 6.5 * 0.5 = 500.25, whose half rounds away from zero to 500.3.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"497K", "500.3K", "503.5K"}));
}

}  // namespace
}  // namespace game::toolkit::charts
