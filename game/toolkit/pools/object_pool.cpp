/*
 * Hands out instances of a template from one list, in which the first usedObjectCount_ handles are
 * in use and the rest are free. GetPooledObject takes the first free one, or creates one at the
 * end, shows it and moves the boundary on; a reset hides them all and moves it back to 0. Both go
 * through SetObjectActive, which shows, hides and places an instance.
 */
#include "game/toolkit/pools/object_pool.h"

#include "engine/layout/layout_size.h"
#include "engine/scene/group_visibility.h"
#include "platform/errors/errors.h"

namespace game::toolkit::pools {

namespace {

using engine::GroupVisibility;
using engine::SceneObject;

// Visible for the ORDERED placement: a fully opaque group, or, without a
// group, the object's own active flag.
bool IsActive(const SceneObject& object) {
    // Only full opacity counts, the value SetObjectActive gives a shown group; a half-faded one
    // ends the leading run.
    if (const auto* group = object.GetComponent<GroupVisibility>()) return group->Opacity() == 1.0F;
    return object.IsActiveSelf();
}

}  // namespace

ObjectPool::ObjectPool(SceneObject* objectTemplate, SceneObject* parent, std::int32_t preInitiatedObjectCount,
                       ChildHierarchyModifier childHierarchyModifier)
    : objectTemplate_(objectTemplate), parent_(parent), childHierarchyModifier_(childHierarchyModifier) {
    if (objectTemplate == nullptr) throw platform::errors::MakeArgumentNullError("template");
    if (preInitiatedObjectCount <= 0) return;
    // Nothing is released between the calls, so each creates a new instance; a missing parent
    // makes the first one throw.
    for (std::int32_t index = 0; index < preInitiatedObjectCount; ++index) GetPooledObject();
    ResetPooledObjects();
}

SceneObject* ObjectPool::GetPooledObject() {
    const auto used = static_cast<std::size_t>(usedObjectCount_);
    // Only free slots are cleaned here: erasing a used one would shift the rest and put
    // usedObjectCount_ out of step.
    while (used < pooledObjects_.size() && pooledObjects_[used].IsEmpty()) {
        pooledObjects_.erase(pooledObjects_.begin() + usedObjectCount_);
    }
    if (used == pooledObjects_.size()) {
        if (!IsDefined()) {
            throw platform::errors::InvalidOperationError("The pool has no template or parent to create an instance");
        }
        SceneObject* created = engine::Instantiate(*objectTemplate_, *parent_);
        if (created == nullptr) return nullptr;
        pooledObjects_.emplace_back(created);
    }
    SceneObject& object = *pooledObjects_[used];
    SetObjectActive(object, true);
    ++usedObjectCount_;
    return &object;
}

void ObjectPool::ResetPooledObjects() { ResetPooledObjects(nullptr); }

void ObjectPool::ResetPooledObjects(const std::function<void(SceneObject&)>& objectDisabled) {
    // Used handles may go too, as the count restarts at 0 below.
    std::erase_if(pooledObjects_, [](const ObjectHandle& object) { return object.IsEmpty(); });
    // By index and through a copy of each handle: the callback may destroy
    // what it is given.
    for (std::size_t index = 0; index < pooledObjects_.size(); ++index) {
        const ObjectHandle handle = pooledObjects_[index];
        if (objectDisabled && !handle.IsEmpty()) objectDisabled(*handle);
        // Read again after the callback, so an instance it destroyed is skipped.
        if (SceneObject* object = handle.Get()) SetObjectActive(*object, false);
    }
    usedObjectCount_ = 0;
}

std::vector<ObjectPool::ObjectHandle> ObjectPool::UsedPooledObjects() const {
    return {pooledObjects_.begin(), pooledObjects_.begin() + usedObjectCount_};
}

void ObjectPool::SetObjectActive(SceneObject& object, bool active) const {
    if (auto* layout = object.GetComponent<engine::LayoutSize>()) layout->SetIgnoreLayout(!active);
    if (active && object.Parent() != nullptr) {
        if (childHierarchyModifier_ == ChildHierarchyModifier::REVERSED) {
            // Three gets in a row leave the newest first: 3, 2, 1.
            object.SetIndexInParent(0);
        } else if (childHierarchyModifier_ == ChildHierarchyModifier::ORDERED) {
            // Runs before the object is made visible, so a hidden one does not count itself. With
            // children visible, hidden, hidden, showing the last moves it to index 1.
            std::size_t leadingVisible = 0;
            const SceneObject& parent = *object.Parent();
            while (leadingVisible < parent.ChildCount() && IsActive(parent.Child(leadingVisible))) ++leadingVisible;
            object.SetIndexInParent(leadingVisible);
        }
    }
    if (auto* group = object.GetComponent<GroupVisibility>()) {
        group->SetOpacity(active ? 1.0F : 0.0F);
        group->SetInteractable(active);
        group->SetBlocksInput(active);
    } else {
        object.SetActive(active);
    }
}

// Calling it again replaces the pool; the earlier pool's instances stay under this object, unknown
// to the new one.
void ObjectPoolComponent::Setup() {
    SceneObject* objectTemplate = objectTemplate_.Get();
    if (objectTemplate == nullptr) return;
    objectPool_.emplace(objectTemplate, &Object(), preInitiatedObjectCount_, ChildHierarchyModifier::DEFAULT);
}

}  // namespace game::toolkit::pools
