/*
 * Tests marker movement and stored values on a real scene with a canvas, one child object and a
 * marker on it. Movement tests set the marker's public fields, run an engine frame of chosen
 * length and then step the marker by hand, reading the result back from the layout rectangle. The
 * last test counts allocations over repeated steps.
 */
#include "game/views/training/training_field_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "testing/allocations/allocation_counter.h"
#include "testing/engine/engine_fixture.h"

namespace game::views::training {
namespace {

using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using platform::time::TimeSpan;

class TrainingFieldPlayerTest : public test_kit::engine::EngineTest {
public:
    // These members are initialised in the order written, each from the one before, so the order
    // must stay.
    SceneObject& field = scene.CreateObject("Field");
    SceneObject& object = field.CreateChild("Marker");
    TrainingFieldPlayer& marker = *object.AddComponent<TrainingFieldPlayer>();

    TrainingFieldPlayerTest() { field.AddComponent<engine::Canvas>(); }

    // Goes round the marker and writes its rectangle directly; ReachedTarget keeps its old value
    // until the next step.
    void PlaceAt(Vector2 point) { LayoutRect::On(object).SetAnchors(point, point); }
    Vector2 Position() { return LayoutRect::On(object).AnchorMin(); }
    // Runs one frame of `seconds` (the marker keeps that frame time), then steps.
    bool Step(double seconds) {
        engine.Frame(TimeSpan::FromSeconds(seconds));
        return marker.MoveAndCheckIfReachedTarget();
    }
};

TEST_F(TrainingFieldPlayerTest, AMarkerWalksToTargetPlusOffsetAndLandsWithoutOvershooting) {
    struct Case {
        const char* name;
        Vector2 start;
        Vector2 target;
        Vector2 offset;
        float speed;
        double frame;
        int steps;
        Vector2 expected;
        bool reached;
    };
    // In the first case a step is 0.5 * 0.05 = 0.025, so 0.1 units take 4 steps. In the second,
    // 0.075 is walked first and the remaining 0.025 is less than a full step. "halfway" covers
    // 0.25 of a distance of 0.5. The last case has speed 0 and still counts as reached, since
    // there is nothing left to walk.
    const Case cases[] = {
        {"a nearby goal within 0.2 s", {0.5F, 0.5F}, {0.6F, 0.5F}, {}, 0.5F, 0.05, 4, {0.6F, 0.5F}, true},
        {"a last step longer than what is left", {0.5F, 0.5F}, {0.6F, 0.5F}, {}, 0.5F, 0.15, 2, {0.6F, 0.5F}, true},
        {"halfway", {0.0F, 0.0F}, {0.3F, 0.4F}, {}, 1.0F, 0.25, 1, {0.15F, 0.2F}, false},
        {"with the offset", {0.5F, 0.5F}, {0.5F, 0.6F}, {0.1F, 0.0F}, 10.0F, 0.1, 1, {0.6F, 0.6F}, true},
        {"speed 0 stays", {0.2F, 0.2F}, {0.6F, 0.5F}, {}, 0.0F, 0.1, 3, {0.2F, 0.2F}, false},
        {"already on its goal", {0.3F, 0.3F}, {0.3F, 0.3F}, {}, 0.0F, 0.1, 1, {0.3F, 0.3F}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One marker serves all cases, so its position and the three inputs are set anew each
        // time.
        PlaceAt(c.start);
        marker.TargetPosition = c.target;
        marker.RandomPositionOffset = c.offset;
        marker.Speed = c.speed;
        bool reached = false;
        float farthest = 0.0F;
        for (int i = 0; i < c.steps; ++i) {
            reached = Step(c.frame);
            // Watching x alone is enough here: where a case moves, its goal lies at a larger x
            // than its start.
            farthest = std::max(farthest, Position().x);
        }
        EXPECT_NEAR(Position().x, c.expected.x, 1e-6F);
        EXPECT_NEAR(Position().y, c.expected.y, 1e-6F);
        EXPECT_LE(farthest, std::max(c.start.x, c.target.x + c.offset.x)) << "never past the goal";
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(marker.ReachedTarget, c.reached);
        EXPECT_EQ(LayoutRect::On(object).AnchorMax(), Position()) << "both anchors move";
    }
}

TEST_F(TrainingFieldPlayerTest, SetToTargetIgnoresTheOffsetAndALaterMoveStillWalksToIt) {
    marker.TargetPosition = {0.4F, 0.4F};
    marker.RandomPositionOffset = {0.05F, 0.0F};
    marker.Speed = 1.0F;
    marker.SetToTarget();
    EXPECT_EQ(Position(), (Vector2{0.4F, 0.4F}));
    // The first step covers 0.01 of the 0.05 offset, leaving 0.04; the second could cover 0.1 and
    // so ends on 0.45.
    EXPECT_FALSE(Step(0.01));
    EXPECT_NEAR(Position().x, 0.41F, 1e-6F);
    EXPECT_TRUE(Step(0.1));
    EXPECT_NEAR(Position().x, 0.45F, 1e-6F);
}

TEST_F(TrainingFieldPlayerTest, StoredValuesKeepTheirTypeAndAbsentOnesGiveTheDefault) {
    marker.SetValue("has_ball", true);
    // The explicit std::string matters: a bare literal would be stored as const char*, and reading
    // it as std::string would give the default.
    marker.SetValue("pass_target", std::string("marker-3"));
    EXPECT_TRUE(marker.GetValue<bool>("has_ball"));
    EXPECT_EQ(marker.GetValue<std::string>("pass_target"), "marker-3");
    EXPECT_FALSE(marker.GetValue<bool>("missing"));
    EXPECT_EQ(marker.GetValue<std::string>("missing"), "");
    EXPECT_EQ(marker.GetValue<int>("has_ball"), 0) << "another type reads as absent";

    marker.SetValue("has_ball", false);
    EXPECT_FALSE(marker.GetValue<bool>("has_ball"));
    marker.RemoveValue("pass_target");
    marker.RemoveValue("never_set");
    // Setting has_ball twice replaced its entry, so it is the one value left after the removal.
    EXPECT_EQ(marker.StoredValues().size(), 1U);
}

TEST_F(TrainingFieldPlayerTest, AStepAllocatesNothing) {
    marker.TargetPosition = {0.9F, 0.9F};
    marker.Speed = 0.1F;
    engine.Frame();
    // The first step looks up and keeps the rectangle, which may allocate, so it is taken before
    // the count starts.
    marker.MoveAndCheckIfReachedTarget();
    const std::uint64_t before = test_kit::allocations::AllocationCount();
    for (int i = 0; i < 100; ++i) marker.MoveAndCheckIfReachedTarget();
    EXPECT_EQ(test_kit::allocations::AllocationCount(), before);
}

}  // namespace
}  // namespace game::views::training
