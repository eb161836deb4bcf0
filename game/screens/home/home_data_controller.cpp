/*
 * Drives the home screen: it asks HomeScreenRequests for data and hands the answers to widgets
 * held through handles that can go empty. RefreshEverything is the entry point. Its cheap parts
 * run at each call, while challenges, team details and the upcoming match wait until nextUpdate_
 * has passed. The match chain goes from claiming a hidden qualification reward to
 * UpcomingMatchAnswered, through a match or season view to RefreshLeague, which settles the two
 * qualification flags that RefreshObjectStates turns into visibility. Answers arrive later, so
 * callbacks look the controller up again before touching it. Tutorial steps run beside this and
 * point the highlighter at the same widgets.
 */
#include "game/screens/home/home_data_controller.h"

#include <algorithm>
#include <utility>

#include "client_data/account/cache/external_tokens.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "client_data/events/subscribable_event_manager.h"
#include "engine/loop/timed_actions.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/rewards/records/season_pass_data_containers.h"
#include "engine/widgets/text_label.h"
#include "platform/unicode/case_mapping.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/home/home_screen_requests.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/bars/bar_manager.h"
#include "game/shell/bars/bottom_bar_data_controller.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/views/challenge/play_challenge_widget.h"
#include "game/views/facilities/facility_views.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/views/home/upcoming_match_opponent_lineup.h"
#include "game/views/home/upcoming_match_views.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/profile/profile_views.h"
#include "game/views/league/league_button_widget.h"
#include "game/views/league/league_emblem.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/season_pass/season_pass_views.h"

namespace game::screens::home {

using client_data::league::LeagueDataContainer;
using client_data::match::records::UpcomingMatchDataContainer;
using client_data::onboarding::QualificationRoundState;
using framework::core::app_events::EventManager;
using framework::core::events::Handler;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using Rounds = HomeScreenRequests::Qualification::RoundList;
using framework::core::identifiers::PreferenceIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using services::preferences::PreferenceUtilities;

namespace {

// An empty handle is skipped, so callers can toggle widgets without checking them first. For a
// handle to a SceneObject this overload wins over the template below, because C++ prefers a
// non-template function when both match equally well.
void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(active);
}

// For component handles: a component is shown or hidden through the scene object that owns it, so
// anything else on that object is switched along with it.
template <class T>
void SetActive(const engine::Handle<T>& component, bool active) {
    if (T* live = component.Get()) live->Object().SetActive(active);
}

// A label whose handle is empty is left out silently, as with SetActive.
void SetText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* live = label.Get()) live->SetText(text);
}

}  // namespace

// Receives lobby events in place of the controller. The subscription is tied to this small shared
// object, which reaches the controller through a handle, so an event that comes after the
// controller is gone does nothing.
struct HomeDataController::Listener {
    engine::Handle<HomeDataController> self;
    void LobbyUpdated() {
        if (HomeDataController* live = self.Get()) live->RefreshChallengeButton();
    }
};

// Index 0 is where the upcoming match ticket sits. Used both when the screen is entered and before
// the tutorial highlights that ticket, so that it is the one in view.
void HomeDataController::ScrollTicketsToUpcomingMatch() {
    if (auto* tickets = ticketContainer.Get()) tickets->SetTarget(0, false);
}

void HomeDataController::TransitionedTo() {
    ScrollTicketsToUpcomingMatch();
    // A listener that already exists means the subscription is in place. Without this return, a
    // second call would subscribe again and overwrite listener_, and TransitionedFrom could then
    // remove just the newer one.
    if (listener_) return;
    listener_ = std::make_shared<Listener>(Listener{engine::Handle<HomeDataController>(*this)});
    client_data::events::SubscribableEventManager::OnCupLobbyUpdated().Subscribe(listener_, &Listener::LobbyUpdated);
}

// Ends what TransitionedTo began. It can be called more than once: the screen may be left first
// and destroyed later, and the second call finds listener_ empty and returns.
void HomeDataController::TransitionedFrom() {
    if (!listener_) return;
    // Must be given the same listener object and method that were subscribed, so listener_ is
    // reset after this call and not before it.
    client_data::events::SubscribableEventManager::OnCupLobbyUpdated().Desubscribe(listener_, &Listener::LobbyUpdated);
    listener_.reset();
}

// Reached from two sides: from RefreshEverything when its timer has run out, and from Listener
// whenever the cup lobby changes, which does not wait for that timer.
void HomeDataController::RefreshChallengeButton() {
    DataRequest(
        HomeScreenRequests::Current()->RequestGetChallenges,
        [self = engine::Handle<HomeDataController>(*this)](HomeScreenRequests::Challenges::InfoArray challenges) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            if (auto* widget = live->playChallengeWidget.Get()) widget->Refresh(challenges);
        },
        {});
}

// Subscriptions made here last for the life of the controller, unlike the lobby listener, which
// lives only between TransitionedTo and TransitionedFrom. Each one made here needs its counterpart
// in OnDestroyed.
void HomeDataController::OnWake() {
    if (const auto events = EventManager::Instance()) {
        events->OnMatchUpdate.Subscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
        events->OnLogIn.Subscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
        events->OnLogOut.Subscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
    }
    if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
        // The hook captures a handle and not a bare this, so a reload that comes after the
        // controller has gone finds nothing to update.
        manager->SetReloadHook(framework::core::scene_type::SceneType::HOME,
                               [self = engine::Handle<HomeDataController>(*this)] {
                                   if (HomeDataController* live = self.Get()) live->ForceNextUpdate();
                               });
    }
}

// Mirrors OnWake. The handlers are built afresh from the same object and method, which is what
// identifies the subscription to remove, so a handler changed in one place has to be changed in
// the other.
void HomeDataController::OnDestroyed() {
    if (const auto events = EventManager::Instance()) {
        events->OnMatchUpdate.Unsubscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
        events->OnLogIn.Unsubscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
        events->OnLogOut.Unsubscribe(Handler<>::Of(*this, &HomeDataController::ForceNextUpdate));
    }
    if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
        manager->SetReloadHook(framework::core::scene_type::SceneType::HOME, {});
    }
    // Covers a controller destroyed while its screen is still showing, when the lobby listener
    // would otherwise stay subscribed.
    TransitionedFrom();
}

