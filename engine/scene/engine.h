#pragma once
// The engine: the frame loop, the scenes with their objects, and the scene
// side of every frame (loads, ticks, updates, deferred destructions).
//
// Scenes are loaded additively over the base scene, which the engine makes
// and never unloads. A registry maps each scene name to a C++ builder that
// fills the new scene (there is no scene file format). LoadSceneAdditive
// returns at once; the builder runs in a later frame (the frame loop's load
// step), then SceneLoaded is raised. UnloadScene destroys the scene's objects
// at the end of the frame.
//
// Everything here runs on the engine's thread, the thread that made the
// engine; in debug and sanitizer builds calls from elsewhere are refused.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/loop/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/signal.h"

namespace engine {

// One additive load: done once its builder has run (or failed, with an
// ERROR line). A wait object, so a routine can co_await it.
class SceneLoad final : public WaitObject {
    struct Key {
        explicit Key() = default;
    };

public:
    SceneLoad(Key, std::string name) : name_(std::move(name)) {}

    const std::string& Name() const noexcept { return name_; }
    bool IsDone() const noexcept { return done_; }
    // Done and built without an error.
    bool Succeeded() const noexcept { return done_ && !failed_; }
    bool KeepWaiting() override { return !done_; }

private:
    friend class Engine;
    std::string name_;
    bool done_ = false;
    bool failed_ = false;
};

class Engine final : private FrameSteps {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    static constexpr std::string_view DEFAULT_BASE_SCENE_NAME = "Base";

    // The backend must outlive the engine.
    explicit Engine(FrameBackend& backend, FrameLoopSettings settings = {},
                    std::string baseSceneName = std::string(DEFAULT_BASE_SCENE_NAME));
    // Destroys every scene, newest first, with the destroy hooks.
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    FrameLoop& Loop() noexcept { return loop_; }
    const FrameLoop& Loop() const noexcept { return loop_; }
    Scene& BaseScene() const noexcept { return *scenes_.front(); }
    // The loaded scene of that name (also one being unloaded this frame); null
    // when there is none.
    Scene* FindScene(std::string_view name) const noexcept;
    // The loaded scenes, base first, then in loading order.
    std::vector<Scene*> Scenes() const;

    // ArgumentError for an empty builder or a name already registered.
    void RegisterScene(std::string name, SceneBuilder builder);
    // ArgumentError naming the scene when no builder is registered under
    // `name`; InvalidOperationError when it is loaded or loading already.
    std::shared_ptr<SceneLoad> LoadSceneAdditive(std::string_view name);
    // ArgumentError naming the scene when it is not loaded;
    // InvalidOperationError for the base scene.
    void UnloadScene(std::string_view name);
    // Raised once per load, after its builder ran.
    Signal<Scene&>& SceneLoaded() noexcept { return sceneLoaded_; }

    // Changes whenever an object or a component is added, moved or let go in
    // any scene (not when one is activated or enabled), so the layers above
    // can keep views of the tree from one change to the next.
    std::uint64_t StructureVersion() const noexcept { return structureVersion_; }

    // The engine's one T, a service of a layer above (layout, drawing,
    // input): made by T(Engine&) on first use, destroyed with the engine
    // after its scenes, newest first, so components' destroy hooks still
    // reach it.
    template <class T>
    T& Service();

private:
    friend class Scene;
    friend class SceneObject;
    friend class Component;
    friend void Destroy(SceneObject&);
    friend void Destroy(Component&);
    friend void DestroyNow(SceneObject&);
    friend void DestroyNow(Component&);
    friend SceneObject* Instantiate(const SceneObject&, SceneObject&);

    // Components in enabling order; a removed one leaves a gap until the
    // list is compacted, so a pass can run hooks that add and remove.
    class ComponentList {
    public:
        explicit ComponentList(std::ptrdiff_t Component::*slot) noexcept : slot_(slot) {}
        void Add(Component& component);
        void Remove(Component& component) noexcept;
        // Visits the components present when the pass began.
        template <class F>
        void ForEach(F&& visit) {
            const std::size_t count = items_.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (Component* component = items_[i]) visit(*component);
            }
        }
        void Compact() noexcept;

    private:
        std::ptrdiff_t Component::*slot_;
        std::vector<Component*> items_;
    };

    struct PendingLoad {
        std::shared_ptr<SceneLoad> load;
        SceneBuilder builder;
        std::int64_t requestFrame;
    };
    struct PendingDestroy {
        std::weak_ptr<SceneObject> object;
        std::weak_ptr<Component> component;
    };
    struct OwnedService {
        const std::type_info* type;
        std::shared_ptr<void> object;
    };

    // FrameSteps.
    void OnFrameLoads() override;
    void OnFrameFixedTick() override;
    void OnFrameUpdate() override;
    void OnFrameLateUpdate() override;
    void OnFrameEnd() override;

    // The life cycle (see scene_object.h).
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void DeferDestroy(SceneObject& object);
    void DeferDestroy(Component& component);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void FinishComponent(Component& component);
    void RunDestroyHooks(SceneObject& object);
    void DestroyScene(Scene& scene);
    void TreePlaceChanged(SceneObject& object);
    void StructureChanged() noexcept { ++structureVersion_; }
    void CallHook(Component& component, void (Component::*hook)(), const char* name);
    // The tree's last hold on a component: one whose own hook is running is
    // kept until that hook returns, so the hook never runs on a freed object.
    void LetGo(std::shared_ptr<Component> component);

    FrameLoop loop_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<Scene*> pendingUnloads_;
    // Each holds the enabled components whose type overrides its hook.
    ComponentList fixedTicks_{&Component::fixedTickSlot_};
    ComponentList updates_{&Component::updateSlot_};
    ComponentList lateUpdates_{&Component::lateUpdateSlot_};
    ComponentList starts_{&Component::startSlot_};
    Signal<Scene&> sceneLoaded_{"SceneLoaded"};
    std::vector<OwnedService> services_;
    std::vector<std::shared_ptr<Component>> parked_;
    std::uint64_t structureVersion_ = 0;
};

template <class T>
T& Engine::Service() {
    for (const OwnedService& service : services_) {
        if (*service.type == typeid(T)) return *static_cast<T*>(service.object.get());
    }
    // Made before it is listed: its constructor may ask for other services.
    auto made = std::make_shared<T>(*this);
    T& service = *made;
    services_.push_back({&typeid(T), std::move(made)});
    return service;
}

}  // namespace engine
