/*
 * Pins when a component's hooks run as it is added, enabled, disabled, activated or copied. Most
 * of it is a table: each case acts on a fresh fixture, the recorder collects the hooks and the
 * case's own marks, and the whole list is compared with the expected one. The tests after the
 * table cover what it leaves out, namely the hooks that run every frame, their order, and the
 * flags behind IsActiveInScene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"

namespace engine {
namespace {

using platform::time::TimeSpan;
using test_kit::engine::RecordingComponent;
using Texts = std::vector<std::string>;

class LifeCycleTest : public test_kit::engine::EngineTest {};

// One row of the table. The act gets the fixture as a parameter because the rows are built once,
// outside any test, and so can't capture one.
struct LifeCycleCase {
    const char* name;
    std::function<void(LifeCycleTest&)> act;
    Texts expected;
};

// Each case records its hooks; "|" lines are the case's own marks between steps.
const std::vector<LifeCycleCase>& Cases() {
    static const std::vector<LifeCycleCase> cases = {
        {"AddedToAnActiveObjectWakesAndEnablesAtOnce",
         [](LifeCycleTest& t) {
             SceneObject& object = t.scene.CreateObject("Obj");
             t.Record(object, "A");
             t.Record(object, "B");
             t.Note("|frame");
             // Wake and Enable have already run by now, inside the adding call; only Start waits
             // for a frame.
             t.engine.Frame();
         },
         {"A.Wake", "A.Enable", "B.Wake", "B.Enable", "|frame", "A.Start", "B.Start"}},
        {"AddedToAnInactiveObjectWakesWhenItIsActivated",
         [](LifeCycleTest& t) {
             SceneObject& object = t.scene.CreateObject("Obj");
             object.SetActive(false);
             t.Record(object, "A");
             // A whole frame with the object inactive must record nothing: the first text expected
             // is the mark that follows.
             t.engine.Frame();
             t.Note("|activate");
             object.SetActive(true);
             t.Note("|frame");
             t.engine.Frame();
         },
         {"|activate", "A.Wake", "A.Enable", "|frame", "A.Start"}},
        {"ActivatingAnAncestorWakesParentsBeforeChildren",
         [](LifeCycleTest& t) {
             SceneObject& root = t.scene.CreateObject("Root");
             root.SetActive(false);
             SceneObject& child = root.CreateChild("Child");
             // Components are added from the deepest object up, the reverse of the expected order,
             // so the result can only come from the hierarchy.
             t.Record(child.CreateChild("Grandchild"), "G");
             t.Record(child, "C");
             t.Record(root, "R");
             root.SetActive(true);
         },
         {"R.Wake", "R.Enable", "C.Wake", "C.Enable", "G.Wake", "G.Enable"}},
        {"DeactivatingAParentDisablesTheEnabledBelowParentsFirst",
         [](LifeCycleTest& t) {
             SceneObject& parent = t.scene.CreateObject("Parent");
             t.Record(parent, "P");
             t.Record(parent.CreateChild("Enabled"), "E");
             // Disabled by its own flag, so its Disable comes here. Neither the parent's
             // deactivation nor its return may give it another hook.
             t.Record(parent.CreateChild("Disabled"), "D")->SetEnabled(false);
             SceneObject& inactive = parent.CreateChild("Inactive");
             inactive.SetActive(false);
             t.Record(inactive, "I");
             t.Note("|deactivate");
             parent.SetActive(false);
             t.Note("|activate");
             parent.SetActive(true);
             t.Note("|frame");
             t.engine.Frame();
         },
         {"P.Wake", "P.Enable", "E.Wake", "E.Enable", "D.Wake", "D.Enable", "D.Disable", "|deactivate", "P.Disable",
          "E.Disable", "|activate", "P.Enable", "E.Enable", "|frame", "P.Start", "E.Start"}},
        {"ReactivationAfterStartDoesNotStartAgain",
         [](LifeCycleTest& t) {
             SceneObject& object = t.scene.CreateObject("Obj");
             t.Record(object, "A");
             // Start runs here. After the object goes off and on again, the last frame must add
             // nothing behind its mark.
             t.engine.Frame();
             object.SetActive(false);
             object.SetActive(true);
             t.Note("|frame");
             t.engine.Frame();
         },
         {"A.Wake", "A.Enable", "A.Start", "A.Disable", "A.Enable", "|frame"}},
        {"DisabledBeforeItsStartStartsInTheFrameAfterItIsEnabled",
         [](LifeCycleTest& t) {
             SceneObject& object = t.scene.CreateObject("Obj");
             RecordingComponent* a = t.Record(object, "A");
             a->SetEnabled(false);
             // This frame passes without a Start because the component is disabled; the Start is
             // put off, not lost.
             t.engine.Frame();
             a->SetEnabled(true);
             t.Note("|frame");
             t.engine.Frame();
         },
         {"A.Wake", "A.Enable", "A.Disable", "A.Enable", "|frame", "A.Start"}},
        {"EnabledInsideItsOwnWake",
         [](LifeCycleTest& t) {
             SceneObject& object = t.scene.CreateObject("Obj");
             object.SetActive(false);
             RecordingComponent* a = t.Record(object, "A");
             // Switched off before it ever woke, which records nothing. Wake runs all the same
             // when the object is activated, for it depends on the object and not on this flag.
             a->SetEnabled(false);
             // Enabling from inside Wake must lead to one Enable after it, not to a second one
             // from the activation that is still under way.
             a->On("Wake", [](RecordingComponent& self) { self.SetEnabled(true); });
             object.SetActive(true);
         },
         {"A.Wake", "A.Enable"}},
        {"DisabledInsideItsOwnWakeIsNeverEnabled",
         [](LifeCycleTest& t) {
             SceneObject& object = t.scene.CreateObject("Obj");
             object.SetActive(false);
             // The flag is read again after Wake, so no Enable follows. With no Enable there is no
             // Disable either, and the frame brings no Start.
             t.Record(object, "A")->On("Wake", [](RecordingComponent& self) { self.SetEnabled(false); });
             object.SetActive(true);
             t.engine.Frame();
         },
         {"A.Wake"}},
        {"WakeThatDeactivatesItsObjectEnablesOnReactivation",
         [](LifeCycleTest& t) {
             SceneObject& object = t.scene.CreateObject("Obj");
             object.SetActive(false);
             // The object is off again by the time Wake returns, so Enable is held back.
             t.Record(object, "A")->On("Wake", [](RecordingComponent& self) { self.Object().SetActive(false); });
             t.Note("|activate");
             object.SetActive(true);
             t.Note("|reactivate");
             // Activates the object a second time. Wake has already run and is not repeated, so
             // only the pending Enable follows.
             object.SetActive(true);
         },
         {"|activate", "A.Wake", "|reactivate", "A.Enable"}},
        {"AddedDuringAnUpdateStartsInTheNextFrame",
         [](LifeCycleTest& t) {
             SceneObject& object = t.scene.CreateObject("Obj");
             t.engine.Frame();
             RecordingComponent* adder = t.Record(object, "Adder");
             // Late is added while Adder.Start is running. It wakes and is enabled within that
             // call, but its Start comes one frame later, not in the round of starts in progress.
             adder->On("Start", [&t](RecordingComponent& self) { t.Record(self.Object(), "Late"); });
             t.Note("|frame");
             t.engine.Frame();
             t.Note("|frame");
             t.engine.Frame();
         },
         {"Adder.Wake", "Adder.Enable", "|frame", "Adder.Start", "Late.Wake", "Late.Enable", "|frame",
          "Late.Start"}},
    };
    return cases;
}

// Joins the fixture with the table's parameter, so each case runs as a test of its own with a new
// scene and recorder.
class LifeCycleOrder : public LifeCycleTest, public ::testing::WithParamInterface<LifeCycleCase> {};

TEST_P(LifeCycleOrder, HooksRunInOrder) {
    GetParam().act(*this);
    // LifeCycleTexts leaves out the per-frame hooks; otherwise every case that runs a frame would
    // also have to list ticks and updates.
    EXPECT_EQ(recorder->LifeCycleTexts(), GetParam().expected);
}

// The case's name becomes the test's name, so names in the table must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LifeCycleOrder, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeCycleTest, OnlyStartedEnabledComponentsGetTheFrameHooksInEnablingOrder) {
    SceneObject& object = scene.CreateObject("Obj");
    RecordingComponent* first = Record(object, "First");
    Record(object, "Second");
    engine.Frame(TimeSpan::FromMilliseconds(20));
    // Off and on again moves First to the end of the order, and that holds for all three per-frame
    // hooks. Having started already, it does not start again.
    first->SetEnabled(false);
    first->SetEnabled(true);
    recorder->Clear();
    engine.Frame(TimeSpan::FromMilliseconds(20));
    // Re-enabled, First goes after Second.
    EXPECT_EQ(recorder->Texts(), (Texts{"Second.FixedTick", "First.FixedTick", "Second.Update", "First.Update",
                                        "Second.LateUpdate", "First.LateUpdate"}));
}

TEST_F(LifeCycleTest, FrameHooksSkipComponentsBeforeTheirStart) {
    SceneObject& object = scene.CreateObject("Obj");
    Record(object, "A");
    // The first frame starts it: no fixed tick before its OnStart.
    engine.Frame(TimeSpan::FromMilliseconds(40));
    EXPECT_EQ(recorder->TextsInFrame(1), (Texts{"A.Start", "A.Update", "A.LateUpdate"}));
}

// Per-frame hooks overridden in a base class, publicly, or only in part.
struct Counts : Component {
    int fixedTicks = 0;
    int updates = 0;
    int lateUpdates = 0;

protected:
    void OnFixedTick() override { ++fixedTicks; }
    void OnUpdate() override { ++updates; }
    void OnLateUpdate() override { ++lateUpdates; }
};
struct CountsThroughBase final : CopyableComponent<CountsThroughBase, Counts> {};
// Overrides a single hook, and publicly, which must work as well as the full set.
struct CountsUpdatesOnly final : CopyableComponent<CountsUpdatesOnly> {
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

TEST_F(LifeCycleTest, FrameHooksReachOverridesFromABaseClassAndInCopies) {
    SceneObject& holder = scene.CreateObject("Holder");
    SceneObject& original = holder.CreateChild("Original");
    original.AddComponent<CountsThroughBase>();
    original.AddComponent<CountsUpdatesOnly>();
    // Copied before the first frame, so original and copy start together and must end with equal
    // counts.
    SceneObject* copy = Instantiate(original, holder);
    ASSERT_NE(copy, nullptr);
    // The first frame starts them; the next two each run one fixed tick.
    engine.Frame(TimeSpan::FromMilliseconds(1));
    engine.Frame(TimeSpan::FromMilliseconds(20));
    engine.Frame(TimeSpan::FromMilliseconds(20));
    for (const SceneObject* object : {&original, copy}) {
        SCOPED_TRACE(object->Name());
        const auto* counts = object->GetComponent<CountsThroughBase>();
        EXPECT_EQ(counts->fixedTicks, 2);
        // Three updates against two ticks: the starting frame already runs an update but no tick.
        EXPECT_EQ(counts->updates, 3);
        EXPECT_EQ(counts->lateUpdates, 3);
        EXPECT_EQ(object->GetComponent<CountsUpdatesOnly>()->updates, 3);
    }
}

TEST_F(LifeCycleTest, IsActiveInSceneFollowsTheFlagsAndTheHierarchy) {
    SceneObject& parent = scene.CreateObject("Parent");
    RecordingComponent* a = Record(parent.CreateChild("Child"), "A");
    EXPECT_TRUE(a->IsActiveInScene());
    a->SetEnabled(false);
    EXPECT_FALSE(a->IsActiveInScene());
    a->SetEnabled(true);
    parent.SetActive(false);
    EXPECT_FALSE(a->IsActiveInScene());
    // The parent's state does not touch the component's own flag: IsActiveInScene needs both,
    // while IsEnabled reports the flag alone.
    EXPECT_TRUE(a->IsEnabled());
}

}  // namespace
}  // namespace engine
