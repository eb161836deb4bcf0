/*
 * Creates a scene's root objects and finds objects by path, matching the first name among the
 * roots and leaving the rest to that root's own search.
 */
#include "engine/scene/scene.h"

#include "engine/scene/engine.h"

namespace engine {

SceneObject& Scene::CreateObject(std::string name) {
    engine_.Loop().CheckThread("CreateObject");
    auto object = std::make_shared<SceneObject>(SceneObject::Key(), std::move(name), *this);
    roots_.push_back(object);
    engine_.StructureChanged();
    return *object;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) roots.push_back(root.get());
    return roots;
}

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (name.empty()) return nullptr;
    for (const auto& root : roots_) {
        // The first live root with the name decides: for "Root/Panel" a later root also called
        // "Root" is not tried when the first has no Panel.
        if (root->IsDestroyed() || root->Name() != name) continue;
        return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

}  // namespace engine
