#pragma once
// MatchOverlayDataController: what the live match screen shows over the
// pitch through the overlay manager. The substitution plates at the
// benches, the notice for half time, extra time, added minutes and the
// shoot-out (each for a moment, never while the overlay is locked), the
// final whistle (shown although locked, then OnFinalWhistle of the match
// manager), the stars over each side's three best shown dots at the first
// ball, and the quick-substitution suggestion: once per load for the
// lowest-energy player late in the second half on the pitch page, and off
// the pitch page whenever the live team finds a tired player a substitute.
// A suggestion while the overlay is locked retries every half second while
// this controller lives.
//
// The load locks and clears the overlay; whoever runs the intro unlocks it.
// The scripted first match binds its check (BindTutorialMatchCheck): the
// scripted match makes no automatic suggestion and no suggestion of the
// live team. Listeners of a load stay until the live match layer's
// ClearCallbacks; those of an earlier load do nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"

namespace engine {
class TextLabel;
}
namespace client_data::match::live {
class LiveMatchEventDataContainer;
class LivePlayerDataContainer;
}  // namespace client_data::match::live
namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::views::match {
class QuickSubstitutionPopup;
}
namespace game::views::match::pitch {
class MatchPlayer;
}
namespace game::views::match::plates {
class MatchRefereePlate;
class MatchSubstitutionNamePlate;
}  // namespace game::views::match::plates

namespace game::screens::match::overlay {

class MatchOverlayDataController final : public framework::core::controllers::DataController {
public:
    using LivePlayerDataContainer = client_data::match::live::LivePlayerDataContainer;
    using LiveMatchEventDataContainer = client_data::match::live::LiveMatchEventDataContainer;
    using MatchPlayer = views::match::pitch::MatchPlayer;

    // Seconds.
    static constexpr double NOTIFICATION_DURATION_HALF_TIME = 2.5;
    static constexpr double NOTIFICATION_DURATION_EXTRA_TIME = 2.5;
    static constexpr double NOTIFICATION_DURATION_ADDITIONAL_TIME = 2.5;
    static constexpr double NOTIFICATION_DURATION_SHOOT_OUT = 2.5;
    static constexpr double NOTIFICATION_DURATION_FINAL_WHISTLE = 2.5;
    static constexpr double FADE_IN_DURATION = 0.5;
    static constexpr double FADE_OUT_DURATION = 0.5;
    static constexpr double STARS_DURATION = 1.5;
    static constexpr double SUGGESTION_RETRY_SECONDS = 0.5;
    static constexpr std::size_t PLAYER_STARS_TO_SHOW = 3;
    // Match minutes.
    static constexpr std::int32_t MAKE_LOW_ENERGY_SUBSTITUTION_SUGGESTIONS_AFTER = 50;
    static constexpr std::int32_t QUICK_SUBSTITUTION_ENERGY_TRESHOLD = 66;
    static constexpr int MATCH_PAGE_INDEX = 2;
    static constexpr const char* HALF_TIME_TERM = "match/half_time";
    static constexpr const char* EXTRA_TIME_TERM = "match/extra_time";
    static constexpr const char* SHOOT_OUT_TERM = "match/shoot_out";
    static constexpr const char* FINAL_WHISTLE_TERM = "match/final_whistle";
    static constexpr const char* ADDITIONAL_TIME_TEXT = "+ {0} MIN";

    // Scene data.
    engine::Handle<views::match::plates::MatchRefereePlate> refereePlate;
    engine::Handle<engine::SceneObject> offsidePlate;
    engine::Handle<views::match::plates::MatchSubstitutionNamePlate> homeTeamSubstitutionNamePlate;
    engine::Handle<views::match::plates::MatchSubstitutionNamePlate> awayTeamSubstitutionNamePlate;
    engine::Handle<engine::SceneObject> pauseNotificationOverlay;
    engine::Handle<engine::SceneObject> pauseNotificationIcon;
    engine::Handle<engine::TextLabel> pauseNotificationText;
    engine::Handle<views::match::QuickSubstitutionPopup> quickSubstitutionPopup;
    engine::Handle<shell::pages::ContentPageRoot> contentPageRoot;

    MatchOverlayDataController();
    ~MatchOverlayDataController() override;

    // The scripted first match's IsTutorialMatch; unbound, no match is.
    void BindTutorialMatchCheck(std::function<bool()> check) { isTutorialMatch_ = std::move(check); }
    bool IsTutorialMatch() const { return isTutorialMatch_ && isTutorialMatch_(); }

    bool MatchActive() const noexcept { return matchActive_; }
    bool QuickSubstitutionSuggestionMade() const noexcept { return quickSubstitutionSuggestionMade_; }
    bool StarsRunning() const noexcept { return starRoutine_.IsRunning(); }

    void HandleMatchEvent(const LiveMatchEventDataContainer& data);
    void ShowHalfTime();
    void ShowExtraTime();
    void ShowAdditionalTime(int additionalMinutes);
    void ShowShootOut();
    void ShowFinalWhistle();
    void FirstBallReceived();
    void ShowStars();
    void HideStars();
    void OnMatchClockTick();
    // The lowest-energy player's substitution, when tired enough or `isTutorial`.
    void TrySuggestLowestEnergyPlayerForQuickSubstitution(bool isTutorial);
    void TryMakeQuickSubstitutionSuggestion(const LivePlayerDataContainer& substitutePlayer,
                                            const LivePlayerDataContainer& playerToReplace);
    void MakeQuickSubstitutionSuggestion(const LivePlayerDataContainer& substitutePlayer,
                                         const LivePlayerDataContainer& playerToReplace, bool isTutorial);

protected:
    void LoadContent() override;
    void OnWake() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    void RegisterCallbacks();
    void OnFirstBallReceived();
    bool OnPitchPage() const;
    // The notice for `duration`, unless the overlay is locked.
    void ShowPauseNotification(bool icon, const std::string& text, double duration);
    static engine::Routine AnimateStars(MatchOverlayDataController* self,
                                        std::vector<engine::Handle<MatchPlayer>> stars);

    std::function<bool()> isTutorialMatch_;
    bool matchActive_ = false;
    bool quickSubstitutionSuggestionMade_ = false;
    bool subscribed_ = false;
    std::string matchGUID_;
    engine::RoutineHandle starRoutine_;
    std::vector<engine::Handle<MatchPlayer>> stars_;
    std::uint64_t load_ = 0;
};

}  // namespace game::screens::match::overlay
