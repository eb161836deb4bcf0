#pragma once
// ManagerLevelWidget: the small circular badge of the manager level (at least
// two digits) with its progress fill, coloured by the level's tier, on the
// home, profile, league, social and facility views.
//
// LevelLock: a lock badge with a target level in plain digits and a fill.
//
// A widget missing from the template is skipped. Main thread only.

#include <cstdint>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace client_data::rewards::progress {
class ManagerLevelConfigTierDataContainer;
class ManagerLevelProgressDataContainer;
class ManagerLevelUnlockDataContainer;
}  // namespace client_data::rewards::progress

namespace game::views::manager_level {

using ManagerLevelTier = client_data::rewards::progress::ManagerLevelConfigTierDataContainer;
using ManagerLevelProgress = client_data::rewards::progress::ManagerLevelProgressDataContainer;
using ManagerLevelUnlock = client_data::rewards::progress::ManagerLevelUnlockDataContainer;

class ManagerLevelWidget final : public engine::CopyableComponent<ManagerLevelWidget> {
public:
    // Scene data: the fill (tier tertiary), the border (tier primary), the level.
    engine::Handle<engine::Image> managerLevelFillImage;
    engine::Handle<engine::Image> managerLevelBorderImage;
    engine::Handle<engine::TextLabel> managerLevelText;
    // The level text takes the tier tertiary colour too.
    bool modifyTextColor = false;

    // No colour change.
    void SetManagerLevel(std::int32_t managerLevel, float progress);
    // The level reached, its progress and its tier's colours.
    void SetManagerLevel(const ManagerLevelProgress& progress);
    // The unlock level, the progress towards it and the colours of the
    // manager's tier.
    void SetManagerLevel(const ManagerLevelUnlock& unlock);
    void SetColor(const ManagerLevelTier& tier);

    // The level as the badge shows it: two digits at least.
    static std::string LevelText(std::int32_t managerLevel);
};

class LevelLock final : public engine::CopyableComponent<LevelLock> {
public:
    engine::Handle<engine::TextLabel> levelLabel;
    engine::Handle<engine::Image> fillImage;

    void Setup(float progress, std::int32_t targetLevel);
};

}  // namespace game::views::manager_level