namespace {

using guided_content::tutorial::Highlighter;
using Identifier = framework::core::identifiers::UniqueIdentifier<>;
using HeaderImage = shell::references::TutorialHeaderImageType;
using SceneType = framework::core::scene_type::SceneType;
namespace steps = framework::core::identifiers;

// Says which object a tutorial step points at, without holding the object itself: the table of
// steps is shared and static, while the widgets belong to one controller. TutorialStateRefreshed
// turns each value into an object in a switch without a default, so a new value needs a case
// there.
enum class Target {
    TEAM_HIGHLIGHT,
    PREPARATION_BAR,
    QUALIFICATION_PLAY_BUTTON,
    REGISTERED,
    UPCOMING_MATCH,
    MISSIONS_BUTTON,
    CHALLENGE_BUTTON,
    BOTTOM_BAR,
    TOP_BAR_INVENTORY,
};

// One row of the table below. Rows are filled by position, so the order of the fields matters, and
// a row that sets a late field has to spell out those before it. The NEXT_OPPONENT row names
// SceneType::TEMPLATE just to get to visibleOnly.
struct TutorialStep {
    // A function and not an identifier, so the identifier is fetched when the step is used and
    // building the table does not depend on it. The same identifier triggers the step, is passed
    // to the highlighter and, for REGISTERED, finds the object.
    const Identifier& (*subState)();
    Target target;
    // A localization key, not the text shown. Highlight looks it up at the moment of display, so
    // the static table does not fix a language.
    const char* tooltip;
    // Empty: no header.
    const char* header = "";
    std::optional<HeaderImage> headerImage = std::nullopt;
    // Read only for Target::BOTTOM_BAR, where it picks the bar button by the scene it leads to.
    // Rows with another target keep the default, which has no effect on them.
    SceneType bottomBarScene = SceneType::TEMPLATE;
    // When true, Highlight asks for VISIBLE target visibility; when false, the highlighter's own
    // default setting stays.
    bool visibleOnly = false;
};

using T = steps::TutorialStateIdentifiers;

// The home steps in the order they are offered. The first (HOME_GENERIC) has
// its own texts, filled with the team's name.
const std::vector<TutorialStep>& TutorialSteps() {
    // Built on the first call and kept from then on. TutorialStateRefreshed hands references to
    // these rows to callbacks that may run later, so the table must stay static and must not be
    // changed after it is built.
    static const std::vector<TutorialStep> table{
        {&T::ExplainTeamPreparation::Optional::GO_TO_PREPARATION, Target::PREPARATION_BAR,
         "tutorial/new/explain_home/preparation", "general/preparation"},
        {&T::PerformTeamTraining::Optional::GO_TO_CLUB, Target::BOTTOM_BAR, "tutorial/perform_team_training/go_to_club", "",
         std::nullopt, SceneType::CLUB},
        {&T::StartQualificationMatch::Optional::GO_TO_UPCOMING_MATCH, Target::QUALIFICATION_PLAY_BUTTON,
         "tutorial/new/start_first_match/press_play", "tutorial/new/start_first_match/press_play_header"},
        {&T::ExplainTeamLineup::Optional::GO_TO_TEAM, Target::BOTTOM_BAR, "tutorial/new/explain_lineup/go_to_lineup",
         "team/lineup", HeaderImage::JERSEY, SceneType::TEAM},
        {&T::AnalyzePlayer::Optional::GO_TO_TEAM, Target::BOTTOM_BAR, "tutorial/analyze_player/go_to_squad", "",
         std::nullopt, SceneType::TEAM},
        {&T::ClaimSpecialAbility::Optional::GO_TO_TEAM, Target::BOTTOM_BAR, "tutorial/analyze_player/go_to_squad", "",
         std::nullopt, SceneType::TEAM},
        {&T::ExplainTeamLineupContinued::Optional::GO_TO_TEAM, Target::BOTTOM_BAR, "tutorial/analyze_player/go_to_squad",
         "", std::nullopt, SceneType::TEAM},
        {&T::ExplainBoostEnergy::Optional::GO_TO_TEAM, Target::BOTTOM_BAR, "tutorial/analyze_player/go_to_squad", "",
         std::nullopt, SceneType::TEAM},
        {&T::SelectMatchCard::Optional::GO_TO_UPCOMING_MATCH, Target::REGISTERED,
         "tutorial/new/start_second_match/press_play", "tutorial/new/start_second_match/the_final_header"},
        {&T::ExplainPromotion::CLAIM_PROMOTION, Target::QUALIFICATION_PLAY_BUTTON, "league/promoted"},
        {&T::ExplainPromotion::LEAGUE_WIDGET, Target::REGISTERED, "tutorial/new/explain_league/league_widget",
         "general/league", HeaderImage::LEAGUE},
        {&T::ExplainPromotion::NEXT_OPPONENT, Target::UPCOMING_MATCH, "tutorial/new/explain_league/next_opponent",
         "general/league", HeaderImage::LEAGUE, SceneType::TEMPLATE, true},
        {&T::ClaimStartPack::Optional::GO_TO_SHOP, Target::BOTTOM_BAR, "tutorial/new/starter_pack/go_to_shop", "",
         std::nullopt, SceneType::SHOP},
        {&T::OpenStartPack::Optional::GO_TO_INVENTORY, Target::TOP_BAR_INVENTORY,
         "tutorial/explain_inventory/go_to_inventory"},
        {&T::ExplainMissions::Optional::GO_TO_MISSIONS, Target::MISSIONS_BUTTON,
         "tutorial/new/explain_missions/go_to_missions", "general/missions"},
        {&T::SignAcademyPlayer::Optional::GO_TO_CLUB, Target::BOTTOM_BAR, "tutorial/sign_academy_player/go_to_club", "",
         std::nullopt, SceneType::CLUB},
        {&T::ExplainTransfer::Optional::GO_TO_CLUB, Target::BOTTOM_BAR, "tutorial/explain_transfer/go_to_club", "",
         std::nullopt, SceneType::CLUB},
        {&T::QueueChallengeMatch::Optional::GO_TO_CHALLENGE, Target::CHALLENGE_BUTTON,
         "tutorial/queue_challenge_match/go_to_challenge"},
        {&T::UpgradeArena::Optional::GO_TO_CLUB, Target::BOTTOM_BAR, "tutorial/upgrade_arena/go_to_club", "",
         std::nullopt, SceneType::CLUB},
        {&T::ExplainInventory::Optional::GO_TO_INVENTORY, Target::TOP_BAR_INVENTORY,
         "tutorial/explain_inventory/go_to_inventory"},
    };
    return table;
}

// Shows one table step on an object that has already been found. Callers pass null when a widget,
// bar or button is missing, and the step is then simply not shown.
void Highlight(engine::SceneObject* target, const TutorialStep& step) {
    const auto highlighter = Highlighter::Instance();
    if (target == nullptr || !highlighter) return;
    using shell::localization::LocalizationManager;
    Highlighter::TutorialSettings settings;
    if (step.visibleOnly) settings.TargetVisibility = Highlighter::Visibility::VISIBLE;
    // The header pointer is not null by default but points at an empty string, so its first
    // character tells whether there is a key. Looking up an empty key is avoided this way.
    if (*step.header != '\0') settings.Header = LocalizationManager::Term(step.header);
    if (step.headerImage) {
        const auto images = shell::references::ImageReferenceManager::Instance();
        if (images) settings.HeaderSuffixImage = images->GetImage(*step.headerImage);
    }
    highlighter->HighlightTutorial(*target, LocalizationManager::Term(step.tooltip), step.subState(), std::move(settings));
}

// Builds rich text for one word in a tooltip: the translated term in bold, a space, then the named
// sprite. The no-break part keeps the icon on the same line as its word. With "general/trophies"
// and "Trophy" it yields the translated word followed by the Trophy sprite.
std::string Emphasised(const std::string& term, const char* sprite) {
    return "<style=\"Bold (700)\"><nobr>" + shell::localization::LocalizationManager::Term(term) + " <sprite name=\"" +
           sprite + "\"></nobr></style>";
}

}  // namespace

