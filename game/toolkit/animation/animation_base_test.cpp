/*
 * Puts several kinds of animation through the same checks, so that fading a group, fading a
 * graphic and scaling share one life cycle. Kinds() says how to build each animation and which
 * values it should show; Make puts it on a new badge and counts its events. The listeners all add
 * to the fixture's one record, so Make clears it and the loops destroy each badge before the next.
 * The first frame of a run goes to the delay and shows the start, so the value at n quarters is
 * read after n + 1 frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/toolkit/animation/animation_base.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/image.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/time/durations.h"

namespace game::toolkit::animation {
namespace {

using engine::Canvas;
using engine::EasingCurve;
using engine::GroupVisibility;
using engine::Image;
using engine::LayoutRect;
using engine::SceneObject;
using platform::time::TimeSpan;

using test_kit::time::kQuarter;

struct Counts {
    int started = 0;
    int segments = 0;
    int finished = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
};

// Lets a failed EXPECT_EQ print the three counts by name.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "{started " << c.started << ", segments " << c.segments << ", finished " << c.finished << "}";
}

// One kind of animation on a drawn badge: how it is made and what it moves.
struct Kind {
    const char* name;
    std::function<AnimationBase&(SceneObject&)> make;
    std::function<float(const SceneObject&)> value;
    std::vector<float> quarters;  // the values at 0, 1/4, 1/2, 3/4 and 1 of a run
    bool fades;                   // its value is the alpha the draw list shows

    float Start() const { return quarters.front(); }
    float Middle() const { return quarters[2]; }
    float End() const { return quarters.back(); }
};

std::vector<Kind> Kinds() {
    return {
        {"fade on the group",
         [](SceneObject& object) -> AnimationBase& {
             // VKDFade prefers a GroupVisibility to the graphic, so adding one is what sends this
             // fade to the group.
             object.AddComponent<GroupVisibility>();
             auto* fade = object.AddComponent<VKDFade>();
             // From -1 to 2 the raw values at the quarters are -1, -0.25, 0.5, 1.25 and 2, which
             // clamp to 0, 0, 0.5, 1 and 1.
             fade->from = -1.0F;  // clamped: the start reads 0
             fade->to = 2.0F;     // and the end 1
             return *fade;
         },
         [](const SceneObject& object) { return object.GetComponent<GroupVisibility>()->Opacity(); },
         {0.0F, 0.0F, 0.5F, 1.0F, 1.0F}, true},
        {"fade on the graphic", [](SceneObject& object) -> AnimationBase& { return *object.AddComponent<VKDFade>(); },
         [](const SceneObject& object) { return object.GetComponent<Image>()->GetColor().a; },
         {0.0F, 0.25F, 0.5F, 0.75F, 1.0F}, true},
        {"scale",
         [](SceneObject& object) -> AnimationBase& {
             auto* scale = object.AddComponent<VKDScale>();
             scale->to = {2.0F, 2.0F};  // not clamped
             return *scale;
         },
         [](const SceneObject& object) { return object.GetComponent<LayoutRect>()->LocalScale().x; },
         {0.0F, 0.5F, 1.0F, 1.5F, 2.0F}, false},
    };
}

class AnimationBaseTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    Counts counts;

    AnimationBaseTest() { root.AddComponent<Canvas>(); }

    // A badge with the kind's animation: 1 s, linear, after a quarter-second delay.
    AnimationBase& Make(const Kind& kind) {
        SceneObject& badge = root.CreateChild(kind.name);
        badge.AddComponent<Image>();
        AnimationBase& animation = kind.make(badge);
        animation.duration = 1.0F;
        animation.startDelay = 0.25F;
        animation.curve = EasingCurve::Linear();
        counts = {};
        animation.OnAnimationStarted().Add([this] { ++counts.started; });
        animation.OnSegmentAnimationFinished().Add([this] { ++counts.segments; });
        animation.OnAnimationFinished().Add([this] { ++counts.finished; });
        return animation;
    }
    float Drawn(const SceneObject& object) const {
        const auto color = test_kit::engine::ColorOf(engine.LastDrawList(), object);
        // A badge for which the draw list gives no colour reads as alpha 0, which is also the
        // value expected of a fully faded one.
        return color ? color->a : 0.0F;
    }
};

TEST_F(AnimationBaseTest, ARunMovesFromStartToEndOnceAndASecondRunWhileRunningDoesNothing) {
    for (const Kind& kind : Kinds()) {
        AnimationBase& animation = Make(kind);
        SceneObject& badge = animation.Object();
        animation.Run();
        animation.Run();
        EXPECT_TRUE(animation.IsRunning()) << kind.name;
        std::vector<float> values;
        std::vector<float> drawn;
        // Frame 1 uses up the 0.25 s delay and poses the start; frames 2 to 5 give the progress
        // 0.25, 0.5, 0.75 and 1.
        for (int frame = 1; frame <= 5; ++frame) {
            engine.Frame(kQuarter);
            // Called in the middle of the run, so that a restart would show as later values
            // falling back to the start.
            if (frame == 3) animation.Run();
            values.push_back(kind.value(badge));
            drawn.push_back(Drawn(badge));
        }
        EXPECT_EQ(values, kind.quarters) << kind.name;
        // A scale changes no alpha, so the drawn alphas say nothing about it.
        if (kind.fades) {
            EXPECT_EQ(drawn, kind.quarters) << kind.name;
        }
        EXPECT_EQ(counts, (Counts{1, 1, 1})) << kind.name;
        engine.Frame(kQuarter);
        EXPECT_FALSE(animation.IsRunning()) << kind.name;
        EXPECT_EQ(counts, (Counts{1, 1, 1})) << kind.name;
        DestroyNow(badge);
    }
}

TEST_F(AnimationBaseTest, RunOnAnInactiveObjectEndsAtOnceWithItsEvents) {
    for (const Kind& kind : Kinds()) {
        AnimationBase& animation = Make(kind);
        SceneObject& badge = animation.Object();
        badge.SetActive(false);
        animation.Run();
        EXPECT_EQ(kind.value(badge), kind.End()) << kind.name;
        // There is no started event: the end is applied inside Run, without waiting for the delay.
        EXPECT_EQ(counts, (Counts{0, 1, 1})) << kind.name;
        EXPECT_FALSE(animation.IsRunning()) << kind.name;
        DestroyNow(badge);
    }
}

TEST_F(AnimationBaseTest, StopLeavesTheValueSilentlyAndForceStopEndsItWithTheFinishedEvent) {
    for (const Kind& kind : Kinds()) {
        AnimationBase& animation = Make(kind);
        SceneObject& badge = animation.Object();
        animation.Run();
        // One frame of delay and two quarters of progress bring the run to its middle.
        engine.RunFrames(3, kQuarter);
        animation.Stop();
        engine.RunFrames(3, kQuarter);
        EXPECT_EQ(kind.value(badge), kind.Middle()) << kind.name;
        EXPECT_FALSE(animation.IsRunning()) << kind.name;
        EXPECT_EQ(counts, (Counts{1, 0, 0})) << kind.name;

        // Run after Stop begins afresh, with its delay and a second started event, rather than
        // going on from the middle.
        animation.Run();
        engine.RunFrames(3, kQuarter);
        animation.ForceStop();
        EXPECT_EQ(kind.value(badge), kind.End()) << kind.name;
        // ForceStop raises the finished event but no segment event, unlike Run on an inactive
        // object.
        EXPECT_EQ(counts, (Counts{2, 0, 1})) << kind.name;
        animation.ForceStop();  // not running: nothing more
        EXPECT_EQ(counts, (Counts{2, 0, 1})) << kind.name;
        DestroyNow(badge);
    }
}

TEST_F(AnimationBaseTest, PingPongRaisesASegmentEventPerHalfAndFinishesOnlyWhenStopped) {
    for (const Kind& kind : Kinds()) {
        AnimationBase& animation = Make(kind);
        SceneObject& badge = animation.Object();
        animation.pingPong = true;
        animation.Run();
        // One frame goes to the delay, which comes only before the first segment, then four to
        // each segment.
        engine.RunFrames(1 + 4, kQuarter);
        EXPECT_EQ(kind.value(badge), kind.End()) << kind.name;
        engine.RunFrames(4, kQuarter);
        EXPECT_EQ(kind.value(badge), kind.Start()) << kind.name;
        engine.RunFrames(2 * 4, kQuarter);
        // Two whole cycles are four segments; the finished event has to wait for a stop.
        EXPECT_EQ(counts, (Counts{1, 4, 0})) << kind.name;
        EXPECT_TRUE(animation.IsRunning()) << kind.name;
        // The value stands at the start here, yet ForceStop jumps to the end, progress 1, whatever
        // the direction.
        animation.ForceStop();
        EXPECT_EQ(kind.value(badge), kind.End()) << kind.name;
        EXPECT_EQ(counts, (Counts{1, 4, 1})) << kind.name;
        DestroyNow(badge);
    }
}

TEST_F(AnimationBaseTest, HidingMidRunEndsItWithItsEventsAndDestroyingEndsItSilently) {
    // A copy, because the vector that Kinds() returns is gone after this statement.
    const Kind kind = Kinds().front();
    AnimationBase& hidden = Make(kind);
    hidden.Run();
    engine.RunFrames(3, kQuarter);
    hidden.Object().SetActive(false);
    EXPECT_EQ(kind.value(hidden.Object()), kind.End());
    // Hiding raises the segment event as well as the finished one, where ForceStop raises only the
    // latter.
    EXPECT_EQ(counts, (Counts{1, 1, 1}));
    EXPECT_FALSE(hidden.IsRunning());

    AnimationBase& destroyed = Make(Kinds()[1]);
    destroyed.Run();
    engine.RunFrames(3, kQuarter);
    DestroyNow(destroyed.Object());
    engine.RunFrames(3, kQuarter);
    // Only the started event of this run is counted; the three frames after the destruction add
    // nothing.
    EXPECT_EQ(counts, (Counts{1, 0, 0}));
}

}  // namespace
}  // namespace game::toolkit::animation
