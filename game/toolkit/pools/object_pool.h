#pragma once
// ObjectPool: the instances of one list entry's template under one parent,
// reused across refreshes instead of being created and destroyed per entry.
// Each refresh resets the pool, which hides every instance, and then takes
// one instance per entry; an instance is created from the template only
// when all existing ones are in use. The pool never destroys an instance.
//
//   ObjectPool rows(rowTemplate, list, 0, ChildHierarchyModifier::ORDERED);
//   rows.ResetPooledObjects();
//   for (const auto& ticket : tickets) rows.GetPooledObject<TicketRow>()->Show(ticket);
//
// Shown and hidden, by what the instance carries: with a GroupVisibility it
// stays active and its group turns opaque, interactable and input-catching,
// or transparent and neither; without one the object is activated or
// deactivated. A LayoutSize on it makes a hidden instance ignore its
// parent's layout group. When shown, the instance is placed by the pool's
// ChildHierarchyModifier.
//
// An instance destroyed from outside is dropped at the next reset, and a get
// never hands one out: it skips it (dropping it) for the next instance or a
// new one. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::toolkit::pools {

// Where a shown instance goes among its parent's children.
enum class ChildHierarchyModifier : std::int32_t {
    // It keeps its place.
    DEFAULT = 0,
    // Right after the leading run of visible children.
    ORDERED = 1,
    // First.
    REVERSED = 2,
};

class ObjectPool {
public:
    using SceneObject = engine::SceneObject;
    using ObjectHandle = engine::Handle<SceneObject>;

    // A pool without template or parent (not defined), as a field before
    // its set-up.
    ObjectPool() = default;
    // ArgumentNullError without a template. A positive
    // `preInitiatedObjectCount` creates that many instances, hidden.
    ObjectPool(SceneObject* objectTemplate, SceneObject* parent, std::int32_t preInitiatedObjectCount = 0,
               ChildHierarchyModifier childHierarchyModifier = ChildHierarchyModifier::DEFAULT);

    // The next instance, shown; a new copy of the template under the parent
    // when all are in use (InvalidOperationError when the pool is not
    // defined then). Null when the new copy destroyed itself while waking.
    SceneObject* GetPooledObject();
    // The same instance's component of type T; null when it has none.
    template <class T>
    T* GetPooledObject() {
        SceneObject* object = GetPooledObject();
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // Drops the destroyed instances, hides every other one (after calling
    // `objectDisabled` with it, when given), in creation order, and restarts
    // the used count.
    void ResetPooledObjects();
    void ResetPooledObjects(const std::function<void(SceneObject&)>& objectDisabled);

    // Every instance in creation order, hidden ones included; an instance
    // destroyed since the last reset reads empty.
    const std::vector<ObjectHandle>& PooledObjects() const noexcept { return pooledObjects_; }
    // The instances handed out since the last reset, in the order they were.
    std::vector<ObjectHandle> UsedPooledObjects() const;
    // The two lists as each instance's component of type T (null where it
    // has none, or is gone).
    template <class T>
    std::vector<T*> PooledObjectsAsComponents() const {
        return AsComponents<T>(pooledObjects_.size());
    }
    template <class T>
    std::vector<T*> UsedPooledObjectsAsComponents() const {
        return AsComponents<T>(static_cast<std::size_t>(usedObjectCount_));
    }

    SceneObject* ObjectTemplate() const noexcept { return objectTemplate_.Get(); }
    SceneObject* Parent() const noexcept { return parent_.Get(); }
    ChildHierarchyModifier GetChildHierarchyModifier() const noexcept { return childHierarchyModifier_; }
    std::int32_t UsedObjectCount() const noexcept { return usedObjectCount_; }
    // Template and parent set, and neither destroyed.
    bool IsDefined() const noexcept { return !objectTemplate_.IsEmpty() && !parent_.IsEmpty(); }

private:
    template <class T>
    std::vector<T*> AsComponents(std::size_t count) const {
        std::vector<T*> components;
        components.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            SceneObject* object = pooledObjects_[index].Get();
            components.push_back(object != nullptr ? object->GetComponent<T>() : nullptr);
        }
        return components;
    }

    void SetObjectActive(SceneObject& object, bool active) const;

    ObjectHandle objectTemplate_;
    ObjectHandle parent_;
    ChildHierarchyModifier childHierarchyModifier_ = ChildHierarchyModifier::DEFAULT;
    std::int32_t usedObjectCount_ = 0;
    std::vector<ObjectHandle> pooledObjects_;
};

// Builds a pool under its own object from settings set in the scene
// (template and pre-created count); scene wiring calls Setup.
class ObjectPoolComponent final : public engine::CopyableComponent<ObjectPoolComponent> {
public:
    engine::SceneObject* ObjectTemplate() const noexcept { return objectTemplate_.Get(); }
    void SetObjectTemplate(engine::SceneObject* objectTemplate) { objectTemplate_ = objectTemplate; }
    std::int32_t PreInitiatedObjectCount() const noexcept { return preInitiatedObjectCount_; }
    void SetPreInitiatedObjectCount(std::int32_t count) noexcept { preInitiatedObjectCount_ = count; }

    // With a template set: a new pool of it under this object, with the
    // pre-created count and DEFAULT placement. Without one, nothing.
    void Setup();
    // The pool Setup built; null before.
    pools::ObjectPool* ObjectPool() noexcept { return objectPool_ ? &*objectPool_ : nullptr; }

private:
    engine::Handle<engine::SceneObject> objectTemplate_;
    std::int32_t preInitiatedObjectCount_ = 0;
    std::optional<pools::ObjectPool> objectPool_;
};

}  // namespace game::toolkit::pools