// Handles the first tutorial step on its own, since its header contains the team name and has to
// wait for a request. The other steps have fixed keys and go through Highlight.
void HomeDataController::HighlightHomeGeneric() {
    DataRequest(
        HomeScreenRequests::Current()->RequestGetTeamName,
        [self = engine::Handle<HomeDataController>(*this)](std::optional<std::string> name) {
            // Both the controller and the highlighter are looked up inside the callback, because
            // either may have gone while the name was being fetched.
            HomeDataController* live = self.Get();
            const auto highlighter = Highlighter::Instance();
            if (live == nullptr || !highlighter) return;
            engine::SceneObject* target = live->teamHighlightRoot.Get();
            if (target == nullptr) return;
            using shell::localization::LocalizationManager;
            using toolkit::basics::StringExtensions;
            // The two emphasised terms fill the parameters of the first text in this order, skill
            // level and then trophies. The intro follows as a separate paragraph after an empty
            // line.
            const std::string tooltip =
                StringExtensions::InsertParameters(LocalizationManager::Term("tutorial/new/explain_home/club"),
                                                   std::vector<std::string>{Emphasised("general/skill_level", "Star overall"),
                                                                            Emphasised("general/trophies", "Trophy")}) +
                "\n\n" + LocalizationManager::Term("tutorial/new/explain_home/intro");
            Highlighter::TutorialSettings settings;
            // The upper-casing is done by the Unicode helper and not byte by byte, so letters
            // outside ASCII in a team name are handled too. When there is no name, the header is
            // filled with an empty string and the step is still shown.
            const std::string upperName = platform::unicode::ToUpper(name.value_or(""));
            settings.Header = StringExtensions::InsertParameters(
                LocalizationManager::Term("tutorial/explain_home/home_generic_header"), std::vector<std::string>{upperName});
            settings.TargetVisibility = Highlighter::Visibility::VISIBLE;
            settings.ButtonText = LocalizationManager::Term("tutorial/start_onboarding");
            settings.ShowSkipButton = true;
            highlighter->HighlightTutorial(*target, tooltip, TutorialStateIdentifiers::ExplainHome::HOME_GENERIC(),
                                           std::move(settings));
        },
        {});
}

// Offers the steps to the tutorial manager one after another, the generic one first and then the
// table in its order. The manager calls back for a step it accepts, and only then is the target
// looked up, so the widgets need not be ready when this method runs.
void HomeDataController::TutorialStateRefreshed() {
    const auto tutorials = guided_content::tutorial::TutorialManager::Instance();
    if (!tutorials) return;
    const engine::Handle<HomeDataController> self(*this);
    tutorials->TryTriggerTutorialState(TutorialStateIdentifiers::ExplainHome::HOME_GENERIC(), [self] {
        if (HomeDataController* live = self.Get()) live->HighlightHomeGeneric();
    });
    for (const TutorialStep& step : TutorialSteps()) {
        // Capturing the row by reference is valid even if the callback runs much later, because
        // the table is static. The controller is captured as a handle, since it may not live that
        // long.
        tutorials->TryTriggerTutorialState(step.subState(), [self, &step] {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            switch (step.target) {
                case Target::TEAM_HIGHLIGHT: Highlight(live->teamHighlightRoot.Get(), step); break;
                case Target::PREPARATION_BAR: Highlight(live->preparationBarRoot.Get(), step); break;
                case Target::QUALIFICATION_PLAY_BUTTON: Highlight(live->qualificationPlayButton.Get(), step); break;
                case Target::MISSIONS_BUTTON: Highlight(live->missionsButton.Get(), step); break;
                case Target::CHALLENGE_BUTTON: Highlight(live->challengeButton.Get(), step); break;
                case Target::UPCOMING_MATCH: {
                    // The ticket list is moved to its first entry before the highlight, because
                    // this step asks for a visible target and the player may have scrolled to
                    // another ticket.
                    live->ScrollTicketsToUpcomingMatch();
                    auto* widget = live->upcomingMatchWidget.Get();
                    Highlight(widget != nullptr ? &widget->Object() : nullptr, step);
                    break;
                }
                case Target::REGISTERED:
                    // These steps take an object registered under their own identifier and not a
                    // member of the controller. The two rows concerned are served by
                    // RefreshObjectStates, for the match card step, and by RegisterLeagueWidget,
                    // for the league step. If either stops registering, its step has nothing to
                    // point at.
                    live->CheckTutorialObjectLoaded(step.subState(), [&step](TutorialObject object) {
                        Highlight(object.Get(), step);
                    });
                    break;
                case Target::BOTTOM_BAR: {
                    // The button belongs to the shared bottom bar and not to this screen. With no
                    // bar, null is passed on and Highlight skips the step.
                    const auto bar = shell::bars::BarManager::BottomBar();
                    Highlight(bar ? bar->GetButton(step.bottomBarScene) : nullptr, step);
                    break;
                }
                case Target::TOP_BAR_INVENTORY: {
                    const auto top = shell::top_bar::TopBarDataController::Instance();
                    auto* button = top ? top->inventoryButton.Get() : nullptr;
                    Highlight(button != nullptr ? &button->Object() : nullptr, step);
                    break;
                }
            }
        });
    }
}

