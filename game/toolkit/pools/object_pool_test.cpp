// Object pools on the headless engine: instances are told apart by the names
// the tests give them once taken.

#include "game/toolkit/pools/object_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/layout/layout_size.h"
#include "engine/scene/group_visibility.h"
#include "platform/errors/errors.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::pools {
namespace {

using engine::GroupVisibility;
using engine::LayoutSize;
using engine::SceneObject;
using ::testing::ElementsAre;

// How a template or a fixed child shows itself.
enum class Look { ACTIVE, INACTIVE, OPAQUE_GROUP, HALF_GROUP };

// A group look leaves the object active and differs by opacity, while INACTIVE turns the object
// off and adds no group. HALF_GROUP, at 0.5, passes neither IsShown nor IsHidden.
void Apply(SceneObject& object, Look look) {
    if (look == Look::OPAQUE_GROUP || look == Look::HALF_GROUP) {
        object.AddComponent<GroupVisibility>()->SetOpacity(look == Look::OPAQUE_GROUP ? 1.0F : 0.5F);
    }
    object.SetActive(look != Look::INACTIVE);
}

// With a group, the group alone decides and the active flag is not read. Opacity is compared
// exactly, so a pool that stopped a fade at 0.99 would fail.
bool IsShown(const SceneObject& object) {
    if (const auto* group = object.GetComponent<GroupVisibility>()) {
        return group->Opacity() == 1.0F && group->IsInteractable() && group->BlocksInput();
    }
    return object.IsActiveSelf();
}

// Not the negation of IsShown. A grouped instance has to be transparent, deaf to input and still
// active, so a pool that hid it by deactivating the object would fail; one without a group has to
// be inactive.
bool IsHidden(const SceneObject& object) {
    if (const auto* group = object.GetComponent<GroupVisibility>()) {
        return group->Opacity() == 0.0F && !group->IsInteractable() && !group->BlocksInput() && object.IsActiveSelf();
    }
    return !object.IsActiveSelf();
}

// Names come in sibling order, which is what the placement test compares.
std::vector<std::string> ChildNames(const SceneObject& parent) {
    std::vector<std::string> names;
    for (const SceneObject* child : parent.Children()) names.push_back(child->Name());
    return names;
}

class ObjectPoolTest : public test_kit::engine::EngineTest {
public:
    // The template, with a group when `grouped`.
    SceneObject& Template(bool grouped = false) {
        // The plain look just makes the template active, so repeated calls add nothing to it. Each
        // call with `grouped` goes through AddComponent again.
        Apply(rowTemplate, grouped ? Look::OPAQUE_GROUP : Look::ACTIVE);
        return rowTemplate;
    }
    // Takes one and names it.
    SceneObject* Take(ObjectPool& pool, const std::string& name) {
        SceneObject* object = pool.GetPooledObject();
        if (object != nullptr) object->SetName(name);
        return object;
    }

