/*
 * Drives scenes, objects and components through their life cycle in step with the frame loop.
 * Scene loads, fixed ticks, starts, updates, late updates and end-of-frame destruction each have a
 * step, and the steps visit lists that Enable fills and Disable empties. Hooks go through
 * CallHook, which logs exceptions and keeps a component alive while its own hook runs. Hooks may
 * change the tree at almost any point, so walks go over copies of the lists and check the state
 * again after each hook. Destruction marks first, runs hooks next and unlinks last.
 */
#include "engine/scene/engine.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "common/logging/logger.h"
#include "engine/scene/handle.h"
#include "engine/scene/quoted.h"
#include "platform/errors/errors.h"

namespace engine {

namespace {

using common::logging::Logger;
using common::logging::LogLevel;

using detail::Quoted;

// The copy holds an owning pointer to each item, so a hook run during a walk can add, remove or
// destroy entries without upsetting the loop or freeing the item being visited.
template <class T>
std::vector<std::shared_ptr<T>> Snapshot(const std::vector<std::shared_ptr<T>>& items) {
    return items;
}

}  // namespace

// ComponentList

void Engine::ComponentList::Add(Component& component) {
    // The component stores its own index in the list, and a negative slot means it is not listed.
    // That makes adding twice harmless and lets Remove work without a search.
    if (component.*slot_ >= 0) return;
    component.*slot_ = std::ptrdiff_t(items_.size());
    items_.push_back(&component);
}

void Engine::ComponentList::Remove(Component& component) noexcept {
    if (component.*slot_ < 0) return;
    // Leaves a gap instead of erasing, since a pass may be walking this list by index and a shift
    // would make it skip a component.
    items_[std::size_t(component.*slot_)] = nullptr;
    component.*slot_ = -1;
}

void Engine::ComponentList::Compact() noexcept {
    // Closes the gaps and renumbers the slots: from [A, null, C] it makes [A, C], and C's slot
    // goes from 2 to 1. It must not run during a pass, so the frame steps call it after theirs.
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->*slot_ = std::ptrdiff_t(i);
}

// Engine

Engine::Engine(FrameBackend& backend, FrameLoopSettings settings, std::string baseSceneName)
    : loop_(backend, settings) {
    // The base scene has to be the first entry: BaseScene returns the front of the list and
    // UnloadScene refuses it.
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(baseSceneName))));
    loop_.Attach(*this);
}

Engine::~Engine() {
    pendingLoads_.clear();
    // Newest first; hooks may make more objects in a scene being torn down.
    while (!scenes_.empty()) DestroyScene(*scenes_.back());
    while (!services_.empty()) {
        // Taken out of the list before it is freed, so a destructor that asks for another service
        // walks a list without the dying one.
        std::shared_ptr<void> newest = std::move(services_.back().object);
        services_.pop_back();
    }
    loop_.Detach(*this);
}

Scene* Engine::FindScene(std::string_view name) const noexcept {
    Scene* unloading = nullptr;
    for (const auto& scene : scenes_) {
        if (scene->name_ != name) continue;
        if (!scene->unloading_) return scene.get();
        // Remembered only as a fallback. LoadSceneAdditive accepts the name of a scene that is
        // being unloaded, so a live scene of that name must win over the one on its way out.
        unloading = scene.get();
    }
    return unloading;
}

std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : scenes_) scenes.push_back(scene.get());
    return scenes;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    loop_.CheckThread("RegisterScene");
    if (!builder) throw platform::errors::MakeArgumentNullError("builder");
    if (builders_.contains(name)) {
        throw platform::errors::MakeArgumentError("A scene is already registered under the name " + Quoted(name), "name");
    }
    builders_.emplace(std::move(name), std::move(builder));
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAdditive(std::string_view name) {
    loop_.CheckThread("LoadSceneAdditive");
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        throw platform::errors::MakeArgumentError("No scene is registered under the name " + Quoted(name), "name");
    }
    const bool loading = std::any_of(pendingLoads_.begin(), pendingLoads_.end(),
                                     [name](const PendingLoad& pending) { return pending.load->name_ == name; });
    const Scene* loaded = FindScene(name);
    if (loading || (loaded != nullptr && !loaded->unloading_)) {
        throw platform::errors::InvalidOperationError("LoadSceneAdditive: the scene " + Quoted(name) + " is already loaded");
    }
    auto load = std::make_shared<SceneLoad>(SceneLoad::Key(), std::string(name));
    // Keeps its own copy of the builder and the current frame number, which OnFrameLoads compares
    // to hold the load back until a later frame.
    pendingLoads_.push_back({load, builder->second, loop_.FrameCount()});
    return load;
}

