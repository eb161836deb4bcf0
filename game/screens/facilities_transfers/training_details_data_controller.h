#pragma once
// TrainingDetailsDataController: the popup in which the user gives one
// squad player an individual training. The player window lists the squad in
// two groups (recommended, the rest), sortable by five columns; a row opens
// the training window for that player, a carousel of the owned training
// cards not yet assigned with the recommended one in front. Confirming adds
// {card, player} to the client's list of assigned trainings and closes.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/screens/facilities_transfers/training_details_window.h"
#include "game/toolkit/pools/object_pool.h"

namespace engine {
class LayoutRect;
class SceneObject;
}  // namespace engine
namespace client_data::player::containers {
class PlayerDataContainer;
class SkillDataContainer;
}  // namespace client_data::player::containers
namespace Enum::Services::Player {
enum class SkillType : std::int32_t;
}
namespace client_data::facilities {
class AssignedTrainingDataContainer;
}
namespace client_data::inventory {
class ICardDataContainer;
}
namespace game::toolkit::scroll {
class ScrollSnap;
}
namespace game::views::cards {
class InventoryCardObjectPools;
}
namespace game::views::player {
class PlayerDetailsHeaderWidget;
class PlayerPotentialWidget;
}  // namespace game::views::player
namespace game::views::training {
class LocalizedText;
}

namespace game::screens::facilities_transfers {

class TrainingDetailsDataController final : public framework::core::controllers::DataController {
public:
    using TrainingDetailsWindow = facilities_transfers::TrainingDetailsWindow;
    enum class SortState : std::int32_t { DEFAULT = 0, NAME = 1, POSITION = 2, AGE = 3, SKILL_VALUE = 4, POTENTIAL = 5 };

    static constexpr std::size_t MAX_SKILL_ROWS = 6;
    static constexpr const char* SORT_UP_SUFFIX = "<sprite name=\"Arrow up\" color=#000000>";
    static constexpr const char* SORT_DOWN_SUFFIX = "<sprite name=\"Arrow down\" color=#000000>";
    static constexpr const char* NO_CARD_ERROR = "No matching card instance found for active page";

    using Player = client_data::player::containers::PlayerDataContainer;
    using Assigned = std::vector<client_data::facilities::AssignedTrainingDataContainer>;

    // Scene data.
    engine::Handle<engine::SceneObject> selectPlayerwindowRoot;
    engine::Handle<engine::SceneObject> selectTrainingwindowRoot;
    toolkit::pools::ObjectPool recommendedPlayerObjectPool;
    toolkit::pools::ObjectPool playerObjectPool;
    engine::Handle<views::training::LocalizedText> nameLocalize;
    engine::Handle<views::training::LocalizedText> positionLocalize;
    engine::Handle<views::training::LocalizedText> ageLocalize;
    engine::Handle<views::training::LocalizedText> averageSkillLocalize;
    engine::Handle<views::training::LocalizedText> potentialLocalize;
    engine::Handle<toolkit::scroll::ScrollSnap> cardScrollSnap;
    engine::Handle<views::cards::InventoryCardObjectPools> inventoryCardObjectPools;
    toolkit::pools::ObjectPool skillObjectPool;
    engine::Handle<views::player::PlayerDetailsHeaderWidget> playerHeader;
    engine::Handle<views::player::PlayerPotentialWidget> playerPotentialWidget;

    TrainingDetailsDataController();
    ~TrainingDetailsDataController() override;

    void SortPlayerListByName() { SortBy(SortState::NAME); }
    void SortPlayerListByPosition() { SortBy(SortState::POSITION); }
    void SortPlayerListByAge() { SortBy(SortState::AGE); }
    void SortPlayerListBySkillValuee() { SortBy(SortState::SKILL_VALUE); }
    void SortPlayerListByPotential() { SortBy(SortState::POTENTIAL); }
    void SelectPlayer(const std::string& playerGUID);
    void SelectTrainingCard();

    SortState CurrentPlayerSortState() const noexcept { return currentPlayerSortState_; }
    bool FlipSortOrder() const noexcept { return flipSortOrder_; }

    // The list in the shown order: players without an assigned training
    // first, then by the sort key; ties keep the input order.
    static std::vector<Player> GetSortedPlayers(std::vector<Player> players, const Assigned& assigned,
                                                SortState sortState, bool flipSortOrder);

protected:
    void LoadContent() override;

private:
    using CardPtr = std::shared_ptr<const client_data::inventory::ICardDataContainer>;
    using SkillMap = std::shared_ptr<const std::map<::Enum::Services::Player::SkillType,
                                                    client_data::player::containers::SkillDataContainer>>;

    void SortBy(SortState state);
    void SetupPlayerWindow();
    void RefreshPlayerWindow();
    void SetupTrainingWindow();
    void ShowRelatedSkills(const Player& player, const SkillMap& skills);

    SortState currentPlayerSortState_ = SortState::DEFAULT;
    bool flipSortOrder_ = false;
    std::map<const engine::LayoutRect*, CardPtr> cardInstances_;
};

}  // namespace game::screens::facilities_transfers
