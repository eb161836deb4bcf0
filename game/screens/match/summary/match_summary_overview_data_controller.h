#pragma once
// MatchSummaryOverviewDataController: the overview tab of the match summary:
// the score with both emblems, the home arena's audience and, after a
// challenge watched live from the user's side, the team's status with the
// team boosts and the offer of a rewarded video for a team energy boost.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/records/match_result_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/identifiers/unique_identifier.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/match.h"

namespace engine {
class Image;
class Slider;
class TextLabel;
}  // namespace engine

namespace game::toolkit::scroll {
class ScrollSnap;
}
namespace game::toolkit::styling {
class ProgressBarStyler;
}
namespace game::views::team {
class TeamEmblem;
}
namespace game::views::match::summary {
class TeamStatusContainer;
}

namespace game::screens::match::summary {

class MatchSummaryOverviewDataController final : public framework::core::controllers::DataController {
public:
    using MatchType = ::Enum::Services::Match::MatchType;
    using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;
    using MatchResult = client_data::match::records::MatchResultDataContainer;
    using SubState = framework::core::identifiers::UniqueIdentifier<>;

    static constexpr std::int32_t LOW_PREPARATION_UPPER_THRESHOLD = 49;
    static constexpr std::int32_t MEDIUM_PREPARATION_UPPER_THRESHOLD = 79;
    static constexpr std::int32_t HIGH_PREPARATION_UPPER_THRESHOLD = 99;
    static constexpr int NO_TUTORIAL = -1;

    // Scene data.
    engine::Handle<toolkit::scroll::ScrollSnap> pageScrollSnap;
    engine::Handle<engine::TextLabel> homeTeamScoreText;
    engine::Handle<views::team::TeamEmblem> homeTeamEmblem;
    engine::Handle<engine::TextLabel> awayTeamScoreText;
    engine::Handle<views::team::TeamEmblem> awayTeamEmblem;
    engine::Handle<engine::SceneObject> arenaContainer;
    engine::Handle<engine::TextLabel> arenaNameText;
    engine::Handle<engine::TextLabel> attendanceText;
    engine::Handle<engine::Slider> attendanceBar;
    engine::Handle<engine::Image> attendanceBarFill;
    engine::Handle<engine::SceneObject> teamStatusParent;
    engine::Handle<views::match::summary::TeamStatusContainer> teamStatusContainer;
    engine::Handle<engine::SceneObject> adContainer;
    engine::Handle<engine::TextLabel> availableText;
    std::vector<engine::Handle<engine::TextLabel>> preparationTexts;
    engine::Handle<engine::Slider> preparationBar;
    engine::Handle<toolkit::styling::ProgressBarStyler> preparationBarStyler;
    // Tried in order when the tutorials refresh, until one finishes.
    std::vector<std::reference_wrapper<const SubState>> orderCheckStates;

    MatchSummaryOverviewDataController();

    void SetColors(const engine::Color& home, const engine::Color& away);

    // The team boost buttons.
    void BoostAllPlayersEnergy();
    void BoostAllPlayersMorale();
    void HealAllPlayersInjuries();
    // The advert offer's buttons.
    void PlayAd();
    void CloseAdOffer();

    void SetupFromMatchType(MatchType matchType);
    void SetupResult(const MatchResult& result);
    void SetupAudience(const MatchResult& result);
    void SetupTeamStatus();
    void CheckForAdOffer();

    void SetLeagueMode(const MatchResult& result, const std::string& viewpoint);
    void SetChallengeMode(const MatchResult& result, const std::string& viewpoint);
    void SetMissedLeagueMatchMode(const MatchResult& result, const std::string& viewpoint);
    void SetMatchHistoryMode(const MatchResult& result, const std::string& viewpoint);

    int CurrentTutorial() const noexcept { return currentTutorial_; }
    bool AdClosed() const noexcept { return adClosed_; }

protected:
    void LoadContent() override;
    void SceneEnabled() override;
    void TransitionedFrom() override;
    void TutorialStateRefreshed() override;

private:
    // The controller while the load that asked is still the current one.
    std::function<MatchSummaryOverviewDataController*()> Current();
    void TeamBoost(BoosterCardType type);
    void HighlightAttendance();
    void HighlightTeamStatus();

    int currentTutorial_ = NO_TUTORIAL;
    bool adClosed_ = false;
    std::string matchGUID_;
    std::string viewpoint_;
    std::optional<MatchResult> result_;
    std::uint64_t loads_ = 0;
};

}  // namespace game::screens::match::summary
