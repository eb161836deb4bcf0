/*
 * Copies template subtrees with Instantiate and checks the result from outside: where handles
 * inside the copy point, which hooks run and when, and what is left behind if the copy is refused
 * or destroys itself. The fixture supplies a holder for templates, an object outside them and a
 * panel that receives the copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/engine_fixture.h"

namespace engine {
namespace {

using test_kit::engine::RecordingComponent;
using Texts = std::vector<std::string>;

// References of every kind a screen's row keeps.
struct Row final : CopyableComponent<Row> {
    Handle<SceneObject> label;            // inside the row
    Handle<SceneObject> outside;          // elsewhere in the scene
    Handle<RecordingComponent> recorder;  // a component inside the row
    Handle<Row> self;
    std::vector<Handle<SceneObject>> parts;
    int count = 0;
};

// Derives from Component directly rather than from CopyableComponent, so it has no way to be
// copied.
struct Plain final : Component {};

class InstantiateTest : public test_kit::engine::EngineTest {
public:
    SceneObject& templates = scene.CreateObject("Templates");
    SceneObject& outside = scene.CreateObject("Outside");
    SceneObject& panel = scene.CreateObject("Panel");

    // Templates/Row (inactive) with Label and Icon children.
    SceneObject& MakeTemplate() {
        SceneObject& row = templates.CreateChild("Row");
        // Deactivated before any component is added, so the recording component never wakes on the
        // template and a copy starts out inactive as well.
        row.SetActive(false);
        SceneObject& label = row.CreateChild("Label");
        SceneObject& icon = row.CreateChild("Icon");
        Row* component = row.AddComponent<Row>();
        component->label = label;
        component->outside = outside;
        component->recorder = Record(label);
        component->self = component;
        // Mixes targets inside and outside the row in one vector, so remapping is also checked for
        // handles that live in heap storage and not directly in the component.
        component->parts = {Handle<SceneObject>(label), Handle<SceneObject>(icon), Handle<SceneObject>(outside)};
        component->count = 7;
        return row;
    }
};

TEST_F(InstantiateTest, InternalReferencesPointIntoTheCopyAndOutsideOnesStay) {
    SceneObject& original = MakeTemplate();
    panel.CreateChild("Existing");
    SceneObject* copy = Instantiate(original, panel);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), &panel);
    // The copy goes after the child already there: Existing has index 0, the copy 1.
    EXPECT_EQ(copy->IndexInParent(), 1U);
    EXPECT_EQ(copy->Path(), "Panel/Row");

    const Row& row = *copy->GetComponent<Row>();
    EXPECT_EQ(row.label.Get(), copy->FindChild("Label"));
    EXPECT_EQ(row.outside.Get(), &outside);
    EXPECT_EQ(row.recorder.Get(), copy->FindChild("Label")->GetComponent<RecordingComponent>());
    // The handle to its own component must lead to the new Row, not back to the template's.
    EXPECT_EQ(row.self.Get(), &row);
    ASSERT_EQ(row.parts.size(), 3U);
    EXPECT_EQ(row.parts[0].Get(), copy->FindChild("Label"));
    EXPECT_EQ(row.parts[1].Get(), copy->FindChild("Icon"));
    EXPECT_EQ(row.parts[2].Get(), &outside);
    EXPECT_EQ(row.count, 7);
    // The original keeps its own.
    EXPECT_EQ(original.GetComponent<Row>()->label.Get(), original.FindChild("Label"));
}

TEST_F(InstantiateTest, HooksRunOnTheCopyOnly) {
    SceneObject& original = MakeTemplate();
    SceneObject* copy = Instantiate(original, panel);
    ASSERT_NE(copy, nullptr);
    // The template was inactive, so is the copy, until it is shown.
    EXPECT_FALSE(copy->IsActiveSelf());
    // Neither making the template nor copying it has run a hook so far, as both are inactive.
    EXPECT_TRUE(recorder->Texts().empty());
    copy->SetActive(true);
    engine.Frame();
    EXPECT_EQ(recorder->LifeCycleTexts(), (Texts{"Panel/Row/Label.Wake", "Panel/Row/Label.Enable",
                                                 "Panel/Row/Label.Start"}));
}

TEST_F(InstantiateTest, ActiveTemplateUnderAnInactiveHolderWakesAsANewSubtree) {
    // The item keeps its own active flag and is inactive only through its holder. Its copy lands
    // under the active panel, so it wakes during Instantiate, without a frame.
    templates.SetActive(false);
    SceneObject& original = templates.CreateChild("Item");
    Record(original.CreateChild("Part"));
    SceneObject* copy = Instantiate(original, panel);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(recorder->Texts(), (Texts{"Panel/Item/Part.Wake", "Panel/Item/Part.Enable"}));
}

TEST_F(InstantiateTest, ComponentWithoutCopyHookRefusesWithNothingAdded) {
    SceneObject& original = templates.CreateChild("Broken");
    // The component that can't be copied sits one level down, so the refusal comes from inside the
    // subtree and must still leave the panel without a half-made copy.
    original.CreateChild("Inner").AddComponent<Plain>();
    EXPECT_THROW(Instantiate(original, panel), platform::errors::InvalidOperationError);
    EXPECT_EQ(panel.ChildCount(), 0U);
}

TEST_F(InstantiateTest, CopyThatDestroysItselfWhileWakingGivesNull) {
    SceneObject& original = templates.CreateChild("Doomed");
    // The original is active here and has already woken when the handler is set, so the handler
    // does not destroy it. The copy wakes later with the same handler.
    Record(original)->On("Wake", [](RecordingComponent& self) { DestroyNow(self.Object()); });
    // Deactivating the holder records hooks of the original, which is why the recorder is cleared
    // next.
    templates.SetActive(false);
    recorder->Clear();
    // The copy is gone before Instantiate returns, so callers have to check the result for null.
    EXPECT_EQ(Instantiate(original, panel), nullptr);
    EXPECT_EQ(panel.ChildCount(), 0U);
}

}  // namespace
}  // namespace engine
