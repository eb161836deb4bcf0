// The remembered value of a display: its key, Run's store and timing, the
// sign-in and log-out rules.

#include "game/shell/liminal/liminal_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shell/liminal/liminal_test_kit.h"
#include "engine/scene/handle.h"
#include "platform/time/time_span.h"
#include "testing/time/durations.h"

namespace game::shell::liminal {
namespace {

using engine::SceneObject;
using platform::time::TimeSpan;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using test_kit::time::kQuarter;

// Notes what the base asks of its visuals.
class RecordingDisplay final : public LiminalObject {
public:
    // The notes go into the fixture's vector, held by reference, so a test can still read them
    // after the display is destroyed.
    explicit RecordingDisplay(std::vector<std::string>& calls) : calls_(calls) {}
    void RunAnimation(float startValue, float endValue) override {
        // The casts cut off fractions, so 10.7 would be noted as 10; the tests keep to whole
        // numbers.
        calls_.push_back("animate " + std::to_string(int(startValue)) + " to " + std::to_string(int(endValue)));
    }
    void SetVisualsToOldValue(float oldValue) override { calls_.push_back("show " + std::to_string(int(oldValue))); }

private:
    std::vector<std::string>& calls_;
};

class LiminalObjectTest : public LiminalTest {
public:
    std::vector<std::string> calls;

