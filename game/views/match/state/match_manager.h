#pragma once
// MatchManager (the system's Managers.MatchManager): the view state of the
// live match. A SceneSingleton on the base scene's managers object, woken
// before the match network manager.
//
// It holds the match state that every live-match view reads, the match
// clock (halves, extra time, the shoot-out round), the readiness count of
// the live screen's four reporters, the player dots of both sides, and the
// events the live screen's controllers listen to. The simulator's state,
// parameter, event and end messages reach it through the MatchService
// listeners of RegisterCallbacks; position updates through the match
// network manager (HandleMatchPlayerUpdate).
//
// The clock advances on the engine's frame time: every second of match time
// (frame time x TimeScale) raises OnMatchClockTick once, several in one
// frame when the frame is long, never one skipped.
//
// Whether the client is connected belongs to the network manager above
// this one: it binds the check (BindConnectedCheck); unbound, nothing counts
// as connected and no position update starts playback.
//
// Main thread only, like every manager.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/match/records/match_result_records.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/singleton/scene_singleton.h"
#include "client_data/match/live/live_stream_records.h"
#include "network/core/enums/match.h"
#include "engine/layout/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::views::match {

using client_data::match::live::LiveMatchEventDataContainer;
using client_data::match::live::LiveMatchStateDataContainer;
using client_data::match::live::LivePlayerUpdateDataContainer;
using MatchParametersDataContainer = ::client_data::match::records::MatchParametersDataContainer;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;

class MatchManager final : public framework::core::singleton::SceneSingleton<MatchManager> {
public:
    enum class State : std::int32_t {
        NotPlaying = 0,
        // The live match screen has loaded.
        IntroAnimation = 1,
        // The intro is over.
        LoadingContent = 2,
        // The first position update arrived while connected.
        Playing = 3,
        PlayingShootOut = 4,
        // The match ended; the server's result is awaited.
        WaitingForCompletion = 5,
        Completed = 6,
    };

    // A player dot: the object of its dot component, placed by its layout
    // rectangle's point anchor. The dot component itself belongs to a view
    // above this manager.
    using Dot = ::engine::Handle<::engine::SceneObject>;
    using Dots = std::vector<Dot>;
    using ConnectedCheck = std::function<bool()>;

    template <class... Args>
    using Event = framework::core::events::BaseEventHandler<Args...>;

    static constexpr int EXPECTED_DATA_CONTROLLERS = 4;
    static constexpr int ONE_SECOND = 1;
    // Match seconds.
    static constexpr int HALFTIME = 2700;
    static constexpr int FULLTIME = 5400;
    static constexpr int HALFEXTRATIME = 6300;
    // The extra delay the live screen gives goal and own-goal events, seconds.
    static constexpr float GOAL_DELAY = 0.25F;
    static constexpr float DEFAULT_TIME_SCALE = 18.0F;
    // The end-of-match animation, pitch units and per second.
    static constexpr float MOVE_SPEED = 0.125F;
    static constexpr float GATHERING_DISTANCE = 0.1F;
    static constexpr float LINE_TOLERANCE = 0.01F;
    static constexpr double PULSE_AMPLITUDE = 0.125;
    static constexpr double PULSE_PHASE_STEP = 1.5;

    Event<> OnMatchReady;
    Event<LivePlayerUpdateDataContainer> OnFirstPositionUpdateReceived;
    Event<> OnFirstBallReceived;
    // Raised by the match cards when the user starts dragging one.
    Event<> OnMatchCardDrag;
    Event<> OnMatchClockTick;
    Event<> OnShootOutBegin;
    // Raised by the overlay when its final-whistle notice ends.
    Event<> OnFinalWhistle;

    // The network manager's connection check; returns the one bound before.
    static ConnectedCheck BindConnectedCheck(ConnectedCheck check);
    static std::string_view StateName(State state);

    State MatchState() const noexcept { return matchState_; }
    bool IsMatchReady() const noexcept { return isMatchReady_; }
    std::int32_t SecondsPlayed() const noexcept { return secondsPlayed_; }
    float TimeScale() const noexcept { return timeScale_; }
    bool ClockPaused() const noexcept { return clockPaused_; }
    bool FirstHalf() const noexcept { return firstHalf_; }
    bool ExtraTime() const noexcept { return extraTime_; }
    std::int32_t ShootOutRound() const noexcept { return shootOutRound_; }
    // Advanced by the live screen for each penalty kick taken.
    void SetShootOutRound(std::int32_t round) noexcept { shootOutRound_ = round; }
    bool FirstPositionUpdateReceived() const noexcept { return firstPositionUpdateReceived_; }
    bool FirstBallReceived() const noexcept { return firstBallReceived_; }
    const Dots& HomeTeamPlayers() const noexcept { return homeTeamPlayers_; }
    const Dots& AwayTeamPlayers() const noexcept { return awayTeamPlayers_; }

    // Whole minutes, capped at the end of the current half's normal time
    // (45, or 90 in the second half), and the minutes beyond that cap.
    // Extra time does not change the caps.
    std::int32_t MinutesPlayed() const noexcept;
    std::int32_t MinutesPlayedAdditionalTime() const noexcept;

    // The view state of a new match: readiness, clock, halves and the
    // one-shot guards. The time scale and the state stay.
    void ResetManager();
    // Adds the listeners of the simulator's state, parameters, end and event
    // batches; they add up until MatchService::ClearCallbacks.
    void RegisterCallbacks();
    void SetMatchState(State matchState);
    // One reporter is ready; the fourth of a load raises OnMatchReady.
    void ReportDataControllerFinished();

    void HandleMatchState(const LiveMatchStateDataContainer& data);
    void HandleMatchEvent(const LiveMatchEventDataContainer& data);
    void HandleMatchParameters(const MatchParametersDataContainer& data);
    // The first update while connected starts playback.
    void HandleMatchPlayerUpdate(const LivePlayerUpdateDataContainer& data);
    void HandleMatchEnd(MatchOutcome outcome);
    void BeginShootOut();
    void PauseMatch(bool paused) noexcept { clockPaused_ = paused; }

    void SetHomeTeamPlayers(Dots players) { homeTeamPlayers_ = std::move(players); }
    void SetAwayTeamPlayers(Dots players) { awayTeamPlayers_ = std::move(players); }
    // One frame of the end-of-match animation for one side: winners gather
    // at `target` and pulse there, losers line up on its height and walk
    // off to the left. Dots that are gone are skipped.
    void MovePlayers(bool forHomeTeam, ::engine::Vector2 target, float elapsedTime, bool won);

protected:
    void Initiated() override;
    void OnUpdate() override;

private:
    static ConnectedCheck& Connected();
    void HandleMatchEvents(const std::vector<LiveMatchEventDataContainer>& events);

    Dots homeTeamPlayers_;
    Dots awayTeamPlayers_;
    std::int32_t finishedDataControllers_ = 0;
    bool isMatchReady_ = false;
    std::int32_t secondsPlayed_ = 0;
    float timeScale_ = DEFAULT_TIME_SCALE;
    bool clockPaused_ = true;
    bool firstHalf_ = true;
    bool extraTime_ = false;
    // The part of the next match second run so far.
    float matchTimer_ = 0.0F;
    std::int32_t shootOutRound_ = 0;
    State matchState_ = State::NotPlaying;
    bool firstPositionUpdateReceived_ = false;
    bool firstBallReceived_ = false;
};

}  // namespace game::views::match
