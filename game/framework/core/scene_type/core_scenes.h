#pragma once
// Which scenes are core scenes (the screens at the bottom of the transition
// stack, shown even when their load did not finish successfully), and the
// scene type of a scene's name.

#include <string_view>

#include "game/framework/core/scene_type/scene_type.h"

namespace game::framework::core::scene_type {

bool IsCoreScene(SceneType sceneType);

// The scene type whose member name is `sceneName` (scenes are registered and
// loaded under it). False, and TEMPLATE, when the name is no member's.
bool TryGetSceneType(std::string_view sceneName, SceneType& sceneType);
// The member name a scene of that type is registered and loaded under; "?"
// for a value that is no member.
std::string_view SceneName(SceneType sceneType);

}  // namespace game::framework::core::scene_type
