#pragma once
// DeviceSpecificMatchLayoutController: on the live match scene, shows the
// view objects laid out for a notched screen or the default ones, chosen
// once when the component wakes. Either list may be left out of the scene;
// an absent list, or an object gone from one, is skipped. Main thread only.

#include <optional>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::views::match {

class DeviceSpecificMatchLayoutController final
    : public engine::CopyableComponent<DeviceSpecificMatchLayoutController> {
public:
    using Objects = std::optional<std::vector<engine::Handle<engine::SceneObject>>>;

    // Scene data.
    Objects defaultObjects;
    Objects iPhoneX_Objects;

    void SetupDeviceSpecificLayout();

protected:
    void OnWake() override { SetupDeviceSpecificLayout(); }
};

}  // namespace game::views::match
