#pragma once
// UpcomingMatchTeamInfo: one team block of the upcoming match, the user's
// or the opponent's. It shows the league rank in its band's colour, the
// manager with the experience bar, the team with its emblem, the recent
// results, the attack and defence comparison, the selected match cards and
// the trophies; the screen decides what, the block only presents it.
//
// The opponent block's animation runs search, found, revealed: the search
// emblems cycle by animation events until the reveal's event shows the real
// emblem. Starting the search also queues AssumeFoundOpponent as a local
// action of the event manager; the screen cancels it
// (TryCancelInvokeLocalAction with ActionKey::Of(block,
// &UpcomingMatchTeamInfo::AssumeFoundOpponent)) when it shows a match.
//
// The opponent's manager name and level are asked for; a team without a
// manager account shows no name and the user's own level. An answer for an
// earlier set-up or after ResetState changes nothing.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/player/containers/analysis_state.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/views/match/upcoming/upcoming_match_widgets.h"
#include "network/core/enums/match.h"

namespace engine {
class Animator;
class Image;
class TextLabel;
}  // namespace engine
namespace client_data::league {
class LeagueDataContainer;
}
namespace client_data::rewards::progress {
class ManagerLevelProgressDataContainer;
}
namespace client_data::team::containers {
class TeamEmblemDataContainer;
class TeamTrophyDataContainer;
}  // namespace client_data::team::containers
namespace game::views::home {
class TrophyDisplayer;
}
namespace game::views::profile {
class RecentMatchesWidget;
}
namespace game::views::team {
class TeamEmblem;
}

namespace game::views::match::upcoming {

class UpcomingMatchTeamInfo final : public engine::CopyableComponent<UpcomingMatchTeamInfo> {
public:
    using LeagueDataContainer = client_data::league::LeagueDataContainer;
    using ManagerLevelProgress = client_data::rewards::progress::ManagerLevelProgressDataContainer;
    using TeamEmblemDataContainer = client_data::team::containers::TeamEmblemDataContainer;
    using Trophies = std::vector<client_data::team::containers::TeamTrophyDataContainer>;
    using RecentMatches = std::vector<::Enum::Services::Match::MatchOutcome>;

    static constexpr const char* SEARCH_OPPONENT_ANIMATION_TRIGGER = "StartSearch";
    static constexpr const char* FOUND_OPPONENT_ANIMATION_TRIGGER = "FoundOpponent";
    static constexpr const char* FOUND_OPPONENT_LEAGUE_ANIMATION_TRIGGER = "QuickReveal";
    static constexpr const char* SHOW_ALREADY_REVEALED_OPPONENT_ANIMATION_TRIGGER = "InstantReveal";
    // Seconds.
    static constexpr double TIME_BEFORE_ASSUMED_FOUND_OPPONENT = 8.0;

    // Scene data.
    engine::Handle<engine::TextLabel> rankValueText;
    engine::Handle<engine::Image> rankBackground;
    engine::Handle<engine::TextLabel> managerNameText;
    engine::Handle<engine::TextLabel> managerLevelText;
    engine::Handle<engine::Image> experienceProgressFillImage;
    engine::Handle<engine::TextLabel> teamNameText;
    engine::Handle<team::TeamEmblem> teamEmblem;
    engine::Handle<profile::RecentMatchesWidget> recentMatchesWidget;
    engine::Handle<UpcomingMatchTeamValuesWidget> teamValuesWidget;
    engine::Handle<SelectedMatchCardsPanel> selectedMatchCardsPanel;
    engine::Handle<home::TrophyDisplayer> trophyDisplayer;
    engine::Handle<engine::SceneObject> button;
    engine::Handle<engine::SceneObject> currentlyAnalysingButtonContent;
    engine::Handle<engine::SceneObject> finishedAnalysingButtonContent;
    engine::Color promotionColor;
    engine::Color defaultColor;
    engine::Color demotionColor;
    // The block's animation.
    engine::Handle<engine::Animator> animator;
    std::vector<engine::Handle<team::TeamEmblem>> searchEmblems;

    engine::SceneObject* Button() const { return button.Get(); }
    UpcomingMatchTeamValuesWidget* TeamValuesWidget() const { return teamValuesWidget.Get(); }
    int CurrentSearchEmblemIndex() const noexcept { return currentSearchEmblemIndex_; }

    void ResetState();
    void SetupForUsersTeam(const LeagueDataContainer& myLeague, std::int32_t leagueRank,
                           const TeamEmblemDataContainer& emblem, const std::string& teamName,
                           const RecentMatches& recentMatches, const std::string& shortenedFullName,
                           const ManagerLevelProgress& progress, const Trophies& trophies);
    void SetupForOpponentsTeam(const std::string& guid, const LeagueDataContainer& league, std::int32_t leagueRank,
                               const TeamEmblemDataContainer& emblem, const std::string& teamName,
                               const RecentMatches& recentMatches, bool isLeagueMatch, bool previouslyRevealed,
                               const Trophies& trophies);
    void EnableButton(bool enable);
    void SetupSearchState();
    void StartSearchAnimation();
    // Fires "FoundOpponent": the search has gone on long enough.
    void AssumeFoundOpponent();
    void RefreshMatchCards(const MatchCardSelection& matchCardSelection);
    void SetAnalysisState(AnalysisState analysisState);
    void ShowMatchCards();
    void HideMatchCards(AnalysisState analysisState);
    // Each search emblem in turn takes its primary colour out of the list.
    void RandomizeSearchEmblems(std::vector<std::string> availableColors);

    // Animation events.
    void OnTriggerSwitchPreviewEmblem();
    void OnTriggerSwitchToCorrectOpponentEmblem();

private:
    void SetRank(const LeagueDataContainer& league, std::int32_t leagueRank);
    void SetManager(const std::string& name, std::int32_t level, float progress);
    void SetTrigger(const char* trigger);
    void HideShownSearchEmblem();

    int currentSearchEmblemIndex_ = 0;
    // Each set-up and reset: an answer for an earlier one does nothing.
    std::uint64_t setups_ = 0;
};

}  // namespace game::views::match::upcoming
