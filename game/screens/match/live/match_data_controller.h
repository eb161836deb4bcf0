#pragma once
// The live match screen's own controllers.
//
// MatchDataController starts the match view and ends it. Each load resets
// the match manager, sets the match network manager up for the match and
// enters IntroAnimation; once the live match's teams are set up the intro
// runs (the pre-match overlay in, the content shown and the teams set up,
// which reports this controller ready, the overlay out, the overlay manager
// unlocked). It follows the score, the goal mouth, the shoot-out tallies and
// the team panel from the match events, and at the match end walks the
// players off while it polls the server until the result is there (or the
// match reports an error); the result popup opens once both that and the
// final-whistle notice are done, in either order. Hiding the screen ends the
// match state, which also ends the polling; the polling has no limit of its
// own: the match network manager's watchdog closes a match whose result
// does not come.
//
// MatchTimeDataController writes the half and the clock on every match
// second; MatchCrowdDataController sets the four crowd flags' liveliness
// from the match attendance on every successful connection.
//
// Listeners of a load stay until the live match layer's ClearCallbacks;
// those of an earlier load do nothing. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/views/match/sound/match_sound_controller.h"
#include "network/core/enums/match.h"

namespace engine {
class Animator;
class Image;
class TextLabel;
}  // namespace engine
namespace client_data::match::live {
class LiveMatchEventDataContainer;
class LiveMatchStateDataContainer;
}  // namespace client_data::match::live
namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::views::match {
class MatchTeamPanel;
class PreMatchOverlay;
}  // namespace game::views::match
namespace game::views::match::header {
class MatchHeader;
class MatchMenu;
}  // namespace game::views::match::header
namespace game::views::match::statistics {
class MatchStatsMenu;
class MatchTeamDisplay;
}  // namespace game::views::match::statistics
namespace game::views::match::pitch {
class MatchFieldController;
}
namespace game::views::match::plates {
class FlagAnimation;
}

namespace game::screens::match::live {

class MatchDataController final : public framework::core::controllers::DataController {
public:
    using LiveMatchEventDataContainer = client_data::match::live::LiveMatchEventDataContainer;
    using LiveMatchStateDataContainer = client_data::match::live::LiveMatchStateDataContainer;
    using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
    using MatchTeamDisplay = views::match::statistics::MatchTeamDisplay;

    // Seconds.
    static constexpr double INTRO_ANIMATION_DURATION = 1.0;
    static constexpr double INTRO_OVERLAY_DURATION = 2.0;
    static constexpr double INTRO_UNLOCK_DELAY = 1.0;
    static constexpr double MATCH_COMPLETION_POLL_SECONDS = 0.5;
    static constexpr double END_ANIMATION_WAIT = 0.5;
    // The pre-match overlay's animation parameters.
    static constexpr const char* OVERLAY_IN = "In";
    static constexpr const char* OVERLAY_OUT = "Out";

    struct HideObject {
        engine::Handle<engine::SceneObject> objectToHide;
        bool enableOnStart = false;
    };

    // Scene data.
    engine::Handle<views::match::PreMatchOverlay> preMatchOverlay;
    engine::Handle<engine::Animator> preMatchOverlayAnimator;
    engine::Handle<engine::SceneObject> maskObject;
    engine::Handle<engine::SceneObject> contentContainer;
    engine::Handle<shell::pages::ContentPageRoot> contentPageRoot;
    engine::Handle<views::match::header::MatchHeader> matchHeader;
    engine::Handle<engine::Image> homeTeamBench;
    engine::Handle<engine::Image> awayTeamBench;
    engine::Handle<MatchTeamDisplay> homeTeamDisplay;
    engine::Handle<MatchTeamDisplay> awayTeamDisplay;
    engine::Handle<views::match::MatchTeamPanel> matchTeamPanel;
    engine::Handle<views::match::header::MatchMenu> matchMenu;
    engine::Handle<views::match::statistics::MatchStatsMenu> matchStatsMenu;
    std::vector<HideObject> objectsToHideAtGameEnd;

    MatchDataController();
    ~MatchDataController() override;

