#pragma once
// VKDUtilities: game steps that several screens share: the inventory card
// type of a card record, the flow behind a facility's upgrade button
// (confirm, start, the level-difference refusal, finishing a running
// upgrade at once, the reward), a chain of yes-or-no checks, equal trophies
// grouped, a formation's number of lines and a role's colour.
//
// The flow's requests go through GameRequests and their statuses through
// the central status policy, which tells the user of a refusal; the flow
// ends there, except that a cash shortage's instant exchange starts the
// same upgrade again.
//
// Main thread only; the data layer's answers arrive there.

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/team/containers/team_trophy_data_container.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/utilities/enums/inventory_card_type.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/toolkit/color/color_utilities.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"

namespace engine {
class Button;
}

namespace game::shell::game_utilities {

class VKDUtilities {
public:
    using InventoryCardType = screens::club_views::InventoryCardType;
    using FacilityDataContainer = client_data::facilities::FacilityDataContainer;
    using FacilityUpgradeDataContainer = client_data::facilities::FacilityUpgradeDataContainer;
    using FacilityType = client_data::facilities::FacilityType;
    using SceneType = framework::core::scene_type::SceneType;
    using TeamTrophyDataContainer = client_data::team::containers::TeamTrophyDataContainer;
    using TeamFormation = ::Enum::Services::Team::TeamFormation;
    using Role = ::Enum::Services::Player::Role;
    using Color = toolkit::color::Color;
    // A check answers true (passed) or false through its continuation, at
    // once or later.
    using Check = std::function<void(std::function<void(bool)>)>;

    // Equal trophies: the first of them and how many there are.
    struct TrophyGroup {
        std::string Key;
        std::int32_t Count = 0;
        TeamTrophyDataContainer Trophy;
    };

    static constexpr const char* LEVEL_DIFFERENCE_TITLE = "error/header/facility_level_difference";
    static constexpr const char* LEVEL_DIFFERENCE_TEXT =
        "error/content/fix_facility_level_difference";

    VKDUtilities() = delete;

    // The card type of the card's own class, or of `cardClass`; only the
    // exact class counts. False, with ENERGY, for any other class.
    static bool TryGetInventoryType(const client_data::inventory::ICardDataContainer& card,
                                    InventoryCardType& type);
    static bool TryGetInventoryType(std::type_index cardClass, InventoryCardType& type);

    // Binds the upgrade flow to the button's click, in place of what an
    // earlier call bound there. What the click does is chosen now, by
    // `activeFacilityUpgrade` (the club's running upgrade; the empty record
    // when none runs): none running, the start confirmation of
    // `facilityUpgrade` (the next upgrade of `facility`) at its cash price;
    // this facility's, the finish prompt; another facility's, that
    // facility's scene and then its finish prompt. `callback` runs after a
    // successful start or finish while the button still exists.
    static void SetupUpgradeButtonClickEvent(engine::Button& button, FacilityDataContainer facility,
                                             FacilityUpgradeDataContainer facilityUpgrade,
                                             FacilityUpgradeDataContainer activeFacilityUpgrade,
                                             std::function<void()> callback);
    // Starts the upgrade; `callback` (may be empty) runs on success. Refused
    // for the level difference (InsufficientSpace), it shows the level the
    // other facilities must reach.
    static void StartBuildingUpgrade(FacilityDataContainer facility,
                                     FacilityUpgradeDataContainer facilityUpgrade,
                                     std::function<void()> callback);
    // Offers to finish the running upgrade at its coin price; once finished,
    // `callback` (may be empty), then the arena's next step or the reward.
    static void ShowPromptUpgradePreviousFacilityUpgrade(
        FacilityDataContainer facility, FacilityUpgradeDataContainer facilityUpgrade,
        std::function<void()> callback);
    // The scene of a running upgrade's facility; CLUB for any other value.
    static SceneType GetUpgradeSceneType(FacilityType facilityType);

    // Runs the checks in order, each once the one before passed; `callback`
    // (may be empty) gets true when all passed, false at the first that
    // failed (the rest do not run).
    static void RunChecks(std::function<void(bool)> callback, std::vector<Check> checks);

    // Trophies of equal identifier, image and effects, in the order of their
    // first appearance; a trophy whose key is empty is left out.
    static std::vector<TrophyGroup> FilterTrophies(
        const std::vector<TeamTrophyDataContainer>& trophies);
    // The trophy's group key.
    static std::string TrophyKey(const TeamTrophyDataContainer& trophy);

    // The number of distinct lines among the formation's slots.
    static std::int32_t GetLineCountInTeamFormation(TeamFormation teamFormation);
    static Color GetRoleColor(Role role);
};

}  // namespace game::shell::game_utilities
