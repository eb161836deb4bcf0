#include "game/framework/core/scene_type/core_scenes.h"

#include <algorithm>
#include <array>

#include "common/reflection/enum_desc.h"

namespace game::framework::core::scene_type {

namespace {

// Every scene that some screen opens with TransitionManager::TransitionToScene
// (directly, through the loader's target, the bottom bar, a home ticket's or
// a mission's button, or a facility upgrade running elsewhere), whether or
// not other screens also open it as a popup.
constexpr std::array kCoreScenes{
    SceneType::LOADER,
    SceneType::SOCIAL,
    SceneType::TEAM,
    SceneType::HOME,
    SceneType::CLUB,
    SceneType::SHOP,
    SceneType::MATCH,
    SceneType::UPCOMING_MATCH,
    SceneType::MATCH_SUMMARY,
    SceneType::PLAYER,
    SceneType::REGISTRATION,
    SceneType::LOGIN,
    SceneType::REWARD,
    SceneType::TRAINING_FACILITY,
    SceneType::ACADEMY_FACILITY,
    SceneType::INVENTORY,
    SceneType::ARENA,
    SceneType::FACILITY_UPGRADE,
    SceneType::BOARDROOM_FACILITY,
    SceneType::TRANSFER_FACILITY,
    SceneType::MANAGER_LEVEL,
};

}  // namespace

bool IsCoreScene(SceneType sceneType) {
    return std::find(kCoreScenes.begin(), kCoreScenes.end(), sceneType) != kCoreScenes.end();
}

bool TryGetSceneType(std::string_view sceneName, SceneType& sceneType) {
    const auto* member = common::reflection::EnumTraits<SceneType>::Desc().FindByName(sceneName);
    sceneType = member != nullptr ? static_cast<SceneType>(member->value) : SceneType::TEMPLATE;
    return member != nullptr;
}

std::string_view SceneName(SceneType sceneType) {
    const auto* member =
        common::reflection::EnumTraits<SceneType>::Desc().FindByValue(static_cast<std::int32_t>(sceneType));
    return member != nullptr ? member->name : std::string_view("?");
}

}  // namespace game::framework::core::scene_type