// Compares width divided by height with a limit, so a narrower screen passes more easily: 1080 by
// 2400 gives 0.45, 1536 by 2048 gives 0.75. The height is tested first, so a zero or negative
// height returns false and the division is not reached.
bool HomeDataController::TallEnoughScreen(float width, float height) {
    return height > 0.0F && width / height <= TALL_ENOUGH_SCREEN_ASPECT;
}

// Runs in two tiers. The arena, preparation, season pass and missions are requested on every call,
// while the heavier team, league and match requests start only when nextUpdate_ has passed. The
// requests run side by side, so their answers can arrive in any order.
void HomeDataController::RefreshEverything() {
    const auto requests = HomeScreenRequests::Current();
    const engine::Handle<HomeDataController> self(*this);
    DataRequest(
        requests->RequestGetFacilityInMyTeam,
        [self](HomeScreenRequests::Facility arena) {
            // Stored before the controller is checked, so the level is kept even when the screen
            // has gone by the time the answer comes. The background is refreshed after the write,
            // and that order should stay.
            PreferenceUtilities::SetPreference(PreferenceIdentifiers::ARENA_BACKGROUND_LEVEL(), arena.Level());
            if (HomeDataController* live = self.Get()) {
                if (auto* background = live->arenaLevelBackground.Get()) background->Refresh();
            }
        },
        {}, HomeScreenRequests::FacilityType::ARENA);
    DataRequest(
        requests->RequestGetPreparation,
        [self](std::int32_t preparation) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            if (auto* bar = live->preparationBar.Get()) bar->Setup(preparation, true);
        },
        {});
    DataRequest(
        requests->RequestGetSeasonPass,
        [self](client_data::rewards::records::SeasonPassDataContainer seasonPass) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            if (auto* widget = live->seasonPassWidget.Get()) widget->Refresh(seasonPass);
        },
        {});
    UpdateMissionsButton();
    if (const auto bar = shell::bars::BarManager::BottomBar()) bar->RefreshPreparationColors();
    // nextUpdate_ is moved forward in UpcomingMatchAnswered, at the end of the chain started here,
    // and not at this point. Until that answer arrives, the condition still holds for another
    // call.
    if (nextUpdate_ < DateTime::UtcNow()) {
        RefreshChallengeButton();
        RefreshTeamAndLeagueDetails();
        // The hidden reward is dealt with before the match is requested, because the match answer
        // leads on to RefreshQualification, which reads the rounds again and should find them
        // already claimed.
        CheckAndClaimHiddenQualificationRewards([self] {
            if (HomeDataController* live = self.Get()) live->RequestUpcomingMatch();
        });
    }
    // Applies the flags left by the last answers, so the layout is consistent at once.
    // RefreshLeague and RefreshQualification call it again when newer flags are known.
    RefreshObjectStates();
}

// Gathers what the profile button and the league widget need into one group, so that both are
// filled from a single callback once the group has answered.
void HomeDataController::RefreshTeamAndLeagueDetails() {
    const auto requests = HomeScreenRequests::Current();
    const auto group = ActiveRequestGroup();
    // The callback's parameters after the status follow the order in which requests are added:
    // name, emblem, average skill, streak and so on up to the account. A request that is added,
    // removed or moved here needs the same change in that parameter list.
    group->AddRequest(requests->RequestGetTeamName, {});
    group->AddRequest(requests->RequestTeamEmblem, {});
    group->AddRequest(requests->RequestGetTeamAverageSkill, {});
    group->AddRequest(requests->RequestGetMatchStreak, {});
    group->AddRequest(requests->RequestGetMyTrophyAmount, {}, false);
    group->AddRequest(requests->RequestGetLeagueInMyTeam, {});
    group->AddRequest(requests->RequestGetMyLeagueLeaderboard, {RequestStatusCode::IsOnboarding});
    group->AddRequest(requests->RequestGetMyLeagueRank, {RequestStatusCode::NotFound});
    group->AddRequest(requests->RequestGetMyExternalTokens, {RequestStatusCode::NotFound});
    group->AddRequest(requests->RequestGetMyTrophies, {});
    group->AddRequest(requests->RequestOAuthIdentifier, {RequestStatusCode::NotFound});
    group->StartRequests([self = engine::Handle<HomeDataController>(*this)](
                             RequestStatus status, std::optional<std::string> name,
                             client_data::team::containers::TeamEmblemDataContainer emblem,
                             client_data::team::containers::TeamAverageSkillDataContainer averageSkill,
                             client_data::team::data::TeamData::MatchOutcomes streak, std::int32_t trophyAmount,
                             LeagueDataContainer league, client_data::league::LeagueLeaderboardDataContainer leaderboard,
                             std::int32_t rank, HomeScreenRequests::Accounts::Items items,
                             HomeScreenRequests::Teams::Trophies trophies, std::string account) {
        HomeDataController* live = self.Get();
        // When the group as a whole has failed, nothing is touched and the widgets keep showing
        // what they had before.
        if (live == nullptr || !status.IsSuccess()) return;
        // The token count joins two sources: unconsumed external items, and trophies that carry an
        // external identifier. With 2 unconsumed items and 3 trophies of which 1 has an
        // identifier, the profile button gets 3. A missing trophy list adds nothing.
        std::size_t tokens = client_data::account::UnconsumedExternalItemCount(items);
        if (trophies) {
            for (const auto& trophy : *trophies) tokens += trophy.ExternalId().empty() ? 0 : 1;
        }
        if (auto* profile = live->profileButtonWidget.Get()) {
            // A team without a recorded streak gives an empty list here, so the profile button is
            // still refreshed with the rest of its data.
            const std::vector<views::profile::MatchOutcome> form = streak ? *streak : std::vector<views::profile::MatchOutcome>{};
            profile->Refresh(emblem, name.value_or(""), averageSkill.AverageSkill, form, trophyAmount,
                             static_cast<std::int32_t>(tokens), account);
        }
        if (auto* widget = live->leagueWidget.Get()) widget->RefreshLeagueInfo(league, rank, leaderboard);
    });
}

