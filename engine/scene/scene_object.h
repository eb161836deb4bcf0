#pragma once
// The retained scene tree: scene objects with a name, a parent, ordered
// children and components, owned by their scene.
//
// Life cycle of a component (each hook a protected virtual, all on the
// engine's thread):
// - Added to an object that is active in the hierarchy, it wakes at once
//   (OnWake), then, when its own enabled flag is set, is enabled
//   (OnEnabled). On an inactive object it wakes when the object first becomes
//   active. Within one object components go in adding order.
// - OnStart runs once, in the first frame after the first enable, before the
//   component's first OnUpdate; OnFixedTick, OnUpdate and OnLateUpdate reach
//   only started, enabled components, in the order they were enabled.
// - Deactivating an object disables (OnDisabled) every enabled component
//   below it, parents before children, and stops their routines; activating
//   it enables them again. SetEnabled(false) disables one component and
//   leaves its routines running.
// - Destroy (at the end of the frame) or DestroyNow (at once): the target and
//   everything under it is first marked destroyed, so handles to any of it
//   read empty; then, children before parents, each component gets
//   OnDisabled when it was enabled and OnDestroyed when it had woken, and
//   its routines stop; then the tree lets go of it. Until a deferred
//   destruction acts, its target stays reachable. Destroying what is already
//   marked destroyed does nothing. A component destroyed while inside its own
//   OnWake gets no further hook at all.
// - OnTreePlaceChanged tells the woken components of an object that it moved
//   to another parent (or to the roots) or to another place among its
//   siblings, after any enable or disable the move caused; its descendants
//   are not told.
// - An error escaping a hook is logged at ERROR with the object's path and
//   the hook ("Wake", "Enable", "Start", "FixedTick", "Update",
//   "LateUpdate", "Disable", "Destroy", "TreePlaceChanged"); the frame goes
//   on and the component stays.
//
// Calls that run hooks return pointers: null when what they made destroyed
// itself while waking. Raw pointers stay valid until their target is
// destroyed; keep a Handle across frames. Look-ups (Find, GetComponent...)
// skip what is marked destroyed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/loop/engine_object.h"
#include "engine/loop/routine.h"

namespace engine {

class Engine;
class FrameLoop;
class Scene;
class SceneObject;

class Component : public EngineObject {
public:
    ~Component() override = default;

    // The object carrying the component; InvalidOperationError once the
    // component is destroyed and let go.
    SceneObject& Object() const {
        if (object_ == nullptr) ThrowDestroyed();
        return *object_;
    }
    Engine& GetEngine() const;
    FrameLoop& Loop() const;

    bool IsEnabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveInScene() const noexcept;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    // Starts a routine hosted by this component: it runs at once up to its
    // first wait, and stops when the component is destroyed or its object
    // leaves the active hierarchy. InvalidOperationError when the object is
    // not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine this component hosts; others are left alone.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // "<object path> [<type>]".
    std::string DescribeForLog() const override;

protected:
    Component() = default;
    // A copy (for Instantiate) carries the enabled flag only: it is a new,
    // detached component that has never woken.
    Component(const Component& other) noexcept
        : EngineObject(other), enabled_(other.enabled_), frameHooks_(other.frameHooks_) {}

    virtual void OnWake() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnFixedTick() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnTreePlaceChanged() {}

    // The copy hook of Instantiate; none (the default) makes the component's
    // object impossible to instantiate. CopyableComponent supplies it.
    virtual std::shared_ptr<Component> CloneComponent() const { return nullptr; }

private:
    friend class Engine;
    friend class SceneObject;
    friend SceneObject* Instantiate(const SceneObject&, SceneObject&);

    // The per-frame hooks the component's type overrides: the engine's
    // frame lists hold only those, so empty hooks cost nothing per frame.
    struct FrameHook {
        static constexpr std::uint8_t FIXED_TICK = 1;
        static constexpr std::uint8_t UPDATE = 2;
        static constexpr std::uint8_t LATE_UPDATE = 4;
        static constexpr std::uint8_t ALL = 7;
    };

    [[noreturn]] static void ThrowDestroyed();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    std::uint8_t frameHooks_ = FrameHook::ALL;  // all unless its type is known
    bool woken_ = false;
    bool waking_ = false;          // inside its own OnWake
    bool enabledInScene_ = false;  // OnEnabled ran and OnDisabled has not since
    bool started_ = false;
    std::int64_t enableFrame_ = 0;  // frame of the enable that waits for OnStart
    std::ptrdiff_t fixedTickSlot_ = -1;
    std::ptrdiff_t updateSlot_ = -1;
    std::ptrdiff_t lateUpdateSlot_ = -1;
    std::ptrdiff_t startSlot_ = -1;
    std::uint32_t hookDepth_ = 0;  // its own hooks running now
    bool parked_ = false;          // let go by the tree while a hook of its own ran
    std::vector<RoutineHandle> routines_;
};

// The copy hook for components that Instantiate copies, by their copy
// constructor: class Row : public CopyableComponent<Row> { ... }. Base is
// the component class Derived extends (Component by default). Handles among
// the copied members are remapped into the copy (see handle.h).
template <class Derived, class Base = Component>
class CopyableComponent : public Base {
public:
    using Base::Base;

protected:
    CopyableComponent() = default;
    CopyableComponent(const CopyableComponent&) = default;

