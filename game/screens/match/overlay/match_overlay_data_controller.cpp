/*
 * Drives what is laid over a running match: substitution plates, pause notices, star markers on
 * the pitch and the quick substitution popup. Loading content resets this state and registers
 * callbacks with the match service and the user's team, while match manager events are subscribed
 * on wake. Match events pass through playback before they reach the handler, which turns them into
 * plates or timed notices. Stars and the low energy check depend on the pitch page being current,
 * whereas suggestions pushed by the team are shown away from it. A load counter ties the
 * registered callbacks to the content they were made for.
 */
#include "game/screens/match/overlay/match_overlay_data_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client_data/match/live/live_player_data_container.h"
#include "client_data/match/live/live_stream_records.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/pitch/match_player.h"
#include "game/views/match/plates/name_plates.h"
#include "game/views/match/plates/timed_steps.h"
#include "game/views/match/state/match_event_playback.h"
#include "game/views/match/state/match_manager.h"
#include "game/views/match/team_panel/quick_substitution_popup.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team.h"
#include "platform/text/format.h"

namespace game::screens::match::overlay {

namespace {

using client_data::match::requests::MatchSummaryRequests;
using engine::SceneObject;
using framework::core::events::Handler;
using live_match::match::LiveMatch;
using live_match::service::MatchService;
using views::match::MatchManager;
using views::match::overlay::CompetingOverlayElementType;
using views::match::overlay::MatchOverlayManager;
using MatchEvent = client_data::match::live::LiveMatchEventDataContainer::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using MatchType = ::Enum::Services::Match::MatchType;
using MatchPlayer = MatchOverlayDataController::MatchPlayer;

// Does nothing when the handle no longer leads to an object, so callers can pass optional scene
// references unchecked.
void SetShown(const engine::Handle<SceneObject>& object, bool shown) {
    if (SceneObject* alive = object.Get()) alive->SetActive(shown);
}

std::string Term(const char* term) { return shell::localization::LocalizationManager::Term(term); }

// The side's shown dots, best skill average first (list order among equals).
std::vector<engine::Handle<MatchPlayer>> BestShownDots(const MatchManager::Dots& dots) {
    // Raw pointers serve only for the sort inside this call. The result is turned back into
    // handles because the star animation uses it over many frames, during which a dot may go away.
    std::vector<MatchPlayer*> shown;
    for (const auto& dot : dots) {
        SceneObject* object = dot.Get();
        if (object == nullptr || !object->IsActiveInHierarchy()) continue;
        if (auto* player = object->GetComponent<MatchPlayer>()) shown.push_back(player);
    }
    // The sort has to be stable for the list order among equal averages to hold. With averages 80,
    // 85, 80 the result is the second dot, then the first, then the third.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const MatchPlayer* a, const MatchPlayer* b) { return a->SkillAverage() > b->SkillAverage(); });
    // A side with fewer shown dots has stars on as many as there are.
    if (shown.size() > MatchOverlayDataController::PLAYER_STARS_TO_SHOW)
        shown.resize(MatchOverlayDataController::PLAYER_STARS_TO_SHOW);
    std::vector<engine::Handle<MatchPlayer>> handles;
    for (MatchPlayer* player : shown) handles.emplace_back(*player);
    return handles;
}

// Shows (or hides) the star of every dot below `y`, a fraction of the pitch.
void SweepStars(const std::vector<engine::Handle<MatchPlayer>>& stars, double y, bool show) {
    // The sweep starts from the whole list on every call, so a dot already passed gets ShowStar or
    // HideStar again each frame. With y at 0.5, a dot anchored at 0.3 is switched and one at 0.5
    // is left for a later frame.
    for (const auto& handle : stars) {
        MatchPlayer* dot = handle.Get();
        if (dot == nullptr) continue;
        if (engine::LayoutRect::On(dot->Object()).AnchorMin().y >= y) continue;
        show ? dot->ShowStar() : dot->HideStar();
    }
}

}  // namespace

MatchOverlayDataController::MatchOverlayDataController() = default;
MatchOverlayDataController::~MatchOverlayDataController() = default;

// Without a match manager nothing is subscribed and subscribed_ is not set, which makes
// OnDestroyed return at once. The handlers here must match the ones removed there.
void MatchOverlayDataController::OnWake() {
    const auto manager = MatchManager::Instance();
    if (!manager) return;
    manager->OnMatchClockTick.Subscribe(Handler<>::Of(*this, &MatchOverlayDataController::OnMatchClockTick));
    manager->OnFirstBallReceived.Subscribe(Handler<>::Of(*this, &MatchOverlayDataController::FirstBallReceived));
    manager->OnShootOutBegin.Subscribe(Handler<>::Of(*this, &MatchOverlayDataController::ShowShootOut));
    subscribed_ = true;
}

void MatchOverlayDataController::OnDestroyed() {
    if (!subscribed_) return;
    // The manager is looked up again and may be gone by now, in which case there is nothing left
    // to unsubscribe from.
    if (const auto manager = MatchManager::Instance()) {
        manager->OnMatchClockTick.Unsubscribe(Handler<>::Of(*this, &MatchOverlayDataController::OnMatchClockTick));
        manager->OnFirstBallReceived.Unsubscribe(Handler<>::Of(*this, &MatchOverlayDataController::FirstBallReceived));
        manager->OnShootOutBegin.Unsubscribe(Handler<>::Of(*this, &MatchOverlayDataController::ShowShootOut));
    }
}

// Puts the overlay back to its state before a match and binds it to the match in the data context.
// The counter has to rise before RegisterCallbacks, which captures its new value.
void MatchOverlayDataController::LoadContent() {
    ++load_;
    // With no data context the id becomes empty rather than keeping the one from the previous
    // load.
    matchGUID_ = DataContext() ? DataContext()->ID() : std::string();
    const auto overlay = MatchOverlayManager::Instance();
    if (auto* plate = refereePlate.Get()) {
        plate->Object().SetActive(false);
        if (overlay) overlay->SetRefereePlate(*plate);
    }
    if (SceneObject* plate = offsidePlate.Get()) {
        plate->SetActive(false);
        if (overlay) overlay->SetOffsidePlate(*plate);
    }
    if (auto* plate = homeTeamSubstitutionNamePlate.Get()) plate->ResetPlate();
    if (auto* plate = awayTeamSubstitutionNamePlate.Get()) plate->ResetPlate();
    SetShown(pauseNotificationOverlay, false);
    if (overlay) overlay->LockAndHideAll();
    // Cleared here and set by the KICKOFF event. While it is false, a first ball may still bring
    // out the stars.
    matchActive_ = false;
    quickSubstitutionSuggestionMade_ = false;
    if (auto* popup = quickSubstitutionPopup.Get()) popup->Object().SetActive(false);
    RegisterCallbacks();
}

void MatchOverlayDataController::RegisterCallbacks() {
    const engine::Handle<MatchOverlayDataController> self(*this);
    const std::uint64_t load = load_;
    // Yields the controller only if it is alive and still on the load that registered the
    // callback. If load_ was 1 at registration and content is loaded again, load_ is 2 and the old
    // callback gets null and does nothing.
    const auto current = [self, load]() -> MatchOverlayDataController* {
        return self && self->load_ == load ? self.Get() : nullptr;
    };
    LiveMatch::UsersTeam().RegisterQuickSubstitutionSuggestionCallback(
        [current](LivePlayerDataContainer playerToReplace, LivePlayerDataContainer substitute) {
            if (auto* me = current()) me->TryMakeQuickSubstitutionSuggestion(substitute, playerToReplace);
        });
    MatchService::RegisterMatchEndCallback([current](MatchOutcome) {
        auto* me = current();
        if (me == nullptr) return;
        // The final whistle waits for the reply to this request, whose match type is not used. The
        // check is made again in the reply because content may have been reloaded in the meantime.
        me->DataRequest(
            &MatchSummaryRequests::RequestGetMatchType, [current](MatchType) {
                if (auto* alive = current()) alive->ShowFinalWhistle();
            },
            {}, MatchSummaryRequests::Id(me->matchGUID_));
    });
    MatchService::RegisterMatchEventCallback([current](std::vector<LiveMatchEventDataContainer> events) {
        if (current() == nullptr) return;
        // Playback calls back per event, so the load is checked for each one and not just when the
        // batch arrives. A reload halfway through drops the remaining events.
        views::match::PlayBackMatchEvents(std::move(events), [current](const LiveMatchEventDataContainer& event) {
            if (auto* me = current()) me->HandleMatchEvent(event);
        });
    });
    MatchService::RegisterAdditionalTimeCallback([current](std::int32_t minutes) {
        if (auto* me = current()) me->ShowAdditionalTime(minutes);
    });
}

void MatchOverlayDataController::HandleMatchEvent(const LiveMatchEventDataContainer& data) {
    switch (data.GetMatchEvent()) {
        case MatchEvent::KICKOFF:
            matchActive_ = true;
            break;
        case MatchEvent::SUBSTITUTION: {
            const bool home = data.IsHomeTeam();
            // Picks the plate by side; a missing plate ends the case before the overlay is asked
            // to show anything.
            auto* plate = (home ? homeTeamSubstitutionNamePlate : awayTeamSubstitutionNamePlate).Get();
            if (plate == nullptr) break;
            if (const auto overlay = MatchOverlayManager::Instance()) {
                overlay->ShowOverlayElement(
                    home ? CompetingOverlayElementType::HOME_TEAM_BENCH : CompetingOverlayElementType::AWAY_TEAM_BENCH,
                    plate->Object());
            }
            const auto& first = data.FirstEventPlayer();
            const auto& second = data.SecondEventPlayer();
            // Fills the plate whether or not an overlay manager exists, since the manager only
            // handles showing the element among competing ones.
            plate->Show(first.LastName(), first.JerseyNumber(), second.LastName(), second.JerseyNumber());
            break;
        }
        case MatchEvent::PAUSE:
            ShowHalfTime();
            break;
        case MatchEvent::EXTRA_TIME:
            ShowExtraTime();
            break;
        default:
            break;
    }
}

// Shared by the timed notices. A notice that arrives while overlay elements are not allowed is
// dropped, not queued, and its icon and text stay untouched.
void MatchOverlayDataController::ShowPauseNotification(bool icon, const std::string& text, double duration) {
    const auto overlay = MatchOverlayManager::Instance();
    SceneObject* notice = pauseNotificationOverlay.Get();
    if (!overlay || !overlay->AllowOverlayElements() || notice == nullptr) return;
    overlay->ShowOverlayElementForDuration(CompetingOverlayElementType::NO_COMPETITION, *notice, duration);
    SetShown(pauseNotificationIcon, icon);
    if (auto* label = pauseNotificationText.Get()) label->SetText(text);
}

void MatchOverlayDataController::ShowHalfTime() {
    ShowPauseNotification(true, Term(HALF_TIME_TERM), NOTIFICATION_DURATION_HALF_TIME);
}

void MatchOverlayDataController::ShowExtraTime() {
    ShowPauseNotification(true, Term(EXTRA_TIME_TERM), NOTIFICATION_DURATION_EXTRA_TIME);
}

void MatchOverlayDataController::ShowAdditionalTime(int additionalMinutes) {
    // The minutes are formatted into the text and no icon is shown, unlike the half time, extra
    // time and shoot-out notices.
    ShowPauseNotification(false, platform::text::Format(ADDITIONAL_TIME_TEXT, additionalMinutes),
                          NOTIFICATION_DURATION_ADDITIONAL_TIME);
}

void MatchOverlayDataController::ShowShootOut() {
    ShowPauseNotification(true, Term(SHOOT_OUT_TERM), NOTIFICATION_DURATION_SHOOT_OUT);
}

// Differs from the other notices in that it does not ask AllowOverlayElements and hides everything
// else first. It uses the untimed show call, so the delayed step below has to take the notice
// down.
void MatchOverlayDataController::ShowFinalWhistle() {
    const auto overlay = MatchOverlayManager::Instance();
    if (overlay) overlay->LockAndHideAll();
    SceneObject* notice = pauseNotificationOverlay.Get();
    if (notice != nullptr && overlay) overlay->ShowOverlayElement(CompetingOverlayElementType::NO_COMPETITION, *notice);
    SetShown(pauseNotificationIcon, true);
    if (auto* label = pauseNotificationText.Get()) label->SetText(Term(FINAL_WHISTLE_TERM));
    // Triggers OnFinalWhistle only after the notice has had its time, so listeners on the manager
    // react once it is hidden. This step is scheduled even when the notice object is missing, so
    // the event does not depend on it.
    views::match::plates::InvokeGlobalLater(*this, NOTIFICATION_DURATION_FINAL_WHISTLE,
                                            [](MatchOverlayDataController& me) {
                                                SetShown(me.pauseNotificationOverlay, false);
                                                if (const auto manager = MatchManager::Instance())
                                                    manager->OnFinalWhistle.Trigger();
                                            });
}

// A missing page root counts as not being on the pitch page. That blocks the stars and the check
// in OnUpdate, but lets TryMakeQuickSubstitutionSuggestion go on.
bool MatchOverlayDataController::OnPitchPage() const {
    const shell::pages::ContentPageRoot* pages = contentPageRoot.Get();
    return pages != nullptr && pages->CurrentPage() == MATCH_PAGE_INDEX;
}

void MatchOverlayDataController::FirstBallReceived() { OnFirstBallReceived(); }

void MatchOverlayDataController::OnFirstBallReceived() {
    // Stars belong to the time before the KICKOFF event has been played back; later first balls
    // are ignored until content is loaded again.
    if (!matchActive_ && OnPitchPage()) ShowStars();
}

void MatchOverlayDataController::ShowStars() {
    const auto manager = MatchManager::Instance();
    if (!manager || !Object().IsActiveInHierarchy()) return;
    // A sweep still running must stop first, or two routines would show and hide stars against
    // each other.
    if (starRoutine_.IsRunning()) StopRoutine(starRoutine_);
    stars_ = BestShownDots(manager->HomeTeamPlayers());
    // Selection is made per side, so a weaker team still gets its own stars. The list holds at
    // most twice PLAYER_STARS_TO_SHOW.
    for (auto& away : BestShownDots(manager->AwayTeamPlayers())) stars_.push_back(std::move(away));
    starRoutine_ = StartRoutine(AnimateStars(this, stars_));
}

void MatchOverlayDataController::HideStars() {
    if (starRoutine_.IsRunning()) StopRoutine(starRoutine_);
    const auto manager = MatchManager::Instance();
    if (!manager) return;
    // Covers the dots of both sides instead of stars_, so a star is cleared even if its dot is not
    // in the latest selection.
    for (const auto* side : {&manager->HomeTeamPlayers(), &manager->AwayTeamPlayers()}) {
        for (const auto& dot : *side) {
            SceneObject* object = dot.Get();
            if (auto* player = object ? object->GetComponent<MatchPlayer>() : nullptr) player->HideStar();
        }
    }
}

// The star list is taken by value so that the suspended routine owns its copy and is unaffected
// when ShowStars refills stars_. The controller is a plain pointer read after each resume, so it
// must outlive the routine.
engine::Routine MatchOverlayDataController::AnimateStars(MatchOverlayDataController* self,
                                                         std::vector<engine::Handle<MatchPlayer>> stars) {
    // In from the bottom edge, a while, out the same way.
    for (int pass = 0; pass < 2; ++pass) {
        const bool show = pass == 0;
        const double duration = show ? FADE_IN_DURATION : FADE_OUT_DURATION;
        double timePassed = 0.0;
        double y = 0.0;
        while (y < 1.0) {
            co_await engine::NextFrame{};
            timePassed += self->Loop().FrameTime().TotalSeconds();
            // Progress follows elapsed time, not frame count: with a duration of 2 seconds, 0.5
            // seconds passed gives y = 0.25. The last step reaches or exceeds 1.0 and is still
            // swept before the loop ends, which catches dots near the top.
            y = timePassed / duration;
            SweepStars(stars, y, show);
        }
        if (show) co_await engine::WaitSeconds(STARS_DURATION);
    }
}

void MatchOverlayDataController::OnMatchClockTick() {
    if (auto* popup = quickSubstitutionPopup.Get()) popup->OnMatchClockTick();
}

// Runs per frame, so the cheap flag and page tests come first. The low energy check is made once
// the match has reached the set minute and the pitch page is open.
void MatchOverlayDataController::OnUpdate() {
    if (quickSubstitutionSuggestionMade_ || !OnPitchPage()) return;
    const auto manager = MatchManager::Instance();
    if (!manager || manager->MinutesPlayed() < MAKE_LOW_ENERGY_SUBSTITUTION_SUGGESTIONS_AFTER) return;
    if (IsTutorialMatch()) return;
    TrySuggestLowestEnergyPlayerForQuickSubstitution(false);
}

void MatchOverlayDataController::TrySuggestLowestEnergyPlayerForQuickSubstitution(bool isTutorial) {
    // Set before any test, so this is a single attempt per load even when it ends without a
    // suggestion. Otherwise OnUpdate would repeat the team lookup every frame.
    quickSubstitutionSuggestionMade_ = true;
    const auto& team = LiveMatch::UsersTeam();
    const LivePlayerDataContainer tired = team.GetLowestEnergyPlayer();
    // An empty GUID means there is no player to suggest. The energy limit is waived for the
    // tutorial, where the lowest energy player is used however fresh he is.
    if (tired.GUID().empty() || (tired.Energy() > QUICK_SUBSTITUTION_ENERGY_TRESHOLD && !isTutorial)) return;
    LivePlayerDataContainer substitute;
    if (team.GetSubstituteForPlayer(tired.GUID(), substitute))
        MakeQuickSubstitutionSuggestion(substitute, tired, isTutorial);
}

// The counterpart of OnUpdate, which needs the pitch page to be open. It neither reads nor sets
// quickSubstitutionSuggestionMade_, so a suggestion pushed by the team does not use up the low
// energy attempt.
void MatchOverlayDataController::TryMakeQuickSubstitutionSuggestion(const LivePlayerDataContainer& substitutePlayer,
                                                                    const LivePlayerDataContainer& playerToReplace) {
    // On the pitch page the tired dot's own pop serves instead.
    if (IsTutorialMatch() || OnPitchPage()) return;
    MakeQuickSubstitutionSuggestion(substitutePlayer, playerToReplace, false);
}

void MatchOverlayDataController::MakeQuickSubstitutionSuggestion(const LivePlayerDataContainer& substitutePlayer,
                                                                 const LivePlayerDataContainer& playerToReplace,
                                                                 bool isTutorial) {
    const auto& team = LiveMatch::UsersTeam();
    // Zero, one or two swaps let the suggestion through; from the third on nothing is suggested.
    if (team.PlayerSwaps().size() > 2) return;
    const auto overlay = MatchOverlayManager::Instance();
    if (!overlay) return;
    if (!overlay->AllowOverlayElements()) {
        // While elements are not allowed the call repeats itself after a delay until they are.
        // Both players are captured by value because the caller's references will be gone by then.
        // Each retry starts from the top, so swaps made while waiting count against the limit.
        views::match::plates::InvokeGlobalLater(
            *this, SUGGESTION_RETRY_SECONDS,
            [substitutePlayer, playerToReplace, isTutorial](MatchOverlayDataController& me) {
                me.MakeQuickSubstitutionSuggestion(substitutePlayer, playerToReplace, isTutorial);
            });
        return;
    }
    auto* popup = quickSubstitutionPopup.Get();
    if (popup == nullptr) return;
    overlay->ShowOverlayElement(CompetingOverlayElementType::NO_COMPETITION, popup->Object());
    popup->SetJerseyAndEmblem(substitutePlayer, playerToReplace, team.Jersey(), team.Emblem());
    // The last argument is the inverse of isTutorial, so a tutorial suggestion passes false.
    popup->ShowSubstitutionSuggestion(substitutePlayer, playerToReplace, !isTutorial);
}

}  // namespace game::screens::match::overlay