// Fills the manager level and decides between two looks for the missions button: a claim text with
// its gradient, or a progress text. It runs on each RefreshEverything, outside the timer, so a
// reward earned or claimed meanwhile shows up at the next refresh.
void HomeDataController::UpdateMissionsButton() {
    const auto requests = HomeScreenRequests::Current();
    const auto group = ActiveRequestGroup();
    group->AddRequest(requests->RequestGetManagerLevelTrack, {});
    group->AddRequest(requests->RequestGetMyManagerLevelProgress, {});
    group->AddRequest(requests->RequestGetCurrentMissions, {RequestStatusCode::NotFound});
    group->StartHandledRequests([self = engine::Handle<HomeDataController>(*this)](
                                    client_data::rewards::records::ManagerLevelTrackDataContainer track,
                                    client_data::rewards::progress::ManagerLevelProgressDataContainer progress,
                                    std::vector<client_data::rewards::records::RewardTrackActivationSetDataContainer> sets) {
        HomeDataController* live = self.Get();
        if (live == nullptr) return;
        if (auto* level = live->managerLevelWidget.Get()) level->SetManagerLevel(progress);
        using client_data::rewards::records::RewardState;
        // Read once before the loops, so each mission in this answer is compared with the same
        // list of seen ones.
        const auto seen = PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_MISSIONS());
        std::size_t total = 0;
        std::size_t available = 0;
        std::size_t completed = 0;
        for (const auto& set : sets) {
            const auto& missions = set.RewardTracks();
            if (!missions) continue;
            for (const auto& mission : *missions) {
                ++total;
                // A mission whose track identifier is not among the seen ones raises the mission
                // badge. This happens per unseen mission, so Notify can be called several times in
                // one pass with the same arguments.
                if (std::find(seen.begin(), seen.end(), mission.TrackIdentifier()) == seen.end()) {
                    const auto badges = guided_content::badges::NotificationManager::Instance();
                    if (auto* manager = badges.Get()) {
                        manager->Notify(framework::core::identifiers::NotificationIdentifiers::Home::MISSION(), "");
                    }
                }
                // A mission with a reward waiting counts as available and not as completed. Of 5
                // missions with 1 available and 2 completed, the counters end at total 5,
                // available 1 and completed 2.
                available += mission.State() == RewardState::REWARD_AVAILABLE ? 1 : 0;
                completed += mission.State() == RewardState::COMPLETED ? 1 : 0;
            }
        }
        const auto& levels = track.RewardTrack();
        // There are two reasons to claim: a mission reward is waiting, or the manager level has
        // reached a level not yet claimed. With level 4 achieved, a first unclaimed level of 4 is
        // claimable and one of 5 is not.
        bool claimable = available > 0 || levels.LevelAchieved() >= levels.FirstUnclaimedLevel();
        // A tutorial loop other than the missions' keeps the claim look away.
        const auto tutorials = guided_content::tutorial::TutorialManager::Instance();
        const guided_content::tutorial::TutorialState* active = nullptr;
        if (tutorials && tutorials->TryGetActiveTutorialState(active) && active != nullptr) {
            // Can only turn the claim look off, not on: during the missions tutorial the earlier
            // result stands, and with no active tutorial this line is not reached.
            claimable = claimable && active->Type == client_data::onboarding::TutorialLoopType::EXPLAIN_MISSIONS;
        }
        using shell::localization::LocalizationManager;
        // The progress text takes the completed count first and the total second, for example 2
        // and 5. It appears only when there is nothing to claim, so a waiting reward takes
        // precedence over the numbers.
        SetText(live->missionsAccomplishedText,
                claimable ? LocalizationManager::Term("reward/claim_reward")
                          : toolkit::basics::StringExtensions::InsertParameters(
                                LocalizationManager::Term("missions/mission_progress"),
                                {std::to_string(completed), std::to_string(total)}));
        SetActive(live->missionsClaimGradient, claimable);
        for (const auto& text : live->missionsTexts) {
            if (engine::TextLabel* label = text.Get()) {
                label->SetColor(claimable ? live->missionsTextClaimableColor : live->missionsTextColor);
            }
        }
    });
}

// Passes the status on together with the match, because UpcomingMatchAnswered treats a failure, an
// onboarding player and a missing match differently.
void HomeDataController::RequestUpcomingMatch() {
    const auto requests = HomeScreenRequests::Current();
    UnhandledDataRequest(
        requests->RequestGetUpcomingMatch,
        [self = engine::Handle<HomeDataController>(*this)](RequestStatus status, UpcomingMatchDataContainer match) {
            if (HomeDataController* live = self.Get()) live->UpcomingMatchAnswered(status, match);
        },
        true);
}

