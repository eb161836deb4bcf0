#pragma once
// The mission-progress banner's scene, built on the base scene's overlay
// canvas, with its objects named as the notification names its fields:
//
//   MissionProgressNotification                      the component (stays active)
//   MissionProgressNotification/banner               background image, button, moving rectangle
//       managerLevelWidget, titleText, descriptionText, progressText,
//       progressBar/fillImage, progressBar/flashImage
//
// The banner hangs from the canvas's top edge; its positions, the offset
// while the bars extend and the slide's curve are the builder's arguments.

#include <cstdint>

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"
#include "game/screens/guided_content/mission_progress/mission_progress_notification.h"

namespace game::screens::guided_content::mission_progress {

// Over the bars and the popups, under the tutorial's highlight.
inline constexpr int MISSION_PROGRESS_SORT_ORDER = 500;
inline constexpr float BANNER_WIDTH = 1000.0F;
inline constexpr float BANNER_HEIGHT = 240.0F;

struct MissionProgressBannerSettings {
    engine::Vector2 startPosition{};
    engine::Vector2 unfoldedPosition{};
    std::int32_t extendedTopBarOffset = 0;
    engine::EasingCurve valueCurve = engine::EasingCurve::EaseInOut();
};

MissionProgressNotification& BuildMissionProgressNotification(engine::SceneObject& canvas,
                                                              MissionProgressBannerSettings settings = {});

}  // namespace game::screens::guided_content::mission_progress
