#pragma once
// The scene builders of the manager-level views, with their objects named
// as the views name their fields ("managerLevelText", "claimContainerObject",
// ...), so that screens and tests find them by path. The tween durations and
// curves are the builders' arguments; sizes are the constants below.
//
// The reward container's trophy view is left empty: the profile views bind
// theirs.

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/manager_level/manager_level_unlock_content.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/manager_level/manager_missions.h"
#include "game/views/manager_level/manager_track_reward_container.h"

namespace game::views::manager_level {

inline constexpr float BADGE_SIZE = 96.0F;
inline constexpr float ROW_WIDTH = 1000.0F;
inline constexpr float MISSION_CARD_WIDTH = 1000.0F;
inline constexpr float MISSION_CARD_HEIGHT = 260.0F;
inline constexpr float MISSION_REVEAL_WIDTH = 300.0F;
inline constexpr float MISSION_PANEL_WIDTH = 840.0F;
inline constexpr float MISSION_PANEL_HEIGHT = 1400.0F;

ManagerLevelWidget& BuildManagerLevelWidget(engine::SceneObject& parent, const std::string& name,
                                            bool modifyTextColor = false);
LevelLock& BuildLevelLock(engine::SceneObject& parent, const std::string& name);
ManagerTrackRewardContainer& BuildTrackRewardContainer(engine::SceneObject& parent, const std::string& name,
                                                       float descriptionSeconds, engine::EasingCurve descriptionCurve);
ManagerLevelUnlockContent& BuildUnlockContent(engine::SceneObject& parent, const std::string& name,
                                              float descriptionSeconds, engine::EasingCurve descriptionCurve);
ManagerLevelUnlockContentBig& BuildUnlockContentBig(engine::SceneObject& parent, const std::string& name);
ManagerMissionTypeContainer& BuildMissionTypeContainer(engine::SceneObject& parent, const std::string& name);
// A card of three pages (refresh, middle, resting) in a horizontal scroll
// view with its snap and conflict manager.
ManagerMissionController& BuildMissionCard(engine::SceneObject& parent, const std::string& name);
// The panel with its own vertical scroll view; `managerLevelScroll` is the
// screen's main scroll view (none leaves it empty).
MissionRoot& BuildMissionRoot(engine::SceneObject& parent, const std::string& name, float openSeconds,
                              engine::EasingCurve openCurve, toolkit::scroll::ScrollView* managerLevelScroll);

}  // namespace game::views::manager_level