    // The template stands beside the list, not under it, so the list's children are the pool's
    // instances and its child count can be compared with theirs.
    SceneObject& rowTemplate = scene.CreateObject("Row");
    SceneObject& list = scene.CreateObject("List");
};

TEST_F(ObjectPoolTest, PreCreatedInstancesAreHiddenAndTakenBeforeANewOneIsMade) {
    // Each look gets a template and a parent of its own, so the counts below start from nothing on
    // both passes.
    for (const Look look : {Look::ACTIVE, Look::OPAQUE_GROUP}) {
        SCOPED_TRACE(look == Look::ACTIVE ? "plain" : "with a group");
        SceneObject& objectTemplate = scene.CreateObject("Template");
        Apply(objectTemplate, look);
        SceneObject& parent = scene.CreateObject("Parent");
        ObjectPool pool(&objectTemplate, &parent, 3);
        // Fatal on a mismatch, because the loop further down indexes the first three entries.
        ASSERT_EQ(pool.PooledObjects().size(), 3u);
        EXPECT_EQ(pool.UsedObjectCount(), 0);
        for (const auto& instance : pool.PooledObjects()) {
            EXPECT_EQ(instance->Parent(), &parent);
            EXPECT_TRUE(IsHidden(*instance));
        }

        // Gets follow creation order: the first returns entry 0, the third entry 2, and the child
        // count stays 3 because nothing new is made.
        for (std::size_t index = 0; index < 3; ++index) {
            SceneObject* taken = pool.GetPooledObject();
            EXPECT_EQ(taken, pool.PooledObjects()[index].Get());
            EXPECT_TRUE(IsShown(*taken));
        }
        EXPECT_EQ(parent.ChildCount(), 3u);
        // All three are in use, so this get has to create one. It goes to the back of the list and
        // counts as used at once, which makes the used list equal to the whole list.
        SceneObject* fourth = pool.GetPooledObject();
        EXPECT_EQ(parent.ChildCount(), 4u);
        EXPECT_EQ(pool.PooledObjects().back().Get(), fourth);
        EXPECT_EQ(pool.UsedObjectCount(), 4);
        EXPECT_EQ(pool.UsedPooledObjects(), pool.PooledObjects());
        EXPECT_TRUE(IsShown(*fourth));
    }
}

TEST_F(ObjectPoolTest, AfterAResetTheGetsHandOutTheSameInstancesAgainInOrder) {
    // No count is given, so the two gets create both instances. The size of 2 at the end shows
    // that the gets after the reset created no third.
    ObjectPool pool(&Template(), &list);
    SceneObject* first = pool.GetPooledObject();
    SceneObject* second = pool.GetPooledObject();
    pool.ResetPooledObjects();
    EXPECT_EQ(pool.UsedObjectCount(), 0);
    EXPECT_TRUE(pool.UsedPooledObjects().empty());
    EXPECT_TRUE(IsHidden(*first) && IsHidden(*second));

    EXPECT_EQ(pool.GetPooledObject(), first);
    EXPECT_EQ(pool.GetPooledObject(), second);
    EXPECT_EQ(pool.PooledObjects().size(), 2u);
}

TEST_F(ObjectPoolTest, AShownInstanceIsPlacedAsThePoolsModifierSays) {
    struct Row {
        const char* name;
        ChildHierarchyModifier modifier;
        std::vector<std::pair<std::string, Look>> children;
        std::int32_t preCreated;
        std::int32_t gets;
        std::vector<std::string> expected;
    };
    const auto ordered = ChildHierarchyModifier::ORDERED;
    // Worked example for ORDERED with a, h (hidden), b: counting visible children from the front
    // gives 1 and stops at h, so x1 goes to index 1, ahead of h, although b is visible too. For
    // REVERSED each shown instance moves to index 0: x1 a, then x2 x1 a, then x3 x2 x1 a.
    const Row rows[] = {
        {"ordered after two visible children", ordered, {{"a", Look::ACTIVE}, {"b", Look::ACTIVE}}, 1, 1,
         {"a", "b", "x1"}},
        {"ordered: a hidden child in front stops the count", ordered,
         {{"a", Look::ACTIVE}, {"h", Look::INACTIVE}, {"b", Look::ACTIVE}}, 0, 1, {"a", "x1", "h", "b"}},
        {"ordered: a group counts only when fully opaque", ordered,
         {{"a", Look::OPAQUE_GROUP}, {"h", Look::HALF_GROUP}, {"b", Look::ACTIVE}}, 0, 1, {"a", "x1", "h", "b"}},
        {"ordered: the first instance shown counts for the next", ordered, {{"h", Look::INACTIVE}}, 0, 2,
         {"x1", "x2", "h"}},
        {"default keeps the place", ChildHierarchyModifier::DEFAULT,
         {{"a", Look::ACTIVE}, {"h", Look::INACTIVE}, {"b", Look::ACTIVE}}, 0, 1, {"a", "h", "b", "x1"}},
        {"reversed makes each the first", ChildHierarchyModifier::REVERSED, {{"a", Look::ACTIVE}}, 3, 3,
         {"x3", "x2", "x1", "a"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SceneObject& parent = scene.CreateObject(row.name);
        // The fixed children are made before the pool, so pre-created instances start out behind
        // them. In the first row x1 is already at index 2, just where two visible children put it.
        for (const auto& child : row.children) Apply(parent.CreateChild(child.first), child.second);
        ObjectPool pool(&Template(), &parent, row.preCreated, row.modifier);
        // Counts from 1 so that the names match the x1, x2 and x3 of the expected lists.
        for (std::int32_t get = 1; get <= row.gets; ++get) Take(pool, "x" + std::to_string(get));
        EXPECT_EQ(ChildNames(parent), row.expected);
    }
}

TEST_F(ObjectPoolTest, ResetCallsBackWithEveryInstanceInCreationOrderBeforeHidingIt) {
    // REVERSED moves shown instances to the front of the parent, so sibling order no longer
    // matches creation order once two are taken. The callback order checked below can then come
    // from the pool's own list alone.
    ObjectPool pool(&Template(), &list, 3, ChildHierarchyModifier::REVERSED);
    // Named through the list without a get, so that x2 has a name although it is never taken.
    for (std::size_t index = 0; index < 3; ++index) pool.PooledObjects()[index]->SetName("x" + std::to_string(index));
    pool.GetPooledObject();
    pool.GetPooledObject();

    std::vector<std::string> seen;
    pool.ResetPooledObjects([&](SceneObject& object) {
        // The state is recorded inside the callback. Were instances hidden first, x0 and x1 would
        // read "hidden" here; x2 was never taken and is called back all the same.
        seen.push_back(object.Name() + (IsShown(object) ? " shown" : " hidden"));
    });

    EXPECT_THAT(seen, ElementsAre("x0 shown", "x1 shown", "x2 hidden"));
    for (const auto& instance : pool.PooledObjects()) EXPECT_TRUE(IsHidden(*instance));
}

TEST_F(ObjectPoolTest, HiddenInstancesLeaveTheParentsLayoutAndRejoinWhenShown) {
    // The component goes on the template before the pool is built, so the pre-created instances
    // are copies that carry it. The group matters as well: a hidden instance with a group stays
    // active, so inactivity cannot be what takes it out of the layout.
    Template(true).AddComponent<LayoutSize>();
    ObjectPool pool(&rowTemplate, &list, 2);
    // Reads the pool's list afresh at each call, one flag per instance in creation order.
    const auto takesPart = [&] {
        std::vector<bool> parts;
        for (const auto& instance : pool.PooledObjects()) parts.push_back(LayoutSize::TakesPart(*instance));
        return parts;
    };
    EXPECT_THAT(takesPart(), ElementsAre(false, false));
    pool.GetPooledObject();
    EXPECT_THAT(takesPart(), ElementsAre(true, false));
    pool.ResetPooledObjects();
    EXPECT_THAT(takesPart(), ElementsAre(false, false));
}

TEST_F(ObjectPoolTest, TheComponentFormsGiveNullWhereAnInstanceHasNone) {
    ObjectPool pool(&Template(), &list);
    // The null result still uses up an instance: entry 0 now exists and is handed out, which the
    // next line relies on.
    EXPECT_EQ(pool.GetPooledObject<LayoutSize>(), nullptr);
    pool.PooledObjects()[0]->AddComponent<LayoutSize>();
    auto* second = pool.GetPooledObject();
    auto* layout = second->AddComponent<LayoutSize>();
    // A third instance, left without the component, supplies the null in the last check.
    pool.GetPooledObject();
    pool.ResetPooledObjects();
    // After the reset entry 0 comes first again, this time with the component added above.
    EXPECT_EQ(pool.GetPooledObject<LayoutSize>(), pool.PooledObjects()[0]->GetComponent<LayoutSize>());

    // One instance is in use since the reset, so the used form has one element. The form over the
    // whole pool has three and keeps a null in place of the missing component, so positions match
    // PooledObjects.
    EXPECT_THAT(pool.UsedPooledObjectsAsComponents<LayoutSize>(),
                ElementsAre(pool.PooledObjects()[0]->GetComponent<LayoutSize>()));
    EXPECT_THAT(pool.PooledObjectsAsComponents<LayoutSize>(),
                ElementsAre(pool.PooledObjects()[0]->GetComponent<LayoutSize>(), layout, nullptr));
}

TEST_F(ObjectPoolTest, IsDefinedNeedsALiveTemplateAndParent) {
    EXPECT_FALSE(ObjectPool().IsDefined());
    EXPECT_THROW(ObjectPool(nullptr, &list), platform::errors::ArgumentNullError);

    // A missing parent, unlike a missing template, passes the constructor and shows up as an
    // exception at the first get.
    ObjectPool orphan(&Template(), nullptr);
    EXPECT_FALSE(orphan.IsDefined());
    EXPECT_THROW(orphan.GetPooledObject(), platform::errors::InvalidOperationError);

    SceneObject& otherTemplate = scene.CreateObject("Other");
    SceneObject& otherParent = scene.CreateObject("OtherList");
    // Each pool loses one of its two objects and keeps the other, so either loss is shown to be
    // enough to make IsDefined false.
    ObjectPool lostTemplate(&otherTemplate, &list);
    ObjectPool lostParent(&rowTemplate, &otherParent);
    EXPECT_TRUE(lostTemplate.IsDefined());
    EXPECT_TRUE(lostParent.IsDefined());
    engine::DestroyNow(otherTemplate);
    engine::DestroyNow(otherParent);
    EXPECT_FALSE(lostTemplate.IsDefined());
    EXPECT_FALSE(lostParent.IsDefined());
    // The accessors answer null for a destroyed object instead of a dangling pointer.
    EXPECT_EQ(lostTemplate.ObjectTemplate(), nullptr);
    EXPECT_EQ(lostParent.Parent(), nullptr);
}

TEST_F(ObjectPoolTest, InstancesDestroyedFromOutsideAreDroppedAndNeverHandedOut) {
    ObjectPool pool(&Template(), &list, 3);
    for (std::size_t index = 0; index < 3; ++index) pool.PooledObjects()[index]->SetName("x" + std::to_string(index));

    // A handed-out instance destroyed: dropped at the next reset.
    pool.GetPooledObject();
    pool.GetPooledObject();
    // Entry 1 is x1, the second one taken. Its handle keeps its place in the used list but is
    // empty, so code walking that list between resets has to allow for empty handles.
    engine::DestroyNow(*pool.PooledObjects()[1]);
    EXPECT_TRUE(pool.UsedPooledObjects()[1].IsEmpty());
    pool.ResetPooledObjects();
    // The reset leaves x0 and x2, so x2 moves from index 2 to index 1.
    ASSERT_EQ(pool.PooledObjects().size(), 2u);
    EXPECT_EQ(pool.PooledObjects()[1]->Name(), "x2");

    // The one due next destroyed: the get goes on with the next one, then a
    // new one.
    engine::DestroyNow(*pool.PooledObjects()[0]);
    // x0 is gone from the front, so the get drops it and hands out x2, leaving a list of one.
    EXPECT_EQ(pool.GetPooledObject()->Name(), "x2");
    EXPECT_EQ(pool.PooledObjects().size(), 1u);
    // Nothing unused is left, so a copy is made. It bears the template's name, which tells it from
    // the renamed instances.
    SceneObject* created = pool.GetPooledObject();
    EXPECT_EQ(created->Name(), "Row");
    EXPECT_EQ(pool.UsedObjectCount(), 2);
    EXPECT_EQ(pool.PooledObjects().size(), 2u);
}

TEST_F(ObjectPoolTest, TheComponentBuildsItsPoolUnderItsOwnObjectOnlyWithATemplate) {
    auto* component = list.AddComponent<ObjectPoolComponent>();
    // Without a template Setup builds no pool, and it can be called again once one is set.
    component->Setup();
    EXPECT_EQ(component->ObjectPool(), nullptr);

    component->SetObjectTemplate(&Template());
    component->SetPreInitiatedObjectCount(2);
    component->Setup();
    ObjectPool* pool = component->ObjectPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ObjectTemplate(), &rowTemplate);
    EXPECT_EQ(pool->Parent(), &list);
    EXPECT_EQ(pool->GetChildHierarchyModifier(), ChildHierarchyModifier::DEFAULT);
    EXPECT_EQ(pool->UsedObjectCount(), 0);
    // Both pre-created instances are children of the component's own object, though no parent was
    // ever given.
    EXPECT_EQ(list.ChildCount(), 2u);
    for (const auto& instance : pool->PooledObjects()) EXPECT_TRUE(IsHidden(*instance));
}

}  // namespace
}  // namespace game::toolkit::pools
