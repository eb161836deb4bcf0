#pragma once
// The scene builders of the season-pass views, with objects named as the
// views name their fields ("backplate", "currentLevel", "claimButton", ...)
// so that screens and tests find them by path. Each builds its view named
// `name` as the last child of `parent`.

#include <string>

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"
#include "game/views/season_pass/season_pass_views.h"
#include "game/views/spin_wheel/spin_wheel_builder.h"

namespace game::views::season_pass {

// The preferred sizes of a reward box by its container type.
struct RewardContainerLayouts {
    engine::Vector2 empty{120.0F, 0.0F};
    engine::Vector2 small{160.0F, 200.0F};
    engine::Vector2 medium{200.0F, 240.0F};
    engine::Vector2 large{280.0F, 300.0F};
};

SeasonPassEmblemWidget* BuildSeasonPassEmblemWidget(engine::SceneObject& parent, const std::string& name);
SeasonPassTierLevel* BuildSeasonPassTierLevel(engine::SceneObject& parent, const std::string& name);
SeasonPassMainProgressBar* BuildSeasonPassMainProgressBar(engine::SceneObject& parent, const std::string& name);
SeasonPassButtonWidget* BuildSeasonPassButtonWidget(engine::SceneObject& parent, const std::string& name);
SeasonPassRewardSummaryObject* BuildSeasonPassRewardSummaryObject(engine::SceneObject& parent,
                                                                  const std::string& name);
SeasonPassTierRewardContainer* BuildSeasonPassTierRewardContainer(
    engine::SceneObject& parent, const std::string& name, const RewardContainerLayouts& layouts = {},
    const spin_wheel::RewardSpinnerSettings& wheel = {});
// Left and right boxes ("leftContainer", "rightContainer") between which
// the "levelBadge" sits.
SeasonPassTier* BuildSeasonPassTier(engine::SceneObject& parent, const std::string& name,
                                    const RewardContainerLayouts& layouts = {},
                                    const spin_wheel::RewardSpinnerSettings& wheel = {});

}  // namespace game::views::season_pass
