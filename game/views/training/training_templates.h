#pragma once
// The scene builders of the training views' templates, with their objects
// named as the views name their fields ("skillValueText", ...), so that
// screens and tests find them by path. Colours, heights, speed modifiers and
// minimum bar values are the builders' arguments; the screens pick them.

#include <cstdint>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/views/training/training_facility_views.h"
#include "game/views/training/training_result_views.h"

namespace game::views::training {

struct SkillRowStyle {
    float animationSpeedModifier = 1.0F;
    std::int32_t minimumBarValue = 0;
    engine::Color skillNormal;
    engine::Color skillMaxed;
};

struct SkillIncreaseBarStyle {
    std::int32_t minimumBarValue = 0;
    engine::Color skillNormal;
    engine::Color skillNormalBackground;
    engine::Color skillNormalText;
    engine::Color skillMaxed;
    engine::Color skillMaxedBackground;
    engine::Color skillMaxedText;
};

struct IndividualSlotColors {
    engine::Color normalBackgroundColor;
    engine::Color lockedBackgroundColor;
    engine::Color completedBackgroundColor;
    engine::Color assignedBottomBackgroundColor;
    engine::Color normalBottomBackgroundColor;
    engine::Color assignedBottomTextColor;
    engine::Color normalBottomTextColor;
};

struct RowColors {
    engine::Color recommendedColor;
    engine::Color normalColor;
};

// Each builds the template as the last child of `parent`, named `name`.
TrainingModifiedSkill& BuildTrainingModifiedSkill(engine::SceneObject& parent, const std::string& name,
                                                  const SkillRowStyle& style);
// With its row template (built with `rowStyle`, inactive) and the spinner.
TrainingPlayerSkillChanges& BuildTrainingPlayerSkillChanges(engine::SceneObject& parent, const std::string& name,
                                                            float animationSpeedModifier, const SkillRowStyle& rowStyle);
TrainingSkillIncreaseBar& BuildTrainingSkillIncreaseBar(engine::SceneObject& parent, const std::string& name,
                                                        const SkillIncreaseBarStyle& style);
TrainingLogItem& BuildTrainingLogItem(engine::SceneObject& parent, const std::string& name);
// The player card is a bare PlayerEmblem; the screen's card template goes there.
IndividualTrainingPlayerSlot& BuildIndividualTrainingPlayerSlot(engine::SceneObject& parent, const std::string& name,
                                                                const IndividualSlotColors& colors);
TrainablePlayerListItem& BuildTrainablePlayerListItem(engine::SceneObject& parent, const std::string& name,
                                                      const RowColors& colors);
IndividualTrainingPlayerListSeparator& BuildIndividualTrainingPlayerListSeparator(engine::SceneObject& parent,
                                                                                  const std::string& name,
                                                                                  std::int32_t normalHeight,
                                                                                  std::int32_t expandedHeight,
                                                                                  const RowColors& colors);

}  // namespace game::views::training
