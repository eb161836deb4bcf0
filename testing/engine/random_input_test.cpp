// The random pointer: a seed draws the same events again, inside the
// output, and its plays reach the objects under them (taps, drags, back).

#include "testing/engine/random_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace test_kit::engine {
namespace {

// Draws without playing, and returns the descriptions so that two runs can be compared as text.
// The input is built anew from the seed on each call, so no state of an earlier input carries
// over.
std::vector<std::string> Draws(HeadlessEngine& engine, std::uint64_t seed, int count) {
    RandomInput input(engine, seed);
    std::vector<std::string> events;
    for (int i = 0; i < count; ++i) {
        const RandomEvent event = input.Draw();
        const ::engine::Vector2 size = engine.Backend().OutputSize();
        // Both ends are checked whatever the kind, and the edges count as inside: for a width of
        // 360, x may be 0 or 360.
        for (const ::engine::Vector2 point : {event.from, event.to}) {
            EXPECT_TRUE(point.x >= 0 && point.x <= size.x && point.y >= 0 && point.y <= size.y) << Describe(event);
        }
        events.push_back(Describe(event));
    }
    return events;
}

TEST_F(EngineTest, ASeedDrawsTheSameEventsAgainAndAnotherSeedOthers) {
    const auto first = Draws(engine, 7, 300);
    EXPECT_EQ(Draws(engine, 7, 300), first);
    EXPECT_NE(Draws(engine, 8, 300), first);
    for (const char* kind : {"tap", "hold", "drag", "back"}) {
        // rfind with position 0 can match only at the start, so this asks whether a description
        // begins with the kind.
        EXPECT_TRUE(std::any_of(first.begin(), first.end(), [kind](const std::string& e) { return e.rfind(kind, 0) == 0; }))
            << kind;
    }
}

TEST_F(EngineTest, PlayedEventsReachTheObjectUnderThemAndAreKept) {
    ::engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<::engine::Canvas>();
    ::engine::SceneObject& screen = root.CreateChild("Screen");
    screen.AddComponent<::engine::Image>();
    auto& rect = *screen.GetComponent<::engine::LayoutRect>();
    // Anchors at opposite corners with no size delta stretch the screen over its whole parent, so
    // random points land on it.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& events = *screen.AddComponent<PointerRecorder>(recorder, "Screen");
    int backs = 0;
    static_cast<HeadlessBackKeyBackend&>(engine.Backend()).BackRequested().Add([&backs] { ++backs; });
    engine.Frame();

    RandomInput input(engine, 11);
    for (int i = 0; i < 200; ++i) input.PlayNext();
    ASSERT_EQ(input.Played().size(), 200U);
    const auto names = events.Names();
    for (const char* name : {"Click", "BeginDrag", "EndDrag"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    // Backs are counted through the backend's event, which must fire once for each BACK event
    // played, with none lost or doubled.
    const auto played = static_cast<int>(std::count_if(input.Played().begin(), input.Played().end(), [](const RandomEvent& e) {
        return e.kind == RandomEvent::Kind::BACK;
    }));
    EXPECT_EQ(backs, played);
    // Numbering starts at 0, so the last of 200 plays is #199; the space after it keeps a longer
    // number from matching.
    EXPECT_NE(input.Tail(2).find("#199 "), std::string::npos);
}

}  // namespace
}  // namespace test_kit::engine
