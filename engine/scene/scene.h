#pragma once
// A scene: a name and its root objects, owned by the engine. The base scene
// is made with the engine and lives as long as it; the others are built by
// their registered builder when loaded (see Engine).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const noexcept { return name_; }
    Engine& GetEngine() const noexcept { return engine_; }
    // True from UnloadScene until the end of the frame, when it goes.
    bool IsUnloading() const noexcept { return unloading_; }

    // A new, active root object, last among the roots.
    SceneObject& CreateObject(std::string name);

    std::size_t RootCount() const noexcept { return roots_.size(); }
    // A snapshot of the roots, safe to loop over while destroying them.
    std::vector<SceneObject*> Roots() const;
    // The object at a path whose first name is a root's ("Root/Panel/Row").
    SceneObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class SceneObject;

    Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

    Engine& engine_;
    std::string name_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    bool unloading_ = false;
};

}  // namespace engine