// Chooses what the main ticket shows and sets the time of the next full refresh. A match leads to
// ShowOpponent, and a failed request leads to the season view. Either way the path ends in
// RefreshLeague, directly or after the season requests have answered.
void HomeDataController::UpcomingMatchAnswered(const RequestStatus& status, const UpcomingMatchDataContainer& match) {
    // The record keeps the start on the device clock already: compared as it is.
    const DateTime now = DateTime::UtcNow();
    float seconds = static_cast<float>(DATA_REFRESH_INTERVAL_SECONDS);
    // Brings the refresh forward to kick-off when that comes before the normal interval: a match
    // 40 seconds away gives 40, if the interval is longer. A start already in the past is left
    // out, as a negative span would put nextUpdate_ behind now and open the timer again at once.
    if (match.StartTime() > now) seconds = std::min(seconds, static_cast<float>((match.StartTime() - now).TotalSeconds()));
    // Set before the status is examined, so a failed request also waits for the interval instead
    // of being repeated at each refresh.
    nextUpdate_ = now + TimeSpan::FromSeconds(seconds);

    // IsOnboarding is not treated as a failure here: such a player has no match yet but may be in
    // the qualification, so the code goes on to RefreshLeague without showing a season.
    if (!status.IsSuccess() && status.Code() != RequestStatusCode::IsOnboarding) {
        // The flags are cleared now, but the layout follows later: RequestUpcomingSeason ends in
        // RefreshLeague, which has the objects updated.
        isInQualification_ = false;
        hasClaimableQualificationReward_ = false;
        SetActive(upcomingMatchWidget, false);
        RequestUpcomingSeason();
        return;
    }
    SetActive(upcomingSeasonWidget, false);
    // A successful answer can still carry no match, and the missing GUID is what tells. The ticket
    // is then hidden, as it is for an onboarding player.
    const bool hasMatch = status.IsSuccess() && match.GUID().has_value();
    SetActive(upcomingMatchWidget, hasMatch);
    if (hasMatch) {
        if (auto* widget = upcomingMatchWidget.Get()) widget->SetUpcomingMatch(match);
        ShowOpponent(match);
    } else {
        // Without a match, neither its line-up nor the emblem's decorations.
        if (auto* lineup = upcomingMatchOpponentLineup.Get()) lineup->ShowLineup(false);
        SetActive(upcomingMatchEmblemFlare, false);
        SetActive(upcomingMatchEmblemGlow, false);
    }
    RefreshLeague();
}

// Completes the ticket with the opponent's trophies and, once the opponent has been analysed, with
// their line-up. Requires a match that exists, which UpcomingMatchAnswered checks before calling.
void HomeDataController::ShowOpponent(const UpcomingMatchDataContainer& match) {
    const auto requests = HomeScreenRequests::Current();
    const engine::Handle<HomeDataController> self(*this);
    const std::optional<std::string> opponent = match.OpponentTeamGUID();
    // Trophies get a group of their own, apart from the line-up requests below, so a failure on
    // one side does not hold back the other.
    const auto trophies = ActiveRequestGroup();
    trophies->AddRequest(requests->RequestGetTrophiesInTeam, {}, opponent);
    trophies->StartRequests([self](RequestStatus status, HomeScreenRequests::Teams::Trophies list) {
        HomeDataController* live = self.Get();
        if (live == nullptr || !status.IsSuccess() || !list) return;
        if (auto* widget = live->upcomingMatchWidget.Get()) widget->SetupTrophies(*list);
    });

    using client_data::match::records::AnalysisState;
    const AnalysisState analysis = match.AnalyzeOpponentDataContainer().AnalysisState();
    // Both states mean that the analysis is finished, whether or not it has been claimed, so the
    // line-up takes the place of the emblem decorations.
    if (analysis == AnalysisState::CLAIMABLE || analysis == AnalysisState::CLAIMED) {
        SetActive(upcomingMatchEmblemFlare, false);
        SetActive(upcomingMatchEmblemGlow, false);
        auto* lineup = upcomingMatchOpponentLineup.Get();
        if (lineup == nullptr) return;
        const std::string opponentGUID = opponent.value_or("");
        // The line-up remembers which opponent it was set up for. When that is still the same
        // team, showing it again is enough and four requests are saved, which matters because this
        // runs after each upcoming match answer.
        if (lineup->IsSetupFor == opponentGUID) {
            lineup->ShowLineup(true);
            return;
        }
        const auto group = ActiveRequestGroup();
        group->AddRequest(requests->RequestGetTacticInTeam, {}, opponentGUID);
        group->AddRequest(requests->RequestGetAllPlayersInTeam, {}, opponent);
        group->AddRequest(requests->RequestGetTeamJerseyInTeam, {}, opponent);
        group->AddRequest(requests->RequestTeamEmblemInTeam, {}, opponent);
        group->StartRequests([self, opponentGUID](RequestStatus status, HomeScreenRequests::Formation formation,
                                                  HomeScreenRequests::PlayerList players,
                                                  client_data::team::containers::TeamJerseyDataContainer jersey,
                                                  client_data::team::containers::TeamEmblemDataContainer emblem) {
            HomeDataController* live = self.Get();
            if (live == nullptr || !status.IsSuccess()) return;
            if (auto* view = live->upcomingMatchOpponentLineup.Get()) {
                // Set up first and shown after, so the line-up does not appear before the new
                // opponent's data is in it. When the group fails, neither happens.
                view->SetupLineup(opponentGUID, formation, players, jersey, emblem);
                view->ShowLineup(true);
            }
        });
        return;
    }
    // The analysis is not finished at this point, so the opponent's line-up has to stay hidden,
    // also when it was shown for an earlier match. The flare is lit while the analysis is in
    // progress.
    if (auto* lineup = upcomingMatchOpponentLineup.Get()) lineup->ShowLineup(false);
    SetActive(upcomingMatchEmblemFlare, analysis == AnalysisState::IN_PROGRESS);
    SetActive(upcomingMatchEmblemGlow, analysis == AnalysisState::CLAIMABLE);
}

