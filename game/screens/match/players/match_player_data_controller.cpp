/*
 * Moves the dots and the ball of the live match and turns its events into marks on the dots and
 * plates in the overlay. A load hands the dots to the match manager and registers listeners; once
 * the teams are set up, dots are bound to the fielded players. Position updates get a local time
 * counted from the first one and wait in interpolators, which the frame update reads. Live events
 * are held back to match the drawn play, while those inside a match state apply at once. Updates
 * and events find their dot by GUID, so the line-up has to be bound before they can take effect.
 */
#include "game/screens/match/players/match_player_data_controller.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "client_data/match/live/live_player_data_container.h"
#include "client_data/match/live/live_stream_records.h"
#include "client_data/player/containers/ability_slot_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "common/containers/type_name.h"
#include "common/logging/logger.h"
#include "engine/layout/layout_rect.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/components/gu_object.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/pitch/match_field.h"
#include "game/views/match/pitch/match_player.h"
#include "game/views/match/state/match_manager.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team.h"
#include "network/core/enums/match.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "platform/text/format.h"
#include "platform/time/time_span.h"

namespace game::screens::match::players {

namespace {

using client_data::match::live::LivePlayerDataContainer;
using common::logging::Logger;
using framework::core::app_events::EventManager;
using live_match::match::LiveMatch;
using live_match::service::MatchService;
using platform::time::DateTime;
using platform::time::TimeSpan;
using views::match::MatchManager;
using views::match::overlay::MatchOverlayManager;
using views::match::pitch::MatchBall;
using views::match::pitch::MatchPlayer;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using PlayerStatusEffect = ::Enum::Services::Player::PlayerStatusEffect;
using State = MatchManager::State;
using Dots = MatchPlayerDataController::Dots;

// The result is a reference, so a dot without an identity needs a string that outlives the call,
// hence the static one. Such dots all share the empty GUID.
const std::string& GuidOf(const MatchPlayer& dot) {
    static const std::string none;
    const auto* identity = dot.GUObject();
    return identity != nullptr ? identity->GUID : none;
}

// Calls `action` for each live dot of `dots` whose GUID is `guid`.
template <class Action>
void ForEachDotOf(const Dots& dots, const std::string& guid, Action&& action) {
    for (const auto& handle : dots) {
        if (MatchPlayer* dot = handle.Get(); dot != nullptr && GuidOf(*dot) == guid) action(*dot);
    }
}

// Where several dots carry the GUID, the first in scene order wins. Dead handles are passed over,
// and the result is null when nothing matches.
MatchPlayer* FirstDotOf(const Dots& dots, const std::string& guid) {
    for (const auto& handle : dots) {
        if (MatchPlayer* dot = handle.Get(); dot != nullptr && GuidOf(*dot) == guid) return dot;
    }
    return nullptr;
}

MatchPlayer* FirstKeeperOf(const Dots& dots) {
    for (const auto& handle : dots) {
        if (MatchPlayer* dot = handle.Get(); dot != nullptr && dot->FormationSlot == FormationSlot::GOALKEEPER) return dot;
    }
    return nullptr;
}

// Both anchors get the same point, so the object sits at that fraction of its parent: {0.5, 0.5}
// is the centre. An object without a layout rect stays where it is.
void Place(engine::SceneObject& object, engine::Vector2 at) {
    if (auto* rect = object.GetComponent<engine::LayoutRect>()) rect->SetAnchors(at, at);
}

// A dead handle becomes an empty entry, so entry k of the result still belongs to dot k of the
// scene list.
MatchManager::Dots Objects(const Dots& dots) {
    MatchManager::Dots objects;
    objects.reserve(dots.size());
    for (const auto& handle : dots) {
        if (MatchPlayer* dot = handle.Get()) {
            objects.emplace_back(dot->Object());
        } else {
            objects.emplace_back();
        }
    }
    return objects;
}

// Having no manager counts as not playing, so the frame update then moves nothing and no shoot-out
// is assumed.
State CurrentState() {
    const auto manager = MatchManager::Instance();
    return manager ? manager->MatchState() : State::NotPlaying;
}

bool InShootOut() { return CurrentState() == State::PlayingShootOut; }

// The record's text form in the log lines: its type's name.
std::string DefaultText(const LivePlayerDataContainer& player) { return common::containers::TypeFullName(typeid(player)); }

}  // namespace

MatchPlayerDataController::MatchPlayerDataController() = default;
MatchPlayerDataController::~MatchPlayerDataController() = default;

void MatchPlayerDataController::OnWake() {
    if (const auto manager = MatchManager::Instance()) {
        manager->OnFirstPositionUpdateReceived.Subscribe(
            framework::core::events::Handler<LivePlayerUpdateDataContainer>::Of(
                *this, &MatchPlayerDataController::FirstPositionUpdateReceived));
        subscribed_ = true;
    }
}

void MatchPlayerDataController::OnDestroyed() {
    if (!subscribed_) return;
    if (const auto manager = MatchManager::Instance()) {
        // The handler is built again from the same object and method as in OnWake, and the two
        // must stay alike for the subscription to be found. The manager is looked up afresh
        // because it may be gone first.
        manager->OnFirstPositionUpdateReceived.Unsubscribe(
            framework::core::events::Handler<LivePlayerUpdateDataContainer>::Of(
                *this, &MatchPlayerDataController::FirstPositionUpdateReceived));
    }
}

void MatchPlayerDataController::LoadContent() {
    // Raised before anything else, so listeners of the previous load are already idle while this
    // one rebuilds its state.
    ++load_;
    ballRect_ = {};
    if (MatchBall* ball = matchBall.Get()) {
        if (auto* rect = ball->Object().GetComponent<engine::LayoutRect>()) ballRect_ = *rect;
    }
    // Positions queued in an earlier load would otherwise move the dots and the ball of this one.
    playerInterpolators_.clear();
    ballInterpolator_.ClearQueuedPositions();
    if (const auto manager = MatchManager::Instance()) {
        manager->SetHomeTeamPlayers(Objects(homeTeamPlayers));
        manager->SetAwayTeamPlayers(Objects(awayTeamPlayers));
    }
    RegisterListeners();
}

void MatchPlayerDataController::RegisterListeners() {
    const engine::Handle<MatchPlayerDataController> self(*this);
    const std::uint64_t load = load_;
    // The controller of this load, or null.
    const auto current = [self, load]() -> MatchPlayerDataController* {
        // The handle covers a destroyed controller, the number a newer load. A listener registered
        // with load 1 finds `load_` at 2 after the next load, gets null and does nothing.
        // Listeners capture this check instead of `this`, since they can outlive both.
        return self && self->load_ == load ? self.Get() : nullptr;
    };

    LiveMatch::WhenSetUp([] { return LiveMatch::OpponentsTeam().IsSetup(); },
                         [current] {
                             if (auto* me = current()) me->SetupSides();
                         });
    for (const bool forOpponent : {false, true}) {
        auto& team = forOpponent ? LiveMatch::OpponentsTeam() : LiveMatch::UsersTeam();
        team.RegisterTeamLineupChangeCallback([current, forOpponent] {
            auto* me = current();
            if (me == nullptr) return;
            // Players come before jerseys, because the jersey step picks out the keeper by the
            // slot on each dot.
            me->SetupLineup(forOpponent);
            me->SetupJersies(forOpponent);
        });
    }
    LiveMatch::UsersTeam().RegisterPlayerLowEnergyCallback([current](LivePlayerDataContainer player) {
        auto* me = current();
        const auto overlay = MatchOverlayManager::Instance();
        if (me == nullptr || !overlay) return;
        // The callback comes from the user's team, but both scene lists are searched by GUID, so
        // it does not matter whether the user plays at home or whether the sides are assigned yet.
        for (const Dots* side : {&me->homeTeamPlayers, &me->awayTeamPlayers}) {
            ForEachDotOf(*side, player.GUID(), [&overlay](MatchPlayer& dot) { overlay->ShowLowEnergyPlayer(dot); });
        }
    });
    MatchService::RegisterMatchPlayerUpdateCallback([current](LivePlayerUpdateDataContainer update) {
        if (auto* me = current()) me->PlayerUpdate(update);
    });
    MatchService::RegisterMatchBallUpdateCallback([current](LiveBallUpdateDataContainer update) {
        if (auto* me = current()) me->BallUpdate(update);
    });
    MatchService::RegisterMatchStateCallback([current](LiveMatchStateDataContainer state) {
        if (auto* me = current()) me->StartPositions(state);
    });
    MatchService::RegisterMatchEventCallback([current](std::vector<LiveMatchEventDataContainer> events) {
        const auto eventManager = EventManager::Instance();
        if (current() == nullptr || !eventManager) return;
        // The batch moves into shared storage so that it survives until the delayed action runs,
        // and copies of that action share it. `current` is asked here and again in the action, as
        // a new load or the controller's end can fall into the delay.
        const auto batch = std::make_shared<const std::vector<LiveMatchEventDataContainer>>(std::move(events));
        // Held back as the drawn play is.
        eventManager->InvokeGlobalAction(
            [current, batch] {
                if (auto* me = current()) me->HandleMatchEvents(*batch);
            },
            Interpolator::GetDelay());
    });
    MatchService::RegisterMatchEndCallback([current](MatchOutcome) {
        if (auto* me = current()) me->RemoveAllCardEffects();
    });
}

void MatchPlayerDataController::SetupSides() {
    const bool userAtHome = LiveMatch::IsUserHomeTeam();
    // The lists copy handles, not dots: each dot is reachable through its home or away list and
    // through its user or opponent list.
    usersTeamPlayers_ = userAtHome ? homeTeamPlayers : awayTeamPlayers;
    opponentsTeamPlayers_ = userAtHome ? awayTeamPlayers : homeTeamPlayers;
    // Every dot is hidden before binding, and SetupPlayer shows those that get an enabled player.
    // Spare dots beyond the line-up are thus hidden at this point.
    for (const Dots* side : {&usersTeamPlayers_, &opponentsTeamPlayers_}) {
        for (const auto& handle : *side) {
            if (MatchPlayer* dot = handle.Get()) dot->Object().SetActive(false);
        }
    }
    for (const auto& handle : usersTeamPlayers_) {
        if (MatchPlayer* dot = handle.Get()) dot->SetTeam(true);
    }
    for (const auto& handle : opponentsTeamPlayers_) {
        if (MatchPlayer* dot = handle.Get()) dot->SetTeam(false);
    }
    // A team set up before this load announces no line-up change: bind what it has now.
    for (const bool forOpponent : {false, true}) {
        // A team that is not set up yet is skipped here; its line-up callback binds it later.
        if (!(forOpponent ? LiveMatch::OpponentsTeam() : LiveMatch::UsersTeam()).IsSetup()) continue;
        SetupLineup(forOpponent);
        SetupJersies(forOpponent);
    }
    Logger::LogInfo("Match Player Data Controller is finished");
    if (const auto manager = MatchManager::Instance()) manager->ReportDataControllerFinished();
}

void MatchPlayerDataController::SetupLineup(bool forOpponent) {
    const auto& team = forOpponent ? LiveMatch::OpponentsTeam() : LiveMatch::UsersTeam();
    // Copied first: the dots are not set up under the team's lock.
    std::vector<LivePlayerDataContainer> fielded;
    team.EnumeratePlayers([&fielded](const LivePlayerDataContainer& player) {
        const FormationSlot slot = player.TeamFormationSlot();
        if (slot != FormationSlot::NONE && slot != FormationSlot::BENCH) fielded.push_back(player);
    });
    const Dots& dots = forOpponent ? opponentsTeamPlayers_ : usersTeamPlayers_;
    // Binding goes by position: dot k gets the k-th fielded player in the team's own order. The
    // smallest of the three sizes keeps both indexes in range. With 10 fielded players, 11 dots
    // and a cap of at least 10, ten dots are bound and the last keeps what it had.
    const std::size_t count = std::min({fielded.size(), dots.size(), FIELDED_PLAYERS});
    for (std::size_t k = 0; k < count; ++k) {
        if (MatchPlayer* dot = dots[k].Get()) SetupPlayer(*dot, fielded[k]);
    }
}

void MatchPlayerDataController::SetupPlayer(MatchPlayer& dot, const LivePlayerDataContainer& player) {
    engine::SceneObject& object = dot.Object();
    if (auto* rect = object.GetComponent<engine::LayoutRect>()) rect->SetLocalScale({1.0F, 1.0F});
    const auto overlay = MatchOverlayManager::Instance();
    dot.SetPlayer(player, [](MatchPlayer& selected) {
        if (const auto manager = MatchOverlayManager::Instance()) manager->SelectPlayer(selected);
    });
    // The GUID is what all later lookups compare, so from here on positions and events of this
    // player reach this dot.
    if (auto* identity = dot.GUObject()) identity->GUID = player.GUID();
    object.SetActive(!player.IsDisabled());
    // The dot may have carried another player before, whose effects must not pass to the new one.
    // The injury mark is set further down, after this removal.
    dot.RemoveAllCardEffects();
    if (overlay) {
        if (engine::SceneObject* halo = dot.CardEffectObject()) overlay->OrganiseCardEffect(*halo);
        if (engine::SceneObject* star = dot.StarObject()) overlay->OrganiseStar(*star);
        if (engine::SceneObject* card = dot.SelectedPlayerInfoObject()) overlay->OrganiseSelectedPlayerInfo(*card);
    }
    const auto& effects = player.StatusEffects();
    if (effects && std::find(effects->begin(), effects->end(), PlayerStatusEffect::INJURED) != effects->end()) {
        // An injury from before the binding arrives as a status effect and not as an event. The
        // argument `false` is the one an INJURY event uses; a heavy injury passes `true`.
        dot.SetInjuried(false);
    }
}

void MatchPlayerDataController::SetupJersies(bool forOpponent) {
    const auto& team = forOpponent ? LiveMatch::OpponentsTeam() : LiveMatch::UsersTeam();
    const auto jersey = team.Jersey();
    // Trace it for a user at home: the user's team gives false != true, so home; the opponent
    // gives true != true, so away. For a user playing away both results turn round.
    const bool atHome = forOpponent != LiveMatch::IsUserHomeTeam();
    const engine::Color& keeper = atHome ? goalKeeperHomeTeamPrimaryColor : goalKeeperAwayTeamPrimaryColor;
    for (const auto& handle : forOpponent ? opponentsTeamPlayers_ : usersTeamPlayers_) {
        MatchPlayer* dot = handle.Get();
        if (dot == nullptr) continue;
        // The team's jersey goes on every dot first and the keeper's colours then replace it. In
        // the reverse order the jersey would overwrite them.
        dot->SetJersey(jersey);
        if (dot->FormationSlot != FormationSlot::GOALKEEPER) continue;
        dot->SetPattern(::Enum::Services::Team::JerseyPattern::DEFAULT);
        dot->SetPrimaryColor(keeper);
        dot->SetSecondaryColor(keeper);
        dot->SetTertiaryColor(keeper);
    }
}

void MatchPlayerDataController::FirstPositionUpdateReceived(LivePlayerUpdateDataContainer data) {
    for (const Dots* side : {&homeTeamPlayers, &awayTeamPlayers}) {
        for (const auto& handle : *side) {
            if (MatchPlayer* dot = handle.Get()) dot->Object().SetActive(true);
        }
    }
    // This local time and the stream time below form one pair: they tie the stream's clock to the
    // local one, and LocalTime has no other reference.
    firstPositionUpdateLocalTime_ = DateTime::UtcNow();
    firstPositionUpdateSecondsSinceStart_ = data.TimeElapsedRealTime();
}

DateTime MatchPlayerDataController::LocalTime(float timeElapsedRealTime) const {
    // The distance between two updates comes from the stream's clock, not from when they arrive,
    // so uneven delivery does not distort the movement. If the first update carried 120.0 s and
    // came at 12:00:00, one carrying 121.5 s gets 12:00:01.5, however late it is. The floats are
    // widened before the subtraction.
    return firstPositionUpdateLocalTime_ +
           TimeSpan::FromSeconds(double(timeElapsedRealTime) - double(firstPositionUpdateSecondsSinceStart_));
}

void MatchPlayerDataController::PlayerUpdate(const LivePlayerUpdateDataContainer& update) {
    // The stream's axes are swapped for the screen: its Y is the horizontal anchor and its X the
    // vertical one. An update with X 0.2 and Y 0.7 lands at {0.7, 0.2}. StartPositions and
    // BallUpdate must swap in the same way.
    const Vector3 target{update.Y(), update.X(), 0.0F};
    const DateTime time = LocalTime(update.TimeElapsedRealTime());
    // An update for a player without a dot is dropped here, so no queue is made that nothing would
    // read.
    const bool known = FirstDotOf(homeTeamPlayers, update.GUID()) != nullptr ||
                       FirstDotOf(awayTeamPlayers, update.GUID()) != nullptr;
    if (!known) return;
    // `try_emplace` builds the interpolator with its jump limits on the player's first update;
    // later updates find it and leave it as it is.
    auto [entry, made] = playerInterpolators_.try_emplace(update.GUID(), PLAYER_JUMP_LIMITS.x, PLAYER_JUMP_LIMITS.y,
                                                          PLAYER_JUMP_LIMITS.z);
    // One queue per player, however many dots carry the GUID.
    entry->second.AddNewTargetPosition(target, time);
}

void MatchPlayerDataController::BallUpdate(const LiveBallUpdateDataContainer& update) {
    // The ball object gets the raw update at once, whereas its drawn position follows from the
    // queue in PlacePlayersAndBall.
    if (MatchBall* ball = matchBall.Get()) ball->OnBallUpdate(update);
    ballInterpolator_.AddNewTargetPosition(Vector3{update.Y(), update.X(), update.Z()},
                                           LocalTime(update.TimeElapsedRealTime()));
}

void MatchPlayerDataController::OnUpdate() {
    const State state = CurrentState();
    // In these three states the dots and the ball stay where they were last placed. The shoot-out
    // is not among them, so movement goes on there.
    if (state == State::NotPlaying || state == State::WaitingForCompletion || state == State::Completed) return;
    PlacePlayersAndBall();
}

void MatchPlayerDataController::PlacePlayersAndBall() {
    for (const Dots* side : {&homeTeamPlayers, &awayTeamPlayers}) {
        for (const auto& handle : *side) {
            MatchPlayer* dot = handle.Get();
            if (dot == nullptr) continue;
            const auto found = playerInterpolators_.find(GuidOf(*dot));
            // A player without any update yet keeps the place StartPositions gave him.
            if (found == playerInterpolators_.end()) continue;
            const Vector3 at = found->second.GetCurrentPosition();
            Place(dot->Object(), {at.x, at.y});
        }
    }
    MatchBall* ball = matchBall.Get();
    if (ball == nullptr) return;
    const Vector3 at = ballInterpolator_.GetCurrentPosition();
    // The rect was looked up once at the load. Without one the anchors are skipped, but the ball
    // is still told its position, including the height, which the anchors cannot express.
    if (engine::LayoutRect* rect = ballRect_.Get()) rect->SetAnchors({at.x, at.y}, {at.x, at.y});
    ball->SetPosition(views::match::pitch::Vector3{at.x, at.y, at.z});
}

void MatchPlayerDataController::StartPositions(const LiveMatchStateDataContainer& state) {
    const auto start = [](const Dots& dots, const LiveMatchStateDataContainer::PlayerUpdates& players) {
        if (!players) return;
        for (const LivePlayerUpdateDataContainer& player : *players) {
            // Dots without an identity answer to the empty GUID, so an update without one would
            // move all of them.
            if (player.GUID().empty()) continue;
            ForEachDotOf(dots, player.GUID(), [&player](MatchPlayer& dot) {
                dot.Object().SetActive(true);
                Place(dot.Object(), {player.Y(), player.X()});
            });
        }
    };
    start(homeTeamPlayers, state.HomeTeamPlayers());
    start(awayTeamPlayers, state.AwayTeamPlayers());
    // The state's own events are the past: marks at once, no plates.
    if (state.CatchUpEvents()) HandleMatchEvents(*state.CatchUpEvents());
}

void MatchPlayerDataController::HandleMatchEvents(const std::vector<LiveMatchEventDataContainer>& events) {
    const auto eventManager = EventManager::Instance();
    const engine::Handle<MatchPlayerDataController> self(*this);
    const std::uint64_t load = load_;
    for (const LiveMatchEventDataContainer& event : events) {
        const MatchEvent kind = event.GetMatchEvent();
        // A live goal waits for GOAL_DELAY on top of the delay already applied to the batch, so
        // events listed after it in the same batch are handled before it. Catch-up goals do not
        // wait, and without an event manager a goal is handled at once.
        if ((kind == MatchEvent::GOAL || kind == MatchEvent::OWN_GOAL) && !event.IsCatchupEvent() && eventManager) {
            // The event is captured by value, because the list it came from can be gone when the
            // action runs. The load number is checked then, so a goal still waiting at a reload is
            // dropped.
            eventManager->InvokeGlobalAction(
                [self, load, event] {
                    if (self && self->load_ == load) self->HandleMatchEvent(event);
                },
                double(MatchManager::GOAL_DELAY));
        } else {
            HandleMatchEvent(event);
        }
    }
}

void MatchPlayerDataController::HandleMatchEvent(const LiveMatchEventDataContainer& event) {
    const std::string& guid = event.FirstEventPlayer().GUID();
    // Just the event's own side is searched. Without a dot there, the event has no effect at all,
    // neither mark nor plate.
    MatchPlayer* dot = FirstDotOf(event.IsHomeTeam() ? homeTeamPlayers : awayTeamPlayers, guid);
    if (dot == nullptr) return;
    const MatchEvent kind = event.GetMatchEvent();
    // These marks describe a lasting condition, so they are set before the return for catch-up
    // events: a user who rejoins sees earlier injuries too.
    switch (kind) {
        case MatchEvent::INJURY: dot->SetInjuried(false); break;
        case MatchEvent::HEAVY_INJURY:
            dot->LeavingField = true;
            dot->SetInjuried(true);
            break;
        case MatchEvent::RED_CARD: dot->LeavingField = true; break;
        default: break;
    }
    if (event.IsCatchupEvent()) return;

    const auto overlay = MatchOverlayManager::Instance();
    if (!overlay) return;
    // This switch does not end the handling: a live card shows the name plate here and the referee
    // plate further down.
    switch (kind) {
        case MatchEvent::HEAVY_INJURY:
        case MatchEvent::YELLOW_CARD:
        case MatchEvent::RED_CARD:
        case MatchEvent::HEADING:
        case MatchEvent::DRIBBLING:
        case MatchEvent::JUMPING: overlay->ShowEventFocusPlayerNamePlate(*dot, kind); break;
        case MatchEvent::SAVE:
            // The keeper is taken from the other side than the event's: a SAVE flagged as home
            // shows the plate on the away keeper.
            if (MatchPlayer* keeper = FirstKeeperOf(event.IsHomeTeam() ? awayTeamPlayers : homeTeamPlayers)) {
                overlay->ShowEventFocusPlayerNamePlate(*keeper, MatchEvent::SAVE);
            }
            break;
        default: break;
    }

    const bool shootOut = InShootOut();
    if (kind == MatchEvent::BALL_RECEIVED) {
        overlay->SetFocusPlayer(*dot);
        return;
    }
    // The plate takes the tally from the event's own player record. A shoot-out goal falls through
    // to the switch below, which has no case for it, so no goal plate appears.
    if (kind == MatchEvent::GOAL && !shootOut) {
        overlay->ShowGoalFocusPlayerNamePlate(*dot, event.FirstEventPlayer().Goals());
        return;
    }
    const auto* identity = dot->GUObject();
    switch (kind) {
        case MatchEvent::TACKLE:
            // When the tackling dot is a keeper, the plate announces a save instead.
            overlay->ShowEventFocusPlayerNamePlate(
                *dot, dot->FormationSlot == FormationSlot::GOALKEEPER ? MatchEvent::SAVE : MatchEvent::TACKLE);
            break;
        case MatchEvent::OFFSIDE:
            if (identity != nullptr) overlay->ShowOffsidePlate(*identity);
            break;
        case MatchEvent::INTERJECTION:
            if (MatchBall* ball = matchBall.Get()) ball->OnInterjection();
            break;
        case MatchEvent::YELLOW_CARD:
        case MatchEvent::RED_CARD:
            if (identity != nullptr) overlay->ShowRefereeEvent(kind, *identity);
            break;
        case MatchEvent::SPECIAL_ABILITY: SpecialAbility(*dot, event); break;
        case MatchEvent::CORNER_KICK:
        case MatchEvent::PENALTY_KICK:
        case MatchEvent::FREE_KICK:
        case MatchEvent::THROWIN:
            // The referee plate on the event's own dot.
            if (identity != nullptr && !shootOut) overlay->ShowRefereeEvent(kind, *identity);
            break;
        default: break;
    }
}

void MatchPlayerDataController::SpecialAbility(MatchPlayer& dot, const LiveMatchEventDataContainer& event) {
    const LivePlayerDataContainer& player = event.FirstEventPlayer();
    const auto& abilities = player.SpecialAbilities();
    if (!abilities) {
        Logger::LogInfo(platform::text::Format("Match Player - Player {0} has no special abilities", DefaultText(player)));
        return;
    }
    for (const auto& ability : *abilities) {
        const auto& identifier = ability.ClaimedData().AbilityIdentifier();
        // An ability whose identifier is not set is passed over. The first match ends the search,
        // so one event shows at most one ability.
        if (identifier && *identifier == event.EventItemGUID()) {
            if (const auto overlay = MatchOverlayManager::Instance()) {
                overlay->ShowSpecialAbilityFocusPlayerNamePlate(dot, ability);
            }
            // The effect belongs to the dot itself and runs even when there is no overlay manager
            // for the plate.
            dot.ShowSpecialAbilityEffect();
            return;
        }
    }
    // Reached when no ability matched: the log lists what the player has and then what the event
    // asked for, so the two can be compared.
    for (const auto& ability : *abilities) {
        Logger::LogInfo(platform::text::Format("Match Player - Player {0} has special ability '{1}'", DefaultText(player),
                                               ability.ClaimedData().AbilityIdentifier().value_or(std::string())));
    }
    Logger::LogInfo(platform::text::Format("Match Player - Player {0} has no special ability '{1}'", DefaultText(player),
                                           event.EventItemGUID()));
}

void MatchPlayerDataController::RemoveAllCardEffects() {
    // The scene's lists are used, not the user and opponent lists, so this also works before
    // SetupSides has filled those.
    for (const Dots* side : {&homeTeamPlayers, &awayTeamPlayers}) {
        for (const auto& handle : *side) {
            if (MatchPlayer* dot = handle.Get()) dot->RemoveAllCardEffects();
        }
    }
}

}  // namespace game::screens::match::players
