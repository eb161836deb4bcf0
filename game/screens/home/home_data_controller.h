#pragma once
// HomeDataController: the home screen's controller. Each refresh fills the
// arena picture, the preparation bar and the season-pass button; a full
// refresh, due at most every two minutes (sooner when the next league match
// starts sooner), also claims the reward of a finished qualification match
// that is not the last, asks for the upcoming match and shows its widget,
// and shows the league button or, for a user still in qualification, the
// qualification button (play the next match, or claim the promotion).
// Failed arena, preparation and season-pass requests go through the central
// status policy and leave their widgets as they were. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/framework/core/controllers/data_controller.h"
#include "platform/time/date_time.h"

namespace client_data::match::records {
class UpcomingMatchDataContainer;
}
namespace engine {
class TextLabel;
}
namespace game::toolkit::progress {
class PreparationBar;
}
namespace game::views::facilities {
class ArenaLevelBackground;
}
namespace game::toolkit::scroll {
class ScrollSnap;
}
namespace game::views::challenge {
class PlayChallengeWidget;
}
namespace game::views::home {
class UpcomingMatchOpponentLineup;
class UpcomingMatchWidget;
class UpcomingSeasonWidget;
}  // namespace game::views::home
namespace game::views::league {
class LeagueButtonWidget;
class LeagueEmblem;
}  // namespace game::views::league
namespace game::views::manager_level {
class ManagerLevelWidget;
}
namespace game::views::profile {
class ProfileButtonWidget;
}
namespace game::views::season_pass {
class SeasonPassButtonWidget;
}

namespace game::screens::home {

class HomeDataController final : public framework::core::controllers::DataController {
public:
    using Object = engine::Handle<engine::SceneObject>;
    using DateTime = platform::time::DateTime;

    static constexpr int DATA_REFRESH_INTERVAL_SECONDS = 120;
    static constexpr float TALL_ENOUGH_SCREEN_ASPECT = 0.5F;

    // The scene's settings.
    Object regularContentContainer;
    Object qualificationClaimContentContainer;
    engine::Handle<views::home::UpcomingMatchWidget> upcomingMatchWidget;
    engine::Handle<views::home::UpcomingSeasonWidget> upcomingSeasonWidget;
    engine::Handle<views::home::UpcomingMatchOpponentLineup> upcomingMatchOpponentLineup;
    Object upcomingMatchEmblemFlare;
    Object upcomingMatchEmblemGlow;
    engine::Handle<views::facilities::ArenaLevelBackground> arenaLevelBackground;
    // The home-ticket carousel; page 0 holds the upcoming-match widget.
    engine::Handle<toolkit::scroll::ScrollSnap> ticketContainer;
    engine::Handle<views::league::LeagueButtonWidget> leagueWidget;
    Object qualificationPlayButton;
    engine::Handle<engine::TextLabel> qualificationPlayButtonHeaderText;
    engine::Handle<engine::TextLabel> qualificationPlayButtonDescriptionText;
    engine::Handle<views::league::LeagueEmblem> qualificationLeagueEmblem;
    engine::Handle<toolkit::progress::PreparationBar> preparationBar;
    Object preparationBarRoot;
    Object teamHighlightRoot;
    Object challengeButton;
    engine::Handle<views::challenge::PlayChallengeWidget> playChallengeWidget;
    engine::Handle<views::season_pass::SeasonPassButtonWidget> seasonPassWidget;
    engine::Handle<views::profile::ProfileButtonWidget> profileButtonWidget;
    engine::Handle<views::manager_level::ManagerLevelWidget> managerLevelWidget;
    Object missionsButton;
    engine::Handle<engine::TextLabel> missionsAccomplishedText;
    Object missionsClaimGradient;
    std::vector<engine::Handle<engine::TextLabel>> missionsTexts;
    engine::Color missionsTextColor;
    engine::Color missionsTextClaimableColor;

    void RefreshEverything();
    // The next RefreshEverything is a full one.
    void ForceNextUpdate() { nextUpdate_ = DateTime::MinValue(); }
    void RefreshObjectStates();
    void RefreshLeague();
    void RefreshChallengeButton();
    // The profile and league buttons; a failed group leaves both as they were.
    void RefreshTeamAndLeagueDetails();
    void UpdateMissionsButton();
    void RefreshQualification();
    // Claims the reward of a finished qualification match that is not the
    // last one, then runs `then`; runs it at once when there is none.
    void CheckAndClaimHiddenQualificationRewards(std::function<void()> then);
    // The claim button's action: claims the final round's reward and reloads the screen.
    void ClaimQualificationReward();
    // The qualification button's action: claim or play, as the rounds say.
    void PressQualificationButton();
    // Opens the next qualification match as a popup, with the start event.
    void PlayQualificationMatch();
    // The screen's width over its height is at most TALL_ENOUGH_SCREEN_ASPECT.
    static bool TallEnoughScreen(float width, float height);

    // For the screen's owner and tests.
    DateTime NextUpdate() const noexcept { return nextUpdate_; }
    bool IsInQualification() const noexcept { return isInQualification_; }
    bool HasClaimableQualificationReward() const noexcept { return hasClaimableQualificationReward_; }

protected:
    void LoadContent() override { RefreshEverything(); }
    void OnWake() override;
    // While shown, a cup lobby update refreshes the challenge button.
    void TransitionedTo() override;
    void TransitionedFrom() override;
    void OnDestroyed() override;
    // Offers each home tutorial step, in order, to the tutorial manager.
    void TutorialStateRefreshed() override;

private:
    void RequestUpcomingMatch();
    // Between seasons: the next season's panel, or the current league's.
    void RequestUpcomingSeason();
    void RegisterLeagueWidget();
    void ScrollTicketsToUpcomingMatch();
    // The home step's tooltip and header with the team's name.
    void HighlightHomeGeneric();
    void UpcomingMatchAnswered(const network::core::status::RequestStatus& status,
                               const client_data::match::records::UpcomingMatchDataContainer& match);
    // The opponent's trophies, and its line-up or the emblem's flare or glow.
    void ShowOpponent(const client_data::match::records::UpcomingMatchDataContainer& match);

    DateTime nextUpdate_ = DateTime::MinValue();
    bool isInQualification_ = false;
    bool hasClaimableQualificationReward_ = false;
    std::function<void()> qualificationButtonAction_;
    struct Listener;
    std::shared_ptr<Listener> listener_;
};

}  // namespace game::screens::home
