/*
 * Runs objects and components through immediate and deferred destruction and compares which
 * life-cycle hooks fire, how often and in what order. Most tests build a small tree, put recording
 * components on it, trigger a destruction and then read the recorder's list of hook texts.
 * Handlers installed with On let a test act or look around from inside a hook, while the tree is
 * half taken down. The last suite covers a component that destroys itself in its own update and
 * goes on using its members afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"
#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using test_kit::engine::RecordingComponent;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Texts = std::vector<std::string>;

class DestructionTest : public test_kit::engine::EngineTest {
public:
    // Parent with three children, each with a recorder, started.
    SceneObject& MakeFamily() {
        SceneObject& parent = scene.CreateObject("Parent");
        Record(parent, "P");
        for (const char* name : {"A", "B", "C"}) Record(parent.CreateChild(name), name);
        engine.Frame();
        // Drops the Wake, Enable and Start entries of the set-up, so tests built on this family
        // compare only what the destruction adds.
        recorder->Clear();
        return parent;
    }
};

TEST_F(DestructionTest, DeferredParentStaysReachableUntilTheEndOfTheFrameThenChildrenGoFirst) {
    SceneObject& parent = MakeFamily();
    Handle<SceneObject> handle(parent);
    // Asked for in one component's update; another's late update still sees all of it.
    SceneObject& watcher = scene.CreateObject("Watcher");
    RecordingComponent* asker = Record(watcher, "Asker");
    RecordingComponent* looker = Record(watcher, "Looker");
    // Gets the watchers' own Start hooks over with. Without this frame Asker.Start and
    // Looker.Start would land in the list compared below, since the recorder is cleared before the
    // frame under test.
    engine.Frame();
    bool reachable = false;
    asker->On("Update", [&](RecordingComponent&) { Destroy(parent); });
    looker->On("LateUpdate", [&](RecordingComponent&) {
        reachable = scene.Find("Parent/A") && scene.Find("Parent/B") && scene.Find("Parent/C") && handle;
    });
    recorder->Clear();
    engine.Frame();
    EXPECT_TRUE(reachable);
    // Children come in the order they were created, each with Disable before Destroy, and the
    // parent's own component comes last.
    EXPECT_EQ(recorder->LifeCycleTexts(), (Texts{"A.Disable", "A.Destroy", "B.Disable", "B.Destroy", "C.Disable",
                                                 "C.Destroy", "P.Disable", "P.Destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene.Find("Parent"), nullptr);
}

TEST_F(DestructionTest, HandlesAreEmptyInsideTheTargetsOwnDestroyHook) {
    SceneObject& parent = MakeFamily();
    SceneObject& child = *parent.FindChild("B");
    RecordingComponent* b = child.GetComponent<RecordingComponent>();
    Handle<SceneObject> objectHandle(child);
    Handle<RecordingComponent> componentHandle(b);
    bool emptyInside = false;
    b->On("Destroy", [&](RecordingComponent& self) {
        // The object is still there to read, but counts as gone.
        emptyInside = !objectHandle && !componentHandle && self.Object().Name() == "B" && self.IsDestroyed();
    });
    // The target is the parent, not B: the whole subtree is marked destroyed before the first hook
    // runs, so B's handles are already empty when its hook is reached.
    DestroyNow(parent);
    EXPECT_TRUE(emptyInside);
}

TEST_F(DestructionTest, DestroyingTwiceRunsTheHooksOnce) {
    SceneObject& parent = MakeFamily();
    SceneObject& child = *parent.FindChild("A");
    // Held past its destruction, as a routine or a hook running on it holds it.
    std::shared_ptr<SceneObject> held = SharedFrom(child);
    // The two deferred requests queue two entries. By the end of the frame the object is already
    // destroyed, and because it is still held both entries find it and must pass over it.
    Destroy(child);
    Destroy(child);
    DestroyNow(child);
    DestroyNow(child);
    engine.Frame();
    EXPECT_EQ(recorder->LifeCycleTexts(), (Texts{"A.Disable", "A.Destroy"}));
}

TEST_F(DestructionTest, ComponentDestroyedInItsOwnWakeGetsNoOtherHook) {
    SceneObject& object = scene.CreateObject("Obj");
    // Waking waits for activation, so an inactive object gives the test time to install the Wake
    // handler before the hook runs.
    object.SetActive(false);
    Record(object, "Self")->On("Wake", [](RecordingComponent& self) { DestroyNow(self); });
    Record(object, "Other");
    object.SetActive(true);
    engine.RunFrames(2);
    // Self was not yet enabled when it went, so it is owed no Disable, and the Destroy hook is
    // held back for a component that is still waking. Other still wakes, because activation walks
    // a copy of the component list.
    EXPECT_EQ(recorder->LifeCycleTexts(), (Texts{"Self.Wake", "Other.Wake", "Other.Enable", "Other.Start"}));
    // Its object and the other component stay.
    EXPECT_EQ(object.Components().size(), 1U);
    EXPECT_FALSE(object.IsDestroyed());
}

TEST_F(DestructionTest, AddComponentGivesNullForOneThatDestroysItselfWhileWaking) {
    struct SelfDestructing final : Component {
        void OnWake() override { DestroyNow(*this); }
    };
    SceneObject& object = scene.CreateObject("Obj");
    // The object is active, so the wake hook runs inside AddComponent and the component is gone
    // before the call returns.
    EXPECT_EQ(object.AddComponent<SelfDestructing>(), nullptr);
    EXPECT_TRUE(object.Components().empty());
}

TEST_F(DestructionTest, ComponentAloneLeavesItsObjectAndSiblings) {
    SceneObject& object = scene.CreateObject("Obj");
    RecordingComponent* first = Record(object, "First");
    Record(object, "Second");
    std::weak_ptr<Component> weak = WeakFrom<Component>(*first);
    DestroyNow(*first);
    // The tree held the only owning pointer: subscriptions that hold it weakly expire.
    EXPECT_TRUE(weak.expired());
    engine.Frame();
    // First.Start is missing because First left the start list when it was disabled, before any
    // frame ran. Second.Start comes from the frame just run.
    EXPECT_EQ(recorder->LifeCycleTexts(),
              (Texts{"First.Wake", "First.Enable", "Second.Wake", "Second.Enable", "First.Disable", "First.Destroy",
                     "Second.Start"}));
}

TEST_F(DestructionTest, InactiveAndNeverWokenComponentsGetOnlyWhatTheyAreOwed) {
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& sleeping = parent.CreateChild("Sleeping");
    Record(sleeping, "Woke");
    sleeping.SetActive(false);
    SceneObject& never = parent.CreateChild("Never");
    // Deactivated before the recorder is added, so NeverWoke never wakes, whereas Woke above was
    // woken and enabled first and then disabled by SetActive.
    never.SetActive(false);
    Record(never, "NeverWoke");
    recorder->Clear();
    DestroyNow(parent);
    // Disabled already: only its destroy hook; never woken: nothing.
    EXPECT_EQ(recorder->LifeCycleTexts(), (Texts{"Woke.Destroy"}));
}

TEST_F(DestructionTest, DestroyedObjectsRefuseChangesAndLookUpsSkipThem) {
    SceneObject& parent = MakeFamily();
    SceneObject& child = *parent.FindChild("C");
    // While this hook runs, C still sits in its parent's child list and its component is still
    // attached. The look-ups must therefore skip them by their destroyed mark, not by their
    // absence.
    child.GetComponent<RecordingComponent>()->On("Destroy", [&](RecordingComponent& self) {
        EXPECT_THROW(self.Object().CreateChild("Late"), platform::errors::InvalidOperationError);
        EXPECT_EQ(parent.FindChild("C"), nullptr);
        EXPECT_EQ(self.Object().GetComponent<RecordingComponent>(), nullptr);
    });
    DestroyNow(child);
    EXPECT_EQ(parent.ChildCount(), 2U);
}

// Destroys itself (or its whole object) at once in its update, then goes on
// using its own members, and may throw after that.
struct SelfDestroying final : Component {
    SelfDestroying(bool wholeObject, bool throws, std::shared_ptr<std::string> seen)
        : wholeObject(wholeObject), throws(throws), seen(std::move(seen)) {}
    // The members used after the destruction are valid only because the engine keeps a component
    // whose hook is running until that hook returns. The result goes to a shared string, which the
    // test can read after the component has been freed.
    void OnUpdate() override {
        if (wholeObject) {
            DestroyNow(Object());
        } else {
            DestroyNow(*this);
        }
        label += " gone";
        *seen = label;
        if (throws) throw std::runtime_error("broke after destroying itself");
    }
    bool wholeObject;
    bool throws;
    std::shared_ptr<std::string> seen;
    std::string label = "still here";
};

struct SelfDestroyCase {
    const char* name;
    bool wholeObject;
    bool throws;
};

// Runs on the same fixture with four cases: component alone or whole object, each with and without
// a throw afterwards.
class SelfDestroyingHookTest : public DestructionTest, public ::testing::WithParamInterface<SelfDestroyCase> {};

TEST_P(SelfDestroyingHookTest, HookRunsToItsEndOnALiveComponent) {
    SceneObject& object = scene.CreateObject("Obj");
    const Handle<SceneObject> handle(object);
    auto seen = std::make_shared<std::string>();
    object.AddComponent<SelfDestroying>(GetParam().wholeObject, GetParam().throws, seen);
    Record(object, "Other");
    auto& log = LogCapture::Instance();
    log.Clear();
    engine.RunFrames(2);
    // Two frames ran, but the update ran once: a second call would have left "still here gone
    // gone".
    EXPECT_EQ(*seen, "still here gone");
    const std::vector<std::string> errors = log.At(LogLevel::ERROR);
    if (GetParam().throws) {
        ASSERT_EQ(errors.size(), 1U);
        // The description is built when the exception is caught, after the component has lost its
        // object, hence "(destroyed)" in the line.
        EXPECT_NE(errors[0].find("Update caught exception ((destroyed)"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("broke after destroying itself"), std::string::npos) << errors[0];
    } else {
        EXPECT_TRUE(errors.empty());
    }
    // The handle points to the object, so it empties only in the cases that destroy the whole
    // object.
    EXPECT_EQ(handle.IsEmpty(), GetParam().wholeObject);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelfDestroyingHookTest,
                         ::testing::Values(SelfDestroyCase{"Component", false, false},
                                           SelfDestroyCase{"ComponentThenThrows", false, true},
                                           SelfDestroyCase{"WholeObject", true, false},
                                           SelfDestroyCase{"WholeObjectThenThrows", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
