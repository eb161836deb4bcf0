/*
 * Drives buttons through simulated pointer gestures and frames, and checks clicks, colours, label
 * texts and scale. The fixture builds each button under one canvas and counts its callbacks in
 * clicks. Gestures find the button by the path "Canvas/Button", so tests that make several buttons
 * destroy each one before making the next. The last two tests put ButtonActivator and
 * MatchBarButton on the same object as the button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/toolkit/buttons/button_activator.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::buttons {
namespace {

using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using test_kit::engine::Pointer;

class ButtonsTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    Pointer pointer{engine};
    int clicks = 0;

    // Every button is made under root, so the canvas has to be on it before a test body runs.
    ButtonsTest() { root.AddComponent<engine::Canvas>(); }

    // Adds a listener that counts clicks and runs one frame, so that the new size has been laid
    // out before a test points at the button.
    PressReleasableAnimatedButton& Make(bool rounded = true) {
        PressReleasableAnimatedButton* button = rounded ? BuildGenericRoundedButton(root, "Button", "Go")
                                                        : BuildGenericSquareButton(root, "Button", "Go");
        LayoutRect::On(button->Object()).SetSizeDelta({120.0F, 40.0F});
        button->buttonCallback.Add([this] { ++clicks; });
        engine.Frame();
        return *button;
    }
    // Reads x alone, which is enough because the tests scale both axes alike.
    float Scale(const PressReleasableAnimatedButton& button) const {
        return button.Object().GetComponent<LayoutRect>()->LocalScale().x;
    }
};

// Each row runs one gesture on a fresh button and gives the number of callbacks expected from it.
TEST_F(ButtonsTest, OnlyAReleaseOverAnEnabledButtonRaisesTheCallbackOnce) {
    const struct {
        const char* name;
        std::function<void(ButtonsTest&, PressReleasableAnimatedButton&)> gesture;
        int clicks;
    } cases[] = {
        {"tap", [](ButtonsTest& t, PressReleasableAnimatedButton&) { t.pointer.Tap("Canvas/Button"); }, 1},
        {"dragged off before release",
         [](ButtonsTest& t, PressReleasableAnimatedButton&) {
             t.pointer.Press("Canvas/Button");
             // The case relies on this point lying off the button, so that the release is no
             // click.
             t.pointer.MoveTo({10.0F, 10.0F});
             t.pointer.Release();
         },
         0},
        {"disabled",
         [](ButtonsTest& t, PressReleasableAnimatedButton& button) {
             button.SetEnabled(false);
             t.pointer.Tap("Canvas/Button");
         },
         0},
        {"disabled during the press",
         [](ButtonsTest& t, PressReleasableAnimatedButton& button) {
             t.pointer.Press("Canvas/Button");
             // The press was accepted while the button was enabled, so this shows that the state
             // at release decides whether the callback is raised.
             button.SetEnabled(false);
             t.pointer.Release();
         },
         0},
        {"enabled again",
         [](ButtonsTest& t, PressReleasableAnimatedButton& button) {
             button.SetEnabled(false);
             button.SetEnabled(true);
             t.pointer.Tap("Canvas/Button");
         },
         1},
    };
    for (const auto& c : cases) {
        PressReleasableAnimatedButton& button = Make();
        // The counter belongs to the fixture and would otherwise carry clicks over from the row
        // before.
        clicks = 0;
        c.gesture(*this, button);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Destroyed at once, so that the path in the next row finds the new button and not this
        // one.
        engine::DestroyNow(button.Object());
    }
}

TEST_F(ButtonsTest, TheLookFollowsTheEnabledStateForBothKinds) {
    for (const bool rounded : {true, false}) {
        PressReleasableAnimatedButton& button = Make(rounded);
        auto* image = button.Object().GetComponent<engine::Image>();
        EXPECT_EQ(image->SpriteName(), rounded ? GENERIC_ROUNDED_BUTTON_SPRITE : GENERIC_SQUARE_BUTTON_SPRITE);
        // Writing the field repaints nothing. The colour reaches the image when SetEnabled(true)
        // applies the look below, and a value of its own shows that the field was read.
        button.enabledColor = Color{0.0F, 0.5F, 1.0F, 1.0F};
        button.SetEnabled(false);
        EXPECT_FALSE(button.Active());
        EXPECT_FALSE(button.EngineButton()->IsInteractable());
        EXPECT_EQ(image->GetColor(), PressReleasableAnimatedButton::DEFAULT_DISABLED_COLOR);
        button.SetEnabled(true);
        EXPECT_TRUE(button.EngineButton()->IsInteractable());
        EXPECT_EQ(image->GetColor(), (Color{0.0F, 0.5F, 1.0F, 1.0F}));
        engine::DestroyNow(button.Object());
    }
}

// The second label sits two levels down under an inactive object, so the test covers both the
// recursion and the lack of an active check.
TEST_F(ButtonsTest, SetTextOnAllChildrenReachesInactiveLabels) {
    PressReleasableAnimatedButton& button = Make();
    SceneObject& hidden = button.Object().CreateChild("Hidden");
    hidden.SetActive(false);
    auto* deep = hidden.CreateChild("Deep").AddComponent<engine::TextLabel>();
    button.SetTextOnAllChildren("Buy");
    EXPECT_EQ(button.Object().Find("Label")->GetComponent<engine::TextLabel>()->Text(), "Buy");
    EXPECT_EQ(deep->Text(), "Buy");
}

// The resting scale is 2 and not 1, which shows that the dip is a share of the scale found at the
// press: 2.0 * 0.92 = 1.84.
TEST_F(ButtonsTest, APressDipsTheScaleAndTheReleaseBringsItBack) {
    PressReleasableAnimatedButton& button = Make();
    LayoutRect::On(button.Object()).SetLocalScale({2.0F, 2.0F});
    pointer.Press("Canvas/Button");
    // Enough frames for the press animation to finish, so the exact end value can be compared.
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(Scale(button), 2.0F * PressReleasableAnimatedButton::PRESSED_SCALE);
    pointer.Release();
    // No frame has run since the release, so the scale must still be below rest: the spring back
    // is animated, not a jump.
    EXPECT_LT(Scale(button), 2.0F);
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(Scale(button), 2.0F);

    // A quick second press while the first one springs back keeps the rest.
    pointer.Tap("Canvas/Button");
    // No frame runs between the two taps, so the second press finds the first release unfinished.
    // Taking the current scale as the rest there could leave the button smaller for good.
    pointer.Tap("Canvas/Button");
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(Scale(button), 2.0F);

    // Disabled: no dip.
    button.SetEnabled(false);
    pointer.Press("Canvas/Button");
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(Scale(button), 2.0F);
    pointer.Release();

    // Hidden mid-press: at rest at once.
    button.SetEnabled(true);
    pointer.Press("Canvas/Button");
    engine.RunFrames(2);
    button.Object().SetActive(false);
    // Checked without running another frame, so hiding the button has to restore the scale by
    // itself.
    EXPECT_FLOAT_EQ(Scale(button), 2.0F);
}

// The taps confirm that the activator changes whether the button reacts, as well as the flag that
// Active() reports.
TEST_F(ButtonsTest, TheActivatorSwitchesTheButtonOfItsObject) {
    PressReleasableAnimatedButton& button = Make();
    auto* activator = button.Object().AddComponent<ButtonActivator>();
    activator->DisableButton();
    pointer.Tap("Canvas/Button");
    EXPECT_FALSE(button.Active());
    EXPECT_EQ(clicks, 0);
    activator->ActivateButton();
    pointer.Tap("Canvas/Button");
    EXPECT_TRUE(button.Active());
    EXPECT_EQ(clicks, 1);
}

// Only the engine button is switched off here. The animated button stays active, so the missing
// clicks come from the interactable flag alone.
TEST_F(ButtonsTest, ADisabledBarButtonIgnoresPressesAndShowsItsIconAtHalfAlphaUntilEnabled) {
    PressReleasableAnimatedButton& button = Make();
    auto* iconImage = button.Object().CreateChild("Icon").AddComponent<engine::Image>();
    iconImage->SetColor(Color{1.0F, 0.0F, 0.0F, 0.2F});
    // The object is inactive while the bar button is added, so its icon can be assigned before
    // OnWake runs and colours it.
    button.Object().SetActive(false);
    auto* bar = button.Object().AddComponent<MatchBarButton>();
    bar->icon = iconImage;
    button.Object().SetActive(true);
    EXPECT_EQ(iconImage->GetColor(), Color{}) << "woken";
    // Waking left the icon white, so it is tinted again; otherwise the check after ToggleOff would
    // pass even if the call did nothing.
    iconImage->SetColor(Color{1.0F, 0.0F, 0.0F, 0.2F});
    bar->ToggleOff();
    EXPECT_EQ(iconImage->GetColor(), Color{});

    bar->DisableButton();
    EXPECT_EQ(iconImage->GetColor(), Color{}.WithAlpha(0.5F));
    pointer.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 0);
    bar->ToggleOn();
    EXPECT_EQ(iconImage->GetColor(), Color{});
    // The icon looks enabled again at this point, yet the tap must still be refused.
    pointer.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 0) << "toggling does not enable";

    bar->EnableButton();
    pointer.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(iconImage->GetColor(), Color{});
}

}  // namespace
}  // namespace game::toolkit::buttons
