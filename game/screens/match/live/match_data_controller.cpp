/*
 * Runs the live match screen from the intro to the result popup, with two smaller components for
 * the clock and for the flags of the crowd. LoadContent starts a numbered load, and once the teams
 * are set up a chain of timed steps shows the intro and calls DelayedLoadContent, which fills the
 * displays and registers for live events. Those events update score, field and panel until the end
 * of the match starts a closing animation and a poll for the result. Delayed work holds a handle
 * and the load or set-up number it began with, and stops when either no longer fits. The popup
 * opens when both the result and the final whistle animation are done.
 */
#include "game/screens/match/live/match_data_controller.h"

#include <memory>
#include <utility>

#include "client_data/match/live/live_stream_records.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "common/logging/logger.h"
#include "engine/layout/geometry.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/requests/request_group.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/sound/sound_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/views/match/connection/match_network_manager.h"
#include "game/views/match/header/match_header.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/pitch/match_field.h"
#include "game/views/match/plates/match_event_entry.h"
#include "game/views/match/reactions/reaction_controller.h"
#include "game/views/match/state/match_event_playback.h"
#include "game/views/match/state/match_manager.h"
#include "game/views/match/statistics/match_statistics.h"
#include "game/views/match/team_panel/match_team_panel.h"
#include "game/views/match/upcoming/pre_match_overlay.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team.h"
#include "network/config/match/match_extensions.h"
#include "network/core/enums/enum_extensions.h"

