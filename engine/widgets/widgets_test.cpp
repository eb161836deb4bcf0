/*
 * Exercises widgets, their events, easing curves and clip playback by calling them directly or
 * running engine frames, then comparing what came out with exact expected values. Most checks work
 * by recording: a listener, trigger reaction or clip pose callback appends to a local list or
 * counter, and the test compares it after a series of calls. Since those series build up state,
 * the order of calls within a test matters. The callbacks hold references to the test's locals,
 * while the widgets belong to the fixture's scene, which outlives them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/ui_event.h"
#include "testing/engine/engine_fixture.h"
#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using Texts = std::vector<std::string>;

class WidgetsTest : public test_kit::engine::EngineTest {
public:
    // Initialised after the base class has set up the scene and before the constructor body runs,
    // so the body can already put the canvas on it.
    SceneObject& root = scene.CreateObject("Canvas");
    WidgetsTest() { root.AddComponent<Canvas>(); }
};

TEST_F(WidgetsTest, SliderLimitsRoundsWholeNumbersDownAndMovesItsFill) {
    SceneObject& object = root.CreateChild("Slider");
    auto* slider = object.AddComponent<Slider>();
    object.GetComponent<LayoutRect>()->SetSizeDelta({200, 20});
    LayoutRect& fill = LayoutRect::On(object.CreateChild("Fill"));
    // With no size of its own, the fill gets its whole width from what the slider does to its
    // rectangle.
    fill.SetSizeDelta({0, 0});
    slider->SetFillRect(&fill);
    slider->SetMaxValue(10);
    slider->SetValue(12);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetValue(-1);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.7F);
    EXPECT_FLOAT_EQ(slider->Value(), 2);

    struct Case {
        float value;
        float width;
    };
    // The range is still 0 to 10 and the slider 200 wide, so 5 is half the range and gives 100.
    // Whole numbers are still on, which leaves these values as they are. The x check shows that
    // the fill grows from the left edge of its parent.
    for (const Case& c : {Case{0, 0}, Case{5, 100}, Case{10, 200}}) {
        slider->SetValue(c.value);
        engine.Frame();
        EXPECT_FLOAT_EQ(fill.Width(), c.width) << c.value;
        EXPECT_FLOAT_EQ(fill.ParentRect().x, 0) << c.value;
    }
}

TEST_F(WidgetsTest, SliderRaisesItsChangeOnlyWhenTheStoredValueChanges) {
    auto* slider = root.CreateChild("Slider").AddComponent<Slider>();
    slider->SetMaxValue(4);
    std::vector<float> changes;
    slider->OnValueChanged().Add([&](float value) { changes.push_back(value); });
    slider->SetValue(3);
    slider->SetValue(3);
    slider->SetValue(9);      // clamped to 4
    slider->SetMaxValue(2);   // clamps the value to 2
    slider->SetMinValue(1);   // 2 stays
    // The stored 2 is already whole, so turning rounding on adds no entry to the list.
    slider->SetWholeNumbers(true);
    slider->SetValue(1.5F);   // rounded down to 1
    EXPECT_EQ(changes, (std::vector<float>{3, 4, 2, 1}));
}

TEST_F(WidgetsTest, UiEventOrderRemovalDuringARaiseAndDestroyedTargets) {
    UiEvent<int> event;
    Texts calls;
    // Declared ahead of the first listener, which captures it by reference and reads it only when
    // raised; by then it holds the token assigned below.
    UiEvent<int>::Token second = 0;
    event.Add([&](int value) {
        calls.push_back("first " + std::to_string(value));
        event.Remove(second);
    });
    second = event.Add([&](int value) { calls.push_back("second " + std::to_string(value)); });
    SceneObject& target = root.CreateChild("Target");
    event.Add(target, [&](int) { calls.push_back("target"); });
    // Raise walks a snapshot of the entries, so the second listener still runs although the first
    // has just removed it.
    event.Raise(1);
    DestroyNow(target);
    // The destroyed target's entry is erased before the snapshot is taken, and the second is
    // already gone. Only the first listener runs, and its repeated Remove finds nothing, which
    // leaves a count of 1.
    event.Raise(2);
    EXPECT_EQ(calls, (Texts{"first 1", "second 1", "target", "first 2"}));
    EXPECT_EQ(event.Count(), 1U);
}

TEST(UiEventTest, SlotHoldsOneListenerBesideTheOthers) {
    UiEvent<> event;
    Texts calls;
    event.Add([&] { calls.push_back("kept"); });
    // The name is captured by value because the loop variable is gone by the time the event is
    // raised. Each pass drops the previous slot entry, so only "three" remains, behind "kept".
    for (const char* name : {"one", "two", "three"}) event.ReplaceSlotListener([&, name] { calls.push_back(name); });
    event.Raise();
    // A null listener becomes an empty function: the old slot entry is removed, nothing is added,
    // and the slot token returns to 0.
    event.ReplaceSlotListener(nullptr);
    event.Raise();
    EXPECT_EQ(calls, (Texts{"kept", "three", "kept"}));
    // A copy belongs to another widget: no listeners.
    EXPECT_EQ(UiEvent<>(event).Count(), 0U);
}

TEST(EasingCurveTest, EaseInOutIsFlatAtItsEndsAndClamped) {
    const EasingCurve curve = EasingCurve::EaseInOut();
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5F), 0.5F);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
    // A small step estimates the slope at each end. A curve such as 3t²-2t³ gives about 0.003
    // here, while a straight line would give 1 and fail the 0.01 bound.
    const float h = 1e-3F;
    EXPECT_LT((curve.Evaluate(h) - curve.Evaluate(0)) / h, 0.01F);
    EXPECT_LT((curve.Evaluate(1) - curve.Evaluate(1 - h)) / h, 0.01F);
    EXPECT_FLOAT_EQ(curve.Evaluate(-2), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 1);
    EXPECT_FLOAT_EQ(EasingCurve::Linear().Evaluate(0.25F), 0.25F);
    // The line runs from 10 at time 0 to 20 at time 2, so time 0.5 is a quarter of the way: 10 +
    // 0.25 * 10 = 12.5.
    EXPECT_FLOAT_EQ(EasingCurve::Linear(0, 10, 2, 20).Evaluate(0.5F), 12.5F);
    EXPECT_FLOAT_EQ(EasingCurve().Evaluate(0.5F), 0);
}

TEST_F(WidgetsTest, AnimatorTriggersReactWhileActiveAndFlagsDefaultToFalse) {
    SceneObject& object = root.CreateChild("Animated");
    auto* animator = object.AddComponent<Animator>();
    Texts reactions;
    const auto token = animator->OnTrigger("Add", [&] { reactions.push_back("add"); });
    animator->OnTrigger("Skip", [&] { reactions.push_back("skip"); });
    animator->SetTrigger("Add");
    object.SetActive(false);
    // Set on an inactive object, the trigger is counted but its reaction does not run, neither now
    // nor on reactivation.
    animator->SetTrigger("Add");
    object.SetActive(true);
    animator->RemoveReaction(token);
    animator->SetTrigger("Add");
    animator->SetTrigger("Skip");
    EXPECT_EQ(reactions, (Texts{"add", "skip"}));
    // Counts the active call, the inactive one and the one after the reaction was removed, though
    // "add" was recorded just once.
    EXPECT_EQ(animator->TriggerCount("Add"), 3);
    EXPECT_TRUE(animator->IsTriggerSet("Add"));
    animator->ResetTrigger("Add");
    EXPECT_FALSE(animator->IsTriggerSet("Add"));
    EXPECT_FALSE(animator->GetBool("Flash"));
    animator->SetBool("Flash", true);
    EXPECT_TRUE(animator->GetBool("Flash"));
}

TEST_F(WidgetsTest, AnimatorRebindClearsTriggersFlagsAndLayersButKeepsClipsAndCounts) {
    SceneObject& object = root.CreateChild("Animated");
    auto* animator = object.AddComponent<Animator>();
    int reactions = 0;
    animator->OnTrigger("Go", [&] { ++reactions; });
    animator->AddClip(AnimationClip{"Idle", 1.0F, false, {}});
    animator->Play("Idle");
    animator->SetTrigger("Go");
    animator->SetBool("Open", true);

    animator->Rebind();
    EXPECT_FALSE(animator->IsTriggerSet("Go"));
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_EQ(animator->CurrentStateInfo(0).clipName, "");
    EXPECT_EQ(animator->TriggerCount("Go"), 1);
    // Nothing is registered again after the rebind, so a second reaction and a playing "Idle"
    // prove that both the reaction and the clip survived it.
    animator->SetTrigger("Go");
    animator->Play("Idle");
    EXPECT_EQ(reactions, 2);
    EXPECT_EQ(animator->CurrentStateInfo(0).clipName, "Idle");
}

// A clip that records the normalised times it posed.
struct ClipFixture {
    std::vector<float> poses;
    AnimationClip Clip(std::string name, float length, bool loop) {
        // The pose callback keeps a pointer to this fixture, so the fixture must outlive every
        // update of an animator holding the clip, or of a copy of that animator.
        return AnimationClip{std::move(name), length, loop, [this](float t) { poses.push_back(t); }};
    }
};

TEST_F(WidgetsTest, AnimatorPosesClipsAtTheirStartAndEndAndOnLayerMinusOne) {
    ClipFixture clips;
    auto* animator = root.CreateChild("Animated").AddComponent<Animator>();
    animator->AddClip(clips.Clip("Leave", 2.0F, false));
    // Layer -1 is read back as layer 0. Updating by zero time poses the clip without advancing it,
    // so each pass records exactly its start time.
    for (float at : {0.0F, 1.0F}) {
        animator->Play("Leave", -1, at);
        animator->Update(0);
        EXPECT_EQ(animator->CurrentStateInfo(0).clipName, "Leave");
        EXPECT_FLOAT_EQ(animator->CurrentStateInfo(0).normalizedTime, at);
    }
    EXPECT_EQ(clips.poses, (std::vector<float>{0.0F, 1.0F}));
    EXPECT_EQ(animator->CurrentStateInfo(1).clipName, "");
    // A copy plays its own clips, also once the original is gone.
    SceneObject* copy = Instantiate(animator->Object(), root);
    DestroyNow(animator->Object());
    auto* copied = copy->GetComponent<Animator>();
    // The copy was never told to play, so its state came with the instantiation. Its callback
    // still writes to the same list, making this the third pose.
    copied->Update(0);
    EXPECT_EQ(copied->CurrentStateInfo(0).clipName, "Leave");
    EXPECT_EQ(clips.poses.size(), 3U);
}

TEST_F(WidgetsTest, AnimatorFramesAdvanceClipsWhileEnabled) {
    const platform::time::TimeSpan frame = platform::time::TimeSpan::FromMilliseconds(250);
    struct Case {
        const char* name;
        bool loop;
        bool enabled;
        std::vector<float> times;  // after each of four quarter-second frames of a one-second clip
    };
    // Quarters are exact in binary floating point, so the time lists can be compared with plain
    // equality.
    for (const Case& c : {Case{"holds at its end", false, true, {0.25F, 0.5F, 0.75F, 1.0F}},
                          Case{"wraps", true, true, {0.25F, 0.5F, 0.75F, 0.0F}},
                          Case{"disabled stays", false, false, {0.0F, 0.0F, 0.0F, 0.0F}}}) {
        ClipFixture clips;
        SceneObject& object = root.CreateChild(c.name);
        auto* animator = object.AddComponent<Animator>();
        animator->AddClip(clips.Clip("Clip", 1.0F, c.loop));
        animator->SetEnabled(c.enabled);
        animator->Play("Clip", 0, 0);
        std::vector<float> times;
        for (int i = 0; i < 4; ++i) {
            engine.Frame(frame);
            times.push_back(animator->CurrentStateInfo(0).normalizedTime);
        }
        EXPECT_EQ(times, c.times) << c.name;
        if (!c.loop && c.enabled) {
            // One more frame past the end must neither move the time beyond 1 nor pose anything
            // else.
            engine.Frame(frame);
            EXPECT_FLOAT_EQ(animator->CurrentStateInfo(0).normalizedTime, 1.0F) << c.name;
            EXPECT_FLOAT_EQ(clips.poses.back(), 1.0F) << c.name;
        }
        // The clip fixture dies with this iteration; an animator left in the scene would call into
        // it during the next case's frames.
        DestroyNow(object);
    }
}

TEST_F(WidgetsTest, AnimatorPlayingAnUnknownClipWarnsOnceAndChangesNothing) {
    ClipFixture clips;
    auto* animator = root.CreateChild("Animated").AddComponent<Animator>();
    animator->AddClip(clips.Clip("Known", 1.0F, false));
    animator->Play("Known", 0, 0.5F);
    // Drops earlier log entries so that the count below covers just the unknown clip.
    test_kit::logging::LogCapture::Instance().Clear();
    animator->Play("Unknown", 0, 0);
    EXPECT_EQ(test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::WARNING).size(), 1U);
    EXPECT_EQ(animator->CurrentStateInfo(0).clipName, "Known");
    EXPECT_FLOAT_EQ(animator->CurrentStateInfo(0).normalizedTime, 0.5F);
}

TEST_F(WidgetsTest, ButtonClicksOnlyWhenItCanBeClicked) {
    SceneObject& object = root.CreateChild("Button");
    auto* button = object.AddComponent<Button>();
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    EXPECT_TRUE(button->Click());
    button->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    // The button itself is interactable again, so the refusal can come only from the group on its
    // parent.
    root.AddComponent<GroupVisibility>()->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
