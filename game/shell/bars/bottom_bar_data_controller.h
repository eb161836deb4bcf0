#pragma once
// BottomBarDataController: the bottom bar on the root of the BOTTOM_BAR
// scene, one button per core scene it leads to (each opens its scene), so
// that the tutorial steps can point at them. RefreshPreparationColors is
// where the bar would recolour its buttons by the team's preparation; the
// bar has no such colours yet, so it changes nothing.
//
// Like the top bar, it shows its scene from the end of sign-in and loading
// until the logout. Instance is the first one awake, while it lives. Main
// thread only.

#include <map>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/scene_type/scene_type.h"

namespace engine {
class Scene;
}

namespace game::shell::bars {

class BottomBarDataController final : public framework::core::controllers::DataController {
public:
    using SceneType = framework::core::scene_type::SceneType;

    static constexpr int SORT_ORDER = 100;
    // The scenes the bar has a button for, left to right.
    static constexpr SceneType BUTTON_SCENES[] = {SceneType::TEAM, SceneType::CLUB, SceneType::HOME, SceneType::SHOP,
                                                  SceneType::SOCIAL};

    // Scene data.
    std::map<SceneType, engine::Handle<engine::SceneObject>> buttons;

    static engine::Handle<BottomBarDataController> Instance();

    // The button that opens `sceneType`; null when the bar has none.
    engine::SceneObject* GetButton(SceneType sceneType) const;
    void RefreshPreparationColors() {}

protected:
    // The bar reads nothing yet.
    void LoadContent() override {}
    void OnWake() override;
    void OnDestroyed() override;

private:
    static engine::Handle<BottomBarDataController>& Registered();
    void OnLoginAndLoadingCompleted();
    void OnLogOut();
};

// The BOTTOM_BAR scene: the bar along the bottom edge with its buttons
// named after their scenes ("Root/Bar/TEAM", ...).
void BuildBottomBarScene(engine::Scene& scene);

}  // namespace game::shell::bars