void Engine::UnloadScene(std::string_view name) {
    loop_.CheckThread("UnloadScene");
    Scene* scene = FindScene(name);
    if (scene == nullptr || scene->unloading_) {
        throw platform::errors::MakeArgumentError("No scene named " + Quoted(name) + " is loaded", "name");
    }
    if (scene == scenes_.front().get()) {
        throw platform::errors::InvalidOperationError("UnloadScene: the base scene " + Quoted(name) + " is never unloaded");
    }
    // Only marks and queues the scene. It stays listed, with its objects intact, until OnFrameEnd,
    // and the mark keeps it from being queued a second time.
    scene->unloading_ = true;
    pendingUnloads_.push_back(scene);
}

void Engine::OnFrameLoads() {
    const std::int64_t frame = loop_.FrameCount();
    // Loads asked for in this frame wait for the next one.
    std::vector<PendingLoad> ready;
    std::vector<PendingLoad> waiting;
    for (PendingLoad& pending : pendingLoads_) {
        (pending.requestFrame < frame ? ready : waiting).push_back(std::move(pending));
    }
    // Settled before any builder runs, so a load that a builder asks for joins the waiting list
    // instead of changing the one being walked.
    pendingLoads_ = std::move(waiting);
    for (PendingLoad& pending : ready) {
        SceneLoad& load = *pending.load;
        scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, load.name_)));
        Scene& scene = *scenes_.back();
        try {
            pending.builder(scene);
        } catch (...) {
            Logger::LogException(std::current_exception(), "scene " + Quoted(load.name_), LogLevel::ERROR, "Load");
            // What the failed builder had already made is torn down with its hooks. The load then
            // counts as done and failed, which ends a routine's wait, and SceneLoaded is not
            // raised.
            DestroyScene(scene);
            load.done_ = true;
            load.failed_ = true;
            continue;
        }
        load.done_ = true;
        sceneLoaded_.Raise(scene);
    }
}

void Engine::OnFrameFixedTick() {
    fixedTicks_.ForEach([this](Component& component) {
        // Components are listed as soon as they are enabled, but get no tick before their Start
        // has run.
        if (component.started_) CallHook(component, &Component::OnFixedTick, "FixedTick");
    });
    fixedTicks_.Compact();
}

void Engine::OnFrameUpdate() {
    const std::int64_t frame = loop_.FrameCount();
    starts_.ForEach([&](Component& component) {
        // A component enabled during this frame waits for the next: enabled in frame 7, it is
        // passed over in 7 and started in 8, because 7 < 8.
        if (component.enableFrame_ >= frame) return;
        // Removed and marked before the hook, so a Start that disables and enables its own
        // component again does not queue a second Start. The update pass follows, so the first
        // Update comes in the same frame as Start.
        starts_.Remove(component);
        component.started_ = true;
        CallHook(component, &Component::OnStart, "Start");
    });
    starts_.Compact();
    updates_.ForEach([this](Component& component) {
        if (component.started_) CallHook(component, &Component::OnUpdate, "Update");
    });
    updates_.Compact();
}

void Engine::OnFrameLateUpdate() {
    lateUpdates_.ForEach([this](Component& component) {
        if (component.started_) CallHook(component, &Component::OnLateUpdate, "LateUpdate");
    });
    lateUpdates_.Compact();
}

