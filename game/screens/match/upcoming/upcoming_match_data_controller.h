#pragma once
// UpcomingMatchDataController: the screen before a match. It shows the
// user's next match (both team blocks, the title and round, home or away
// with the arena, a countdown to kick-off), queues the user for a blitz
// challenge when opened for one, runs the opponent analysis, opens the
// match-card selection and the opponent's line-up, and opens the live
// match when the countdown ends.
//
// Opened with a match id it shows that match; with a challenge to queue
// for it searches; with neither it looks up the next match itself.
//
// Clocks: the match's start and the padded start of the close control come
// on the device clock and are compared with the device's UTC now; the
// countdown's timer counts on the server-corrected clock, so it is given
// the start in server time; the analysis end is a server time.
//
// A found match ends the queue's time-out: a blitz match found in time may
// still be counting down here when the time-out comes, and must not be
// cancelled by it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client_data/match/records/match_schedule_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "platform/time/date_time.h"

namespace engine {
class TextLabel;
}
namespace client_data::team::records {
class TeamDataContainer;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::timer_display {
class TimerDisplay;
}
namespace game::views::league {
class LeagueEmblem;
}
namespace game::views::match::upcoming {
class UpcomingMatchTeamInfo;
}

namespace game::screens::match::upcoming {

class UpcomingMatchDataController final : public framework::core::controllers::DataController {
public:
    using UpcomingMatchDataContainer = client_data::match::records::UpcomingMatchDataContainer;
    using AnalyzeOpponentDataContainer = client_data::match::records::AnalyzeOpponentDataContainer;
    using TeamDataContainer = client_data::team::records::TeamDataContainer;

    // Seconds.
    static constexpr double MATCHMAKING_TIMEOUT = 30.0;
    static constexpr float UNEVEN_MATCHUP_TEAM_VALUE_DIFFERENCE = 5.0F;
    static constexpr float VERY_UNEVEN_MATCHUP_TEAM_VALUE_DIFFERENCE = 10.0F;
    // Seconds before the start at which the card selection closes.
    static constexpr double MATCH_CARD_CLOSE_PERIOD = 5.0;

    // Scene data.
    engine::Handle<views::match::upcoming::UpcomingMatchTeamInfo> usersTeamInfo;
    engine::Handle<views::match::upcoming::UpcomingMatchTeamInfo> opponentsTeamInfo;
    engine::Handle<toolkit::timer_display::TimerDisplay> timer;
    engine::Handle<views::league::LeagueEmblem> leagueEmblem;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> cardSelectButton;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> analyseOpponentButton;
    engine::Handle<engine::SceneObject> closeButton;
    engine::Handle<engine::TextLabel> homeOrAwayText;
    engine::Handle<engine::TextLabel> arenaNameText;
    engine::Handle<engine::TextLabel> matchTitleText;
    engine::Handle<engine::TextLabel> roundText;
    engine::Handle<engine::SceneObject> analysisNotStartedObject;
    engine::Handle<engine::SceneObject> analysisInProgressObject;
    engine::Handle<engine::SceneObject> analysisClaimableObject;
    engine::Handle<engine::SceneObject> analysisClaimedObject;
    engine::Handle<engine::TextLabel> analysisCostText;
    engine::Handle<engine::TextLabel> analysisTimeText;

    UpcomingMatchDataController();
    ~UpcomingMatchDataController() override;

    const std::string& UpcomingMatchGUID() const noexcept { return upcomingMatchGUID_; }
    const std::string& UpcomingMatchOpponentGUID() const noexcept { return upcomingMatchOpponentGUID_; }
    const std::string& LastRevealedMatchGUID() const noexcept { return lastRevealedMatchGUID_; }
    bool IsWaitingForManualStart() const noexcept { return isWaitingForManualStart_; }
    bool IsWaitingForForceStart() const noexcept { return isWaitingForForceStart_; }
    const AnalyzeOpponentDataContainer& AnalyseOpponentData() const noexcept { return analyseOpponentData_; }
    // The seconds to the start as the last shown match computed them.
    double SecondsRemaining() const noexcept { return secondsRemaining_; }

    void QueueForMatch(const std::string& challengeGUID);
    void SetupUpcomingMatch(const std::string& matchGUID, bool forceJoin);
    void FoundMatch(const std::string& matchGUID);
    void CancelMatch(const std::string& reason);
    void Close();
    void StartMatch(const std::string& matchGUID);
    void DisableCardSelection();
    bool TryManualMatchStart();
    void RefreshSceneLock(const std::string& matchGUID);
    void RefreshSelectedCards(std::function<void(const TeamDataContainer&)> callback = {});
    void HideAnalyseOpponent();
    void SetupAnalyseState(const AnalyzeOpponentDataContainer& analysis);
    void RefreshAnalysisState();
    void RevealOpponentsTeamValues();
    void AnalyseOpponentButtonPressed();
    void OnUsersTeamSetup(const std::string& teamId);
    void OnOpponentsTeamSetup(const std::string& teamId);
    void SetArenaName();
    void OpenOpponentInfoPopup();
    void OpenCardSelectionPopup();
    // Runs `action` after `delayInSeconds` on this object (at once for 0 or
    // less); the wait ends with the object's activity.
    void Delayed(std::function<void()> action, double delayInSeconds);

    // The modes of the values widgets after the reveal.
    enum class Mode { MUCH_HIGHER, HIGHER, EQUAL, LOWER };
    struct Matchup {
        Mode users;
        Mode opponents;
        friend bool operator==(const Matchup&, const Matchup&) = default;
    };
    // By the user's total minus the opponent's.
    static Matchup MatchupOf(float difference);

    // The countdown's text: hours (days included), minutes and seconds, two
    // digits each, separated by blanks.
    static std::string TimerText(platform::time::TimeSpan remaining);
    // The analysis time text for `remaining`: the term, then hours and
    // minutes ("05H:07M"); days are not shown.
    static std::string AnalysisTimeText(platform::time::TimeSpan remaining);

protected:
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;
    void TransitionedTo() override;
    void TutorialStateRefreshed() override;
    void OnDestroyed() override;

private:
    struct Listener;

    void Subscribe();
    void Unsubscribe();
    void Countdown(const std::string& matchGUID, double secondsRemaining);
    void ShowMatch(const UpcomingMatchDataContainer& match, bool forceJoin);
    // Asks for the user's next match and shows it.
    void ShowNextMatch();
    void MarkStartMatchLoaded();
    void ClearLiveTeamCallbacks();
    bool ForceLocked() const;
    void SetText(const engine::Handle<engine::TextLabel>& label, const std::string& text) const;

    std::string upcomingMatchGUID_;
    std::string upcomingMatchOpponentGUID_;
    std::string lastRevealedMatchGUID_;
    bool isWaitingForManualStart_ = false;
    bool isWaitingForForceStart_ = false;
    // Set once a found match has been shown for the queue: its time-out then
    // changes nothing.
    bool matchFound_ = false;
    // The ended match this load passed over for the next one; shown again
    // (the next one is still it) it is left, not started.
    std::string endedMatchGUID_;
    platform::time::DateTime startSearchTime_;
    AnalyzeOpponentDataContainer analyseOpponentData_;
    double secondsRemaining_ = 0.0;
    // Each load: an answer of an earlier one fills nothing.
    std::uint64_t loads_ = 0;
    std::shared_ptr<Listener> listener_;
};

}  // namespace game::screens::match::upcoming
