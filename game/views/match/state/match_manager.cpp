/*
 * Keeps the view state of a live match and runs its clock. Service listeners feed in state,
 * parameters, events and the end of the match; each sets flags or seconds that OnUpdate and the
 * views then read. Live events wait for the playback delay, while those replayed inside a state
 * message are applied at once and do not snap the clock to the end of a half. ResetManager has to
 * run before each new match, because the readiness count and the one-shot guards are cleared
 * there.
 */
#include "game/views/match/state/match_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "client_data/user/simulator_cluster/preferred_simulator_cluster_updater.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/toolkit/animation/interpolator.h"
#include "live_match/service/match_client.h"
#include "live_match/service/match_service.h"
#include "network/core/enums/enum_extensions.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "platform/text/format.h"

namespace game::views::match {

namespace {

using framework::core::identifiers::AnalyticsIdentifiers;
using live_match::service::MatchService;
using ::engine::Handle;
using ::engine::LayoutRect;
using ::engine::Vector2;
using framework::core::debug::DebugWrapper;
using MatchEvent = ::Enum::Services::Match::MatchEvent;

constexpr std::string_view PREFIX = "[<color=pink>Match Manager</color>] - ";

// A value wrapped in the log's colour.
template <class T>
std::string Format(const T& value) {
    return live_match::service::MatchClient::Format(value);
}

void Log(std::string_view text) { DebugWrapper::Log(std::string(PREFIX).append(text)); }

float Distance(Vector2 a, Vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A step of at most `maxStep` from `from` towards `to`, ending on `to`
// when it is no further away than that.
Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    const float distance = Distance(from, to);
    // The second test matters for a negative step: it keeps the division below from meeting a zero
    // distance.
    if (distance <= maxStep || distance == 0.0F) return to;
    // From (0.3, 0.9) to (0, 0.5) the distance is 0.5, so a step of 0.0625 covers an eighth:
    // (0.2625, 0.85).
    return from + (to - from) * (maxStep / distance);
}

// The simulator's elapsed seconds as whole seconds; a value outside the
// clock's range (NaN included) reads as the nearest end.
std::int32_t WholeSeconds(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, ends here too.
    if (!(seconds > 0.0F)) return 0;
    // The limit rounds up to 2^31 as a float. Anything from there on does not fit, and converting
    // it would be undefined behaviour.
    if (seconds >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(seconds);
}

}  // namespace

MatchManager::ConnectedCheck& MatchManager::Connected() {
    // One check shared by the whole program, created on first use and so independent of the order
    // in which statics are set up.
    static ConnectedCheck check;
    return check;
}

MatchManager::ConnectedCheck MatchManager::BindConnectedCheck(ConnectedCheck check) {
    // Handing back the previous check lets a caller restore it later.
    return std::exchange(Connected(), std::move(check));
}

std::string_view MatchManager::StateName(State state) {
    // With no default label, a compiler can warn when a new state has no name here.
    switch (state) {
        case State::NotPlaying: return "NotPlaying";
        case State::IntroAnimation: return "IntroAnimation";
        case State::LoadingContent: return "LoadingContent";
        case State::Playing: return "Playing";
        case State::PlayingShootOut: return "PlayingShootOut";
        case State::WaitingForCompletion: return "WaitingForCompletion";
        case State::Completed: return "Completed";
    }
    return "Unknown";
}

void MatchManager::Initiated() {
    ResetManager();
    ::client_data::user::PreferredSimulatorClusterUpdater::Instance().UpdatePreferredSimulatorClusterInBackground();
}

std::int32_t MatchManager::MinutesPlayed() const noexcept {
    const std::int32_t minutes = secondsPlayed_ / 60;
    // 2850 s are 47 minutes: 45 in the first half, with the other 2 reported as additional time.
    return std::min(minutes, firstHalf_ ? 45 : 90);
}

std::int32_t MatchManager::MinutesPlayedAdditionalTime() const noexcept {
    const std::int32_t minutes = secondsPlayed_ / 60;
    return std::max(minutes - (firstHalf_ ? 45 : 90), 0);
}

void MatchManager::ResetManager() {
    Log("Reseting data");
    finishedDataControllers_ = 0;
    isMatchReady_ = false;
    extraTime_ = false;
    secondsPlayed_ = 0;
    matchTimer_ = 0.0F;
    shootOutRound_ = 0;
    // The clock stays still until a KICKOFF event, live or replayed, releases it.
    clockPaused_ = true;
    firstHalf_ = true;
    firstPositionUpdateReceived_ = false;
    firstBallReceived_ = false;
}

void MatchManager::RegisterCallbacks() {
    // The service may keep these listeners longer than the manager lives. The handle turns false
    // once the manager is gone, where a plain `this` would dangle.
    const Handle<MatchManager> self(*this);
    MatchService::RegisterMatchStateCallback([self](LiveMatchStateDataContainer data) {
        if (self) self->HandleMatchState(data);
    });
    MatchService::RegisterMatchParametersCallback([self](MatchParametersDataContainer data) {
        if (self) self->HandleMatchParameters(data);
    });
    MatchService::RegisterMatchEndCallback([self](MatchOutcome outcome) {
        if (self) self->HandleMatchEnd(outcome);
    });
    MatchService::RegisterMatchEventCallback([self](std::vector<LiveMatchEventDataContainer> events) {
        if (!self) return;
        const auto batch = std::make_shared<const std::vector<LiveMatchEventDataContainer>>(std::move(events));
        const auto eventManager = framework::core::app_events::EventManager::Instance();
        if (!eventManager) {
            // Without an event manager the batch is handled immediately, so clock and halves still
            // follow the match.
            self->HandleMatchEvents(*batch);
            return;
        }
        // In step with the positions, which the pitch draws as late.
        eventManager->InvokeGlobalAction(
            [self, batch] {
                // Checked a second time because the manager can disappear during the delay.
                if (self) self->HandleMatchEvents(*batch);
            },
            toolkit::animation::Interpolator::GetDelay());
    });
}

void MatchManager::HandleMatchEvents(const std::vector<LiveMatchEventDataContainer>& events) {
    for (const LiveMatchEventDataContainer& event : events) HandleMatchEvent(event);
}

void MatchManager::SetMatchState(State matchState) {
    matchState_ = matchState;
    Log("Match State set to " + Format(StateName(matchState)));
}

void MatchManager::ReportDataControllerFinished() {
    ++finishedDataControllers_;
    Log(platform::text::Format("DataControllers Finished: {0}/{1}", finishedDataControllers_,
                               EXPECTED_DATA_CONTROLLERS));
    // Equality, not "at least": a fifth report of the same load must not raise OnMatchReady again.
    if (finishedDataControllers_ != EXPECTED_DATA_CONTROLLERS) return;
    // Set before the event, so that its handlers already read the match as ready.
    isMatchReady_ = true;
    OnMatchReady.Trigger();
}

void MatchManager::HandleMatchState(const LiveMatchStateDataContainer& data) {
    Log("Time Elapsed is " + Format(data.TimeElapsed()));
    // Must come before the replay below, since replayed half times rely on the seconds being right
    // already.
    secondsPlayed_ = WholeSeconds(data.TimeElapsed());
    // Starts from the first half and lets the replayed events correct it: a PAUSE among them
    // leaves it, EXTRA_TIME enters it again.
    firstHalf_ = true;
    if (!data.CatchUpEvents()) return;
    for (const LiveMatchEventDataContainer& event : *data.CatchUpEvents()) HandleMatchEvent(event);
}

void MatchManager::HandleMatchEvent(const LiveMatchEventDataContainer& data) {
    const MatchEvent event = data.GetMatchEvent();
    Log(Format(data.TimeStamp()) + "´ " + Format(data.ExtraTime()) + " Match Event " +
        Format(network::core::enums::EnumExtensions::MemberName(event)));
    switch (event) {
        case MatchEvent::KICKOFF:
            // Holds for replayed events as well, so a client that joins mid-match gets a running
            // clock.
            clockPaused_ = false;
            Log("Kickoff: Starting clock");
            break;
        case MatchEvent::PAUSE:
            firstHalf_ = false;
            // A replayed half time leaves the caught-up clock where it is.
            if (data.IsCatchupEvent()) break;
            clockPaused_ = true;
            // Drops the added time on display: a half that ran to 2790 s goes back to 2700.
            // extraTime_ must already be set for the break at 6300.
            secondsPlayed_ = extraTime_ ? HALFEXTRATIME : HALFTIME;
            services::analytics::AnalyticsManager::LogEvent(AnalyticsIdentifiers::Match::WATCHED_HALF());
            break;
        case MatchEvent::BALL_RECEIVED:
            if (firstBallReceived_) break;
            firstBallReceived_ = true;
            OnFirstBallReceived.Trigger();
            break;
        case MatchEvent::EXTRA_TIME:
            // Extra time has halves of its own, and the next PAUSE ends its first one.
            firstHalf_ = true;
            extraTime_ = true;
            if (data.IsCatchupEvent()) break;
            secondsPlayed_ = FULLTIME;
            clockPaused_ = true;
            break;
        case MatchEvent::SHOOT_OUT:
            // Applies to a replayed shoot-out too, so a late joiner also sees the clock stopped.
            clockPaused_ = true;
            BeginShootOut();
            break;
        default: break;
    }
}

void MatchManager::HandleMatchParameters(const MatchParametersDataContainer& data) {
    const float scale = data.TimeScale();
    // A scale that is no number of seconds would stop or run away with the clock.
    if (!std::isfinite(scale) || scale < 0.0F) {
        DebugWrapper::LogError(std::string(PREFIX) + "Ignoring TimeScale " + Format(scale));
        return;
    }
    timeScale_ = scale;
    Log("TimeScale is " + Format(timeScale_));
}

void MatchManager::HandleMatchPlayerUpdate(const LivePlayerUpdateDataContainer& data) {
    if (firstPositionUpdateReceived_) return;
    const ConnectedCheck& connected = Connected();
    // Returning before the guard is set means an update that comes too early does not use up the
    // one-time start.
    if (!connected || !connected()) return;
    DebugWrapper::Log("Match - First position update received, playback has begun");
    SetMatchState(State::Playing);
    // Set before the event, so an update handled inside one of its listeners returns at the top.
    firstPositionUpdateReceived_ = true;
    OnFirstPositionUpdateReceived.Trigger(data);
}

// The outcome is ignored and the match state stays as it is; only the clock stops.
void MatchManager::HandleMatchEnd(MatchOutcome) { clockPaused_ = true; }

void MatchManager::BeginShootOut() {
    SetMatchState(State::PlayingShootOut);
    OnShootOutBegin.Trigger();
}

void MatchManager::OnUpdate() {
    if (clockPaused_) return;
    // At scale 18 a frame of 0.125 s adds 2.25: two ticks now, and 0.25 kept for the next frame.
    matchTimer_ += static_cast<float>(Loop().FrameTime().TotalSeconds()) * timeScale_;
    while (matchTimer_ >= static_cast<float>(ONE_SECOND)) {
        matchTimer_ -= static_cast<float>(ONE_SECOND);
        // Raised before the tick, so listeners read the new time.
        ++secondsPlayed_;
        OnMatchClockTick.Trigger();
    }
}

void MatchManager::MovePlayers(bool forHomeTeam, Vector2 target, float elapsedTime, bool won) {
    const float step = MOVE_SPEED * static_cast<float>(Loop().FrameTime().TotalSeconds());
    // A copy: a handler of the animation may register new lists.
    const Dots dots = forHomeTeam ? homeTeamPlayers_ : awayTeamPlayers_;
    int k = 0;
    for (const Dot& dot : dots) {
        // Counted before dots are skipped, so each dot keeps its pulse phase when an earlier one
        // is gone.
        ++k;
        ::engine::SceneObject* object = dot.Get();
        LayoutRect* rect = object != nullptr ? object->GetComponent<LayoutRect>() : nullptr;
        if (rect == nullptr) continue;
        // Both anchors hold the same point, so the minimum alone gives the position.
        Vector2 position = rect->AnchorMin();
        if (won) {
            if (Distance(position, target) <= GATHERING_DISTANCE) {
                // One pulse per second of elapsedTime, with each dot 1.5 radians ahead of the one
                // before; the scale swings between 0.875 and 1.125.
                const double phase = 2.0 * std::numbers::pi * static_cast<double>(elapsedTime) + PULSE_PHASE_STEP * k;
                const auto scale = static_cast<float>(1.0 + PULSE_AMPLITUDE * std::sin(phase));
                rect->SetLocalScale({scale, scale});
                continue;
            }
            position = MoveTowards(position, target, step);
        } else if (std::abs(position.y - target.y) > LINE_TOLERANCE) {
            // Heads for the target itself, so x changes along with the height until the dot is
            // within LINE_TOLERANCE of the line.
            position = MoveTowards(position, target, step);
        } else {
            // There is no lower limit: x turns negative as the dot leaves the pitch.
            position.x -= step;
        }
        rect->SetAnchors(position, position);
    }
}

}  // namespace game::views::match