    MatchTeamDisplay* UsersTeamDisplay() const;
    MatchTeamDisplay* OpponentsTeamDisplay() const;
    const std::string& MatchGUID() const noexcept { return matchGUID_; }
    bool MatchSummaryIsReady() const noexcept { return matchSummaryReady_; }
    bool FinalWhistleIsDone() const noexcept { return finalWhistleDone_; }
    bool EndOfMatchAnimationRunning() const noexcept { return endOfMatchAnimation_.IsRunning(); }

    void PreMatchAnimation();
    void DelayedLoadContent();
    void SetupTeams();
    void SendAnalytics();
    void CloseAllMenus();
    void ResetMatchScreen();
    void FirstBallReceived();
    void BeginShootOut();
    void HandleMatchState(const LiveMatchStateDataContainer& data);
    void HandleMatchEvent(const LiveMatchEventDataContainer& data);
    void HandleShootOutEvent(const LiveMatchEventDataContainer& data);
    void HandleMatchEnd(MatchOutcome outcome);
    void WaitForMatchCompletion(MatchOutcome outcome);
    void MatchSummaryReady();
    void FinalWhistleDone();
    void OpenMatchResultPopup();

protected:
    void LoadContent() override;
    void SceneDisabled() override;
    void OnWake() override;
    void OnDestroyed() override;

private:
    void RegisterCallbacks();
    void StopEndOfMatchAnimation();
    void RefreshScore(bool animate) const;
    void SetOverlayShown(bool in);
    static engine::Routine EndOfMatchAnimation(MatchDataController* self, MatchOutcome outcome);

    views::match::sound::MatchSoundController matchSoundController_;
    engine::Handle<views::match::pitch::MatchFieldController> matchFieldController_;
    engine::Handle<MatchTeamDisplay> usersTeamDisplay_;
    engine::Handle<MatchTeamDisplay> opponentsTeamDisplay_;
    std::string matchGUID_;
    std::string opponentGUID_;
    bool matchSummaryReady_ = false;
    bool finalWhistleDone_ = false;
    bool subscribed_ = false;
    engine::RoutineHandle endOfMatchAnimation_;
    std::uint64_t load_ = 0;
};

class MatchTimeDataController final : public framework::core::controllers::DataController {
public:
    static constexpr const char* SHOOT_OUT_TERM = "match/shoot_out";
    static constexpr const char* ROUND_TERM = "match/round";

    // Scene data.
    engine::Handle<engine::TextLabel> matchHalfText;
    engine::Handle<engine::TextLabel> matchTimeText;

    ~MatchTimeDataController() override;

    void RefreshTime();
    // "\n" and minutes:seconds, both with two digits at least.
    static std::string ClockText(std::int32_t secondsPlayed);

protected:
    void LoadContent() override;
    void OnWake() override;
    void OnDestroyed() override;

private:
    bool subscribed_ = false;
};

class MatchCrowdDataController final : public framework::core::controllers::DataController {
public:
    static constexpr std::array<std::int32_t, 16> ATTENDANCE_LEVELS = {
        0, 250, 500, 750, 1000, 2500, 4000, 5500, 8000, 12000, 16000, 20000, 25000, 28000, 31000, 34000};
    static constexpr std::size_t FLAGS = 4;

    // Scene data: four flags are used.
    std::vector<engine::Handle<views::match::plates::FlagAnimation>> animatedFlags;

    ~MatchCrowdDataController() override;

    void Setup();
    // The highest level whose threshold is strictly below the attendance.
    static std::int32_t GetCrowdLevelFromAttendance(std::int32_t attendance);
    // Each flag's level for a crowd level.
    static std::array<std::int32_t, FLAGS> FlagLevels(std::int32_t crowdLevel);

protected:
    void LoadContent() override;
    void SceneDisabled() override;
    void OnWake() override;
    void OnDestroyed() override;

private:
    void EndFlags() const;

    std::string matchGUID_;
    bool subscribed_ = false;
    std::uint64_t setups_ = 0;
};

}  // namespace game::screens::match::live
