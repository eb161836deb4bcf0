#include "testing/engine/find.h"

#include <string>

#include "engine/widgets/text_label.h"

namespace test_kit::engine {

::engine::SceneObject* Find(const ::engine::Engine& engine, std::string_view path) {
    const std::size_t colon = path.find(':');
    // The first colon splits the path: "Shop:Root/Panel" gives scene "Shop" and object path
    // "Root/Panel".
    const std::string_view objectPath = colon == std::string_view::npos ? path : path.substr(colon + 1);
    for (::engine::Scene* scene : engine.Scenes()) {
        if (colon != std::string_view::npos && scene->Name() != path.substr(0, colon)) continue;
        if (::engine::SceneObject* found = scene->Find(objectPath)) return found;
    }
    ADD_FAILURE() << "No scene object at " << path;
    return nullptr;
}

bool IsShown(const ::engine::Engine& engine, std::string_view path) {
    const ::engine::SceneObject* object = Find(engine, path);
    return object != nullptr && object->IsActiveInHierarchy();
}

std::string TextAt(const ::engine::Engine& engine, std::string_view path) {
    const auto* text = FindComponent<::engine::TextLabel>(engine, path);
    return text != nullptr ? text->Text() : "<none>";
}

}  // namespace test_kit::engine