void Engine::OnFrameEnd() {
    // Hooks run here may ask for more deferred destructions; they act in
    // this same step.
    while (!pendingDestroys_.empty() || !pendingUnloads_.empty()) {
        // Emptied into a local list because the hooks below may queue more; those are picked up by
        // the next turn of the outer loop.
        std::vector<PendingDestroy> destroys = std::exchange(pendingDestroys_, {});
        for (const PendingDestroy& pending : destroys) {
            // The queue holds weak pointers. An entry whose target has been freed in the meantime
            // locks neither pointer and is skipped, and one destroyed but still held elsewhere is
            // caught by the IsDestroyed check.
            if (std::shared_ptr<SceneObject> object = pending.object.lock()) {
                if (!object->IsDestroyed()) DestroyObjectNow(*object);
            } else if (std::shared_ptr<Component> component = pending.component.lock()) {
                if (!component->IsDestroyed()) DestroyComponentNow(*component);
            }
        }
        std::vector<Scene*> unloads = std::exchange(pendingUnloads_, {});
        for (Scene* scene : unloads) DestroyScene(*scene);
    }
}

void Engine::TreePlaceChanged(SceneObject& object) {
    for (const auto& component : Snapshot(object.components_)) {
        if (object.IsDestroyed()) return;
        if (component->IsDestroyed() || component->object_ != &object || !component->woken_) continue;
        CallHook(*component, &Component::OnTreePlaceChanged, "TreePlaceChanged");
    }
}

// An exception ends here with a log line, so one failing hook does not stop the pass for the other
// components.
void Engine::CallHook(Component& component, void (Component::*hook)(), const char* name) {
    // No owning copy per call (hooks are the frame's hot path): LetGo parks
    // the component instead when the hook has it destroyed.
    ++component.hookDepth_;
    try {
        (component.*hook)();
    } catch (...) {
        Logger::LogException(std::current_exception(), component.DescribeForLog(), LogLevel::ERROR, name);
    }
    // Hooks nest: an Update that destroys its own component runs Disable and Destroy at depth 2,
    // then LetGo parks it at depth 1. Only the return of the outermost hook, at depth 0, releases
    // it.
    if (--component.hookDepth_ != 0 || !component.parked_) return;
    auto found = std::find_if(parked_.begin(), parked_.end(),
                              [&component](const auto& parked) { return parked.get() == &component; });
    // Moved to a local so that the list is in order before the component can be freed. This may be
    // the last owning pointer, so the component must not be touched after this.
    std::shared_ptr<Component> release = std::move(*found);
    parked_.erase(found);
}

void Engine::LetGo(std::shared_ptr<Component> component) {
    // With no hook running, or with the component parked already, returning simply drops this
    // pointer.
    if (component->hookDepth_ == 0 || component->parked_) return;
    component->parked_ = true;
    parked_.push_back(std::move(component));
}

// The object's active state must be set before the call, or the first check returns at once. Its
// own components are handled before its children, and children switched off themselves are skipped
// with all they hold.
void Engine::Activate(SceneObject& object) {
    for (const auto& component : Snapshot(object.components_)) {
        // Each hook may change the tree: every step checks again.
        if (object.IsDestroyed() || !object.IsActiveInHierarchy()) return;
        if (component->IsDestroyed() || component->object_ != &object) continue;
        if (!component->woken_) {
            Wake(*component);
        } else if (!component->waking_ && component->enabled_ && !component->enabledInScene_) {
            Enable(*component);
        }
    }
    for (const auto& child : Snapshot(object.children_)) {
        if (object.IsDestroyed() || !object.IsActiveInHierarchy()) return;
        if (child->IsDestroyed() || child->parent_ != &object || !child->activeSelf_) continue;
        Activate(*child);
    }
}

// Mirrors Activate and likewise expects the active state to be changed first. Routines are stopped
// even on components that were not enabled.
void Engine::Deactivate(SceneObject& object) {
    for (const auto& component : Snapshot(object.components_)) {
        if (object.IsDestroyed() || object.IsActiveInHierarchy()) return;
        if (component->IsDestroyed() || component->object_ != &object) continue;
        if (component->enabledInScene_) Disable(*component);
        component->StopAllRoutines();
    }
    for (const auto& child : Snapshot(object.children_)) {
        if (object.IsDestroyed() || object.IsActiveInHierarchy()) return;
        if (child->IsDestroyed() || child->parent_ != &object || !child->activeSelf_) continue;
        Deactivate(*child);
    }
}