    std::shared_ptr<Component> CloneComponent() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

class SceneObject final : public EngineObject {
    struct Key {
        explicit Key() = default;
    };

public:
    // Made by Scene::CreateObject, CreateChild and Instantiate only.
    SceneObject(Key, std::string name, Scene& scene);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const noexcept { return name_; }
    void SetName(std::string name);
    // InvalidOperationError once destroyed and let go.
    Scene& GetScene() const;
    Engine& GetEngine() const;
    // The name of the object's scene; empty once destroyed and let go.
    const std::string& SceneName() const noexcept;

    SceneObject* Parent() const noexcept { return parent_; }
    // Moves the object, as last child, under `parent`, or to the roots of its
    // scene for none. ArgumentError for itself, a descendant or another
    // engine's object.
    void SetParent(SceneObject* parent);

    std::size_t ChildCount() const noexcept { return children_.size(); }
    // IndexOutOfRangeError outside 0 to ChildCount() - 1.
    SceneObject& Child(std::size_t index) const;
    // A snapshot of the children, safe to loop over while destroying them.
    std::vector<SceneObject*> Children() const;
    // The index among the parent's children (among the scene's roots for a root).
    std::size_t IndexInParent() const;
    // Moves the object to `index` among its siblings, clamped to the range.
    void SetIndexInParent(std::size_t index);

    // The first child of that name / the object at a path of child names
    // below this one ("Panel/Row/Label"); null when there is none.
    SceneObject* FindChild(std::string_view name) const;
    SceneObject* Find(std::string_view path) const;
    // The names from the scene's root down to this object ("Root/Panel/Row").
    std::string Path() const;

    bool IsActiveSelf() const noexcept { return activeSelf_; }
    bool IsActiveInHierarchy() const noexcept;
    void SetActive(bool active);

    // A new, active child, last among the children.
    SceneObject& CreateChild(std::string name);

    // Constructs a T with `args` and adds it (see the life cycle above).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent adds components");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        component->frameHooks_ = FrameHooksOf<T>();
        Attach(component);
        return component->IsDestroyed() ? nullptr : component.get();
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (component->IsDestroyed()) continue;
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        ForEachComponent<T>([&](T& component) { found.push_back(&component); });
        return found;
    }
    // Calls `visit` with each component of type T, without a list; `visit`
    // must not add or remove components.
    template <class T, class F>
    void ForEachComponent(F&& visit) const {
        for (const auto& component : components_) {
            if (component->IsDestroyed()) continue;
            if (T* typed = dynamic_cast<T*>(component.get())) visit(*typed);
        }
    }
    // On this object or, walking up, the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // The components in adding order.
    std::vector<Component*> Components() const { return GetComponents<Component>(); }

    std::string DescribeForLog() const override { return Path(); }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend SceneObject* Instantiate(const SceneObject&, SceneObject&);

    // Which per-frame hooks T overrides. A friend of Component can name a
    // hook through T only where T and its bases between leave it as
    // Component's own; any other outcome counts as overridden.
    template <class T>
    static constexpr std::uint8_t FrameHooksOf() noexcept {
        using Hook = void (Component::*)();
        std::uint8_t hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedTick), Hook>; }) {
            hooks |= Component::FrameHook::FIXED_TICK;
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnUpdate), Hook>; }) {
            hooks |= Component::FrameHook::UPDATE;
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Hook>; }) {
            hooks |= Component::FrameHook::LATE_UPDATE;
        }
        return hooks;
    }

    // Refuses calls off the engine's thread and on a destroyed object.
    void CheckUsable(std::string_view operation) const;
    void Attach(const std::shared_ptr<Component>& component);
    std::vector<std::shared_ptr<SceneObject>>& Siblings() const;

    std::string name_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    bool activeSelf_ = true;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return Object().GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return Object().GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return Object().GetComponentInParent<T>();
}
template <class T, class... Args>
T* Component::AddComponent(Args&&... args) {
    return Object().AddComponent<T>(std::forward<Args>(args)...);
}

// Deferred destruction: acts at the end of the current frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);
// Immediate destruction.
void DestroyNow(SceneObject& object);
void DestroyNow(Component& component);

// A deep copy of `original` appended as the last child of `parent`, with
// copies of every component (through CopyableComponent) and handles into the
// original's subtree remapped to the copy. The copy keeps the original's
// active flags and wakes as a new subtree where it is active in the
// hierarchy; the original gets no hook. Null when the copy destroyed itself
// while waking. InvalidOperationError, with nothing added to the tree, when
// a component cannot be copied or the original is destroyed.
SceneObject* Instantiate(const SceneObject& original, SceneObject& parent);

}  // namespace engine