namespace game::screens::match::live {

namespace {

using client_data::match::requests::MatchRequests;
using client_data::match::requests::MatchSummaryRequests;
using client_data::team::requests::TeamInfoRequests;
using common::logging::Logger;
using engine::SceneObject;
using framework::core::app_events::EventManager;
using framework::core::events::Handler;
using live_match::match::LiveMatch;
using live_match::service::MatchService;
using network::core::enums::EnumExtensions;
using network::core::status::RequestStatus;
using views::match::MatchManager;
using views::match::MatchNetworkManager;
using views::match::overlay::MatchOverlayManager;
using toolkit::color::ColorUtilities;
using Clip = shell::sound::AvailableAudioClips;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using State = MatchManager::State;
using EstimatedTeamStrengthDataContainer = client_data::team::containers::EstimatedTeamStrengthDataContainer;

// Accepts a handle that is unset or whose object has gone and then does nothing, so callers need
// no check of their own.
void SetShown(const engine::Handle<SceneObject>& object, bool shown) {
    if (SceneObject* alive = object.Get()) alive->SetActive(shown);
}

// Without a manager the match counts as not playing, which also makes WaitForMatchCompletion
// return at once.
State CurrentState() {
    const auto manager = MatchManager::Instance();
    return manager ? manager->MatchState() : State::NotPlaying;
}

void SetState(State state) {
    if (const auto manager = MatchManager::Instance()) manager->SetMatchState(state);
}

// A global timed action, so that the step survives screen transitions.
void Later(double seconds, std::function<void()> step) {
    // Without an event manager the step is dropped, not run at once, so a chain of steps ends
    // here.
    if (const auto events = EventManager::Instance()) {
        events->InvokeGlobalAction(std::move(step), seconds);
    }
}

void LogTeamValues(const char* which, const live_match::team::LiveTeam& team) {
    const EstimatedTeamStrengthDataContainer values = team.TeamValues();
    const EstimatedTeamStrengthDataContainer start = team.StartingTeamValues();
    // The team's name becomes part of the format string, while the four values fill its
    // placeholders.
    Logger::LogInfo(std::string("Match - ") + which + " Team Values - ATK {0} DEF {1}\n Start ATK {2} Start DEF {3}",
                    values.AttackersValue(), values.DefendersValue(), start.AttackersValue(),
                    start.DefendersValue());
}

engine::Color JerseyColor(const live_match::team::LiveTeam& team) {
    return ColorUtilities::HexToColor(team.Jersey().PrimaryColor.value_or(""));
}

// The benches use the conversion that limits brightness; the crowd's flags take the jersey colour
// through the plain one in JerseyColor.
engine::Color BenchColor(const live_match::team::LiveTeam& team) {
    return ColorUtilities::HexToColorWitBrightnessLimit(team.Jersey().PrimaryColor.value_or(""));
}

}  // namespace

// ---- MatchDataController ------------------------------------------------------

MatchDataController::MatchDataController() = default;
MatchDataController::~MatchDataController() = default;

// Follows the user's side: SetupTeams points it at the home or the away display, so it is
// meaningful once the teams are set up.
MatchDataController::MatchTeamDisplay* MatchDataController::UsersTeamDisplay() const {
    return usersTeamDisplay_.Get();
}
MatchDataController::MatchTeamDisplay* MatchDataController::OpponentsTeamDisplay() const {
    return opponentsTeamDisplay_.Get();
}

// Either manager may be missing in a scene. One successful subscription is enough to set the flag,
// and OnDestroyed then looks at both managers again.
void MatchDataController::OnWake() {
    if (const auto manager = MatchManager::Instance()) {
        manager->OnMatchReady.Subscribe(Handler<>::Of(*this, &MatchDataController::ResetMatchScreen));
        manager->OnShootOutBegin.Subscribe(Handler<>::Of(*this, &MatchDataController::BeginShootOut));
        manager->OnFinalWhistle.Subscribe(Handler<>::Of(*this, &MatchDataController::FinalWhistleDone));
        manager->OnFirstBallReceived.Subscribe(Handler<>::Of(*this, &MatchDataController::FirstBallReceived));
        subscribed_ = true;
    }
    if (const auto network = MatchNetworkManager::Instance()) {
        network->OnConnectionProblemDetected.Subscribe(Handler<>::Of(*this, &MatchDataController::CloseAllMenus));
        subscribed_ = true;
    }
}

// Builds handlers from the same object and method as OnWake, which is how the events find the
// entries to remove. A manager that has gone by now is skipped.
void MatchDataController::OnDestroyed() {
    if (!subscribed_) return;
    if (const auto manager = MatchManager::Instance()) {
        manager->OnMatchReady.Unsubscribe(Handler<>::Of(*this, &MatchDataController::ResetMatchScreen));
        manager->OnShootOutBegin.Unsubscribe(Handler<>::Of(*this, &MatchDataController::BeginShootOut));
        manager->OnFinalWhistle.Unsubscribe(Handler<>::Of(*this, &MatchDataController::FinalWhistleDone));
        manager->OnFirstBallReceived.Unsubscribe(Handler<>::Of(*this, &MatchDataController::FirstBallReceived));
    }
    if (const auto network = MatchNetworkManager::Instance()) {
        network->OnConnectionProblemDetected.Unsubscribe(Handler<>::Of(*this, &MatchDataController::CloseAllMenus));
    }
}

void MatchDataController::LoadContent() {
    // Taking a new number outdates what earlier loads left behind. A timer from load 1 holds the
    // number 1; after this line load_ is 2, so the timer's check fails and it does nothing.
    const std::uint64_t load = ++load_;
    StopEndOfMatchAnimation();
    matchFieldController_ = {};
    if (auto* field = Object().GetComponent<views::match::pitch::MatchFieldController>()) {
        matchFieldController_ = *field;
    }
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    const auto manager = MatchManager::Instance();
    // The reset comes before RegisterCallbacks and the intro state below, so that it cannot undo
    // them.
    if (manager) manager->ResetManager();
    if (const auto network = MatchNetworkManager::Instance()) network->SetupMatch(id);
    matchSoundController_.RegisterCallbacks();
    if (const auto sound = shell::sound::SoundManager::Instance()) sound->PlayBackgroundMusic(Clip::MusicMatch2);
    if (auto* header = matchHeader.Get()) header->ResetHeader();
    if (auto* panel = matchTeamPanel.Get()) panel->ResetPanel();
    if (manager) {
        manager->RegisterCallbacks();
        manager->SetMatchState(State::IntroAnimation);
    }
    // Mask and content stay hidden until the first delay of the intro has passed;
    // PreMatchAnimation shows them again.
    SetShown(maskObject, false);
    SetShown(contentContainer, false);
    if (auto* overlay = preMatchOverlay.Get()) overlay->Object().SetActive(false);

    // One intro a load, even when a team's set-up is announced again (a rejoin).
    const engine::Handle<MatchDataController> self(*this);
    LiveMatch::WhenSetupFinished([self, load] {
        // The handle covers a controller destroyed in the meantime, the number a callback left
        // over from an earlier load.
        if (self && self->load_ == load) self->PreMatchAnimation();
    });
}

// NotPlaying tells later steps that the screen was left: the completion poll ends at its next
// round, and the intro's last step leaves the state alone. The load number does not change here,
// so the state has to carry this.
void MatchDataController::SceneDisabled() {
    SetState(State::NotPlaying);
    StopEndOfMatchAnimation();
}

// Keeps the two animator flags opposite, so that the overlay is not told to come in and go out at
// the same time.
void MatchDataController::SetOverlayShown(bool in) {
    if (auto* animator = preMatchOverlayAnimator.Get()) {
        animator->SetBool(OVERLAY_IN, in);
        animator->SetBool(OVERLAY_OUT, !in);
    }
}

// Locks the overlays, then runs a chain in which a step schedules the next: overlay in, content
// loaded behind it, overlay out, overlays unlocked. The delays add up, so the unlock comes after
// the sum of the three durations. A step that finds its load outdated returns without scheduling
// the rest.
void MatchDataController::PreMatchAnimation() {
    if (const auto overlay = MatchOverlayManager::Instance()) overlay->Lock();
    if (auto* overlay = preMatchOverlay.Get()) overlay->Setup();
    const engine::Handle<MatchDataController> self(*this);
    const std::uint64_t load = load_;
    // Looks the controller up afresh in each step, because a plain pointer kept across a delay
    // could outlive the object.
    const auto current = [self, load]() -> MatchDataController* {
        return self && self->load_ == load ? self.Get() : nullptr;
    };
    const auto intro = [current] {
        MatchDataController* me = current();
        if (me == nullptr) return;
        if (auto* overlay = me->preMatchOverlay.Get()) overlay->Object().SetActive(true);
        me->SetOverlayShown(true);
        Later(INTRO_ANIMATION_DURATION, [current] {
            MatchDataController* shown = current();
            if (shown == nullptr) return;
            SetShown(shown->maskObject, true);
            SetShown(shown->contentContainer, true);
            shown->DelayedLoadContent();
            // Has to follow DelayedLoadContent, which resets the panel through CloseAllMenus and
            // would undo it. The values stay forced until FirstBallReceived releases them.
            if (auto* panel = shown->matchTeamPanel.Get()) panel->ForceShowValues();
            Later(INTRO_OVERLAY_DURATION, [current] {
                MatchDataController* out = current();
                if (out == nullptr) return;
                out->SetOverlayShown(false);
                Later(INTRO_UNLOCK_DELAY, [current] {
                    if (current() == nullptr) return;
                    if (const auto overlay = MatchOverlayManager::Instance()) overlay->Unlock();
                    // Only the intro's own state moves on: playback may have
                    // begun, or the screen may have been left meanwhile.
                    if (CurrentState() == State::IntroAnimation) SetState(State::LoadingContent);
                });
            });
        });
    };
    const auto transitions = shell::scenes::TransitionManager::Instance();
    // With a transition manager the intro is handed over for it to run; without one there is no
    // transition to consider and the intro starts immediately.
    if (transitions) {
        transitions->CheckTransition(intro);
    } else {
        intro();
    }
}

// Sets the screen up for the match in the data context. The id is taken before SetupTeams, whose
// analytics need it, and the live callbacks are registered last, when the displays they write to
// have been chosen.
void MatchDataController::DelayedLoadContent() {
    CloseAllMenus();
    matchGUID_ = DataContext() ? DataContext()->ID() : std::string();
    ResetMatchScreen();
    SetupTeams();
    // Both flags are cleared together, since one left over from an earlier match would let the
    // popup open after just one of its two conditions.
    matchSummaryReady_ = false;
    finalWhistleDone_ = false;
    for (const HideObject& hide : objectsToHideAtGameEnd) {
        // Brings back what OpenMatchResultPopup hid. Entries without the flag stay as they are, so
        // hiding at the end does not imply showing at the start.
        if (hide.enableOnStart) SetShown(hide.objectToHide, true);
    }
    RegisterCallbacks();
}

// Connects the live teams to the panel and fills the displays with their current values. The
// callbacks are registered before the first fill, and the match manager is told last, when names,
// colours, energy and values are in place.
void MatchDataController::SetupTeams() {
    const engine::Handle<MatchDataController> self(*this);
    const std::uint64_t load = load_;
    const auto current = [self, load]() -> MatchDataController* {
        return self && self->load_ == load ? self.Get() : nullptr;
    };
    LiveMatch::UsersTeam().RegisterTeamValuesChangeCallback([current](EstimatedTeamStrengthDataContainer values) {
        MatchDataController* me = current();
        if (me == nullptr) return;
        LogTeamValues("Users", LiveMatch::UsersTeam());
        if (auto* panel = me->matchTeamPanel.Get()) {
            panel->UpdateUsersTeamValues(LiveMatch::UsersTeam().StartingTeamValues(), values, true);
        }
    });
    // The team with local changes writes to the same side of the panel as the user's team above,
    // so the panel shows whichever of the two announced its values last.
    LiveMatch::UsersTeamWithLocalChanges().RegisterTeamValuesChangeCallback(
        [current](EstimatedTeamStrengthDataContainer values) {
            MatchDataController* me = current();
            if (me == nullptr) return;
            LogTeamValues("Users Team With Local Changes", LiveMatch::UsersTeamWithLocalChanges());
            if (auto* panel = me->matchTeamPanel.Get()) {
                panel->UpdateUsersTeamValues(LiveMatch::UsersTeamWithLocalChanges().StartingTeamValues(), values,
                                             true);
            }
        });
    LiveMatch::OpponentsTeam().RegisterTeamValuesChangeCallback([current](EstimatedTeamStrengthDataContainer values) {
        MatchDataController* me = current();
        if (me == nullptr) return;
        if (auto* panel = me->matchTeamPanel.Get()) {
            panel->UpdateOpponentsTeamValues(LiveMatch::OpponentsTeam().StartingTeamValues(), values, true);
        }
    });
    if (auto* reactions = Object().GetComponent<views::match::reactions::ReactionController>()) {
        reactions->ResetController();
    }
    // Read before SendAnalytics, which passes this id to the request that tells a bot from a user.
    opponentGUID_ = LiveMatch::OpponentsTeam().GUID().value_or("");
    SendAnalytics();

    // Home and away displays are fixed places on the screen, while energy updates arrive for user
    // and opponent. With the user playing away, usersTeamDisplay_ becomes awayTeamDisplay and the
    // opponent gets homeTeamDisplay.
    const bool userHome = LiveMatch::IsUserHomeTeam();
    usersTeamDisplay_ = userHome ? homeTeamDisplay : awayTeamDisplay;
    opponentsTeamDisplay_ = userHome ? awayTeamDisplay : homeTeamDisplay;
    LogTeamValues("Users", LiveMatch::UsersTeam());

    auto& homeTeam = LiveMatch::HomeTeam();
    auto& awayTeam = LiveMatch::AwayTeam();
    if (auto* display = homeTeamDisplay.Get()) display->SetupTeam(homeTeam.Name(), homeTeam.Emblem());
    if (auto* display = awayTeamDisplay.Get()) display->SetupTeam(awayTeam.Name(), awayTeam.Emblem());
    if (auto* panel = matchTeamPanel.Get()) {
        // Fills the panel from the values at hand, without waiting for a change callback. The last
        // argument is false here and true in the callbacks above.
        panel->UpdateUsersTeamValues(LiveMatch::UsersTeam().StartingTeamValues(), LiveMatch::UsersTeam().TeamValues(),
                                     false);
        panel->UpdateOpponentsTeamValues(LiveMatch::OpponentsTeam().StartingTeamValues(),
                                         LiveMatch::OpponentsTeam().TeamValues(), false);
    }
    if (auto* display = usersTeamDisplay_.Get()) display->SetEnergy(LiveMatch::UsersTeam().GetAverageEnergyInTeam());
    if (auto* display = opponentsTeamDisplay_.Get()) {
        display->SetEnergy(LiveMatch::OpponentsTeam().GetAverageEnergyInTeam());
    }
    if (auto* bench = homeTeamBench.Get()) bench->SetColor(BenchColor(homeTeam));
    if (auto* bench = awayTeamBench.Get()) bench->SetColor(BenchColor(awayTeam));
    if (auto* panel = matchTeamPanel.Get()) {
        panel->SetColors(homeTeam.Jersey().PrimaryColor.value_or(""), awayTeam.Jersey().PrimaryColor.value_or(""));
    }
    Logger::LogInfo("Match Data Controller is finished");
    // Comes last, so that whoever waits for this report finds the teams on the screen.
    if (const auto manager = MatchManager::Instance()) manager->ReportDataControllerFinished();
}

// Registers for the live team and match messages of this load. The callbacks hold a handle and the
// load number, so those left over from an earlier load do nothing when they are called.
void MatchDataController::RegisterCallbacks() {
    const engine::Handle<MatchDataController> self(*this);
    const std::uint64_t load = load_;
    const auto current = [self, load]() -> MatchDataController* {
        return self && self->load_ == load ? self.Get() : nullptr;
    };
    LiveMatch::UsersTeam().RegisterTeamApplyChangesCallback([current] {
        if (MatchDataController* me = current()) {
            if (auto* menu = me->matchMenu.Get()) menu->OnCloseLineup();
        }
    });
    LiveMatch::UsersTeam().RegisterTeamEnergyChangeCallback([current](std::int32_t energy) {
        if (MatchDataController* me = current()) {
            if (auto* display = me->usersTeamDisplay_.Get()) display->SetEnergy(energy);
        }
    });
    LiveMatch::OpponentsTeam().RegisterTeamEnergyChangeCallback([current](std::int32_t energy) {
        if (MatchDataController* me = current()) {
            if (auto* display = me->opponentsTeamDisplay_.Get()) display->SetEnergy(energy);
        }
    });
    MatchService::RegisterMatchStateCallback([current](LiveMatchStateDataContainer state) {
        if (MatchDataController* me = current()) me->HandleMatchState(state);
    });
    MatchService::RegisterMatchEventCallback([current](std::vector<LiveMatchEventDataContainer> events) {
        if (current() == nullptr) return;
        // The batch is checked on arrival and again for each event, because the playback may hand
        // an event over after the screen has been loaded anew or destroyed.
        views::match::PlayBackMatchEvents(std::move(events), [current](const LiveMatchEventDataContainer& event) {
            if (MatchDataController* me = current()) me->HandleMatchEvent(event);
        });
    });
    MatchService::RegisterMatchEndCallback([current](MatchOutcome outcome) {
        if (MatchDataController* me = current()) me->HandleMatchEnd(outcome);
    });
}

// Reports the start of a match with data that takes three requests to collect. Just the latest id
// is stored, so the check is against the match logged last and not a list of earlier ones.
void MatchDataController::SendAnalytics() {
    using Keys = framework::core::identifiers::PreferenceIdentifiers::Match;
    using services::preferences::PreferenceUtilities;
    if (PreferenceUtilities::GetPreference(Keys::LAST_LOGGED_MATCH_GUID()) == matchGUID_) return;
    // Stored before the requests start, so a second load of the match is turned away even while
    // the answers are outstanding. The price is that a failed group is not tried again for this
    // match.
    PreferenceUtilities::SetPreference(Keys::LAST_LOGGED_MATCH_GUID(), matchGUID_);
    const auto group = ActiveRequestGroup();
    // The answers reach the lambda below as parameters in the order in which the requests are
    // added: preparation, bot, match type. Adding or moving a request means changing that
    // parameter list too.
    group->AddRequest(&TeamInfoRequests::RequestGetPreparation, {});
    group->AddRequest(&TeamInfoRequests::RequestIsBotInTeam, {}, TeamInfoRequests::TeamId(opponentGUID_));
    group->AddRequest(&MatchRequests::RequestGetMatchType, {}, MatchRequests::Id(matchGUID_));
    group->StartRequests([](RequestStatus status, std::int32_t preparation, bool bot,
                            client_data::match::records::MatchTypeDataContainer type) {
        if (!status.IsSuccess()) return;
        using Analytics = framework::core::identifiers::AnalyticsIdentifiers::Match;
        // A challenge is named after its own type, so a cup is logged as "CUP". Any other match
        // type is logged as "LEAGUE".
        const std::string gameType = type.MatchType() == MatchType::CHALLENGE
                                         ? EnumExtensions::MemberName(type.ChallengeType())
                                         : std::string("LEAGUE");
        services::analytics::AnalyticsManager::LogEvent(Analytics::START_MATCH(),
                                                        Analytics::Parameters::PREPARATION().Parameter(preparation),
                                                        Analytics::Parameters::GAME_TYPE().Parameter(gameType),
                                                        Analytics::Parameters::OPPONENT().Parameter(
                                                            std::string(bot ? "bot" : "user")));
    });
}

// Runs at the start of the content, at the end of the match and when a connection problem is
// detected, so it must cope with menus that are already closed or not set.
void MatchDataController::CloseAllMenus() {
    if (auto* menu = matchMenu.Get()) menu->DisableMenu();
    if (auto* stats = matchStatsMenu.Get()) stats->ResetMenu();
    if (auto* panel = matchTeamPanel.Get()) panel->ResetPanel();
}

// Shows 0:0 without animation. It is a method of its own because the match manager's ready event
// calls it as well as DelayedLoadContent.
void MatchDataController::ResetMatchScreen() {
    if (auto* header = matchHeader.Get()) header->RefreshStandings(0, 0, false);
}

// The menu becomes usable with the first ball, and the panel's values, forced visible by the
// intro, are released at the same moment.
void MatchDataController::FirstBallReceived() {
    if (auto* menu = matchMenu.Get()) menu->EnableMenu();
    if (auto* panel = matchTeamPanel.Get()) panel->StopForceShowValues();
}

void MatchDataController::BeginShootOut() {
    if (auto* display = homeTeamDisplay.Get()) display->BeginShootOut();
    if (auto* display = awayTeamDisplay.Get()) display->BeginShootOut();
}

// Missed events go straight to HandleMatchEvent in list order, without the playback that live
// events pass through. A state without a list has nothing to replay.
void MatchDataController::HandleMatchState(const LiveMatchStateDataContainer& data) {
    if (!data.CatchUpEvents()) return;
    for (const LiveMatchEventDataContainer& event : *data.CatchUpEvents()) HandleMatchEvent(event);
}

// Takes the score from the live teams and not from an event, so the header shows their present
// total whichever event asked for the refresh.
void MatchDataController::RefreshScore(bool animate) const {
    if (auto* header = matchHeader.Get()) {
        header->RefreshStandings(LiveMatch::HomeTeam().Score(), LiveMatch::AwayTeam().Score(), animate);
    }
}

// Treats an event in two stages: goals move score and field first, then the panel is told.
// Catch-up events refresh the score without animation and leave the field still, since they are
// from a part of the match that has already passed.
void MatchDataController::HandleMatchEvent(const LiveMatchEventDataContainer& data) {
    const bool shootOut = CurrentState() == State::PlayingShootOut;
    const bool catchUp = data.IsCatchupEvent();
    auto* field = matchFieldController_.Get();
    const MatchEvent kind = data.GetMatchEvent();
    if (kind == MatchEvent::GOAL) {
        // Goals of a shoot-out do not touch the score in the header; HandleShootOutEvent reports
        // them on the team's display instead.
        if (!shootOut) RefreshScore(!catchUp);
        // In a shoot-out the field moves the same way for both teams; in normal play it follows
        // the side that scored.
        if (!catchUp && field != nullptr) field->MoveFieldGoal(shootOut ? true : data.IsHomeTeam());
    } else if (kind == MatchEvent::OWN_GOAL) {
        RefreshScore(!catchUp);
        // The side is turned round, as an own goal counts for the other team. An own goal marked
        // as home calls MoveFieldGoal(false), just as a goal by the away team does.
        if (!catchUp && field != nullptr) field->MoveFieldGoal(!data.IsHomeTeam());
    }
    auto* panel = matchTeamPanel.Get();
    // The return keeps shoot-out events away from the switch below, so of these the panel shows
    // goals alone. Unlike in normal play, such a goal is shown even when it is a catch-up event.
    if (shootOut) {
        HandleShootOutEvent(data);
        if (kind == MatchEvent::GOAL && panel != nullptr) panel->ShowEvent(data);
        return;
    }
    if (catchUp || panel == nullptr) return;
    switch (kind) {
        case MatchEvent::GOAL:
        case MatchEvent::CORNER_KICK:
        case MatchEvent::PENALTY_KICK:
        case MatchEvent::YELLOW_CARD:
        case MatchEvent::RED_CARD:
        case MatchEvent::OWN_GOAL: panel->ShowEvent(data); break;
        default: break;
    }
}

// Keeps the round and the kicking team's display in step. A penalty kick prepares the display for
// a shot, and the goal, miss or save that follows gives the result.
void MatchDataController::HandleShootOutEvent(const LiveMatchEventDataContainer& data) {
    const auto manager = MatchManager::Instance();
    if (!manager) return;
    MatchTeamDisplay* display = data.IsHomeTeam() ? homeTeamDisplay.Get() : awayTeamDisplay.Get();
    const char* side = data.IsHomeTeam() ? "HOME" : "AWAY";
    switch (data.GetMatchEvent()) {
        case MatchEvent::PENALTY_KICK:
            // Moves on with a penalty kick of either team, so the results logged afterwards carry
            // the number of the kick they belong to.
            manager->SetShootOutRound(manager->ShootOutRound() + 1);
            if (display != nullptr) display->PrepareForShot();
            Logger::LogInfo("Match - Shootout - Penalty round {0} for {1}", manager->ShootOutRound(), side);
            break;
        case MatchEvent::GOAL:
            if (display != nullptr) display->ReportResult(true);
            Logger::LogInfo("Match - Shootout - GOAL in round {0} for {1}", manager->ShootOutRound(), side);
            break;
        case MatchEvent::MISS:
            if (display != nullptr) display->ReportResult(false);
            Logger::LogInfo("Match - Shootout - MISS in round {0} for {1}", manager->ShootOutRound(), side);
            break;
        case MatchEvent::SAVE:
            // A save counts like a miss on the display; the two differ just in the log.
            if (display != nullptr) display->ReportResult(false);
            Logger::LogInfo("Match - Shootout - SAVE in round {0} for {1}", manager->ShootOutRound(), side);
            break;
        default: break;
    }
}

// Starts two things that run side by side: the closing animation and the wait for the result. The
// popup depends on the wait and on the final whistle, not on the animation.
void MatchDataController::HandleMatchEnd(MatchOutcome outcome) {
    using Analytics = framework::core::identifiers::AnalyticsIdentifiers::Match;
    services::analytics::AnalyticsManager::LogEvent(Analytics::WATCHED_END());
    if (const auto sound = shell::sound::SoundManager::Instance()) sound->PlaySound(Clip::FXDoubleWhistle);
    // Must come before WaitForMatchCompletion, which gives up if the state is NotPlaying.
    SetState(State::WaitingForCompletion);
    Logger::LogInfo("Match - Match has ended in a " + EnumExtensions::MemberName(outcome));
    CloseAllMenus();
    // Ends a routine that is still running, so that two of them do not move the players at once.
    StopEndOfMatchAnimation();
    endOfMatchAnimation_ = StartRoutine(EndOfMatchAnimation(this, outcome));
    WaitForMatchCompletion(outcome);
}

// Moves both teams towards a target, frame by frame. The outcome is seen from the user's side and
// first turned into home and away: a WIN for a user playing away makes awayTeamWon true, so the
// away team heads for (0.75, 0.5) and the home team for (0, 0.5). With neither a win nor a loss
// both teams get (0, 0.5).
engine::Routine MatchDataController::EndOfMatchAnimation(MatchDataController* self, MatchOutcome outcome) {
    const bool userHome = LiveMatch::IsUserHomeTeam();
    const bool homeTeamWon = (outcome == MatchOutcome::WIN && userHome) || (outcome == MatchOutcome::LOSS && !userHome);
    const bool awayTeamWon = (outcome == MatchOutcome::WIN && !userHome) || (outcome == MatchOutcome::LOSS && userHome);
    const engine::Vector2 winnerTarget{0.75F, 0.5F};
    const engine::Vector2 otherTarget{0.0F, 0.5F};
    const engine::Vector2 homeTeamTarget = homeTeamWon ? winnerTarget : otherTarget;
    const engine::Vector2 awayTeamTarget = awayTeamWon ? winnerTarget : otherTarget;
    co_await engine::WaitSeconds(END_ANIMATION_WAIT);
    co_await engine::NextFrame{};
    float elapsedTime = 0.0F;
    // The loop has no end of its own; StopEndOfMatchAnimation stops it when the popup opens, the
    // screen is left or a new load begins.
    for (;;) {
        co_await engine::NextFrame{};
        // Adds up the time since the waiting ended, and the manager gets this sum and not the
        // length of a frame: three frames of 0.02 seconds pass 0.02, 0.04 and 0.06.
        elapsedTime += float(self->Loop().FrameTime().TotalSeconds());
        if (const auto manager = MatchManager::Instance()) {
            manager->MovePlayers(true, homeTeamTarget, elapsedTime, homeTeamWon);
            manager->MovePlayers(false, awayTeamTarget, elapsedTime, awayTeamWon);
        }
    }
}

// May be called when nothing is running. The handle is emptied in either case, so that it does not
// keep pointing at a stopped routine.
void MatchDataController::StopEndOfMatchAnimation() {
    if (endOfMatchAnimation_.IsRunning()) StopRoutine(endOfMatchAnimation_);
    endOfMatchAnimation_ = {};
}

// Asks for the match's state and then for its error flag, and repeats after a pause until the
// result is there or the match has an error. The check at the top ends the chain once the screen
// has been left.
void MatchDataController::WaitForMatchCompletion(MatchOutcome outcome) {
    if (CurrentState() == State::NotPlaying) return;
    Logger::LogInfo("Match - Waiting for match completion");
    const engine::Handle<MatchDataController> self(*this);
    const std::uint64_t load = load_;
    const MatchRequests::Id id(matchGUID_);
    MatchRequests::RequestGetMatchState(id, true, [self, load, id, outcome](RequestStatus status, MatchState state) {
        if (!self || self->load_ != load) return;
        // Nested so that the decision below sees both answers. The number is checked again, as the
        // screen may have been loaded anew between the two.
        MatchRequests::RequestGetMatchHasError(
            id, true, [self, load, status, state, outcome](RequestStatus, bool hasError) {
                MatchDataController* me = self.Get();
                if (me == nullptr || me->load_ != load) return;
                Logger::LogInfo("Match - Match state is {0}", EnumExtensions::MemberName(state));
                // A failed state request counts as still waiting, because the state it delivers
                // says nothing then. It therefore leads to another round and not to the popup.
                const bool waiting =
                    !status.IsSuccess() ||
                    Config::MatchExtensions::HasNotReachedState(state, MatchState::RECEIVED_RESULT);
                // An error on the match ends the wait too; otherwise a match that cannot reach its
                // result would be polled for as long as the screen is open.
                if (waiting && !hasError) {
                    Later(MATCH_COMPLETION_POLL_SECONDS, [self, load, outcome] {
                        if (self && self->load_ == load) self->WaitForMatchCompletion(outcome);
                    });
                    return;
                }
                me->MatchSummaryReady();
                SetState(State::Completed);
            });
    });
}

// One half of a meeting point with FinalWhistleDone. Either may come first: the earlier call sets
// its flag and returns, and the later one finds that flag set and opens the popup.
void MatchDataController::MatchSummaryReady() {
    matchSummaryReady_ = true;
    Logger::LogInfo("Match - Match Summary is Ready");
    if (finalWhistleDone_) OpenMatchResultPopup();
}

void MatchDataController::FinalWhistleDone() {
    finalWhistleDone_ = true;
    Logger::LogInfo("Match - Final Whistle Animation is Done");
    if (matchSummaryReady_) OpenMatchResultPopup();
}

// Ends the live part of the screen before the popup appears: the client is stopped and its
// callbacks cleared, so that late messages do not change the screen behind it.
void MatchDataController::OpenMatchResultPopup() {
    for (const HideObject& hide : objectsToHideAtGameEnd) SetShown(hide.objectToHide, false);
    StopEndOfMatchAnimation();
    MatchService::StopClient();
    MatchService::ClearCallbacks();
    auto context = std::make_shared<framework::core::identifiers::DataContext>(matchGUID_);
    // Tells the result popup, through the context that also carries the match id, that the user
    // watched this match live.
    context->Add(framework::core::identifiers::DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), true);
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(framework::core::scene_type::SceneType::MATCH_RESULT, std::move(context), false);
    }
}

