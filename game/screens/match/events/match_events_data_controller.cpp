/*
 * Listens to the match service and the two live teams, and turns what they report into commentary
 * text, feed rows and name plate state. A live event passes through HandleMatchEvent, which sets
 * the commentary first and then, for the kinds MakesEntry accepts, adds a row through
 * AddEventEntry. Played cards skip that path and go straight to AddCardEventEntry. Both ways of
 * adding a row meet in NewEntry and PutFirst and share the entry list, from which the running
 * score is counted. A load counter captured by the listeners tells a current callback from a stale
 * one.
 */
#include "game/screens/match/events/match_events_data_controller.h"

#include <memory>
#include <utility>

#include "client_data/match/live/live_match_card_records.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/views/match/header/match_header.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/plates/match_event_entry.h"
#include "game/views/match/plates/name_plates.h"
#include "game/views/match/state/match_event_playback.h"
#include "game/views/match/state/match_manager.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team.h"
#include "platform/text/case.h"

namespace game::screens::match::events {

namespace {

using client_data::match::live::LiveMatchCardPlayedDataContainer;
using client_data::match::live::LiveMatchStateDataContainer;
using client_data::match::live::LivePlayerDataContainer;
using engine::SceneObject;
using live_match::match::LiveMatch;
using live_match::service::MatchService;
using views::match::MatchManager;
using views::match::overlay::MatchOverlayManager;
using MatchEvent = MatchEventsDataController::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;

// An event hands out its players by reference, so a missing player shows as a record with an empty
// GUID, not as a null.
bool Present(const LivePlayerDataContainer& player) {
    return !player.GUID().empty();
}

std::string L(std::string_view term) {
    return shell::localization::LocalizationManager::Term(term);
}

// "lee" becomes "Lee" and the rest of the name keeps its case. The empty check matters because
// substr(1) throws on an empty string, and events without a player do pass "".
std::string Capitalised(std::string name) {
    if (!name.empty())
        name = platform::text::ToUpperInvariant(name.substr(0, 1)) + name.substr(1);
    return name;
}

// Empty parts are not skipped: a miss without a player gives {"", term} and so a text that begins
// with a space.
std::string Joined(std::initializer_list<std::string> parts) {
    std::string text;
    bool firstPart = true;
    for (const std::string& part : parts) {
        // exchange yields true for the first part and false from then on, so the space goes
        // between parts and not before the first.
        if (!std::exchange(firstPart, false))
            text += ' ';
        text += part;
    }
    return text;
}

// Both kinds raise the running score, for the side the event names.
bool IsGoal(MatchEvent event) {
    return event == MatchEvent::GOAL || event == MatchEvent::OWN_GOAL;
}

// Decides which events get a feed row. The others, such as a corner or a pause, can still have
// commentary, which is handled separately.
bool MakesEntry(const MatchEventsDataController::LiveMatchEventDataContainer& event) {
    switch (event.GetMatchEvent()) {
        case MatchEvent::GOAL:
        case MatchEvent::OWN_GOAL:
        case MatchEvent::SUBSTITUTION:
        case MatchEvent::INJURY:
        case MatchEvent::HEAVY_INJURY:
        case MatchEvent::YELLOW_CARD:
        case MatchEvent::RED_CARD:
            return true;
        // A kick-off at minute 0 passes, while one at minute 45 gets commentary but no row.
        case MatchEvent::KICKOFF:
            // The opening kick-off only.
            return event.TimeStamp() < 1;
        // MATCH_CARD ends up here as well: card rows come from the teams' card callbacks, so the
        // event adds no second one.
        default:
            return false;
    }
}

}  // namespace

MatchEventsDataController::MatchEventsDataController() = default;
MatchEventsDataController::~MatchEventsDataController() = default;

// The counter goes up before the new listeners are registered, so those of the previous load are
// already stale when the feed is emptied and filled again.
void MatchEventsDataController::LoadContent() {
    ++load_;
    if (auto* text = commentaryText.Get())
        text->SetText("");
    ResetEvents();
    RegisterListeners();
}

void MatchEventsDataController::RegisterListeners() {
    const engine::Handle<MatchEventsDataController> self(*this);
    const std::uint64_t load = load_;
    // Gives the controller, or null once it is gone or has been loaded again. A listener made at
    // load 1 holds 1; after the next LoadContent load_ is 2, the two differ and the call is
    // dropped. The handle must be tested before load_ is read through it.
    const auto current = [self, load]() -> MatchEventsDataController* {
        return self && self->load_ == load ? self.Get() : nullptr;
    };
    // The rows are dropped first and then rebuilt from the state's list. Replaying it in order
    // matters: the last event handled ends on top, and the scores build up from the earlier goals.
    MatchService::RegisterMatchStateCallback([current](LiveMatchStateDataContainer state) {
        auto* me = current();
        if (me == nullptr)
            return;
        me->ResetEvents();
        // A state without a list leaves the feed empty.
        if (const auto& events = state.CatchUpEvents()) {
            for (const auto& event : *events) me->HandleMatchEvent(event);
        }
    });
    MatchService::RegisterMatchEventCallback(
        [current](std::vector<LiveMatchEventDataContainer> events) {
            // The check is made twice: here when the batch arrives, and again for an event when
            // its delay has run out, since the screen may be reloaded or destroyed in between.
            if (current() == nullptr)
                return;
            views::match::PlayBackMatchEvents(std::move(events),
                                              [current](const LiveMatchEventDataContainer& event) {
                                                  if (auto* me = current())
                                                      me->HandleMatchEvent(event);
                                              });
        });
    // The user's team is not tied to home or away, so the side is asked for when the card is
    // played. The opponent's listener below takes the opposite side.
    LiveMatch::UsersTeam().RegisterTeamCardPlayedCallback(
        [current](LiveMatchCardPlayedDataContainer played) {
            if (auto* me = current())
                me->AddCardEventEntry(played.Card().Effect().MatchCardType(),
                                      LiveMatch::IsUserHomeTeam());
        });
    LiveMatch::OpponentsTeam().RegisterTeamCardPlayedCallback(
        [current](LiveMatchCardPlayedDataContainer played) {
            if (auto* me = current()) {
                me->AddCardEventEntry(played.Card().Effect().MatchCardType(),
                                      !LiveMatch::IsUserHomeTeam());
            }
        });
}

// Destroys the rows' objects and then forgets the handles. A handle whose entry is already gone is
// passed over. Since the score is counted from this list, clearing it also starts the count again
// at 0 - 0.
void MatchEventsDataController::ResetEvents() {
    for (const auto& entry : eventEntries_) {
        if (MatchEventEntry* e = entry.Get())
            engine::Destroy(e->Object());
    }
    eventEntries_.clear();
}

// Handles one event, live or catch-up, in two independent steps: commentary, then feed row.
void MatchEventsDataController::HandleMatchEvent(const LiveMatchEventDataContainer& event) {
    const auto manager = MatchManager::Instance();
    // Without a match manager there is no state to ask, and the event is handled as in normal
    // play.
    if (manager && manager->MatchState() == MatchManager::State::PlayingShootOut)
        return;
    if (event.GetMatchEvent() == MatchEvent::SPECIAL_ABILITY)
        return;
    const LivePlayerDataContainer& first = event.FirstEventPlayer();
    const LivePlayerDataContainer& second = event.SecondEventPlayer();
    // A catch-up event is old news: it skips the commentary but still gets its row below.
    if (!event.IsCatchupEvent()) {
        const bool hasFirst = Present(first);
        // Commentary uses last names and the feed uses short names, so the same player reads "Lee"
        // here and "a. lee" in a row. A second name is passed on only together with a first.
        DisplayMatchEventCommentary(event.GetMatchEvent(), hasFirst ? first.LastName() : "",
                                    hasFirst && Present(second) ? second.LastName() : "",
                                    event.IsHomeTeam());
    }
    // This comes after the commentary, so that a corner is still announced although it makes no
    // row.
    if (!MakesEntry(event))
        return;
    const bool hasSecond = Present(second);
    // Missing players become "" and number 0. The jersey is that of the side the event names,
    // whichever team the user plays.
    AddEventEntry(event.IsHomeTeam(),
                  Present(first) ? shell::text::StringUtilities::ShortName(first) : "",
                  Present(first) ? first.JerseyNumber() : 0,
                  hasSecond ? shell::text::StringUtilities::ShortName(second) : "",
                  hasSecond ? second.JerseyNumber() : 0,
                  (event.IsHomeTeam() ? LiveMatch::HomeTeam() : LiveMatch::AwayTeam()).Jersey(),
                  event.GetMatchEvent(), event.TimeStamp(), event.ExtraTime());
    // The container gained a child, so its layout is marked for another pass.
    if (SceneObject* container = eventEntriesContainer.Get()) {
        if (auto* rect = container->GetComponent<engine::LayoutRect>())
            rect->MarkDirty();
    }
}

// Builds the line for one event and sets the bar's colour to match. Kinds without a case leave
// both as they were.
void MatchEventsDataController::DisplayMatchEventCommentary(MatchEvent event, std::string first,
                                                            std::string second, bool forHomeTeam) {
    first = Capitalised(std::move(first));
    second = Capitalised(std::move(second));
    const auto teamName = [forHomeTeam] {
        return platform::text::ToUpperInvariant(
            (forHomeTeam ? LiveMatch::HomeTeam() : LiveMatch::AwayTeam()).Name());
    };
    std::string text;
    switch (event) {
        case MatchEvent::GOAL:
            // This score is the one LiveMatch holds, not the count from the feed, so it can differ
            // from the score shown in the row.
            text = Joined({first, L("match/commentary/goal"), LiveMatch::ScoreString()});
            break;
        case MatchEvent::OWN_GOAL:
            text = Joined({first, L("match/commentary/own_goal"), LiveMatch::ScoreString()});
            break;
        case MatchEvent::KICKOFF:
            text = L("match/commentary/kickoff");
            break;
        case MatchEvent::PAUSE:
            text = L("match/commentary/pause");
            break;
        case MatchEvent::CORNER_KICK:
            text = Joined({teamName(), L("match/commentary/corner")});
            break;
        case MatchEvent::FREE_KICK:
            text = Joined({teamName(), L("match/commentary/freekick")});
            break;
        case MatchEvent::MISS:
            text = Joined({first, L("match/commentary/miss")});
            break;
        case MatchEvent::SUBSTITUTION:
            // The order is turned round: the second player is the one coming on and is named
            // first, as in "Roe ... Lee".
            text = Joined({second, L("match/commentary/substitution"), first});
            break;
        case MatchEvent::INJURY:
        case MatchEvent::HEAVY_INJURY:
            text = Joined({first, L("match/commentary/injury")});
            break;
        case MatchEvent::YELLOW_CARD:
            text = Joined({first, L("match/commentary/yellow_card")});
            break;
        case MatchEvent::RED_CARD:
            text = Joined({first, L("match/commentary/red_card")});
            break;
        default:
            // Returning here, rather than going on with an empty text, keeps the previous
            // commentary on screen.
            return;
    }
    if (auto* label = commentaryText.Get())
        label->SetText(text);
    auto* header = matchHeader.Get();
    if (header == nullptr)
        return;
    // A pause or a kick-off belongs to neither side, so the bar goes back to its neutral colour.
    if (event == MatchEvent::PAUSE || event == MatchEvent::KICKOFF) {
        header->ResetCommentaryBarColor();
    } else {
        header->UpdateCommentaryBarColor(forHomeTeam);
    }
}

// Clones the side's template into the feed container. Callers must handle null, which also comes
// back when the container or the entry component is missing.
MatchEventsDataController::MatchEventEntry* MatchEventsDataController::NewEntry(
    bool isHomeTeam, MatchEvent eventType) {
    SceneObject* templateObject =
        (isHomeTeam ? homeEventEntryTemplate : awayEventEntryTemplate).Get();
    SceneObject* container = eventEntriesContainer.Get();
    if (templateObject == nullptr || container == nullptr)
        return nullptr;
    SceneObject* object = engine::Instantiate(*templateObject, *container);
    if (object == nullptr)
        return nullptr;
    // A clone of a switched-off template starts switched off too.
    object->SetActive(true);
    auto* entry = object->GetComponent<MatchEventEntry>();
    if (entry == nullptr) {
        // Without the component the clone could not be filled or tracked in the list, so it is
        // removed and not left as a blank row.
        engine::Destroy(*object);
        return nullptr;
    }
    // The entry joins the list with its kind and side set before the caller fills it. The score in
    // AddEventEntry relies on this to count the new goal.
    eventEntries_.emplace_back(*entry);
    entry->MatchEventType = eventType;
    entry->IsHomeTeam = isHomeTeam;
    return entry;
}

// Index 0 puts the row above the older ones. The list keeps the order of adding, so the two run in
// opposite directions.
void MatchEventsDataController::PutFirst(MatchEventEntry& entry) const {
    entry.Object().SetIndexInParent(0);
    if (auto* rect = entry.Object().GetComponent<engine::LayoutRect>())
        rect->SetLocalScale({1.0F, 1.0F});
}

void MatchEventsDataController::AddEventEntry(
    bool isHomeTeam, const std::string& firstPlayerName, std::int32_t firstPlayerJerseyNumber,
    const std::string& secondPlayerName, std::int32_t secondPlayerJerseyNumber,
    const client_data::team::containers::TeamJerseyDataContainer& jersey, MatchEvent eventType,
    std::int32_t timeStamp, std::int32_t extraTime) {
    // From here on the new row is already part of the count that score() makes.
    MatchEventEntry* entry = NewEntry(isHomeTeam, eventType);
    if (entry == nullptr)
        return;
    entry->SetPlayer(firstPlayerName, firstPlayerJerseyNumber);
    entry->SetTimeStamp(timeStamp, extraTime);
    entry->SetJersey(jersey);
    // The running score: the goals in the feed, the new one included.
    const auto score = [this] {
        int home = 0;
        int away = 0;
        for (const auto& handle : eventEntries_) {
            const MatchEventEntry* e = handle.Get();
            if (e == nullptr || !IsGoal(e->MatchEventType))
                continue;
            // An away goal, an own goal named for home and a home goal give 0 - 1, 1 - 1 and 2 -
            // 1. The text is fixed when the row is made, so goals must arrive oldest first.
            ++(e->IsHomeTeam ? home : away);
        }
        return std::to_string(home) + " - " + std::to_string(away);
    };
    switch (eventType) {
        case MatchEvent::GOAL:
            entry->SetEventIcon(goalIcon);
            entry->AddScore(score());
            break;
        case MatchEvent::OWN_GOAL:
            entry->SetEventIcon(goalIcon);
            entry->AddScore(score());
            entry->AddOwnGoal();
            break;
        case MatchEvent::KICKOFF:
            entry->SetEventIcon(kickoffIcon);
            entry->HidePlayer();
            break;
        case MatchEvent::SUBSTITUTION:
            // Replaces the first player set above with the one coming on, then adds the first
            // player as the row's other name.
            entry->SetPlayer(secondPlayerName, secondPlayerJerseyNumber);
            entry->SetEventIcon(substitutionIcon);
            entry->AddPlayer(firstPlayerName, firstPlayerJerseyNumber);
            break;
        case MatchEvent::INJURY:
        case MatchEvent::HEAVY_INJURY:
            entry->SetEventIcon(injuryIcon);
            break;
        case MatchEvent::YELLOW_CARD:
            entry->SetEventIcon(yellowCardIcon);
            break;
        case MatchEvent::RED_CARD:
            entry->SetEventIcon(redCardIcon);
            break;
        default:
            break;
    }
    PutFirst(*entry);
}

// The row is marked MATCH_CARD, which IsGoal rejects, so it does not affect the score. It shows
// the card in place of a player and an event icon.
void MatchEventsDataController::AddCardEventEntry(MatchCardType matchCardType, bool isHomeTeam) {
    MatchEventEntry* entry = NewEntry(isHomeTeam, MatchEvent::MATCH_CARD);
    if (entry == nullptr)
        return;
    entry->ShowCard(matchCardType);
    const auto manager = MatchManager::Instance();
    // The minute is read from the match manager at the time of the call, and is 0 when there is
    // none.
    entry->SetTimeStamp(manager ? manager->MinutesPlayed() : 0,
                        manager ? manager->MinutesPlayedAdditionalTime() : 0);
    PutFirst(*entry);
}

// Hands the scene's plates, ball and container to the overlay manager. Parts not set in the scene
// are passed over one by one.
void MatchNamePlateDataController::LoadContent() {
    ++load_;
    const auto overlay = MatchOverlayManager::Instance();
    // Without an overlay there is nothing to hand over or to clear later, so the match end
    // listener is not registered either.
    if (!overlay)
        return;
    if (auto* plate = focusPlayerNamePlate.Get()) {
        // A plate is hidden before it is handed over, so it does not show until the overlay has a
        // player for it.
        plate->HidePlate();
        overlay->SetFocusPlayerNamePlate(*plate);
    }
    if (auto* plate = eventNamePlate.Get()) {
        plate->HidePlate();
        overlay->SetEventFocusPlayerNamePlate(*plate);
    }
    if (auto* plate = goalNamePlate.Get()) {
        plate->HidePlate();
        overlay->SetGoalFocusPlayerNamePlate(*plate);
    }
    if (auto* plate = specialAbilityNamePlate.Get()) {
        plate->HidePlate();
        overlay->SetSpecialAbilityFocusPlayerNamePlate(*plate);
    }
    if (SceneObject* ball = matchBall.Get())
        overlay->SetMatchBall(*ball);
    if (SceneObject* parent = selectedPlayerInfoParent.Get())
        overlay->SetSelectedPlayerInfoParent(*parent);
    // Runs after the handover, so the clearing reaches the plates just given.
    overlay->ClearAllFocusPlayersAndHideNamePlates();
    const engine::Handle<MatchNamePlateDataController> self(*this);
    const std::uint64_t load = load_;
    MatchService::RegisterMatchEndCallback([self, load](MatchOutcome) {
        if (!self || self->load_ != load)
            return;
        // The manager is looked up again, since the one found at load may be gone by the end of
        // the match.
        if (const auto manager = MatchOverlayManager::Instance()) {
            manager->ClearSelectedPlayer();
            manager->ClearAllFocusPlayersAndHideNamePlates();
        }
    });
}

}  // namespace game::screens::match::events
