/*
 * Implements the tree of scene objects and the components on them, including a component's
 * routines. Parents and scenes own their objects through shared pointers, while links upwards are
 * plain pointers. Operations that change the tree first check that the object is usable, then
 * update the links and tell the engine. Where a change can switch an object on or off, the state
 * in the hierarchy is compared before and after, and the engine is called only if it differs.
 * Those calls can run code that destroys the caller, so several methods hold a reference to
 * themselves meanwhile.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <typeinfo>

#include "common/containers/type_name.h"
#include "engine/scene/engine.h"
#include "engine/scene/quoted.h"
#include "engine/scene/scene.h"
#include "platform/errors/errors.h"

namespace engine {

namespace {

using detail::Quoted;

}  // namespace

// Component

void Component::ThrowDestroyed() { throw platform::errors::InvalidOperationError("The component is destroyed"); }

Engine& Component::GetEngine() const { return Object().GetEngine(); }

FrameLoop& Component::Loop() const { return GetEngine().Loop(); }

bool Component::IsActiveInScene() const noexcept {
    return !IsDestroyed() && enabled_ && object_ != nullptr && object_->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (IsDestroyed() || object_ == nullptr) return;
    object_->CheckUsable("SetEnabled");
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before its wake the flag is all there is; the wake enables it.
    if (!woken_ || waking_ || !object_->IsActiveInHierarchy()) return;
    // Keeps this component in memory through the engine call, even if its owner lets go of it.
    std::shared_ptr<Component> keep = SharedFrom(*this);
    Engine& engine = GetEngine();
    // enabledInScene_ is tested besides the flag, so a component is not enabled or disabled twice
    // in a row.
    if (enabled && !enabledInScene_) {
        engine.Enable(*this);
    } else if (!enabled && enabledInScene_) {
        engine.Disable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (object_ == nullptr || IsDestroyed()) {
        throw platform::errors::InvalidOperationError("StartRoutine: the component is destroyed");
    }
    object_->CheckUsable("StartRoutine");
    if (!object_->IsActiveInHierarchy()) {
        throw platform::errors::InvalidOperationError("StartRoutine: " + Quoted(object_->Path()) + " is not active");
    }
    // Its first step may destroy this very component.
    std::shared_ptr<Component> keep = SharedFrom(*this);
    // Prunes routines that have ended since the last start; otherwise a long-lived component would
    // collect their handles.
    std::erase_if(routines_, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    RoutineScheduler& scheduler = Loop().Routines();
    // The first step runs inside Start. The scheduler is handed only a weak reference, so the
    // routine does not own its host.
    RoutineHandle handle = scheduler.Start(std::move(routine), WeakFrom(static_cast<EngineObject&>(*this)));
    // Ended in its first step, so there is nothing to list or stop.
    if (!handle.IsRunning()) return handle;
    // Its first step may have taken the host out of the active hierarchy
    // before the routine was listed here.
    if (IsDestroyed() || object_ == nullptr || !object_->IsActiveInHierarchy()) {
        scheduler.Stop(handle);
        return handle;
    }
    routines_.push_back(handle);
    return handle;
}

// Stops only routines listed on this component; a handle of another component, or one already
// stopped, is ignored.
void Component::StopRoutine(const RoutineHandle& handle) {
    auto found = std::find(routines_.begin(), routines_.end(), handle);
    if (found == routines_.end()) return;
    // Erased before the stop, because the routine's destructors may change routines_ and make
    // `found` invalid.
    routines_.erase(found);
    // The routine's destructors may destroy this component.
    std::shared_ptr<Component> keep = SharedFrom(*this);
    if (object_ != nullptr) Loop().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (routines_.empty() || object_ == nullptr) return;
    RoutineScheduler& scheduler = Loop().Routines();
    // Stopping runs the routines' destructors, which may start new ones here
    // or destroy this component.
    std::shared_ptr<Component> keep = SharedFrom(*this);
    // Taking the list out first keeps the loop stable. Routines started by a destructor go into
    // the new, empty list and are not stopped here.
    std::vector<RoutineHandle> stopping = std::exchange(routines_, {});
    for (const RoutineHandle& handle : stopping) scheduler.Stop(handle);
}

// Gives the object's path and then the component's type in brackets, or "(destroyed)" in place of
// the path once there is no object.
std::string Component::DescribeForLog() const {
    std::string text = object_ != nullptr ? object_->Path() : std::string("(destroyed)");
    text += " [";
    text += common::containers::TypeShortName(typeid(*this));
    text += ']';
    return text;
}

// SceneObject

SceneObject::SceneObject(Key, std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

SceneObject::~SceneObject() = default;

// Throws unless the object can still be changed. A null scene_ has to be ruled out first, as the
// thread check is reached through it.
void SceneObject::CheckUsable(std::string_view operation) const {
    if (scene_ == nullptr) {
        throw platform::errors::InvalidOperationError(std::string(operation) + ": the scene object is destroyed");
    }
    scene_->GetEngine().Loop().CheckThread(operation);
    if (IsDestroyed()) {
        throw platform::errors::InvalidOperationError(std::string(operation) + ": " + Quoted(Path()) + " is destroyed");
    }
}

void SceneObject::SetName(std::string name) {
    // Renaming is also accepted without a scene; there is then no engine to check the thread
    // against.
    if (scene_ != nullptr) scene_->GetEngine().Loop().CheckThread("SetName");
    name_ = std::move(name);
}

Scene& SceneObject::GetScene() const {
    if (scene_ == nullptr) throw platform::errors::InvalidOperationError("The scene object is destroyed");
    return *scene_;
}

Engine& SceneObject::GetEngine() const { return GetScene().GetEngine(); }

const std::string& SceneObject::SceneName() const noexcept {
    // Static because a reference is returned; a local string would be gone by the time the caller
    // reads it.
    static const std::string none;
    return scene_ != nullptr ? scene_->Name() : none;
}

// The list that holds this object: the parent's children, or the scene's roots when there is no
// parent. Without a parent, scene_ must not be null.
std::vector<std::shared_ptr<SceneObject>>& SceneObject::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

// Moves the object to the end of the new parent's children, or of its scene's roots for null.
// Setting the current parent again changes nothing, not even the place among the siblings.
void SceneObject::SetParent(SceneObject* parent) {
    CheckUsable("SetParent");
    if (parent == parent_) return;
    if (parent != nullptr) {
        parent->CheckUsable("SetParent");
        if (&parent->GetEngine() != &GetEngine()) {
            throw platform::errors::MakeArgumentError("The new parent belongs to another engine", "parent");
        }
        // Walks up from the new parent. In A/B/C, moving A under C visits C, B and then A, and is
        // refused before any link has changed.
        for (const SceneObject* at = parent; at != nullptr; at = at->parent_) {
            if (at == this) throw platform::errors::MakeArgumentError("An object cannot be moved under itself", "parent");
        }
    }
    const bool wasActive = IsActiveInHierarchy();
    // The sibling list may hold the only owning pointer, so the erase below could otherwise free
    // this object.
    std::shared_ptr<SceneObject> self = SharedFrom(*this);
    // Siblings() depends on parent_: the erase must come before parent_ changes and the push after
    // it, or the wrong list is edited.
    std::erase(Siblings(), self);
    parent_ = parent;
    Siblings().push_back(self);
    GetEngine().StructureChanged();
    // The whole subtree has to follow into the new scene, since each object stores its own scene_.
    // A list of pending objects replaces recursion.
    if (parent != nullptr && parent->scene_ != scene_) {
        std::vector<SceneObject*> pending{this};
        while (!pending.empty()) {
            SceneObject* at = pending.back();
            pending.pop_back();
            at->scene_ = parent->scene_;
            for (const auto& child : at->children_) pending.push_back(child.get());
        }
    }
    const bool isActive = IsActiveInHierarchy();
    Engine& engine = GetEngine();
    if (wasActive != isActive) {
        if (isActive) {
            engine.Activate(*this);
        } else {
            engine.Deactivate(*this);
        }
    }
    // Code run by the activation change may have destroyed the object, which then has no place to
    // report.
    if (!IsDestroyed()) engine.TreePlaceChanged(*this);
}

SceneObject& SceneObject::Child(std::size_t index) const {
    if (index >= children_.size()) throw platform::errors::IndexOutOfRangeError("Child: the index is outside the children");
    return *children_[index];
}

// Returns a copy, so the child list may change during a loop over it. The raw pointers do not keep
// the children alive.
std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.push_back(child.get());
    return children;
}

// Counts by a linear search; an object without a scene reports 0.
std::size_t SceneObject::IndexInParent() const {
    if (scene_ == nullptr) return 0;
    const auto& siblings = Siblings();
    auto found = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    return std::size_t(found - siblings.begin());
}

void SceneObject::SetIndexInParent(std::size_t index) {
    CheckUsable("SetIndexInParent");
    auto& siblings = Siblings();
    const std::size_t from = IndexInParent();
    // An index past the end means the last place. The list holds at least this object, so size() -
    // 1 cannot wrap.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from < to) {
        // Moves it back and closes the gap: in A B C D, taking A from 0 to 2 gives B C A D.
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        // Moves it forward and shifts the others back: in A B C D, taking D from 3 to 1 gives A D
        // B C.
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
    if (from == to) return;
    GetEngine().StructureChanged();
    GetEngine().TreePlaceChanged(*this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (!child->IsDestroyed() && child->name_ == name) return child.get();
    }
    return nullptr;
}

// Goes down one name per turn: "Panel/Row" finds Panel, cuts the path to "Row" and returns that
// child. An empty name ends the search with null, so "", "Panel/" and "Panel//Row" find nothing.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (at != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (name.empty()) return nullptr;
        at = at->FindChild(name);
        if (slash == std::string_view::npos) return const_cast<SceneObject*>(at);
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

// Collects the names from this object up to the root, then joins them in reverse, as in
// "Root/Panel/Row". It is built anew on each call, so a rename shows at once.
std::string SceneObject::Path() const {
    std::vector<const std::string*> names;
    for (const SceneObject* at = this; at != nullptr; at = at->parent_) names.push_back(&at->name_);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

// One inactive ancestor is enough for false, and an object without a scene is inactive whatever
// its flags say.
bool SceneObject::IsActiveInHierarchy() const noexcept {
    for (const SceneObject* at = this; at != nullptr; at = at->parent_) {
        if (!at->activeSelf_) return false;
    }
    return scene_ != nullptr;
}

void SceneObject::SetActive(bool active) {
    if (IsDestroyed()) return;
    CheckUsable("SetActive");
    if (activeSelf_ == active) return;
    const bool wasActive = IsActiveInHierarchy();
    activeSelf_ = active;
    // Under an inactive ancestor only the object's own flag changes and the engine is not called;
    // the flag counts once the ancestors are active.
    if (IsActiveInHierarchy() == wasActive) return;
    std::shared_ptr<SceneObject> keep = SharedFrom(*this);
    if (active) {
        GetEngine().Activate(*this);
    } else {
        GetEngine().Deactivate(*this);
    }
}

SceneObject& SceneObject::CreateChild(std::string name) {
    CheckUsable("CreateChild");
    auto child = std::make_shared<SceneObject>(Key(), std::move(name), *scene_);
    // The new child has no components yet, so unlike SetParent there is nothing to activate here.
    child->parent_ = this;
    children_.push_back(child);
    GetEngine().StructureChanged();
    return *child;
}

void SceneObject::Attach(const std::shared_ptr<Component>& component) {
    CheckUsable("AddComponent");
    // The back pointer and the list entry are set before the wake, so code run by it can already
    // reach the object.
    component->object_ = this;
    components_.push_back(component);
    GetEngine().StructureChanged();
    if (IsActiveInHierarchy()) GetEngine().Wake(*component);
}

// Free functions

void Destroy(SceneObject& object) {
    // Hands the object to the engine for later destruction, and ignores one already destroyed, so
    // a repeated call does no harm.
    if (!object.IsDestroyed()) object.GetEngine().DeferDestroy(object);
}

void Destroy(Component& component) {
    if (!component.IsDestroyed()) component.GetEngine().DeferDestroy(component);
}

void DestroyNow(SceneObject& object) {
    // Destroys within the call instead of deferring, so the caller must not rely on the object's
    // place in the tree afterwards.
    if (!object.IsDestroyed()) object.GetEngine().DestroyObjectNow(object);
}

void DestroyNow(Component& component) {
    if (!component.IsDestroyed()) component.GetEngine().DestroyComponentNow(component);
}

}  // namespace engine