// Used when there is no upcoming match to show because its request failed. It tries to show the
// next season with a countdown, then falls back to the player's current league, and finally to no
// season widget at all. RefreshLeague follows in each case.
void HomeDataController::RequestUpcomingSeason() {
    const auto requests = HomeScreenRequests::Current();
    const auto group = ActiveRequestGroup();
    group->AddRequest(requests->RequestGetCurrentLeagueSeasonSummary, {});
    group->AddRequest(requests->RequestGetMyNextLeague, {});
    group->AddRequest(requests->RequestGetConfigLeagueEndTime, {});
    group->AddRequest(requests->RequestGetConfigEndOfSeasonPaddingSeconds, {});
    const engine::Handle<HomeDataController> self(*this);
    // The season summary is not read, so its parameter has no name, but it has to keep its place:
    // the parameters follow the order of the AddRequest calls.
    group->StartRequests([self](RequestStatus status, client_data::league::LeagueSeasonSummaryDataContainer,
                                LeagueDataContainer next, DateTime endTime, float padding) {
        HomeDataController* live = self.Get();
        if (live == nullptr) return;
        if (status.IsSuccess()) {
            SetActive(live->upcomingSeasonWidget, true);
            if (auto* widget = live->upcomingSeasonWidget.Get()) {
                widget->SetUpcomingSeason(next, true);
                widget->SetSeasonEndTimer(endTime, padding);
            }
            // The league end time is on the device clock, as local actions are.
            if (const auto events = EventManager::Instance()) {
                // Schedules a refresh for the moment the new season is due, with the configured
                // padding added. An end at 12:00:00 and a padding of 90 seconds give 12:01:30. The
                // countdown in the widget is given the same two values.
                events->InvokeLocalAction(engine::ActionKey::Bind(*live, &HomeDataController::RefreshEverything),
                                          endTime.AddSeconds(padding));
            }
            live->RegisterLeagueWidget();
            live->RefreshLeague();
            return;
        }
        // Second attempt, when the group has failed: the league the player is in now is shown with
        // the flag false, in place of the next league with true, and without a timer.
        live->UnhandledDataRequest(
            HomeScreenRequests::Current()->RequestGetLeagueInMyTeam,
            [self](RequestStatus leagueStatus, LeagueDataContainer league) {
                HomeDataController* again = self.Get();
                if (again == nullptr) return;
                // The success of this request also decides visibility, so when both attempts fail
                // the widget is hidden and does not keep showing an old season.
                SetActive(again->upcomingSeasonWidget, leagueStatus.IsSuccess());
                if (leagueStatus.IsSuccess()) {
                    if (auto* widget = again->upcomingSeasonWidget.Get()) widget->SetUpcomingSeason(league, false);
                }
                again->RegisterLeagueWidget();
                again->RefreshLeague();
            });
    });
}

// Makes the league widget known under the identifier that the tutorial's league step asks for.
// With no widget, nothing is registered and the step stays without a target.
void HomeDataController::RegisterLeagueWidget() {
    if (auto* widget = leagueWidget.Get()) {
        TutorialObjectLoaded(TutorialStateIdentifiers::ExplainPromotion::LEAGUE_WIDGET(), widget->Object());
    }
}

// Separates players in the qualification from those in a normal league. The former lose the league
// widget and continue to RefreshQualification; for the others both flags are cleared here.
void HomeDataController::RefreshLeague() {
    UnhandledDataRequest(
        HomeScreenRequests::Current()->RequestGetLeagueInMyTeam,
        [self = engine::Handle<HomeDataController>(*this)](RequestStatus status, LeagueDataContainer league) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            if (status.IsSuccess() && league.IsQualificationLeague()) {
                SetActive(live->leagueWidget, false);
                live->RefreshQualification();
                return;
            }
            // Also reached when the request fails: the screen then falls back to the normal layout
            // and not to the qualification one.
            SetActive(live->leagueWidget, true);
            live->RegisterLeagueWidget();
            live->isInQualification_ = false;
            live->hasClaimableQualificationReward_ = false;
            live->RefreshObjectStates();
        });
}

// Finds the round the player is at and sets the flags, the button's text and its action from it.
// Take three rounds: claimed, current, future. The index found is 1, the button offers to play,
// and the description gets 2 and 3.
void HomeDataController::RefreshQualification() {
    UnhandledDataRequest(
        HomeScreenRequests::Current()->RequestGetQualificationRounds,
        [self = engine::Handle<HomeDataController>(*this)](RequestStatus status, Rounds rounds) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            std::size_t current = 0;
            bool found = false;
            bool anyFuture = false;
            if (status.IsSuccess() && rounds) {
                for (std::size_t i = 0; i < rounds->size(); ++i) {
                    const QualificationRoundState state = (*rounds)[i].State();
                    // The first match wins, so an unclaimed earlier round comes before a later
                    // current one. The loop still runs to the end, because anyFuture has to cover
                    // all the rounds.
                    if (!found && (state == QualificationRoundState::CURRENT ||
                                   state == QualificationRoundState::FINISHED_AND_CLAIMABLE)) {
                        current = i;
                        found = true;
                    }
                    anyFuture |= state == QualificationRoundState::FUTURE;
                }
            }
            // Covers a failed request, a missing list and a list without a round to play or claim.
            // Past this point rounds is known to hold a value, since found can only be set while
            // reading it, so the code below dereferences it without another test.
            if (!found) {
                live->isInQualification_ = false;
                live->hasClaimableQualificationReward_ = false;
                live->RefreshObjectStates();
                return;
            }
            const bool claimable = (*rounds)[current].State() == QualificationRoundState::FINISHED_AND_CLAIMABLE;
            live->isInQualification_ = true;
            // Set only for the end of the qualification. With claimed, claimed, claimable nothing
            // is left to play and the claim view replaces the regular content; with claimed,
            // claimable, future it stays false.
            live->hasClaimableQualificationReward_ = claimable && !anyFuture;
            live->RefreshObjectStates();
            using shell::localization::LocalizationManager;
            if (claimable) {
                live->DataRequest(
                    HomeScreenRequests::Current()->RequestGetMyNextLeague,
                    [self](LeagueDataContainer next) {
                        HomeDataController* again = self.Get();
                        if (again == nullptr) return;
                        if (auto* emblem = again->qualificationLeagueEmblem.Get()) emblem->Setup(next);
                        SetText(again->qualificationPlayButtonHeaderText, LocalizationManager::Term("general/claim"));
                        // The claim action is set together with the emblem and the text, once the
                        // next league is known. Until then the button keeps the action it had.
                        again->qualificationButtonAction_ = [self] {
                            if (HomeDataController* pressed = self.Get()) pressed->ClaimQualificationReward();
                        };
                    },
                    {});
            } else {
                SetText(live->qualificationPlayButtonHeaderText, LocalizationManager::Term("general/play"));
                live->qualificationButtonAction_ = [] {
                    if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
                        manager->TransitionToScene(framework::core::scene_type::SceneType::UPCOMING_MATCH);
                    }
                };
            }
            // Rounds are counted from 1 for the player, so index 0 of 3 rounds is described with 1
            // and 3. This text is set at once for both kinds of round, without waiting for the
            // next league.
            SetText(live->qualificationPlayButtonDescriptionText,
                    toolkit::basics::StringExtensions::InsertParameters(
                        LocalizationManager::Term("match/qualification_game_x_of_y"),
                        {std::to_string(current + 1), std::to_string(rounds->size())}));
        });
}