    RecordingDisplay& Add(SceneObject& object) { return *object.AddComponent<RecordingDisplay>(calls); }
    // A display enabled with `value` remembered, after the frame that starts it.
    RecordingDisplay& Remembering(SceneObject& object, float value) {
        // The object stays inactive until the value is stored. Added to an active object with
        // nothing stored, the display would count as a fresh sign-in and show its first value at
        // once instead of animating.
        object.SetActive(false);
        RecordingDisplay& display = Add(object);
        // The key depends on the object's name and place, so it can be asked for only once the
        // component is on its object.
        store->SetFloat(display.GetPreferenceID(), value);
        object.SetActive(true);
        engine.Frame();
        // Enabling may already have shown the value; dropping those notes leaves each test with
        // just the calls it causes itself.
        calls.clear();
        return display;
    }
};

struct KeyCase {
    const char* name;
    // A function and not a ready display, because the objects can be built only in the scene of
    // the running test.
    std::function<LiminalObject&(LiminalObjectTest&)> make;
    const char* key;
};

class PreferenceKeyTest : public LiminalObjectTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PreferenceKeyTest, ComposesTheKey) { EXPECT_EQ(GetParam().make(*this).GetPreferenceID(), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(
    Keys, PreferenceKeyTest,
    ::testing::Values(
        KeyCase{"EverythingIgnored",
                [](LiminalObjectTest& t) -> LiminalObject& {
                    LiminalObject& display = t.Add(t.root.CreateChild("Panel").CreateChild("Coins"));
                    // Each flag empties its own part of the key, while the three pairs of
                    // parentheses stay.
                    display.ignoreHierarchy = display.ignoreObjectName = display.ignoreSceneName = true;
                    return display;
                },
                "()()()"},
        KeyCase{"RootWithoutParent", [](LiminalObjectTest& t) -> LiminalObject& { return t.Add(t.root); },
                "(Base)(Root)()"},
        KeyCase{"NestedWithGuid",
                [](LiminalObjectTest& t) -> LiminalObject& {
                    // The third child of a panel that is the first child of the root.
                    SceneObject& panel = t.root.CreateChild("Panel");
                    // Siblings fix the numbers at the end of the key. "Other" comes after the
                    // panel, which keeps index 0; A and B come before "Potential", which gets
                    // index 2, hence "_0_2".
                    t.root.CreateChild("Other");
                    panel.CreateChild("A");
                    panel.CreateChild("B");
                    LiminalObject& display = t.Add(panel.CreateChild("Potential"));
                    display.SetGuid("player-7");
                    return display;
                },
                "(Base)(Potential)(player-7)_0_2"},
        KeyCase{"NestedWithoutHierarchy",
                [](LiminalObjectTest& t) -> LiminalObject& {
                    t.root.CreateChild("A");
                    LiminalObject& display = t.Add(t.root.CreateChild("Energy"));
                    // As the second child of the root the object has a sibling before it, yet no
                    // index follows the key once the hierarchy is ignored.
                    display.ignoreHierarchy = true;
                    return display;
                },
                "(Base)(Energy)()"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiminalObjectTest, RunWithoutAChangeShowsTheOldValueAndSchedulesNothing) {
    RecordingDisplay& display = Remembering(root.CreateChild("Coins"), 40.0F);
    display.SetUpcomingValue(40.0F);
    display.Run(true, 0.0);
    // With a delay of zero a scheduled action would come due within these frames, so the single
    // note shows that there was none.
    engine.RunFrames(3);
    EXPECT_THAT(calls, ElementsAre("show 40"));
    EXPECT_EQ(StoredValue(display), 40.0F);
}

TEST_F(LiminalObjectTest, RunStoresTheNewValueAtOnceAndAnimatesAfterTheDelay) {
    RecordingDisplay& display = Remembering(root.CreateChild("Coins"), 10.0F);
    display.SetUpcomingValue(250.0F);
    display.Run(true, 0.5);
    // Both the store and OldValue already hold 250 while the visuals still show 10. The animation
    // therefore has to carry its own start value.
    EXPECT_EQ(StoredValue(display), 250.0F);
    EXPECT_EQ(display.OldValue(), 250.0F);
    EXPECT_THAT(calls, ElementsAre("show 10"));

    // One quarter of a second is less than the delay of 0.5; the second quarter reaches it and the
    // action runs in that frame.
    engine.Frame(kQuarter);
    EXPECT_THAT(calls, ElementsAre("show 10"));
    engine.Frame(kQuarter);
    EXPECT_THAT(calls, ElementsAre("show 10", "animate 10 to 250"));
}

TEST_F(LiminalObjectTest, RunWithoutAnimationJumps) {
    RecordingDisplay& display = Remembering(root.CreateChild("Coins"), 10.0F);
    display.SetUpcomingValue(20.0F);
    display.Run(false, 0.5);
    // Without animation the delay plays no part: the old and the new value are shown one after the
    // other inside Run.
    EXPECT_THAT(calls, ElementsAre("show 10", "show 20"));
    EXPECT_EQ(StoredValue(display), 20.0F);
    // A full second passes, twice the delay, and adds no call.
    engine.RunFrames(4, kQuarter);
    EXPECT_EQ(calls.size(), 2U);
}

TEST_F(LiminalObjectTest, TheAnimationIsSkippedWhenTheObjectIsInactiveAtTheActionsTime) {
    SceneObject& object = root.CreateChild("Coins");
    RecordingDisplay& display = Remembering(object, 10.0F);
    display.SetUpcomingValue(30.0F);
    display.Run(true, 0.25);
    // The object was active when Run was called, so it is the state at the action's time that
    // decides.
    object.SetActive(false);
    engine.RunFrames(2, kQuarter);
    EXPECT_THAT(calls, ElementsAre("show 10"));
    // The value counts as seen.
    EXPECT_EQ(StoredValue(display), 30.0F);
}

TEST_F(LiminalObjectTest, ADisplayDestroyedBeforeItsActionRunsNothing) {
    SceneObject& object = root.CreateChild("Coins");
    RecordingDisplay& display = Remembering(object, 10.0F);
    display.SetUpcomingValue(30.0F);
    display.Run(true, 0.25);
    // The action is still pending here. It must find that its display is gone and not call into
    // it.
    engine::DestroyNow(object);
    engine.RunFrames(3, kQuarter);
    EXPECT_THAT(calls, ElementsAre("show 10"));
}

TEST_F(LiminalObjectTest, AFreshSignInShowsAndStoresTheFirstValueAtOnce) {
    RecordingDisplay& display = Add(root.CreateChild("Coins"));
    engine.Frame();
    // Nothing is stored under the key, which is what makes the sign-in fresh.
    EXPECT_TRUE(display.IsFreshLogin());
    // The first value ends the fresh state without any call of Run.
    display.SetUpcomingValue(70.0F);
    EXPECT_FALSE(display.IsFreshLogin());
    EXPECT_THAT(calls, ElementsAre("show 70"));
    EXPECT_EQ(StoredValue(display), 70.0F);

    display.Run(true, 0.25);
    engine.RunFrames(3, kQuarter);
    // Run finds 70 both as old and as upcoming value, so it shows it once more and animates
    // nothing.
    EXPECT_THAT(calls, ElementsAre("show 70", "show 70"));
}

TEST_F(LiminalObjectTest, LogOutForgetsTheValueAndTheNextSignInJumps) {
    RecordingDisplay& display = Remembering(root.CreateChild("Coins"), 10.0F);
    // The value is set but never run, so log-out has both an old value of 10 and an upcoming one
    // of 20 to clear.
    display.SetUpcomingValue(20.0F);
    events.OnLogOut.Trigger();
    // The key itself is gone; a stored zero would not count as a fresh sign-in.
    EXPECT_FALSE(Stored(display));
    EXPECT_EQ(display.OldValue(), 0.0F);
    EXPECT_EQ(display.UpcomingValue(), 0.0F);

    events.OnLogIn.Trigger();
    EXPECT_TRUE(display.IsFreshLogin());
    display.SetUpcomingValue(35.0F);
    // The list holds one note, so neither log-out nor sign-in touched the visuals.
    EXPECT_THAT(calls, ElementsAre("show 35"));
    EXPECT_EQ(StoredValue(display), 35.0F);
}

TEST_F(LiminalObjectTest, SignInAndReEnableShowTheRememberedValue) {
    SceneObject& object = root.CreateChild("Coins");
    RecordingDisplay& display = Remembering(object, 10.0F);
    // Written past the display, which still holds 10; reading 15 afterwards shows that sign-in
    // loads from the store again.
    store->SetFloat(display.GetPreferenceID(), 15.0F);
    events.OnLogIn.Trigger();
    EXPECT_FALSE(display.IsFreshLogin());
    EXPECT_EQ(display.OldValue(), 15.0F);

    store->SetFloat(display.GetPreferenceID(), 18.0F);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_THAT(calls, ElementsAre("show 15", "show 18"));
}

TEST_F(LiminalObjectTest, SetGuidLoadsTheOldValueUnderTheNewKeyOnly) {
    RecordingDisplay& display = Remembering(root.CreateChild("Potential"), 10.0F);
    display.SetGuid("player-1");
    // Nothing is stored under the key with the new guid, so the 10 of the former key must not
    // carry over.
    EXPECT_EQ(display.OldValue(), 0.0F);
    store->SetFloat(display.GetPreferenceID(), 64.0F);
    // Setting the same guid again still reloads; it is not passed over as unchanged.
    display.SetGuid("player-1");
    EXPECT_EQ(display.OldValue(), 64.0F);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(LiminalObjectTest, ADestroyedDisplayNoLongerHearsTheSignInEvents) {
    SceneObject& object = root.CreateChild("Coins");
    RecordingDisplay& display = Remembering(object, 10.0F);
    // The key is copied first, since the reference to the display dangles after DestroyNow.
    const std::string key = display.GetPreferenceID();
    engine::DestroyNow(object);
    events.OnLogOut.Trigger();
    events.OnLogIn.Trigger();
    // A display that still listened would have removed its key at log-out.
    EXPECT_TRUE(store->HasKey(key));
    EXPECT_THAT(calls, IsEmpty());
}

}  // namespace
}  // namespace game::shell::liminal
