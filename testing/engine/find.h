#pragma once
// Finding objects and components by path in tests: the path starts with a
// root's name and may name the scene first ("Shop:Root/Panel"); without a
// scene every loaded scene is searched, base scene first. A miss fails the
// test and gives null.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace test_kit::engine {

::engine::SceneObject* Find(const ::engine::Engine& engine, std::string_view path);

template <class T>
T* FindComponent(const ::engine::Engine& engine, std::string_view path) {
    ::engine::SceneObject* object = Find(engine, path);
    if (object == nullptr) return nullptr;
    T* component = object->GetComponent<T>();
    if (component == nullptr) ADD_FAILURE() << "No component of the asked type on " << path;
    return component;
}

// The object at `path` is active in the hierarchy.
bool IsShown(const ::engine::Engine& engine, std::string_view path);
// The text of the label at `path`, "<none>" without one.
std::string TextAt(const ::engine::Engine& engine, std::string_view path);

}  // namespace test_kit::engine