// Claims a finished round's reward without a button press while the qualification goes on, then
// calls then. The callback also runs when there is nothing to claim or a request fails, so the
// upcoming match still gets requested. It is dropped only when the controller has gone.
void HomeDataController::CheckAndClaimHiddenQualificationRewards(std::function<void()> then) {
    const engine::Handle<HomeDataController> self(*this);
    UnhandledDataRequest(
        HomeScreenRequests::Current()->RequestGetLeagueInMyTeam,
        [self, then](RequestStatus status, LeagueDataContainer league) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            if (!status.IsSuccess() || !league.IsQualificationLeague()) {
                then();
                return;
            }
            live->UnhandledDataRequest(
                HomeScreenRequests::Current()->RequestGetQualificationRounds,
                [self, then](RequestStatus roundsStatus, Rounds rounds) {
                    HomeDataController* again = self.Get();
                    if (again == nullptr) return;
                    if (!roundsStatus.IsSuccess() || !rounds) {
                        then();
                        return;
                    }
                    int claimable = 0;
                    int future = 0;
                    int number = 0;
                    for (const auto& round : *rounds) {
                        // Counts rounds up to and including the first claimable one, because the
                        // test comes before claimable is raised. For claimed, claimable, future
                        // the number ends at 2, which becomes the suffix of the analytics event.
                        if (claimable == 0) ++number;
                        if (round.State() == QualificationRoundState::FINISHED_AND_CLAIMABLE) ++claimable;
                        if (round.State() == QualificationRoundState::FUTURE) ++future;
                    }
                    // The final round's reward, with nothing left to play, waits for the claim button.
                    if (claimable == 0 || (claimable < 2 && future == 0)) {
                        then();
                        return;
                    }
                    again->UnhandledDataRequest(
                        HomeScreenRequests::Current()->RequestClaimNextQualificationMatchReward,
                        [then, number](RequestStatus) {
                            services::analytics::AnalyticsManager::LogEvent(
                                AnalyticsIdentifiers::Qualification::CLAIM_QUALIFICATION().WithSuffix(number));
                            then();
                        });
                });
        });
}

// Runs when the player presses the button in its claim state. It reads the rounds again to number
// the event, claims the reward, and then reloads the scene so that the screen is built from the
// new state.
void HomeDataController::ClaimQualificationReward() {
    const engine::Handle<HomeDataController> self(*this);
    DataRequest(
        HomeScreenRequests::Current()->RequestGetQualificationRounds,
        [self](Rounds rounds) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            int number = 1;
            if (rounds) {
                for (const auto& round : *rounds) {
                    // The round being claimed is the one after those already claimed: with 2
                    // claimed rounds the number starts at 1 and ends at 3. A missing list leaves
                    // it at 1.
                    number += round.State() == QualificationRoundState::FINISHED_AND_CLAIMED ? 1 : 0;
                }
            }
            live->DataRequest(
                HomeScreenRequests::Current()->RequestClaimNextQualificationMatchReward,
                [self, number]() {
                    // Logged before the controller is looked up, since the claim has succeeded
                    // whether or not the screen is still there.
                    services::analytics::AnalyticsManager::LogEvent(
                        AnalyticsIdentifiers::Qualification::CLAIM_QUALIFICATION().WithSuffix(number));
                    HomeDataController* again = self.Get();
                    if (again == nullptr) return;
                    // The forced update comes before the reload, so that the refresh timer does
                    // not keep the old qualification data on screen.
                    again->ForceNextUpdate();
                    if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
                        manager->ReloadScene(false);
                    }
                },
                {});
        },
        {});
}

// Looks up the next qualification match and opens it in a popup, with the match GUID as the
// popup's data context. The rounds are read first, just to number the analytics event as in
// ClaimQualificationReward.
void HomeDataController::PlayQualificationMatch() {
    const engine::Handle<HomeDataController> self(*this);
    DataRequest(
        HomeScreenRequests::Current()->RequestGetQualificationRounds,
        [self](Rounds rounds) {
            HomeDataController* live = self.Get();
            if (live == nullptr) return;
            int number = 1;
            if (rounds) {
                for (const auto& round : *rounds) {
                    number += round.State() == QualificationRoundState::FINISHED_AND_CLAIMED ? 1 : 0;
                }
            }
            live->DataRequest(
                HomeScreenRequests::Current()->RequestGetNextQualificationMatch,
                [number](std::optional<std::string> matchGUID) {
                    services::analytics::AnalyticsManager::LogEvent(
                        AnalyticsIdentifiers::Qualification::START_QUALIFICATION().WithSuffix(number));
                    if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
                        manager->OpenPopup(framework::core::scene_type::SceneType::UPCOMING_MATCH,
                                           std::make_shared<framework::core::identifiers::DataContext>(
                                               matchGUID.value_or("")));
                    }
                },
                {});
        },
        {});
}

// The action is empty until RefreshQualification has set one, and calling an empty std::function
// would throw, hence the test.
void HomeDataController::PressQualificationButton() {
    if (qualificationButtonAction_) qualificationButtonAction_();
}

// Turns the two flags into visibility and makes no requests, so it can be called whenever a flag
// has changed. In the qualification without a final claim, the regular content and the play button
// show, while the challenge button and season pass are hidden.
void HomeDataController::RefreshObjectStates() {
    // Both flags are required, and the two containers below get opposite values, so exactly one of
    // them is meant to show at a time.
    const bool claimFinal = isInQualification_ && hasClaimableQualificationReward_;
    SetActive(regularContentContainer, !claimFinal);
    SetActive(qualificationClaimContentContainer, claimFinal);
    SetActive(qualificationPlayButton, isInQualification_);
    SetActive(challengeButton, !isInQualification_);
    SetActive(seasonPassWidget, !isInQualification_);
    if (isInQualification_) {
        if (engine::SceneObject* button = qualificationPlayButton.Get()) {
            // Registered after the button has been activated, and only in the qualification, so
            // the tutorial step waiting for this identifier is not given a hidden button.
            TutorialObjectLoaded(TutorialStateIdentifiers::SelectMatchCard::Optional::GO_TO_UPCOMING_MATCH(), *button);
        }
    }
}

}  // namespace game::screens::home