void Engine::Wake(Component& component) {
    // Set before the hook, so that activating the object again from inside it cannot wake the
    // component twice.
    component.woken_ = true;
    component.waking_ = true;
    CallHook(component, &Component::OnWake, "Wake");
    component.waking_ = false;
    if (component.IsDestroyed()) return;
    // Checked afresh, as the hook may have disabled the component or deactivated its object.
    if (component.enabled_ && !component.enabledInScene_ && component.object_->IsActiveInHierarchy()) {
        Enable(component);
    }
}

void Engine::Enable(Component& component) {
    // The flag and the lists are in place before the hook, so an OnEnabled that disables the
    // component again finds everything to undo.
    component.enabledInScene_ = true;
    if ((component.frameHooks_ & Component::FrameHook::FIXED_TICK) != 0) fixedTicks_.Add(component);
    if ((component.frameHooks_ & Component::FrameHook::UPDATE) != 0) updates_.Add(component);
    if ((component.frameHooks_ & Component::FrameHook::LATE_UPDATE) != 0) lateUpdates_.Add(component);
    if (!component.started_) {
        component.enableFrame_ = loop_.FrameCount();
        starts_.Add(component);
    }
    CallHook(component, &Component::OnEnabled, "Enable");
}

// The started mark is kept, so a component enabled again later gets Enable but no second Start.
void Engine::Disable(Component& component) {
    component.enabledInScene_ = false;
    fixedTicks_.Remove(component);
    updates_.Remove(component);
    lateUpdates_.Remove(component);
    starts_.Remove(component);
    CallHook(component, &Component::OnDisabled, "Disable");
}

void Engine::DeferDestroy(SceneObject& object) {
    object.CheckUsable("Destroy");
    pendingDestroys_.push_back({SharedFrom(object), {}});
}

void Engine::DeferDestroy(Component& component) {
    component.Object().CheckUsable("Destroy");
    pendingDestroys_.push_back({{}, SharedFrom(component)});
}

void Engine::FinishComponent(Component& component) {
    if (component.enabledInScene_) {
        Disable(component);
    } else {
        starts_.Remove(component);
    }
    // One destroyed inside its own wake hears nothing more.
    if (component.woken_ && !component.waking_) CallHook(component, &Component::OnDestroyed, "Destroy");
    // Comes after the hooks, so routines that they start are stopped as well.
    component.StopAllRoutines();
}

void Engine::DestroyComponentNow(Component& component) {
    SceneObject& object = component.Object();
    object.CheckUsable("DestroyNow");
    // The object's list may hold the only owning pointer, so without this one the erase below
    // would free the component while it is still in use.
    std::shared_ptr<Component> keep = SharedFrom(component);
    component.MarkDestroyed();
    FinishComponent(component);
    std::erase(object.components_, keep);
    // Cleared only after the hooks, which can therefore still reach their object.
    component.object_ = nullptr;
    StructureChanged();
    LetGo(std::move(keep));
}

// Goes depth first: the hooks of all descendants run before those of the object's own components.
void Engine::RunDestroyHooks(SceneObject& object) {
    for (const auto& child : Snapshot(object.children_)) {
        if (child->parent_ == &object) RunDestroyHooks(*child);
    }
    for (const auto& component : Snapshot(object.components_)) {
        if (component->object_ == &object) FinishComponent(*component);
    }
}

void Engine::DestroyObjectNow(SceneObject& object) {
    object.CheckUsable("DestroyNow");
    std::shared_ptr<SceneObject> keep = SharedFrom(object);
    // Everything below is gone for every handle before the first hook runs.
    std::vector<SceneObject*> subtree{&object};
    // Walks by index because the list grows as children are appended; iterators would be
    // invalidated. For P with children A, B and C it ends as P, A, B, C.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        SceneObject& at = *subtree[i];
        at.MarkDestroyed();
        for (const auto& component : at.components_) component->MarkDestroyed();
        for (const auto& child : at.children_) subtree.push_back(child.get());
    }
    // Hooks cannot add to or take from a destroyed subtree, so `subtree` still holds all of it.
    RunDestroyHooks(object);
    std::erase(object.Siblings(), keep);
    StructureChanged();
    // Let go of the subtree, so what is kept alive elsewhere points nowhere into it.
    std::vector<std::shared_ptr<SceneObject>> children;
    std::vector<std::shared_ptr<Component>> components;
    for (SceneObject* at : subtree) {
        for (const auto& component : at->components_) component->object_ = nullptr;
        at->parent_ = nullptr;
        at->scene_ = nullptr;
        std::move(at->children_.begin(), at->children_.end(), std::back_inserter(children));
        std::move(at->components_.begin(), at->components_.end(), std::back_inserter(components));
        at->children_.clear();
        at->components_.clear();
    }
    for (std::shared_ptr<Component>& component : components) LetGo(std::move(component));
}

