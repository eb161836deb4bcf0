// The rating badge as drawn: the style lookup, truncation, hiding, the
// empty style list and a disabled badge.

#include "game/views/player/card/player_heat_widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout/canvas.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"
#include "testing/engine/sprites.h"

namespace game::views::player {
namespace {

using engine::Color;
using engine::SceneObject;

// Builds a badge with a background, a border and a label under one canvas. Members initialise in
// declaration order: object needs root, and badge and the two images need object, so that order
// must stay.
class HeatWidgetTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& object = root.CreateChild("Badge");
    PlayerHeatWidget& badge = *object.AddComponent<PlayerHeatWidget>();
    engine::Image& background = test_kit::engine::AddImage(object, "Background", Color{}, {0, 0, 30, 30});
    engine::Image& border = test_kit::engine::AddImage(object, "Border", Color{}, {0, 0, 30, 30});
    engine::TextLabel* text = nullptr;

    HeatWidgetTest() {
        root.AddComponent<engine::Canvas>();
        test_kit::engine::PlaceAt(object, {0, 0, 30, 30});
        SceneObject& label = object.CreateChild("Text");
        test_kit::engine::PlaceAt(label, {0, 0, 30, 30});
        text = label.AddComponent<engine::TextLabel>();
        test_kit::engine::AddPixelSprites(engine.Engine(), {"heat low", "heat mid", "heat high"});
        // The maxima rise because the lookup stops at the first style that covers the rating:
        // whole ratings up to 5 give low, 6 and 7 give mid, higher ones give high.
        badge.styles = {{"heat low", 5}, {"heat mid", 7}, {"heat high", 9}};
        badge.backgroundImage = background;
        badge.borderImage = border;
        badge.text = *text;
    }

    // The drawn text and background sprite; both empty when hidden.
    std::pair<std::string, std::string> Drawn() {
        // A frame has to run first, as the list read below belongs to the last frame; without it
        // the result would predate the latest change to the badge.
        engine.Frame();
        const auto& list = engine.LastDrawList();
        const auto entries = test_kit::engine::EntriesOf(list, background.Object());
        // A hidden badge leaves no background entry, so front() is read only when there is one.
        return {test_kit::engine::TextOf(list, text->Object()), entries.empty() ? "" : entries.front()->spriteName};
    }
};

TEST_F(HeatWidgetTest, TheFirstStyleCoveringTheWholeRating) {
    struct Case {
        const char* name;
        std::function<void(PlayerHeatWidget&)> set;
        std::string text;
        std::string style;
    };
    // The cases share one badge and run in this order: "shown again" relies on the hidden state
    // before it, and the case that clears styles must stay last, as any rating set after it would
    // be hidden too.
    const Case cases[] = {
        {"a fraction is cut off", [](auto& b) { b.SetHeat(7.9F); }, "7", "heat mid"},
        {"at a maximum", [](auto& b) { b.SetHeat(5); }, "5", "heat low"},
        {"just above one", [](auto& b) { b.SetHeat(6); }, "6", "heat mid"},
        {"above every maximum takes the last", [](auto& b) { b.SetHeat(PlayerHeatWidget::MAX_VALUE); }, "10",
         "heat high"},
        {"below one is zero and hidden", [](auto& b) { b.SetHeat(0.9F); }, "", ""},
        {"zero hides", [](auto& b) { b.SetHeat(0); }, "", ""},
        {"below zero hides", [](auto& b) { b.SetHeat(-3.5F); }, "", ""},
        {"shown again", [](auto& b) { b.SetHeat(9.99F); }, "9", "heat high"},
        {"no styles hide it", [](auto& b) { b.styles.clear(); b.SetHeat(8); }, "", ""},
    };
    for (const auto& c : cases) {
        c.set(badge);
        EXPECT_EQ(Drawn(), std::make_pair(c.text, c.style)) << c.name;
    }
}

TEST_F(HeatWidgetTest, ADisabledBadgeKeepsWhatItShowed) {
    badge.SetHeat(8);
    badge.disabled = true;
    // On an enabled badge this would draw "3" on "heat low", so the unchanged 8 shows that the
    // refresh was skipped.
    badge.SetHeat(3);
    EXPECT_EQ(Drawn(), std::make_pair(std::string("8"), std::string("heat high")));
    badge.SetHeat(0);
    EXPECT_EQ(Drawn(), std::make_pair(std::string("8"), std::string("heat high"))) << "not hidden either";
    EXPECT_EQ(badge.Rating(), 0.0F) << "the rating is stored";
    badge.disabled = false;
    // Clearing the flag draws nothing by itself; this call applies the stored 0, which hides the
    // badge.
    badge.RefreshStyle();
    EXPECT_EQ(Drawn().first, "");
}

TEST_F(HeatWidgetTest, TheBorderColourAndTheRatingFormat) {
    badge.SetHeat(7);
    badge.SetBorderColor(Color::FromBytes(1, 2, 3));
    engine.Frame();
    EXPECT_EQ(test_kit::engine::ColorOf(engine.LastDrawList(), border.Object()), Color::FromBytes(1, 2, 3));
    // 7.25 and 7.75 are exact in binary, so times ten they are true ties: 72.5 goes to 72 and 77.5
    // to 78, both even.
    EXPECT_EQ(PlayerHeatWidget::FormatRating(7.25F), "7.2") << "halves to even";
    EXPECT_EQ(PlayerHeatWidget::FormatRating(7.75F), "7.8");
    EXPECT_EQ(PlayerHeatWidget::FormatRating(8.0F), "8");
}

}  // namespace
}  // namespace game::views::player
