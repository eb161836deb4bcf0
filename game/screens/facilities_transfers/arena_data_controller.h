#pragma once
// ArenaDataController: the arena screen (ARENA). It shows the arena's name
// (or, unnamed, the team's name and the facility's), level, picture and
// level progress, its capacity with the stands, seats and VIP seats, comfort
// and supporter endorsements in percent, the list of arena upgrades with
// their upgrade buttons, and the club emblem. Its second page renames the
// arena for coins, after the name field passed the length, the current-name
// and the configured pattern checks.
//
// It refreshes on loading, on every facility update while its scene is
// active, at a running upgrade's end and after an upgrade started or
// finished through its buttons. A failed refresh keeps what was shown; a
// failed upgrade row keeps its button part without name and value.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "client_data/facilities/arena/arena_records.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::input_field {
class InputFieldValidator;
}
namespace game::views::team {
class TeamEmblem;
}

namespace game::screens::facilities_transfers {

class ArenaDataController final : public framework::core::controllers::DataController {
public:
    // The level arcs are half circles: a full track is half a fill, as is
    // the arc of a level without upgrades.
    static constexpr float FULL_ARC = 0.5F;
    static constexpr float FULL_CAPACITY = 10000.0F;
    static constexpr float FULL_PERCENT = 100.0F;
    static constexpr const char* LEVEL_TERM = "general/level_number";
    static constexpr const char* PERCENT_FORMAT = "{0} %";
    static constexpr const char* TOO_LONG_TERM = "general/generic_too_long";
    static constexpr const char* NAME_USED_TERM = "error/content/arena_name_used";
    static constexpr const char* INVALID_NAME_TERM = "error/content/name_contains_invalid_characters";
    static constexpr const char* START_UPGRADE_TERM = "tutorial/upgrade_arena/start_upgrade";
    static constexpr const char* FINISH_UPGRADE_TERM = "tutorial/upgrade_arena/finish_upgrade";
    static constexpr const char* ARENA_CHANGES_TERM = "tutorial/upgrade_arena/arena_changes";

    // Scene data.
    engine::Handle<engine::Image> arenaImage;
    engine::Handle<engine::Image> arenaLevelProgressImage;
    engine::Handle<engine::Image> arenaLevelProgressToNextImage;
    engine::Handle<shell::pages::ContentPageRoot> contentPageRoot;
    engine::Handle<engine::TextLabel> arenaNameText;
    engine::Handle<engine::TextLabel> arenaCurrentLevelBigText;
    engine::Handle<engine::TextLabel> arenaCurrentLevelSmallText;
    engine::Handle<engine::TextLabel> arenaNextLevelSmallText;
    engine::Handle<toolkit::input_field::InputFieldValidator> arenaNameInputField;
    engine::Handle<views::team::TeamEmblem> playerEmblem;
    engine::Handle<engine::SceneObject> statsContainer;
    engine::Handle<engine::Image> capacityProgressImage;
    engine::Handle<engine::TextLabel> capacityValueText;
    engine::Handle<engine::TextLabel> standsText;
    engine::Handle<engine::TextLabel> seatsText;
    engine::Handle<engine::TextLabel> vipSeatsText;
    engine::Handle<engine::Animator> supporterExpAnimator;
    engine::Handle<engine::Image> supporterExpProgressImage;
    engine::Handle<engine::TextLabel> supporterExpValueText;
    engine::Handle<engine::Image> amenitiesProgressImage;
    engine::Handle<engine::TextLabel> amenitiesValueText;
    // The template of an upgrade row (an ArenaUpgradeItem) and their parent.
    engine::Handle<engine::SceneObject> upgradeTemplate;
    engine::Handle<engine::SceneObject> upgradeRoot;

    const toolkit::pools::ObjectPool& ArenaUpgradesObjectPool() const noexcept { return arenaUpgradesObjectPool_; }

    void RefreshArena();
    void RefreshArenaName();
    // The name field's edits: `isEditing` while the user types, false once
    // the edit ended.
    void ValidateNewArenaName(bool isEditing);
    void UpdateArenaName();
    // Bound in the scene; its animation is not settled, so it does nothing.
    void ConsumableActivated() {}

protected:
    void OnWake() override;
    void LoadContent() override { RefreshArena(); }
    void SceneEnabled() override;
    void SceneDisabled() override;
    void TutorialStateRefreshed() override;

private:
    using FacilityData = client_data::facilities::FacilityDataContainer;
    using FacilityUpgradeData = client_data::facilities::FacilityUpgradeDataContainer;

    struct Figures {
        std::int32_t comfort = 0;
        std::int32_t endorsements = 0;
        std::int32_t capacity = 0;
        std::int32_t stands = 0;
        std::int32_t seats = 0;
        std::int32_t vipSeats = 0;
    };

    void Show(const FacilityData& facility, const std::vector<FacilityUpgradeData>& upgrades,
              const FacilityUpgradeData& activeUpgrade, const Figures& figures);
    void ShowUpgrades(const FacilityData& facility, const std::vector<FacilityUpgradeData>& upgrades,
                      const FacilityUpgradeData& activeUpgrade);
    void CheckArenaNameRegex(const std::string& name);
    void SetArenaName();
    void HighlightWhenLoaded(const framework::core::identifiers::UniqueIdentifier<>& subState, const char* term);

    toolkit::pools::ObjectPool arenaUpgradesObjectPool_;
    // Refreshes and name checks started; only the newest one's answers count.
    std::uint64_t refreshes_ = 0;
    std::uint64_t nameRefreshes_ = 0;
    std::uint64_t nameChecks_ = 0;
};

}  // namespace game::screens::facilities_transfers
