#pragma once
// Pieces the social screens share: the row metrics of the social lists, a
// pool over a row template and opening a popup.

#include <memory>
#include <utility>

#include "engine/scene/scene_object.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::screens::social::parts {

inline constexpr float kGap = 12.0F;
inline constexpr float kRow = 60.0F;

// Copies of `rowTemplate` kept in order under `rows`.
inline toolkit::pools::ObjectPool PoolOf(engine::SceneObject& rowTemplate, engine::SceneObject& rows) {
    return toolkit::pools::ObjectPool(&rowTemplate, &rows, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
}

// Opens the popup once the scenes are up; nothing before.
inline void OpenPopup(framework::core::scene_type::SceneType scene,
                      std::shared_ptr<framework::core::identifiers::DataContext> context) {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(scene, std::move(context));
    }
}

}  // namespace game::screens::social::parts
