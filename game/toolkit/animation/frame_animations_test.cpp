/*
 * Hosts the routines of FrameAnimations on a component and records each value with the number of
 * its frame, so timing is checked along with the numbers. Values() and Finished() build the
 * callbacks; both write to the fixture's calls, which can still be read after a test destroys the
 * host. StartRoutine runs a routine up to its first wait, so the first value arrives before
 * another frame runs. A separate test checks the shared curve presets without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/frame_animations.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::animation {
namespace {

using engine::EasingCurve;
using engine::DestroyNow;
using engine::SceneObject;
using platform::time::TimeSpan;

// Every value handed to perFrame with the frame it came in, and the frames
// `finished` ran in.
struct Calls {
    std::vector<float> values;
    std::vector<std::int64_t> frames;
    std::vector<std::int64_t> finished;
};

class FrameAnimationsTest : public test_kit::engine::EngineTest {
public:
    SceneObject& host = scene.CreateObject("Host");
    Calls calls;

    FrameAnimations::PerFrame Values() {
        return [this](float value) {
            calls.values.push_back(value);
            calls.frames.push_back(engine.Loop().FrameCount());
        };
    }
    FrameAnimations::Finished Finished() {
        return [this] { calls.finished.push_back(engine.Loop().FrameCount()); };
    }
};

TEST(AnimationCurvePresetsTest, UnitCurvesRunFromZeroToOneAndEaseInIsFlatAtZero) {
    const EasingCurve easeInOut = AnimationCurvePresets::UnitEaseInOut();
    const EasingCurve easeIn = AnimationCurvePresets::UnitEaseIn();
    for (const EasingCurve* curve : {&easeInOut, &easeIn}) {
        EXPECT_EQ(curve->Evaluate(0), 0.0F);
        EXPECT_EQ(curve->Evaluate(1), 1.0F);
    }
    EXPECT_FLOAT_EQ(easeInOut.Evaluate(0.5F), 0.5F);
    EXPECT_FLOAT_EQ(easeIn.Evaluate(0.5F), 0.25F);
    const float h = 1e-3F;
    // Slopes over a short step: t squared gives about 0.001 at 0 and 1.999 at 1, where a straight
    // line would give 1 at both ends.
    EXPECT_LT(easeIn.Evaluate(h) / h, 0.01F);
    EXPECT_GT((easeIn.Evaluate(1) - easeIn.Evaluate(1 - h)) / h, 1.9F);
}

TEST_F(FrameAnimationsTest, OneValuePerFrameFromTheStartToExactlyTheEndThenFinishedOnce) {
    struct Case {
        const char* name;
        EasingCurve curve;
        float seconds;
        TimeSpan step;
        int frames;  // frames after the start that the animation needs
    };
    const TimeSpan quarter = TimeSpan::FromMilliseconds(250);
    const TimeSpan odd = TimeSpan::FromMilliseconds(300);
    // The 0.3 s steps overshoot the end: three of them make 0.9 s, so the 1 s animation needs a
    // fourth, and the 0.1 s one is over after its first.
    const Case cases[] = {
        {"linear, 1 s in quarters", EasingCurve::Linear(), 1.0F, quarter, 4},
        {"ease-in-out, 1 s in 0.3 s frames", AnimationCurvePresets::UnitEaseInOut(), 1.0F, odd, 4},
        {"ease-in, 0.5 s in quarters", AnimationCurvePresets::UnitEaseIn(), 0.5F, quarter, 2},
        {"ease-in, 0.1 s in 0.3 s frames", AnimationCurvePresets::UnitEaseIn(), 0.1F, odd, 1},
    };
    for (const Case& c : cases) {
        calls = {};
        auto* component = Record(host);
        const std::int64_t startFrame = engine.Loop().FrameCount();
        component->StartRoutine(
            FrameAnimations::AnimateFromCurve(engine.Loop(), c.curve, c.seconds, 10.0F, -30.0F, Values(), Finished()));
        // Two frames more than needed, to catch a call that comes after the end.
        engine.RunFrames(c.frames + 2, c.step);
        ASSERT_EQ(calls.values.size(), std::size_t(c.frames + 1)) << c.name;
        EXPECT_EQ(calls.values.front(), 10.0F) << c.name;
        EXPECT_EQ(calls.values.back(), -30.0F) << c.name;
        // The values between the two ends follow the curve over a span of -30 - 10 = -40. In the
        // 0.5 s ease-in case, frame 1 has the progress 0.5 and the value 10 - 40 * 0.25 = 0.
        for (std::size_t i = 1; i + 1 < calls.values.size(); ++i) {
            const float progress = float(double(i) * c.step.TotalSeconds() / double(c.seconds));
            EXPECT_FLOAT_EQ(calls.values[i], 10.0F - 40.0F * c.curve.Evaluate(progress)) << c.name << " frame " << i;
        }
        for (std::size_t i = 0; i < calls.frames.size(); ++i) {
            // Consecutive numbers show that no frame was skipped or given two values.
            EXPECT_EQ(calls.frames[i], startFrame + std::int64_t(i)) << c.name;
        }
        EXPECT_EQ(calls.finished, (std::vector<std::int64_t>{startFrame + c.frames})) << c.name;
        DestroyNow(*component);
    }
}

TEST_F(FrameAnimationsTest, ReversedLinearRunsFromTheEndBackToTheStart) {
    auto* component = Record(host);
    component->StartRoutine(FrameAnimations::AnimateLinear(engine.Loop(), 1.0F, 0.0F, 2.0F, Values(), true));
    engine.RunFrames(6, TimeSpan::FromMilliseconds(250));
    // The swapped ends give 2 down to 0 in four steps of 0.5; the two frames left over add
    // nothing.
    EXPECT_EQ(calls.values, (std::vector<float>{2.0F, 1.5F, 1.0F, 0.5F, 0.0F}));
}

TEST_F(FrameAnimationsTest, AZeroDurationGivesTheEndInTheFirstFrame) {
    auto* component = Record(host);
    engine.Frame();
    component->StartRoutine(
        FrameAnimations::AnimateFromCurve(engine.Loop(), EasingCurve::Linear(), 0.0F, 1.0F, 5.0F, Values(), Finished()));
    // No frame has run since StartRoutine, so both calls were made inside it, in frame 1, the
    // count after the Frame above.
    EXPECT_EQ(calls.values, (std::vector<float>{5.0F}));
    EXPECT_EQ(calls.finished, (std::vector<std::int64_t>{1}));
}

TEST_F(FrameAnimationsTest, AHostDestroyedMidwayStopsWithoutFinished) {
    auto* component = Record(host);
    component->StartRoutine(
        FrameAnimations::AnimateFromCurve(engine.Loop(), EasingCurve::Linear(), 1.0F, 0.0F, 1.0F, Values(), Finished()));
    engine.RunFrames(2, TimeSpan::FromMilliseconds(250));
    DestroyNow(host);
    engine.RunFrames(4, TimeSpan::FromMilliseconds(250));
    // These are the start and two frames; the four frames after the destruction would have been
    // enough to reach 1 and finish.
    EXPECT_EQ(calls.values, (std::vector<float>{0.0F, 0.25F, 0.5F}));
    EXPECT_TRUE(calls.finished.empty());
}

}  // namespace
}  // namespace game::toolkit::animation
