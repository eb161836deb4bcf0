/*
 * Drives VKDAnimatedRect on a backdrop and RectTransition on a panel through quarter-second
 * frames, and checks the rectangle they leave behind. Each fixture builds its objects under a
 * Canvas; the tests then start, interrupt, hide or set an animation and compare position, opacity,
 * scale and active state. The start is posed inside the call that begins a play, so a position can
 * be read before the first frame runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/toolkit/animation/animated_rect.h"
#include "game/toolkit/animation/rect_transition.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/easing_curve.h"
#include "testing/engine/engine_fixture.h"
#include "testing/time/durations.h"

namespace game::toolkit::animation {
namespace {

using engine::Canvas;
using engine::EasingCurve;
using engine::GroupVisibility;
using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;
using platform::time::TimeSpan;

using test_kit::time::kQuarter;

class AnimatedRectTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& backdrop = root.CreateChild("Backdrop");
    VKDAnimatedRect& animated = *backdrop.AddComponent<VKDAnimatedRect>();

    // Group 0 slides right and fades in over 1 s, linearly, through a key at
    // its middle; group 1 grows the backdrop.
    AnimatedRectTest() {
        root.AddComponent<Canvas>();
        RectAnimationGroup slide;
        slide.duration = 1.0F;
        slide.curve = EasingCurve::Linear();
        // The middle key sets only the position, so the opacity runs straight from 0 to 1 while x
        // bends: 20 units in the first half second, 80 in the second.
        slide.keys = {{0.0F, {Vector2{0, 0}, {}, {}, 0.0F}},
                      {0.5F, {Vector2{20, 0}, {}, {}, {}}},
                      {1.0F, {Vector2{100, 0}, {}, {}, 1.0F}}};
        RectAnimationGroup grow;
        grow.keys = {{0.0F, {{}, {}, Vector2{1, 1}, {}}}, {1.0F, {{}, {}, Vector2{2, 2}, {}}}};
        // groupIndex stays 0, so slide is the group that plays and grow is its adjacent group.
        animated.groups = {slide, grow};
    }
    float X() const { return backdrop.GetComponent<LayoutRect>()->AnchoredPosition().x; }
    // The fixture adds no GroupVisibility; it exists once a pose has set an opacity, so read this
    // only after a play or a set.
    float Opacity() const { return backdrop.GetComponent<GroupVisibility>()->Opacity(); }
};

TEST_F(AnimatedRectTest, PlaysTheGroupForwardAndReversedAtItsSpeed) {
    struct Case {
        bool reversed;
        float speed;
        std::vector<float> xs;  // the start, then after each quarter-second frame
    };
    // At speed 1, 10 is halfway to the key at 20 and 60 is halfway from 20 to 100. At speed 2 the
    // play takes 0.5 s, so its one inner frame lands on the middle key.
    for (const Case& c : {Case{false, 1.0F, {0, 10, 20, 60, 100}}, Case{false, 2.0F, {0, 20, 100}},
                          Case{true, 1.0F, {100, 60, 20, 10, 0}}, Case{true, 2.0F, {100, 20, 0}}}) {
        animated.PlayAnimationGroup(c.reversed, c.speed);
        std::vector<float> xs{X()};
        while (animated.IsPlaying()) {
            engine.Frame(kQuarter);
            xs.push_back(X());
        }
        EXPECT_EQ(xs, c.xs) << "reversed " << c.reversed << " speed " << c.speed;
        EXPECT_EQ(Opacity(), c.reversed ? 0.0F : 1.0F);
    }
}

TEST_F(AnimatedRectTest, SettingTheGroupPosesAtOnceAndResetsTheOthers) {
    LayoutRect& rect = LayoutRect::On(backdrop);
    // A scale that neither key of group 1 holds, so the 1 expected below can only come from posing
    // that group at its start.
    rect.SetLocalScale({3, 3});
    animated.SetAnimationsGroupTo(1.0F, true, false);
    EXPECT_EQ(X(), 100.0F);
    EXPECT_EQ(Opacity(), 1.0F);
    EXPECT_EQ(rect.LocalScale(), (Vector2{1, 1}));
    // Reversed, the value 1 means the time 1 - 1 = 0, the start of the slide.
    animated.SetAnimationsGroupTo(1.0F, false, true);
    EXPECT_EQ(X(), 0.0F);
    EXPECT_FALSE(animated.IsPlaying());
}

TEST_F(AnimatedRectTest, APlayStartedDuringAnotherStopsIt) {
    animated.PlayAnimationGroup();
    engine.RunFrames(2, kQuarter);
    animated.PlayAnimationGroup(true, 1.0F, EasingCurve::Linear());
    // The first play had reached x = 20; the new one jumps to its own start, the group's end,
    // within the call.
    EXPECT_EQ(X(), 100.0F);
    engine.RunFrames(6, kQuarter);
    EXPECT_EQ(X(), 0.0F);
    EXPECT_FALSE(animated.IsPlaying());
}

TEST_F(AnimatedRectTest, APlayThatCannotRunOrIsHiddenEndsAtItsEnd) {
    animated.PlayAnimationGroup();
    engine.Frame(kQuarter);
    backdrop.SetActive(false);
    EXPECT_EQ(X(), 100.0F);
    EXPECT_FALSE(animated.IsPlaying());
    // The object is still inactive, so the reversed play lands on its end, x = 0, without a frame.
    animated.PlayAnimationGroup(true);
    EXPECT_EQ(X(), 0.0F);
    backdrop.SetActive(true);
    animated.PlayAnimationGroup(false, 0.0F);
    EXPECT_EQ(X(), 100.0F);
    EXPECT_FALSE(animated.IsPlaying());
}

class RectTransitionTest : public test_kit::engine::EngineTest {
public:
    static constexpr Vector2 kRest{10, 20};
    static constexpr float kWidth = 300;

    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& page = root.CreateChild("Page");
    SceneObject& panel = page.CreateChild("Panel");
    RectTransition* transition = nullptr;

    // A panel three quarters of its page wide, resting at kRest; 1 s slides.
    RectTransitionTest() {
        root.AddComponent<Canvas>();
        LayoutRect::On(page).SetSizeDelta({400, 600});
        LayoutRect& rect = LayoutRect::On(panel);
        // The anchors span half of the 400 wide page, 200, and the size delta adds 100, which
        // makes kWidth.
        rect.SetAnchors({0.25F, 0}, {0.75F, 1});
        rect.SetSizeDelta({100, 0});
        rect.SetAnchoredPosition(kRest);
        transition = panel.AddComponent<RectTransition>();
        transition->duration = 1.0F;
        engine.Frame();
    }
    Vector2 Position() const { return panel.GetComponent<LayoutRect>()->AnchoredPosition(); }
};

TEST_F(RectTransitionTest, InFromTheRightEndsExactlyAtRestAndOutToTheLeftEndsHidden) {
    EXPECT_EQ(transition->duration, 1.0F);
    panel.SetActive(false);
    transition->AnimateInRight();
    EXPECT_TRUE(panel.IsActiveSelf());
    EXPECT_EQ(Position(), (Vector2{kRest.x + kWidth, kRest.y}));
    engine.RunFrames(2, kQuarter);
    // The test sets no curve, so only the bounds are checked halfway.
    EXPECT_GT(Position().x, kRest.x);
    EXPECT_LT(Position().x, kRest.x + kWidth);
    engine.RunFrames(2, kQuarter);
    EXPECT_EQ(Position(), kRest);
    EXPECT_FALSE(transition->IsAnimating());

    transition->AnimateOutLeft();
    // After three of the four frames the panel must still be active: it is hidden only once the
    // slide has ended.
    engine.RunFrames(3, kQuarter);
    EXPECT_TRUE(panel.IsActiveSelf());
    engine.Frame(kQuarter);
    EXPECT_EQ(Position(), (Vector2{kRest.x - kWidth, kRest.y}));
    EXPECT_FALSE(panel.IsActiveSelf());
}

TEST_F(RectTransitionTest, TwoCallsInARowEndWhereTheSecondSays) {
    transition->AnimateInRight();
    engine.Frame(kQuarter);
    transition->AnimateOutLeft();
    engine.RunFrames(5, kQuarter);
    EXPECT_EQ(Position(), (Vector2{kRest.x - kWidth, kRest.y}));
    EXPECT_FALSE(panel.IsActiveSelf());

    transition->AnimateOutLeft();
    // No frame runs between the two calls, and the panel was left inactive above, so this call
    // must also show it again.
    transition->AnimateInRight();
    engine.RunFrames(5, kQuarter);
    EXPECT_EQ(Position(), kRest);
    EXPECT_TRUE(panel.IsActiveSelf());
}

TEST_F(RectTransitionTest, ASlideEndsAtItsTargetAtOnceWhenItsPanelIsHiddenOrCannotBeShown) {
    transition->AnimateOutLeft();
    engine.Frame(kQuarter);
    // Hiding the page takes the panel out of the hierarchy through its parent; the slide still
    // ends by making the panel itself inactive.
    page.SetActive(false);
    EXPECT_EQ(Position(), (Vector2{kRest.x - kWidth, kRest.y}));
    EXPECT_FALSE(panel.IsActiveSelf());
    EXPECT_FALSE(transition->IsAnimating());

    // The page is still inactive, so both slides reach their targets with no frame run: x = 10,
    // then x = -290.
    transition->AnimateInRight();
    EXPECT_EQ(Position(), kRest);
    transition->AnimateOutLeft();
    EXPECT_EQ(Position(), (Vector2{kRest.x - kWidth, kRest.y}));
    EXPECT_FALSE(panel.IsActiveSelf());
}

}  // namespace
}  // namespace game::toolkit::animation
