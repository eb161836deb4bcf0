#pragma once
// TeamStatsDataController: the squad page of the team screen. Every player
// of the user's team in one sortable table, in one of four tabs (general
// data, the season's match statistics with the goalkeepers under their own
// header, finances, the skills of one category with a position filter). A
// row opens the player screen, which browses the list in the order shown.
//
// Every change of tab or sort reloads the whole list: the analysis, the
// free-analysis player and the claimable abilities first, then the
// statistics. A failed request leaves the list as it was (the central
// status policy reports it); no analysis, no free analysis and no claimable
// ability (NotFound) are no failure. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "client_data/player/containers/skill_data_container.h"
#include "client_data/player/containers/stat_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/team/lists/stat_list_views.h"

namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::dropdown {
template <class T>
class DropdownButton;
}
namespace game::toolkit::scroll {
class VKDTargetScroll;
}

namespace game::screens::squad {

class TeamStatsDataController : public framework::core::controllers::DataController {
public:
    using StatState = views::team::lists::StatState;
    enum class SortState : std::int32_t { NAME = 0, VALUE1 = 1, VALUE2 = 2, VALUE3 = 3, VALUE4 = 4, VALUE5 = 5 };
    // ASCENDING puts the largest number first and names from A.
    enum class SortOrder : std::int32_t { ASCENDING = 0, DESCENDING = 1 };
    using PlayerStats = client_data::player::containers::PlayerStatDataContainer;
    using SkillCategory = ::Enum::Services::Player::SkillCategory;
    using SkillMap = PlayerStats::SkillMap;
    // A text key, a whole number or a decimal one.
    using SortKey = std::variant<std::string, std::int64_t, double>;

    static constexpr std::int32_t HEADER_POOL_SIZE = 2;
    static constexpr std::int32_t ROW_POOL_SIZE = 20;
    static constexpr std::int32_t PERPETUAL_CONTRACT_KEY_OFFSET = 10000;
    static constexpr const char* GO_TO_PLAYER_TERM = "tutorial/analyze_player/go_to_player";

    // Scene fields; the pools are made from them when the screen object wakes.
    engine::Handle<engine::SceneObject> statListHeaderTemplate;
    engine::Handle<engine::SceneObject> playerListElementTemplate;
    engine::Handle<engine::SceneObject> statListRoot;
    engine::Handle<toolkit::scroll::VKDTargetScroll> playersTargetScroll;
    engine::Handle<engine::SceneObject> skillSelectionRoot;
    // Option k of the position filter is the sided position of value k, 0 every player.
    engine::Handle<toolkit::dropdown::DropdownButton<std::int32_t>> skillPositionSelection;
    // Option k is the skill category of value k.
    engine::Handle<toolkit::dropdown::DropdownButton<std::int32_t>> skillCategorySelection;
    engine::Handle<shell::pages::ContentPageRoot> teamContentPageRoot;
    engine::Handle<engine::SceneObject> squadContentPage;

    StatState currentState = StatState::GENERAL;
    SortState currentSortState = SortState::NAME;
    SortOrder sortOrder = SortOrder::ASCENDING;
    SkillCategory currentskillCategory = SkillCategory::GENERAL;

    std::string analysingPlayerGUID;
    bool analysisClaimable = false;
    std::string freeAnalysisPlayerGUID;
    std::vector<std::string> claimableSpecialAbilityPlayerGUIDs;

    void SetListState(int state);
    void SetSortState(int state);
    void RefreshListState();

    std::vector<PlayerStats> GetOrderedPlayerList(const std::vector<PlayerStats>& players) const;
    std::vector<PlayerStats> OrderList(const std::vector<PlayerStats>& players,
                                       const std::function<SortKey(const PlayerStats&)>& key) const;
    std::int32_t GetSkillValueAtCategoryIndex(int index, const SkillMap& skills) const;

    // The shown headers and rows, in list order.
    std::vector<views::team::lists::StatListHeader*> Headers() const;
    std::vector<views::team::lists::StatListElement*> Rows() const;
    // The browse list the rows of the last build open the player screen with.
    const std::shared_ptr<const std::vector<std::string>>& BrowseList() const noexcept { return browseList_; }

protected:
    void OnWake() override;
    void LoadContent() override;
    void TutorialStateRefreshed() override;

private:
    void FillDropdowns();
    void LoadCurrentTab();
    void BuildList(const std::vector<PlayerStats>& players);
    void CreateListHeader(bool expandFirstElement, const std::vector<std::string>& values);
    void CreateListElements(const std::vector<PlayerStats>& players, const std::vector<PlayerStats>& fullPlayerList);
    void OpenPlayer(const std::string& playerGUID, const std::shared_ptr<const std::vector<std::string>>& browseList);
    std::int32_t SelectedIndex(const engine::Handle<toolkit::dropdown::DropdownButton<std::int32_t>>& dropdown) const;
    void GoToPlayer(const framework::core::identifiers::UniqueIdentifier<>& subState);

    toolkit::pools::ObjectPool statListHeaderPool_;
    toolkit::pools::ObjectPool playerListElementPool_;
    std::shared_ptr<const std::vector<std::string>> browseList_ = std::make_shared<const std::vector<std::string>>();
};

}  // namespace game::screens::squad