void Engine::DestroyScene(Scene& scene) {
    // Takes the front root afresh each time instead of walking the list, since destroy hooks may
    // add or remove roots.
    while (!scene.roots_.empty()) {
        std::shared_ptr<SceneObject> root = scene.roots_.front();
        if (root->IsDestroyed()) {
            // Marked by a destruction still running further up the stack.
            std::erase(scene.roots_, root);
            continue;
        }
        DestroyObjectNow(*root);
    }
    // Drops a queued unload of this scene, which would otherwise be left pointing to freed memory.
    // The line after it frees the scene, so the reference is dead from then on.
    std::erase(pendingUnloads_, &scene);
    std::erase_if(scenes_, [&scene](const auto& owned) { return owned.get() == &scene; });
}

// Instantiate

SceneObject* Instantiate(const SceneObject& original, SceneObject& parent) {
    parent.CheckUsable("Instantiate");
    if (original.IsDestroyed()) throw platform::errors::InvalidOperationError("Instantiate: the original is destroyed");
    Engine& engine = parent.GetEngine();

    std::shared_ptr<SceneObject> copy;
    {
        detail::HandleRemap remap;
        struct Pair {
            const SceneObject* original;
            SceneObject* copy;
        };
        copy = std::make_shared<SceneObject>(SceneObject::Key(), original.name_, *parent.scene_);
        // A stack of pairs replaces recursion. The visiting order does not affect the result,
        // because each copied child is appended to its parent's copy in the original order.
        std::vector<Pair> pending{{&original, copy.get()}};
        std::vector<Pair> pairs;
        // The objects first, so the component copies can find every target.
        while (!pending.empty()) {
            Pair pair = pending.back();
            pending.pop_back();
            pairs.push_back(pair);
            pair.copy->activeSelf_ = pair.original->activeSelf_;
            remap.Map(*pair.original, SharedFrom(*pair.copy));
            for (const auto& child : pair.original->children_) {
                if (child->IsDestroyed()) continue;
                auto made = std::make_shared<SceneObject>(SceneObject::Key(), child->name_, *parent.scene_);
                made->parent_ = pair.copy;
                pair.copy->children_.push_back(made);
                pending.push_back({child.get(), made.get()});
            }
        }
        for (const Pair& pair : pairs) {
            for (const auto& component : pair.original->components_) {
                if (component->IsDestroyed()) continue;
                // A null clone means the component cannot be copied. The throw then drops the
                // half-built copy, and the parent is left unchanged.
                std::shared_ptr<Component> clone = component->CloneComponent();
                // The copy is not in the tree yet: nothing of it has run.
                if (!clone) {
                    throw platform::errors::InvalidOperationError("Instantiate: " + component->DescribeForLog() +
                                                        " cannot be copied");
                }
                clone->object_ = pair.copy;
                // Added directly to the list, without waking: hooks wait until the copy is
                // complete and its handles have been remapped.
                pair.copy->components_.push_back(clone);
                remap.Map(*component, clone);
            }
        }
        remap.Apply();
    }
    // Joined to the tree only after the walk, so a copy placed inside its own original does not
    // become part of what is being copied.
    copy->parent_ = &parent;
    parent.children_.push_back(copy);
    engine.StructureChanged();
    if (copy->IsActiveInHierarchy()) engine.Activate(*copy);
    // Hooks run by Activate may have destroyed the copy, and the local owning pointer keeps it
    // readable for this check. A copy that is inactive gets no hooks here.
    return copy->IsDestroyed() ? nullptr : copy.get();
}

}  // namespace engine
