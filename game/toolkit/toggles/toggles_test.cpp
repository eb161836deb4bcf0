/*
 * Checks single toggles, groups and ExtendedToggle on the fixture's canvas, partly by calling Set
 * and partly by tapping. Most tests compare the shared log, whose order matters: within a group
 * the toggle going off is heard before the one coming on. Where set-up itself writes to the log,
 * the tests clear it before the step they check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/toolkit/toggles/toggle_fixture.h"

namespace game::toolkit::toggles {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// Reads the states in the given order; the pointers must not be null.
std::vector<bool> States(const std::vector<PressReleasableAnimatedToggle*>& toggles) {
    std::vector<bool> states;
    for (const auto* toggle : toggles) states.push_back(toggle->IsToggled());
    return states;
}

TEST_F(ToggleTest, RegisterSwitchesOnOnlyAStartActiveToggleOrTheFirstOfAGroupThatRequiresOne) {
    const struct {
        const char* name;
        bool requireActive;
        std::vector<bool> startActive;
        std::vector<bool> states;
        Texts log;
    } cases[] = {
        {"free group, none starts active", false, {false, false}, {false, false}, {}},
        {"free group, the second starts active", false, {false, true}, {false, true}, {}},
        {"requires one, none starts active: the first", true, {false, false, false}, {true, false, false}, {}},
        {"requires one, the third starts active: the first hears false", true, {false, false, true},
         {false, false, true}, {"A:false"}},
        {"two start active: the later one wins", false, {true, true}, {false, true}, {"A:false"}},
    };
    // In the fourth case Register(A) finds no active toggle and switches A on, B stays off, then
    // C's startActive switches C on. A goes off with its callback, which is the one entry in the
    // log; the switches made by Register itself are silent.
    for (const auto& c : cases) {
        for (engine::SceneObject* child : row.Children()) engine::DestroyNow(*child);
        // The group goes as well as the toggles, so the next case starts with its own flag and no
        // active toggle.
        if (auto* old = row.GetComponent<PressReleasableAnimatedToggleGroup>()) engine::DestroyNow(*old);
        PressReleasableAnimatedToggleGroup& group = MakeGroup(c.requireActive);
        std::vector<PressReleasableAnimatedToggle*> toggles;
        const std::string names = "ABC";
        for (std::size_t i = 0; i < c.startActive.size(); ++i) {
            toggles.push_back(&Make(std::string(1, names[i]), c.startActive[i]));
        }
        // Before registering, the toggles are independent, so in the last case both are on at
        // once.
        EXPECT_EQ(States(toggles), std::vector<bool>(c.startActive.begin(), c.startActive.end()))
            << c.name << ": the state starts as startActive";
        log.clear();
        for (auto* toggle : toggles) group.Register(*toggle);
        EXPECT_EQ(States(toggles), c.states) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
        EXPECT_EQ(group.Toggles().size(), toggles.size()) << c.name;
    }
}

TEST_F(ToggleTest, SwitchingOneOnSwitchesThePreviousOffAndItHearsFalse) {
    PressReleasableAnimatedToggleGroup& group = MakeGroup(false);
    auto& a = Make("A");
    auto& b = Make("B");
    auto& c = Make("C");
    for (auto* toggle : {&a, &b, &c}) group.Register(*toggle);

    a.Set(true, true);
    // B itself is silent here, but the group still switches A off with its callback, hence
    // "A:false" and no "B:true".
    b.Set(true, false);
    EXPECT_THAT(log, ElementsAre("A:true", "A:false")) << "Set without callback still tells the previous one";
    EXPECT_EQ(group.ActiveToggle(), &b);
    log.clear();

    Tap("C");
    EXPECT_THAT(log, ElementsAre("B:false", "C:true"));
    EXPECT_EQ(group.ActiveToggle(), &c);
    log.clear();

    // C is already on, so Set returns before it reaches the group or the listeners.
    c.Set(true, true);
    EXPECT_THAT(log, IsEmpty()) << "the state it has";
    Tap("C");
    EXPECT_THAT(log, ElementsAre("C:false")) << "a free group lets the active one go off";
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(ToggleTest, InAGroupThatRequiresOnePressingTheActiveToggleKeepsItOn) {
    PressReleasableAnimatedToggleGroup& group = MakeGroup(true);
    auto& a = Make("A");
    auto& b = Make("B");
    group.Register(a);
    group.Register(b);
    // Register(a) already switched A on, as the group had no active toggle. The press therefore
    // meets a toggle that is on and is dropped by the group.
    Tap("A");
    EXPECT_TRUE(a.IsToggled());
    EXPECT_THAT(log, IsEmpty());
    // The requirement stops a press from switching the active toggle off, not the selection from
    // moving to another one.
    Tap("B");
    EXPECT_THAT(log, ElementsAre("A:false", "B:true"));
}

TEST_F(ToggleTest, AToggleOutsideAGroupFlipsOnEachPressAndShowsItsLook) {
    auto& a = Make("A");
    // Changed after waking, while the toggle is off, so the graphic still has the off colour until
    // the first tap.
    a.onColor = engine::Color{0.0F, 1.0F, 0.0F, 1.0F};
    auto* look = a.Object().GetComponent<engine::Image>();
    EXPECT_EQ(look->GetColor(), PressReleasableAnimatedToggle::DEFAULT_OFF_COLOR);
    Tap("A");
    EXPECT_EQ(look->GetColor(), (engine::Color{0.0F, 1.0F, 0.0F, 1.0F}));
    Tap("A");
    EXPECT_THAT(log, ElementsAre("A:true", "A:false"));

    // The log keeps the two entries from the taps above; a third would mean the press got through.
    a.SetEnabled(false);
    Tap("A");
    EXPECT_EQ(log.size(), 2U) << "disabled through its button part";
}

TEST_F(ToggleTest, ClearTogglesForgetsTheGroupAndResetTogglesSwitchesAllOffSilently) {
    PressReleasableAnimatedToggleGroup& group = MakeGroup(true);
    auto& a = Make("A");
    auto& b = Make("B");
    group.Register(a);
    group.Register(b);
    // A came on when it was registered, so this switches it off and logs "A:false"; the clear
    // below removes that entry.
    b.Set(true, false);
    log.clear();

    // Leaves no toggle on even though the group requires one: the flag limits presses, not
    // ResetToggles.
    group.ResetToggles();
    EXPECT_FALSE(a.IsToggled());
    EXPECT_FALSE(b.IsToggled());
    EXPECT_EQ(group.ActiveToggle(), nullptr);
    EXPECT_THAT(log, IsEmpty());

    // Switched on again so that ClearToggles has an active toggle to forget.
    a.Set(true, false);
    group.ClearToggles();
    EXPECT_TRUE(group.Toggles().empty());
    EXPECT_EQ(group.ActiveToggle(), nullptr);
    EXPECT_EQ(a.Group(), nullptr);
    EXPECT_TRUE(a.IsToggled()) << "forgotten toggles keep their states";
    // In the group, B coming on would have switched A off first. Now B reports alone, and A, still
    // on, is flipped off by its own press.
    Tap("B");
    Tap("A");
    EXPECT_THAT(log, ElementsAre("B:true", "A:false")) << "each on its own again";
}

TEST_F(ToggleTest, ADestroyedToggleLeavesTheGroup) {
    PressReleasableAnimatedToggleGroup& group = MakeGroup(false);
    auto& a = Make("A");
    auto& b = Make("B");
    group.Register(a);
    group.Register(b);
    a.Set(true, false);
    // A is the active toggle, so both the group's list and its active handle have to notice that
    // it is gone.
    engine::DestroyNow(a.Object());
    EXPECT_EQ(group.ActiveToggle(), nullptr);
    EXPECT_EQ(group.Toggles().size(), 1U);
    // With A gone there is no previous toggle to switch off, so the log holds no "A:false".
    b.Set(true, true);
    EXPECT_THAT(log, ElementsAre("B:true"));
}

TEST_F(ToggleTest, AnExtendedToggleRaisesItsOnAndOffEventsAndShowsItsObjects) {
    engine::SceneObject& onMark = root.CreateChild("OnMark");
    engine::SceneObject& offMark = root.CreateChild("OffMark");
    engine::SceneObject& object = ButtonObject(row, "X");
    // Set up by hand rather than with Make, because the object lists must be filled before OnWake
    // shows and hides their objects.
    object.SetActive(false);
    auto* toggle = object.AddComponent<ExtendedToggle>();
    toggle->onObjects = {onMark};
    toggle->offObjects = {offMark};
    object.SetActive(true);
    // The toggle wakes off, and waking alone has already hidden the on object and shown the off
    // one.
    EXPECT_FALSE(onMark.IsActiveSelf());
    EXPECT_TRUE(offMark.IsActiveSelf());
    toggle->OnToggledOn.Add([this] { log.push_back("on"); });
    toggle->OnToggledOff.Add([this] { log.push_back("off"); });
    toggle->toggleCallback.Add([this](bool on) { log.push_back(on ? "true" : "false"); });

    Tap("X");
    // toggleCallback is raised by the base class first, then OnToggledOn.
    EXPECT_THAT(log, ElementsAre("true", "on"));
    EXPECT_TRUE(onMark.IsActiveSelf());
    EXPECT_FALSE(offMark.IsActiveSelf());
    // A silent change still moves the objects; just the three events are held back.
    toggle->Set(false, false);
    EXPECT_THAT(log, ElementsAre("true", "on")) << "no events without the callback";
    EXPECT_FALSE(onMark.IsActiveSelf());
    EXPECT_TRUE(offMark.IsActiveSelf());
    // The silent switch-off left the toggle off, so this is a real change and adds "true", "on";
    // the next line adds "false", "off".
    toggle->Set(true, true);
    toggle->Set(false, true);
    EXPECT_THAT(log, ElementsAre("true", "on", "true", "on", "false", "off"));
}

}  // namespace
}  // namespace game::toolkit::toggles
