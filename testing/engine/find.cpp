#include "testing/engine/find.h"

#include <string>

namespace test_kit::engine {

::engine::SceneObject* Find(const ::engine::Engine& engine, std::string_view path) {
    const std::size_t colon = path.find(':');
    const std::string_view objectPath = colon == std::string_view::npos ? path : path.substr(colon + 1);
    for (::engine::Scene* scene : engine.Scenes()) {
        if (colon != std::string_view::npos && scene->Name() != path.substr(0, colon)) continue;
        if (::engine::SceneObject* found = scene->Find(objectPath)) return found;
    }
    ADD_FAILURE() << "No scene object at " << path;
    return nullptr;
}

}  // namespace test_kit::engine
