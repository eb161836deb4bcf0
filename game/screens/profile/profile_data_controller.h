#pragma once
// ProfileDataController: the profile screen of one club, the signed-in
// user's or the one whose user GUID the context names: the header, records,
// manager level, trophies with the user's own tokens, the squad by role,
// this season's matches and the season history. It only reads; a player
// opens the player popup (not for a bot's squad), a match its summary.
//
// Two request groups answer independently, each in handled mode: a failed
// one leaves what its part showed before. Every pool is reset before it is
// filled, the external trophies' too, so a club without them never shows
// another club's.
//
// Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "client_data/player/containers/player_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::views::manager_level {
class ManagerLevelWidget;
}
namespace game::views::player {
class SkillContainer;
}
namespace game::views::profile {
class ProfileTokens;
class SeasonHistoryObjectInProgress;
}  // namespace game::views::profile
namespace game::views::team {
class TeamEmblem;
}

namespace game::screens::profile {

class ProfileDataController final : public framework::core::controllers::DataController {
public:
    using Players = std::vector<client_data::player::containers::PlayerDataContainer>;
    using Role = client_data::player::containers::Role;
    using Emblem = client_data::team::containers::TeamEmblemDataContainer;
    using Jersey = client_data::team::containers::TeamJerseyDataContainer;
    using GUIDList = std::shared_ptr<const std::vector<std::string>>;

    // The most matches and past seasons listed.
    static constexpr std::size_t MAX_LISTED = 50;

    // Header.
    engine::Handle<views::team::TeamEmblem> teamEmblem;
    engine::Handle<engine::TextLabel> teamNameText;
    engine::Handle<engine::TextLabel> nationalityManagerNameText;
    engine::Handle<views::player::SkillContainer> skillContainer;
    engine::Handle<engine::TextLabel> leagueText;
    engine::Handle<engine::TextLabel> foundedText;
    // Records.
    engine::Handle<engine::TextLabel> biggestWinText;
    engine::Handle<engine::TextLabel> biggestCrowdText;
    engine::Handle<engine::TextLabel> challengesWonText;
    engine::Handle<engine::TextLabel> leagueGamesWonText;
    engine::Handle<engine::TextLabel> biggestWinStreakText;
    engine::Handle<engine::TextLabel> completedMissionsText;
    // Manager level.
    engine::Handle<views::manager_level::ManagerLevelWidget> managerLevelWidget;
    engine::Handle<engine::TextLabel> managerLevelExperienceText;
    // Trophies and tokens; the trophy pools hand out ProfileTrophy views.
    engine::Handle<engine::SceneObject> trophyAmountContainer;
    engine::Handle<engine::TextLabel> trophyAmountText;
    engine::Handle<engine::SceneObject> trophyContainer;
    toolkit::pools::ObjectPool trophyObjectPool;
    engine::Handle<engine::TextLabel> externalAmountText;
    engine::Handle<engine::SceneObject> digitalCollectionContainer;
    toolkit::pools::ObjectPool externalTrophyObjectPool;
    engine::Handle<views::profile::ProfileTokens> profileTokens;
    // Squad: pools of ProfilePlayer views.
    toolkit::pools::ObjectPool forwardsObjectPool;
    toolkit::pools::ObjectPool midfieldersObjectPool;
    toolkit::pools::ObjectPool defendersObjectPool;
    toolkit::pools::ObjectPool goalkeepersObjectPool;
    // History: MatchHistoryObject and SeasonHistoryObject views.
    toolkit::pools::ObjectPool matchHistoryObjectObjectPool;
    engine::Handle<engine::SceneObject> seasonHistoryInProgressContainer;
    engine::Handle<views::profile::SeasonHistoryObjectInProgress> seasonHistoryObjectInProgress;
    toolkit::pools::ObjectPool seasonHistoryObjectObjectPool;

    void RefreshProfile(const std::string& userGUID);
    void SetupSeasonHistory(const std::string& userGUID);
    void SetupMatchHistory(const std::string& userGUID);
    void SetupPlayers(const Players& players, const Emblem& emblem, const Jersey& jersey, bool isBot);
    void SetupMatchingPlayers(const Players& players, Role preferredRole, toolkit::pools::ObjectPool& pool,
                              const Emblem& emblem, const Jersey& jersey, const GUIDList& playerGUIDs, bool isBot);

    // The club shown by the last load.
    const std::string& ShownUserGUID() const noexcept { return shownUserGUID_; }

protected:
    void LoadContent() override;

private:
    std::string shownUserGUID_;
};

}  // namespace game::screens::profile
