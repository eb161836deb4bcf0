#include "testing/engine/find.h"

#include <string>

namespace test_kit::engine {

platform::engine::SceneObject* Find(const platform::engine::Engine& engine, std::string_view path) {
    const std::size_t colon = path.find(':');
    const std::string_view objectPath = colon == std::string_view::npos ? path : path.substr(colon + 1);
    for (platform::engine::Scene* scene : engine.Scenes()) {
        if (colon != std::string_view::npos && scene->Name() != path.substr(0, colon)) continue;
        if (platform::engine::SceneObject* found = scene->Find(objectPath)) return found;
    }
    ADD_FAILURE() << "No scene object at " << path;
    return nullptr;
}

}  // namespace test_kit::engine