// ---- MatchTimeDataController ----------------------------------------------------

MatchTimeDataController::~MatchTimeDataController() = default;

// Redraws follow the match manager's clock tick, so this component keeps no timer of its own.
void MatchTimeDataController::OnWake() {
    if (const auto manager = MatchManager::Instance()) {
        manager->OnMatchClockTick.Subscribe(Handler<>::Of(*this, &MatchTimeDataController::RefreshTime));
        subscribed_ = true;
    }
}

void MatchTimeDataController::OnDestroyed() {
    if (!subscribed_) return;
    if (const auto manager = MatchManager::Instance()) {
        manager->OnMatchClockTick.Unsubscribe(Handler<>::Of(*this, &MatchTimeDataController::RefreshTime));
    }
}

// Placeholders for the time before the first tick, when RefreshTime replaces both texts.
void MatchTimeDataController::LoadContent() {
    if (auto* half = matchHalfText.Get()) half->SetText("1st");
    if (auto* time = matchTimeText.Get()) time->SetText("00:00");
}

// Formats seconds as minutes and seconds on a new line. 65 gives 1 and 5 and so "01:05"; 3725
// gives "62:05", as minutes are not turned into hours. Expects a count that is not negative.
std::string MatchTimeDataController::ClockText(std::int32_t secondsPlayed) {
    const std::int32_t minutes = secondsPlayed / 60;
    const std::int32_t seconds = secondsPlayed % 60;
    // Below 600 seconds the minutes have one digit and need a leading zero; 599 gives "09:59" and
    // 600 gives "10:00".
    return "\n" + std::string(secondsPlayed < 600 ? "0" : "") + std::to_string(minutes) + ":" +
           (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void MatchTimeDataController::RefreshTime() {
    const auto manager = MatchManager::Instance();
    if (!manager) return;
    using shell::localization::LocalizationManager;
    std::string half;
    std::string time;
    // A shoot-out has no running clock, so the round takes the place of the time.
    if (manager->MatchState() == State::PlayingShootOut) {
        half = LocalizationManager::Term(SHOOT_OUT_TERM);
        time = LocalizationManager::Term(ROUND_TERM) + " " + std::to_string(manager->ShootOutRound());
    } else {
        // The halves of extra time are counted on from the normal ones: the first half of extra
        // time is shown as "3 rd", the second as "4 th".
        half = manager->ExtraTime() ? (manager->FirstHalf() ? "3 rd" : "4 th")
                                    : (manager->FirstHalf() ? "1 st" : "2 nd");
        time = ClockText(manager->SecondsPlayed());
    }
    if (auto* text = matchHalfText.Get()) text->SetText(half);
    if (auto* text = matchTimeText.Get()) text->SetText(time);
}

// ---- MatchCrowdDataController ---------------------------------------------------

MatchCrowdDataController::~MatchCrowdDataController() = default;

// The flags wait for the connection to the match simulator; LoadContent just stores the match id
// and ends what was running.
void MatchCrowdDataController::OnWake() {
    if (const auto network = MatchNetworkManager::Instance()) {
        network->OnMatchSimulatorConnectionSuccess.Subscribe(Handler<>::Of(*this, &MatchCrowdDataController::Setup));
        subscribed_ = true;
    }
}

void MatchCrowdDataController::OnDestroyed() {
    if (!subscribed_) return;
    if (const auto network = MatchNetworkManager::Instance()) {
        network->OnMatchSimulatorConnectionSuccess.Unsubscribe(Handler<>::Of(*this, &MatchCrowdDataController::Setup));
    }
}

void MatchCrowdDataController::EndFlags() const {
    for (const auto& flag : animatedFlags) {
        if (auto* alive = flag.Get()) alive->EndAnimation();
    }
}

void MatchCrowdDataController::LoadContent() {
    matchGUID_ = DataContext() ? DataContext()->ID() : std::string();
    // Outdates answers and animations still under way, so that the attendance of the previous
    // match does not start flags in this one.
    ++setups_;
    EndFlags();
}

void MatchCrowdDataController::SceneDisabled() {
    // Advanced here as well, so that an answer arriving after the screen was left does not start
    // the flags again.
    ++setups_;
    EndFlags();
}

// Gives the index of the last threshold that lies below the attendance, or 0 if none does. The
// comparison is strict: with thresholds of, say, 0, 100 and 200, an attendance of 200 gives 1 and
// 201 gives 2. The thresholds need to be in rising order for this to be the highest level reached.
std::int32_t MatchCrowdDataController::GetCrowdLevelFromAttendance(std::int32_t attendance) {
    std::int32_t level = 0;
    for (std::size_t i = 0; i < ATTENDANCE_LEVELS.size(); ++i) {
        if (ATTENDANCE_LEVELS[i] < attendance) level = std::int32_t(i);
    }
    return level;
}

// Spreads a crowd level over four flags. Four levels make one arena level, and the steps between
// raise the first three flags one by one, starting with index 2. Level 6 gives stand level 2 and
// arena level 1, so the result is 1, 2, 2, 2; level 7 also raises index 0 and gives 2, 2, 2, 2.
std::array<std::int32_t, MatchCrowdDataController::FLAGS> MatchCrowdDataController::FlagLevels(
    std::int32_t crowdLevel) {
    const std::int32_t standLevel = crowdLevel % 4;
    const std::int32_t arenaLevel = crowdLevel / 4;
    std::array<std::int32_t, FLAGS> levels{};
    for (std::int32_t i = 0; i < 3; ++i) levels[std::size_t(i)] = standLevel > 2 - i ? arenaLevel + 1 : arenaLevel;
    // The fourth flag is a step ahead of the arena level whatever the stand level is, so even
    // crowd level 0 gives 0, 0, 0, 1.
    levels[3] = arenaLevel + 1;
    return levels;
}

// Requests the earnings of the match for the home team and turns the attendance into flag
// movement. Colour and team id are read now and kept, so the answer does not depend on the live
// teams still being there.
void MatchCrowdDataController::Setup() {
    const engine::Handle<MatchCrowdDataController> self(*this);
    const std::uint64_t setup = setups_;
    const std::string home = LiveMatch::HomeTeam().GUID().value_or("");
    const engine::Color color = JerseyColor(LiveMatch::HomeTeam());
    DataRequest(
        &MatchSummaryRequests::RequestGetMatchEarnings,
        [self, setup, color](client_data::match::records::MatchEarningsDataContainer earnings) {
            MatchCrowdDataController* me = self.Get();
            if (me == nullptr || me->setups_ != setup) return;
            const std::int32_t level = GetCrowdLevelFromAttendance(earnings.Attendance());
            for (const auto& flag : me->animatedFlags) {
                if (auto* alive = flag.Get()) alive->SetColor(color);
            }
            Logger::LogInfo("Match Crowd - Attendance: {0}", earnings.Attendance());
            // Levels count from 0 in the code and from 1 in the log, so level 6 is logged as 7.
            Logger::LogInfo("Match Crowd - Crowd level: {0}", level + 1);
            const auto levels = FlagLevels(level);
            // The animation may start later than the answer, so handle and set-up number are
            // checked once more inside.
            me->AnimationWrapper([self, setup, levels] {
                MatchCrowdDataController* shown = self.Get();
                if (shown == nullptr || shown->setups_ != setup) return;
                // Bounded by both sizes, so a scene with fewer flags than levels animates those it
                // has, and extra flags stay still.
                for (std::size_t i = 0; i < FLAGS && i < shown->animatedFlags.size(); ++i) {
                    if (auto* flag = shown->animatedFlags[i].Get()) flag->Animate(levels[i]);
                }
            });
        },
        {network::core::status::RequestStatusCode::Fail}, MatchSummaryRequests::Id(matchGUID_),
        MatchSummaryRequests::Id(home));
}

}  // namespace game::screens::match::live
