// The value tween on a headless engine with the event manager as its host.

#include "game/framework/utilities/animation/tweener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/framework/core/app_events/event_manager.h"
#include "engine/scene/handle.h"
#include "platform/time/time_span.h"
#include "testing/engine/engine_fixture.h"

namespace game::framework::utilities::animation {
namespace {

using game::framework::core::app_events::EventManager;
using engine::Handle;
using engine::SceneObject;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Owner final : public engine::Component {};

// Members are initialised in the order they are declared, so each object must come before the
// component added to it. The manager and the owner sit on separate objects, which lets a test
// disable or destroy the panel while the host stays active.
class TweenerTest : public test_kit::engine::EngineTest {
public:
    SceneObject& managers = scene.CreateObject("Managers");
    EventManager& events = *managers.AddComponent<EventManager>();
    SceneObject& panel = scene.CreateObject("Panel");
    Owner& owner = *panel.AddComponent<Owner>();
    // The curved values the listener was given, in order.
    std::vector<float> received;
    int callbacks = 0;

    // Returns the new object directly, without a copy; a copied tweener would lose the listener
    // and nothing would be recorded.
    Tweener Make(float duration, EasingCurve curve = EasingCurve::Linear()) {
        return Tweener(owner, duration, std::move(curve), [this](float value) { received.push_back(value); });
    }
    // Held by pointer, so a test can end the tweener's life before the fixture's.
    std::unique_ptr<Tweener> MakeOwned(float duration) {
        return std::make_unique<Tweener>(owner, duration, [this](float value) { received.push_back(value); });
    }
    Tweener::Callback CountCallback() {
        return [this] { ++callbacks; };
    }
    // Frames until the tween ends; nullopt past 100.
    std::optional<int> FramesToFinish(Tweener& tween, TimeSpan frame) {
        // Checks before it steps, so a tween that has already ended gives 0 and one that ends in
        // the sixth frame gives 6.
        for (int frames = 0; frames <= 100; ++frames) {
            if (!tween.IsRunning()) return frames;
            engine.Frame(frame);
        }
        return std::nullopt;
    }
};

// One run from start to 1; frames is the expected number of steps at frameSeconds each.
struct DurationCase {
    const char* name;
    float start;
    float duration;
    double frameSeconds;
    int frames;
};

class TweenerDurationTest : public TweenerTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(TweenerDurationTest, MovesByOnePerDurationAndLandsOnTheTarget) {
    const DurationCase& c = GetParam();
    Tweener tween = Make(c.duration);
    tween.Set(c.start);
    // Set has already told the listener the start value; dropping it leaves one entry per step of
    // the run.
    received.clear();
    tween.Run(1.0F, CountCallback());
    EXPECT_TRUE(tween.IsRunning());
    EXPECT_EQ(FramesToFinish(tween, TimeSpan::FromSeconds(c.frameSeconds)), c.frames);
    EXPECT_EQ(tween.CurrentValue(), 1.0F);
    EXPECT_EQ(received.size(), static_cast<std::size_t>(c.frames));
    EXPECT_EQ(received.back(), 1.0F);
    EXPECT_EQ(callbacks, 1);
}

// With a duration of 0.3 and frames of 0.05 a step is about 0.167: six from 0, three from 0.5. For
// 0 and -2 the speed is 1 per second, so a step is 0.25: four from 0, two from 0.5.
INSTANTIATE_TEST_SUITE_P(Durations, TweenerDurationTest,
                         ::testing::Values(DurationCase{"ZeroToOneIn0_3Seconds", 0.0F, 0.3F, 0.05, 6},
                                           DurationCase{"HalfWayTakesHalfTheTime", 0.5F, 0.3F, 0.05, 3},
                                           DurationCase{"DurationZeroRunsAtOnePerSecond", 0.0F, 0.0F, 0.25, 4},
                                           DurationCase{"NegativeDurationRunsAtOnePerSecond", 0.5F, -2.0F, 0.25, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The curve maps 1 to 10, which tells the two values apart: CurrentValue stays at the plain 1
// while the listener gets 10.
TEST_F(TweenerTest, OnAnInactiveOwnerRunSetsTheValueAndCallsBackAtOnce) {
    Tweener tween = Make(1.0F, EasingCurve::EaseInOut(0.0F, 0.0F, 1.0F, 10.0F));
    panel.SetActive(false);
    tween.Run(1.0F, CountCallback());
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_EQ(tween.CurrentValue(), 1.0F);
    // Once, with curve(target).
    EXPECT_THAT(received, ElementsAre(10.0F));
    EXPECT_EQ(callbacks, 1);
}

// The loop in Tween is never entered, so the routine completes inside StartRoutine: the callback
// runs, but no step reaches the listener.
TEST_F(TweenerTest, RunAtTheTargetFinishesInsideTheCall) {
    Tweener tween = Make(1.0F);
    tween.Set(0.5F);
    received.clear();
    tween.Run(0.5F, CountCallback());
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_EQ(callbacks, 1);
    EXPECT_THAT(received, IsEmpty());
}

// The outer run is at its target and ends during StartRoutine, and its callback starts the run to
// 0. The outer Run must then leave the stored handle alone, or IsRunning would be false and Set
// could not stop the inner run.
TEST_F(TweenerTest, ARunStartedByTheCallbackOfARunThatEndedInItsCallIsTheRunningOne) {
    Tweener tween = Make(1.0F);
    tween.Set(1.0F);
    tween.Run(1.0F, [&tween] { tween.Run(0.0F); });
    EXPECT_TRUE(tween.IsRunning());
    // So Set stops it.
    tween.Set(0.5F);
    // A run still alive would take two of these frames to pull 0.5 down to 0.
    engine.RunFrames(3, TimeSpan::FromSeconds(0.25));
    EXPECT_EQ(tween.CurrentValue(), 0.5F);
}

TEST_F(TweenerTest, InitiateActsOnlyBeforeTheFirstSetOrRun) {
    Tweener fresh = Make(1.0F);
    fresh.Initiate(0.25F);
    EXPECT_EQ(fresh.CurrentValue(), 0.25F);
    fresh.Initiate(0.75F);
    EXPECT_EQ(fresh.CurrentValue(), 0.25F);

    // Run counts as initiating too. If Initiate acted here, it would stop the tween and put the
    // value back to 0.
    Tweener run = Make(1.0F);
    run.Run(1.0F);
    engine.Frame(TimeSpan::FromSeconds(0.25));
    run.Initiate(0.0F);
    EXPECT_TRUE(run.IsRunning());
    EXPECT_EQ(run.CurrentValue(), 0.25F);
}

TEST_F(TweenerTest, SetStopsARunningTween) {
    Tweener tween = Make(1.0F);
    tween.Run(1.0F, CountCallback());
    engine.Frame(TimeSpan::FromSeconds(0.25));
    tween.Set(0.0F);
    EXPECT_FALSE(tween.IsRunning());
    // Two seconds of frames, twice what the full run needs, so a routine that survived Set would
    // have moved the value and called back.
    engine.RunFrames(8, TimeSpan::FromSeconds(0.25));
    EXPECT_EQ(tween.CurrentValue(), 0.0F);
    EXPECT_EQ(callbacks, 0);
}

// The active check is made only when Run is called. After that the routine belongs to the
// manager's object, so one frame before and three after the disabling add up to 1.
TEST_F(TweenerTest, KeepsRunningWhileTheOwnerIsDisabled) {
    Tweener tween = Make(1.0F);
    tween.Run(1.0F, CountCallback());
    engine.Frame(TimeSpan::FromSeconds(0.25));
    panel.SetActive(false);
    engine.RunFrames(3, TimeSpan::FromSeconds(0.25));
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_EQ(tween.CurrentValue(), 1.0F);
    EXPECT_EQ(callbacks, 1);
}

// The manager still resumes the routine after the panel is gone; Tween then finds its owner handle
// empty and returns before it changes the value.
TEST_F(TweenerTest, AnOwnerDestroyedEndsTheTweenWithoutListenersOrCallback) {
    auto tween = MakeOwned(1.0F);
    tween->Run(1.0F, CountCallback());
    engine.Frame(TimeSpan::FromSeconds(0.25));
    EXPECT_THAT(received, ElementsAre(0.25F));
    received.clear();
    engine::DestroyNow(panel);
    engine.RunFrames(5, TimeSpan::FromSeconds(0.25));
    EXPECT_FALSE(tween->IsRunning());
    EXPECT_THAT(received, IsEmpty());
    EXPECT_EQ(callbacks, 0);
}

// Destroyed before the first frame, so a single recorded value would mean that the routine
// outlived its tweener.
TEST_F(TweenerTest, ATweenerThatGoesStopsItsRoutine) {
    auto tween = MakeOwned(1.0F);
    tween->Run(1.0F, CountCallback());
    tween.reset();
    engine.RunFrames(5, TimeSpan::FromSeconds(0.25));
    EXPECT_THAT(received, IsEmpty());
    EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace game::framework::utilities::animation
