/*
 * Drives the challenge popup: it fetches the challenges, fills the lobby with tiles and draws a
 * leaderboard page for ordinary challenges or a bracket page for cups. RefreshEverything is the
 * usual entry; its answers reach RefreshChallengeLobby, which sorts the challenges into pools and
 * may jump straight to a detail page. Answers arrive through callbacks that hold a handle and stop
 * when the controller is gone. activeChallengeGUID_ names the challenge to queue for, and
 * lastViewedBracketTrackerGUID_ the bracket that event refreshes redraw. Events are subscribed to
 * while the scene is enabled.
 */
#include "game/screens/challenge/challenge_data_controller.h"

#include <utility>

#include "client_data/events/subscribable_event_manager.h"
#include "common/logging/logger.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/challenge/challenge_screen_requests.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/popups/popup_panel.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/challenge/challenge_bracket_item.h"
#include "game/views/challenge/challenge_leaderboard_item.h"
#include "game/views/challenge/challenge_lobby_item.h"
#include "game/views/challenge/challenge_reward_display.h"
#include "game/views/challenge/message_scroller_controller.h"
#include "game/views/team/jersey/view_colors.h"
#include "platform/text/format.h"
#include "platform/time/date_time.h"

namespace game::screens::challenge {
namespace {

using ::Enum::Services::Match::ChallengeType;
using client_data::events::SubscribableEventManager;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using shell::popups::GenericPopupDialogManager;
using shell::popups::GenericTransitionOption;
using shell::text::StringUtilities;
using toolkit::basics::TextWidgetExtensions;
using toolkit::basics::UiEventExtensions;
using Me = engine::Handle<ChallengeDataController>;

constexpr engine::Color kWhite{1.0F, 1.0F, 1.0F, 1.0F};

std::string Term(const char* key) { return LocalizationManager::Term(key); }

std::shared_ptr<const ChallengeScreenRequests> Requests() { return ChallengeScreenRequests::Current(); }

// An empty handle is skipped, so a scene may leave optional objects unassigned.
void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(shown);
}

// The overload for component handles switches the object that carries the component, not just the
// component, so everything else on that object disappears with it.
template <class C>
void SetShown(const engine::Handle<C>& component, bool shown) {
    if (C* live = component.Get()) live->Object().SetActive(shown);
}

void SetText(const ChallengeDataController::Text& text, std::string value) {
    TextWidgetExtensions::SetText(text.Get(), std::move(value));
}

// Only red, green and blue are replaced. A graphic the scene made half transparent stays so when a
// challenge's colours are applied.
void SetColorKeepAlpha(engine::Graphic* graphic, const engine::Color& color) {
    if (graphic != nullptr) graphic->SetColor({color.r, color.g, color.b, graphic->GetColor().a});
}

// The title is a localization key and is looked up here, while the text must already be localized.
// Callers therefore pass the text through Term themselves, some of them after inserting
// parameters.
void OpenError(const char* title, std::string text, GenericTransitionOption option = GenericTransitionOption::DEFAULT) {
    if (const auto popups = GenericPopupDialogManager::Instance()) popups->OpenErrorPopup(Term(title), text, option);
}

void OpenPopup(SceneType sceneType, std::shared_ptr<framework::core::identifiers::DataContext> context = nullptr) {
    if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get())
        manager->OpenPopup(sceneType, std::move(context));
}

// An empty action is a legal argument: the leaderboard page passes one when the button should no
// longer open the settings. An empty button handle makes the call do nothing.
void SetButtonAction(const engine::Handle<toolkit::buttons::PressReleasableAnimatedButton>& button,
                     std::function<void()> action) {
    if (toolkit::buttons::PressReleasableAnimatedButton* live = button.Get())
        UiEventExtensions::RefreshListener(live->buttonCallback, std::move(action));
}

// This test splits the controller in two: a cup is played on the bracket page, and any other type
// uses the leaderboard page and the match queue.
bool IsCup(const ChallengeDataController::Challenge& challenge) { return challenge.ChallengeType() == ChallengeType::CUP; }

// The amounts come from the server and may be fewer than the rounds. With amounts {500, 200},
// index 1 gives 200 and index 2 gives 0 instead of reading past the end.
std::int32_t RewardAmount(const std::vector<std::int32_t>& amounts, std::size_t index) {
    return index < amounts.size() ? amounts[index] : 0;
}

// The two colours read from a challenge's display data. DrawPageHeader returns them so that its
// callers can tint the rows, the scrolling message and the button label to match the header.
struct PageLook {
    engine::Color header;
    engine::Color content;
};

// The colours, trophy, top image and title both detail pages share.
PageLook DrawPageHeader(const ChallengeDataController::Challenge& challenge,
                        const std::vector<engine::Handle<engine::Graphic>>& primary,
                        const std::vector<engine::Handle<engine::Graphic>>& secondary, engine::Image* trophy,
                        engine::Image* topImage, engine::TextLabel* title) {
    // A challenge without display data is drawn from a default-constructed container, so the code
    // below needs no separate branch for it.
    const auto display = challenge.Display().value_or(client_data::challenge::records::ChallengeDisplayDataContainer());
    const PageLook look{views::team::ReadViewColor(display.HeaderColor()),
                        views::team::ReadViewColor(display.ContentColor())};
    for (const auto& graphic : primary) SetColorKeepAlpha(graphic.Get(), look.header);
    for (const auto& graphic : secondary) SetColorKeepAlpha(graphic.Get(), look.content);
    // The icon is set before the tint. The same image serves one challenge after another, so both
    // branches set a colour; otherwise an untinted trophy would keep the header colour of the
    // challenge drawn before it.
    if (trophy != nullptr) {
        toolkit::extensions::VKDExtensions::UpdateImage(display.TrophyIcon(), trophy);
        if (display.DisableTrophyIconTint()) {
            // White multiplies the icon's own colours by one and so shows them unchanged. Unlike
            // the tinted branch, this also sets the alpha to full.
            trophy->SetColor(kWhite);
        } else {
            SetColorKeepAlpha(trophy, look.header);
        }
    }
    toolkit::extensions::VKDExtensions::UpdateImage(display.BackgroundImage(), topImage, 0, false, true);
    TextWidgetExtensions::SetText(title, display.Title());
    return look;
}

// As in OpenError, the title is a localization key and the value is finished text.
void SetInfo(const ChallengeDataController::InfoContainer& info, const char* title, std::string value) {
    SetText(info.title, Term(title));
    SetText(info.value, std::move(value));
}

}  // namespace

// The object the static events call. It holds a handle rather than a pointer, so an event that
// arrives after the controller is gone finds nothing and is dropped. A found match starts a full
// refresh, a lobby update goes to AutoRefresh.
struct ChallengeDataController::Listener {
    Me controller;
    void MatchFound(const std::string& nextMatchGUID) const {
        if (ChallengeDataController* live = controller.Get()) live->StartNewBracketRound(nextMatchGUID);
    }
    void LobbyUpdated() const {
        if (ChallengeDataController* live = controller.Get()) live->AutoRefresh();
    }
};

ChallengeDataController::ChallengeDataController() = default;
ChallengeDataController::~ChallengeDataController() = default;

// The context's ID, when there is one, names the challenge to open: RefreshChallengeLobby jumps to
// the leaderboard page of a running non-cup challenge with that id. Without a context the id
// becomes empty, which also clears one kept from an earlier opening, and the popup stays on the
// lobby.
void ChallengeDataController::LoadContent() {
    activeChallengeGUID_ = DataContext() != nullptr ? DataContext()->ID() : std::string();
    // Reopened, the popup starts on the lobby, not on a page left open.
    if (shell::pages::ContentPageRoot* pages = pageRoot.Get()) pages->SetToStartPage();
    RefreshEverything(false);
}

void ChallengeDataController::SceneEnabled() { Subscribe(); }

void ChallengeDataController::SceneDisabled() { Unsubscribe(); }

// Forgetting the last viewed bracket keeps a later automatic refresh from requesting and redrawing
// a bracket that was open before the popup was disabled.
void ChallengeDataController::OnDisabled() {
    if (toolkit::timer_display::TimerDisplay* timer = leaderboardTimer.Get()) timer->StopTimer();
    lastViewedBracketTrackerGUID_.clear();
    DataController::OnDisabled();
}

// Unsubscribes again in case the scene was not disabled first. After SceneDisabled the listener is
// already empty and the call returns at once.
void ChallengeDataController::OnDestroyed() {
    Unsubscribe();
    DataController::OnDestroyed();
}

// The listener doubles as the subscribed flag. Returning early when it exists keeps a second
// enable from subscribing twice, which would run the requests twice for one event.
void ChallengeDataController::Subscribe() {
    if (listener_) return;
    listener_ = std::make_shared<Listener>(Listener{Me(*this)});
    SubscribableEventManager::OnChallengeMatchFound().Subscribe(listener_, &Listener::MatchFound);
    SubscribableEventManager::OnCupLobbyUpdated().Subscribe(listener_, &Listener::LobbyUpdated);
}

// The same listener object that was subscribed has to be handed back, so it is reset only after
// both events have been left.
void ChallengeDataController::Unsubscribe() {
    if (!listener_) return;
    SubscribableEventManager::OnChallengeMatchFound().Desubscribe(listener_, &Listener::MatchFound);
    SubscribableEventManager::OnCupLobbyUpdated().Desubscribe(listener_, &Listener::LobbyUpdated);
    listener_.reset();
}

// Two waits are chained: the tutorial manager first decides whether the state is triggered, then
// CheckTutorialObjectLoaded supplies the object to highlight. That object is a lobby tile reported
// by RefreshChallengeLobby, which may be created long after this call, so the controller, the
// target and the highlighter are checked again inside the callbacks.
void ChallengeDataController::TutorialStateRefreshed() {
    using guided_content::tutorial::Highlighter;
    using guided_content::tutorial::TutorialManager;
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    const auto& subState = framework::core::identifiers::TutorialStateIdentifiers::QueueChallengeMatch::START_QUEUE();
    tutorials->TryTriggerTutorialState(subState, [self = Me(*this), &subState] {
        ChallengeDataController* live = self.Get();
        if (live == nullptr) return;
        live->CheckTutorialObjectLoaded(subState, [&subState](TutorialObject target) {
            engine::SceneObject* object = target.Get();
            const auto highlighter = Highlighter::Instance();
            if (object == nullptr || !highlighter) return;
            Highlighter::TutorialSettings settings;
            settings.TargetVisibility = Highlighter::Visibility::INTERACTABLE;
            highlighter->HighlightTutorial(*object, Term("tutorial/queue_challenge_match/start_queue"), subState,
                                           settings);
        });
    });
}

// Runs the requests in a chain: the linked account's identifier, then the setup for viewing, then
// the challenge list, which ends in RefreshChallengeLobby. With autoRefresh the setup step is
// skipped and the flag is passed on, so that the lobby also redraws the bracket last viewed.
void ChallengeDataController::RefreshEverything(bool autoRefresh) {
    const auto group = ActiveRequestGroup();
    // NotFound is accepted because a user without a linked account must still see the lobby. The
    // identifier matters later, where external challenges compare it with an empty string to
    // decide whether to offer the settings.
    group->AddRequest(Requests()->RequestOAuthIdentifier, {RequestStatusCode::NotFound});
    group->StartHandledRequests([self = Me(*this), autoRefresh](std::string externalId) {
        ChallengeDataController* live = self.Get();
        if (live == nullptr) return;
        // Kept as a callable of its own because it either runs at once or serves as the callback
        // of the setup request. It captures copies and the handle, since this outer callback has
        // returned by the time the list arrives.
        auto getChallenges = [self, externalId, autoRefresh] {
            ChallengeDataController* controller = self.Get();
            if (controller == nullptr) return;
            controller->DataRequest(
                Requests()->RequestGetChallenges,
                [self, externalId, autoRefresh](ChallengeScreenRequests::Challenges::InfoArray challenges) {
                    ChallengeDataController* shown = self.Get();
                    if (shown == nullptr) return;
                    // A null array is treated as an empty list, so the old tiles are still
                    // cleared.
                    const std::vector<Challenge> list = challenges ? *challenges : std::vector<Challenge>();
                    shown->RefreshChallengeLobby(externalId, list, autoRefresh);
                },
                {});
        };
        if (autoRefresh) {
            getChallenges();
        } else {
            live->DataRequest(Requests()->RequestSetupChallengesForViewing, std::function<void()>(getChallenges), {});
        }
    });
}

// The id of the next match is not used. The refresh reads the new state from the server, and an
// unfinished cup the user plays in then opens its bracket again.
void ChallengeDataController::StartNewBracketRound(const std::string&) {
    RefreshEverything(false);
    const auto requests = Requests();
    // CheckForTriggeredContent is a callable that may be unset, and calling an empty one would
    // throw.
    if (requests->CheckForTriggeredContent) requests->CheckForTriggeredContent();
}

// Rebuilds the lobby from nothing: containers are hidden and pools emptied first, then a container
// is shown again as soon as a challenge falls into it. Besides drawing tiles it can change the
// page, for a cup the user is seated in or for the active challenge.
void ChallengeDataController::RefreshChallengeLobby(const std::string& externalId,
                                                    const std::vector<Challenge>& challenges, bool autoRefresh) {
    // This has to come before the loop. A cup the user is still seated in hides the button and
    // stops the back updates again through GoToChallengeBracketLobby, and the later call must win.
    if (shell::popups::PopupPanel* panel = popupPanel.Get()) {
        panel->EnableBackButtonUpdates(true);
        // A seat left since the bracket hid it gives the way out back.
        SetShown(panel->CloseButton, true);
    }
    SetShown(freeContainer, false);
    SetShown(buyInContainer, false);
    SetShown(finishedContainer, false);
    // The two finished pools share finishedContainer, so their parents are switched separately. If
    // only cups have finished, the area for the big tiles stays hidden.
    for (toolkit::pools::ObjectPool* pool : {&bigFinishedPool, &smallFinishedPool}) {
        if (engine::SceneObject* parent = pool->Parent()) parent->SetActive(false);
    }
    // Tiles of the previous refresh go back to their pools; without this each refresh would add a
    // second set beside the first.
    for (toolkit::pools::ObjectPool* pool : {&bigPool, &smallPool, &bigFinishedPool, &smallFinishedPool})
        pool->ResetPooledObjects();
    // With no challenges the lobby is left cleared, with its three containers hidden.
    if (challenges.empty()) return;

    const Me self(*this);
    for (const Challenge& challenge : challenges) {
        const bool cup = IsCup(challenge);
        views::challenge::ChallengeLobbyItem* item = nullptr;
        std::function<void()> action;
        // The challenge's own page, which a tap on the tile opens too.
        const std::function<void()> openPage = [self, externalId, challenge, cup] {
            ChallengeDataController* live = self.Get();
            if (live == nullptr) return;
            if (cup) {
                live->GoToChallengeBracketLobby(externalId, challenge, false, false);
            } else {
                live->GoToChallengeBlitzLobby(externalId, challenge, false);
            }
        };
        // A cup with no seat left counts as finished for someone who is not in it. With 8 of 8
        // players and the user inactive the tile goes to the finished list; with the user among
        // the 8 it stays a running cup and opens its bracket.
        const bool fullWithoutUser = cup && challenge.PlayerAmount() >= challenge.MaxPlayerAmount() &&
                                     !challenge.UserActive();
        if (challenge.HasEnded() || fullWithoutUser) {
            SetShown(finishedContainer, true);
            toolkit::pools::ObjectPool& pool = cup ? smallFinishedPool : bigFinishedPool;
            if (engine::SceneObject* parent = pool.Parent()) parent->SetActive(true);
            item = pool.GetPooledObject<views::challenge::ChallengeLobbyItem>();
            // An automatic refresh also redraws the bracket last opened, which may still be on
            // screen, without changing the page. The test for an empty id is needed because a
            // challenge without a tracker id also reads as "", which would match when no bracket
            // has been viewed.
            if (cup && autoRefresh && challenge.TrackerId().value_or("") == lastViewedBracketTrackerGUID_ &&
                !lastViewedBracketTrackerGUID_.empty()) {
                // Passing false for handled means a failed background request leaves the old
                // bracket in place without going through the status handling.
                RequestBracket(challenge, false, [self, externalId, challenge](const Bracket& bracket,
                                                                               const std::string& myGUID) {
                    if (ChallengeDataController* live = self.Get())
                        live->RefreshChallengeBracket(externalId, challenge, bracket, myGUID);
                });
            }
            action = openPage;
        } else if (cup) {
            // A user seated in an unfinished cup is taken to its bracket on every refresh, without
            // an animation and without joining again. The lobby tile is still built below.
            if (challenge.UserActive()) GoToChallengeBracketLobby(externalId, challenge, false, true);
            SetShown(buyInContainer, true);
            item = smallPool.GetPooledObject<views::challenge::ChallengeLobbyItem>();
            // The item's own action joins the cup before opening it, while a tap on the tile
            // itself opens the page without joining.
            action = [self, externalId, challenge] {
                if (ChallengeDataController* live = self.Get())
                    live->GoToChallengeBracketLobby(externalId, challenge, true, false);
            };
        } else {
            // activeChallengeGUID_ comes from the popup's context or from the challenge last
            // opened or queued for. The check for empty keeps a challenge without an id from
            // matching when none is active.
            if (!activeChallengeGUID_.empty() && challenge.ChallengeId().value_or("") == activeChallengeGUID_)
                GoToChallengeBlitzLobby(externalId, challenge, true);
            SetShown(freeContainer, true);
            item = bigPool.GetPooledObject<views::challenge::ChallengeLobbyItem>();
            if (item != nullptr) {
                // Reports the tile under the identifier that TutorialStateRefreshed waits for. A
                // running non-cup tile is used because its action starts the match queue.
                TutorialObjectLoaded(
                    framework::core::identifiers::TutorialStateIdentifiers::QueueChallengeMatch::START_QUEUE(),
                    item->Object());
            }
            // The id is stored first, because QueueForMatch takes no argument and reads the
            // challenge from activeChallengeGUID_.
            action = [self, challenge] {
                ChallengeDataController* live = self.Get();
                if (live == nullptr) return;
                live->activeChallengeGUID_ = challenge.ChallengeId().value_or("");
                live->QueueForMatch();
            };
        }
        // When the pool yields no item the challenge gets no tile, but a page change or bracket
        // request made above still stands.
        if (item == nullptr) continue;
        // The item receives the main action, and the button on the same object, if it has one,
        // receives openPage. The two differ for running challenges and are the same for finished
        // ones.
        item->SetChallenge(externalId, challenge, std::move(action));
        if (auto* tile = item->Object().GetComponent<toolkit::buttons::PressReleasableAnimatedButton>()) {
            UiEventExtensions::RefreshListener(tile->buttonCallback, openPage);
        }
    }
    TriggerHierarchyRefresh();
}

// An instant change uses SetPage and suits jumps made by a refresh; GoToPage is used when the user
// asked for the page.
void ChallengeDataController::ShowPage(int page, bool instant) {
    shell::pages::ContentPageRoot* pages = pageRoot.Get();
    if (pages == nullptr) return;
    if (instant) {
        pages->SetPage(page);
    } else {
        pages->GoToPage(page);
    }
}

// Storing the id makes this the challenge that PlayLeaderboardChallenge queues for, and the one a
// later refresh returns to while it is still running. The page is drawn before it is shown, though
// its rows arrive later.
void ChallengeDataController::GoToChallengeBlitzLobby(const std::string& externalId, const Challenge& challenge,
                                                      bool instant) {
    RefreshChallengeLeaderboard(externalId, challenge);
    activeChallengeGUID_ = challenge.ChallengeId().value_or("");
    ShowPage(LEADERBOARD_PAGE, instant);
}

// Fetches the bracket and the user's own id as one group, because drawing needs both. The callback
// runs only on an accepted status and while the controller is alive, so callers need no failure
// branch. With handled set, a failure passes through the shared status handling; otherwise it is
// ignored. A missing user id is passed on as an empty string.
void ChallengeDataController::RequestBracket(const Challenge& challenge, bool handled,
                                             std::function<void(const Bracket&, const std::string&)> then) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(Requests()->RequestGetChallengeBracket, {}, challenge.TrackerId().value_or(""));
    group->AddRequest(Requests()->RequestGetMyUserID, {});
    group->StartRequests([self = Me(*this), handled, then = std::move(then)](
                             RequestStatus status, Bracket bracket, std::optional<std::string> myGUID) {
        if (self.Get() == nullptr) return;
        const bool accepted =
            handled ? framework::core::status_policy::HandleRequestStatus(status, {}) : status.IsSuccess();
        if (!accepted) return;
        then(bracket, myGUID.value_or(""));
    });
}

// Opens a cup's bracket page, after a join when joinImmediately is set. forceBracket is for a user
// already seated: it switches pages before the data is there and takes away the close button and
// the back updates, which RefreshChallengeLobby restores at the next refresh.
void ChallengeDataController::GoToChallengeBracketLobby(const std::string& externalId, const Challenge& challenge,
                                                        bool joinImmediately, bool forceBracket) {
    if (forceBracket) {
        if (shell::popups::PopupPanel* panel = popupPanel.Get()) {
            panel->EnableBackButtonUpdates(false);
            SetShown(panel->CloseButton, false);
        }
        ShowPage(BRACKET_PAGE, true);
    }
    // Everything after the optional join is packed into one callable, so both ways in share it. It
    // copies the challenge, because the caller's reference may be gone when the join is answered.
    auto followUp = [self = Me(*this), externalId, challenge, forceBracket] {
        ChallengeDataController* live = self.Get();
        if (live == nullptr) return;
        live->RequestBracket(challenge, true, [self, externalId, challenge, forceBracket](const Bracket& bracket,
                                                                                         const std::string& myGUID) {
            ChallengeDataController* shown = self.Get();
            if (shown == nullptr) return;
            // Recorded only once the bracket has arrived, so automatic refreshes follow a bracket
            // that was really drawn.
            shown->lastViewedBracketTrackerGUID_ = challenge.TrackerId().value_or("");
            shown->RefreshChallengeBracket(externalId, challenge, bracket, myGUID);
            // A forced bracket is already on its page; in the other case the page opens only now,
            // filled, instead of showing the previous cup's bracket first.
            if (!forceBracket) shown->ShowPage(BRACKET_PAGE, false);
        });
    };
    if (joinImmediately) {
        AttemptJoinChallengeBracket(challenge.ChallengeId(), std::move(followUp));
    } else {
        followUp();
    }
}

// Joins a cup and then runs the callback. It uses the unhandled request so that two codes can be
// told apart here: HttpForbidden leads to the maintenance message and AlreadyExists to the message
// about a nearby league match. Another failure is left to the status handling and ends the method.
// The callback is reached after those two codes as well as after a success, so it must not assume
// that the user now holds a seat.
void ChallengeDataController::AttemptJoinChallengeBracket(const std::optional<std::string>& challengeId,
                                                          std::function<void()> successCallback) {
    UnhandledDataRequest(
        Requests()->RequestJoinChallenge,
        [self = Me(*this), successCallback = std::move(successCallback)](RequestStatus status) {
            ChallengeDataController* live = self.Get();
            if (live == nullptr) return;
            if (!framework::core::status_policy::HandleRequestStatus(
                    status, {RequestStatusCode::AlreadyExists, RequestStatusCode::HttpForbidden}))
                return;
            if (status.Code() == RequestStatusCode::HttpForbidden) {
                // The end of the maintenance is not part of the join's answer and needs a request
                // of its own. The popup therefore opens later, possibly after the callback below
                // has run.
                live->DataRequest(
                    Requests()->RequestGetMatchMaintenanceInfo,
                    [](client_data::maintenance::MatchMaintenanceInfoDataContainer info) {
                        // The estimate is on the device clock; the user reads it in local time.
                        const std::string time = shell::formats::DateFormats::ShortTime(
                            info.EstimatedCompleteTime.ToLocalTime());
                        OpenError("information/server_status/match_maintenance",
                                  toolkit::basics::StringExtensions::InsertParameters(
                                      Term("information/server_status/expected_to_be_back"), time));
                    },
                    {});
            } else if (status.Code() == RequestStatusCode::AlreadyExists) {
                OpenError("error/header/unable_to_play", Term("error/content/challenges_blocked_near_league"));
            }
            if (successCallback) successCallback();
        },
        challengeId, ChallengeType::CUP);
}

// Collects what can forbid a match in one group and checks it in order: injuries, preparation,
// then the next league match. The first failing check shows its message and stops, so the user
// sees one reason at a time. If all pass, the upcoming match popup opens with the challenge's id.
// Without an active challenge nothing is requested.
void ChallengeDataController::QueueForMatch() {
    if (activeChallengeGUID_.empty()) return;
    const auto group = ActiveRequestGroup();
    group->AddRequest(Requests()->RequestGetInjuryCountInActiveLineup, {});
    group->AddRequest(Requests()->RequestGetPreparation, {});
    group->AddRequest(Requests()->RequestGetMyNextMatchStartTime, {}, true, true);
    group->AddRequest(Requests()->RequestGetConfigNearLeagueChallengeBlockTime, {});
    group->StartRequests([self = Me(*this)](RequestStatus status, std::int32_t injuries, std::int32_t preparation,
                                              platform::time::DateTime nextLeagueMatchStart, float blockSeconds) {
        ChallengeDataController* live = self.Get();
        if (live == nullptr) return;
        // NotFound is accepted because a user may have no next match. That is no obstacle to
        // playing, and the time check below is then skipped.
        if (!framework::core::status_policy::HandleRequestStatus(status, {RequestStatusCode::NotFound})) return;
        if (injuries > 0) {
            OpenError("error/header/unable_to_play", Term("error/content/cant_play_with_injuries"));
            return;
        }
        // The comparison includes the limit itself: with a requirement of 10, a preparation of 10
        // is refused and 11 passes.
        if (preparation <= live->matchQueuePreparationRequirement) {
            OpenError("error/header/unable_to_play",
                      toolkit::basics::StringExtensions::InsertParameters(
                          Term("error/content/need_preparation_to_play"), live->matchQueuePreparationRequirement));
            return;
        }
        // The start is on the device clock, so it is compared with the device's now.
        const bool hasNextMatch = status.Code() != RequestStatusCode::NotFound;
        // With a block time of 600 seconds, a league match starting in 5 minutes refuses the queue
        // and one starting in 20 minutes allows it. When there is no next match the start time
        // holds nothing usable, so hasNextMatch is tested first.
        if (hasNextMatch &&
            nextLeagueMatchStart < platform::time::DateTime::UtcNow() +
                                       platform::time::TimeSpan::FromSeconds(static_cast<double>(blockSeconds))) {
            OpenError("error/header/unable_to_play", Term("error/content/challenges_blocked_near_league"),
                      GenericTransitionOption::CLOSE_ALL);
            return;
        }
        // The popup receives its instructions through this context: the challenge to queue for and
        // the flag that locks the player inside.
        auto context = std::make_shared<framework::core::identifiers::DataContext>();
        context->Add(DataContextIdentifiers::UpcomingMatch::FORCE_LOCK_PLAYER_INSIDE_POPUP(), true);
        context->Add(DataContextIdentifiers::UpcomingMatch::QUEUE_CHALLENGE_GUID(), live->activeChallengeGUID_);
        OpenPopup(SceneType::UPCOMING_MATCH, std::move(context));
    });
}

void ChallengeDataController::PlayLeaderboardChallenge() {
    // Without the linked account the challenge cannot be played.
    if (!leaderboardOffersSettings_) QueueForMatch();
}

void ChallengeDataController::SetupRewardDisplay(const Reward& rewardData, engine::TextLabel* text,
                                                 engine::Image* customImage) {
    views::challenge::ChallengeRewardDisplay::Apply(rewardData, text, customImage);
}

// Draws the leaderboard page in two parts. Header, prize, timer and button come from the challenge
// at hand; the rows are requested and filled in later with the same colours.
void ChallengeDataController::RefreshChallengeLeaderboard(const std::string& externalId,
                                                          const Challenge& challengeInfo) {
    const PageLook look =
        DrawPageHeader(challengeInfo, leaderboardPrimaryBackgrounds, leaderboardSecondaryBackgrounds,
                       leaderboardTrophy.Get(), leaderboardTopImage.Get(), leaderboardTitleText.Get());
    // The parent of the scroller is switched, so the whole strip around the message disappears
    // when the challenge has no hot team text.
    if (views::challenge::MessageScrollerController* scroller = messageScroller.Get()) {
        engine::SceneObject* parent = scroller->Object().Parent();
        const bool hot = !challengeInfo.HotTeamText().empty();
        if (parent != nullptr) parent->SetActive(hot);
        if (hot) scroller->SetMessage(challengeInfo.HotTeamText(), look.content);
    }
    SetText(leaderboardLeftInfo.title, Term("challenge/top_prize"));
    SetupRewardDisplay(challengeInfo.TopPlacementReward(), leaderboardLeftInfo.value.Get(),
                       leaderboardLeftInfo.image.Get());
    SetInfo(leaderboardRightInfo, "challenge/participants", platform::text::ToText(challengeInfo.PlayerAmount()));
    const auto display =
        challengeInfo.Display().value_or(client_data::challenge::records::ChallengeDisplayDataContainer());
    SetText(leaderboardDescriptionText, display.LongDescription());

    toolkit::timer_display::TimerDisplay* timer = leaderboardTimer.Get();
    // The three parts are set in both branches because the page is reused: a running challenge
    // opened after a finished one must get its timer and button back.
    if (challengeInfo.HasEnded()) {
        SetShown(leaderboardTimerContainer, false);
        SetShown(leaderboardFinishedContainer, true);
        SetShown(leaderboardButtonObject, false);
    } else {
        SetShown(leaderboardTimerContainer, true);
        SetShown(leaderboardFinishedContainer, false);
        // A server time, as the timer counts.
        if (timer != nullptr) timer->StartTimer(challengeInfo.EndTime());
        SetShown(leaderboardButtonObject, true);
        // The flag is what PlayLeaderboardChallenge reads. An external challenge with an empty
        // account identifier gives true, and the button then opens the settings; an internal one
        // gives false whether or not an account is linked.
        leaderboardOffersSettings_ = challengeInfo.IsExternal() && externalId.empty();
        if (leaderboardOffersSettings_) {
            SetText(leaderboardButtonText, Term("misc/connect_talvik_account"));
            SetButtonAction(leaderboardButton, [] { OpenPopup(SceneType::SETTINGS); });
        } else {
            SetText(leaderboardButtonText, Term("general/play"));
            // The settings action of a challenge drawn earlier must not stay on the button, so an
            // empty one is set.
            SetButtonAction(leaderboardButton, {});
        }
    }

    // A toggle may still be pending from the last drawing. It is cancelled first, because
    // ToggleShowRewardPosition schedules itself again and two chains would flip the column twice
    // per interval.
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->TryCancelInvokeLocalAction(
            engine::ActionKey::Of(*this, &ChallengeDataController::ToggleShowRewardPosition));
        events->InvokeLocalAction(engine::ActionKey::Bind(*this, &ChallengeDataController::ToggleShowRewardPosition),
                                  TOGGLE_SHOW_REWARD_AND_POSITION_TIME_SECONDS);
    }
    // Headers and flag go back to the reward, so the first toggle after a redraw switches to the
    // position.
    ResetShowRewardPosition();

    const Me self(*this);
    const std::string trackerId = challengeInfo.TrackerId().value_or("");
    DataRequest(
        Requests()->RequestGetChallengeLeaderboards,
        [self, look](Challenge, ChallengeScreenRequests::Challenges::Rows rows) {
            ChallengeDataController* live = self.Get();
            if (live == nullptr) return;
            // The pool is emptied when the answer arrives, not when it is requested, so the old
            // rows stay visible in between. Null rows leave the list empty.
            live->teamLeaderboardPool.ResetPooledObjects();
            if (rows == nullptr) return;
            for (const auto& entry : *rows) {
                if (auto* item = live->teamLeaderboardPool.GetPooledObject<views::challenge::ChallengeLeaderboardItem>())
                    item->Setup(entry, look.header, look.content);
            }
            live->TriggerHierarchyRefresh();
        },
        {}, trackerId);
    // The group leaderboard exists only for social challenges, and its tab bar is shown once the
    // answer is there.
    if (challengeInfo.IsSocialChallenge()) {
        DataRequest(
            Requests()->RequestGetSocialChallengeGroupLeaderboard,
            [self, look](ChallengeScreenRequests::Challenges::GroupRows rows) {
                ChallengeDataController* live = self.Get();
                if (live == nullptr) return;
                SetShown(live->socialTabBar, true);
                live->groupLeaderboardPool.ResetPooledObjects();
                if (rows == nullptr) return;
                for (const auto& entry : *rows) {
                    if (auto* item =
                            live->groupLeaderboardPool.GetPooledObject<views::challenge::ChallengeLeaderboardItem>())
                        item->Setup(entry, look.header, look.content);
                }
                live->TriggerHierarchyRefresh();
            },
            {}, trackerId);
    } else {
        // The inner pages go back to the first one before the tabs are hidden. Otherwise a group
        // page left open by a social challenge would stay in view with no tab to leave it.
        if (shell::pages::ContentPageRoot* pages = leaderboardPageRoot.Get()) pages->SetPage(0);
        SetShown(socialTabBar, false);
    }
}

// Sets the flag and the headers together; ToggleShowRewardPosition relies on the two agreeing. The
// rows themselves are not touched.
void ChallengeDataController::ResetShowRewardPosition() {
    showingReward_ = true;
    for (const Text& header : rewardPositionHeaderTexts) SetText(header, Term("short/reward"));
}

// Flips the rows of both leaderboards and their headers, then schedules itself again, which keeps
// the column alternating until RefreshChallengeLeaderboard cancels the pending call. Starting from
// the reward, the first run shows "short/position" and the second "short/reward".
void ChallengeDataController::ToggleShowRewardPosition() {
    for (toolkit::pools::ObjectPool* pool : {&teamLeaderboardPool, &groupLeaderboardPool}) {
        for (auto* item : pool->PooledObjectsAsComponents<views::challenge::ChallengeLeaderboardItem>()) {
            if (item != nullptr) item->TogglePlacementRewards();
        }
    }
    const bool wasShowingReward = showingReward_;
    showingReward_ = !showingReward_;
    for (const Text& header : rewardPositionHeaderTexts)
        SetText(header, Term(wasShowingReward ? "short/position" : "short/reward"));
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->InvokeLocalAction(engine::ActionKey::Bind(*this, &ChallengeDataController::ToggleShowRewardPosition),
                                  TOGGLE_SHOW_REWARD_AND_POSITION_TIME_SECONDS);
    }
}

// Draws the bracket page from data already fetched; it requests nothing and does not change the
// page, so an automatic refresh can call it unseen. Semi-finals and final are drawn in the same
// way in all cases, while the quarter-finals, button, footer and status text depend on whether the
// cup is full. The user's id serves to mark the user's own seat.
void ChallengeDataController::RefreshChallengeBracket(const std::string& externalId, const Challenge& challengeInfo,
                                                      const Bracket& bracketInfo, const std::string& myGUID) {
    using views::challenge::ChallengeBracketItem;
    const PageLook look = DrawPageHeader(challengeInfo, bracketPrimaryBackgrounds, bracketSecondaryBackgrounds,
                                         bracketTrophy.Get(), bracketTopImage.Get(), bracketTitleText.Get());
    SetText(seatCountText, platform::text::Format("<sprite name=\"Social league member\"> {0}/{1}",
                                                  bracketInfo.PlayerCount(), bracketInfo.MaxPlayerCount()));
    const auto rewardType = challengeInfo.TopPlacementReward().Type;
    // The amounts are ordered from the final outwards. With {1000, 500, 250, 100} the final gets
    // 1000 and 500, the semi-finals 0 and 250, and the quarter-finals 0 and 100; the 0 stands
    // where a round pays nothing yet.
    const std::vector<std::int32_t>& amounts = bracketInfo.RewardAmounts();

    // The bracket comes from the server: more matchups than the page has
    // items fill the items there are.
    bool warned = false;
    // Captures the flag by reference, so the semi-final and quarter-final loops share it and one
    // drawing logs the warning at most once. A null result makes the caller skip that matchup.
    const auto itemFor = [&warned](const std::vector<BracketItem>& items, std::size_t index) -> ChallengeBracketItem* {
        if (index < items.size()) return items[index].Get();
        if (!warned) {
            warned = true;
            common::logging::Logger::LogWarning("The bracket has more matchups than the challenge page has items.");
        }
        return nullptr;
    };
    const auto& semiFinals = bracketInfo.SemiFinalBracket();
    for (std::size_t i = 0; i < semiFinals.size(); ++i) {
        if (ChallengeBracketItem* item = itemFor(semiFinalItems, i))
            item->SetStarted(semiFinals[i], rewardType, 0, RewardAmount(amounts, 2));
    }
    if (ChallengeBracketItem* item = finalBracketItem.Get())
        item->SetStarted(bracketInfo.FinalBracket(), rewardType, RewardAmount(amounts, 0), RewardAmount(amounts, 1));
    // Hidden up front for all cases; only a full, running cup with the user in it turns the timer
    // on again below.
    SetShown(bracketTimer, false);

    // A cup limited by skill shows its allowed range in place of the number of participants, as
    // there is one field for both.
    if (challengeInfo.MatchmakingSkillRange() != nullptr) {
        SetInfo(bracketRightInfo, "challenge/team_requirement",
                StringUtilities::GetChallengeAllowedSkillRange(challengeInfo));
    } else {
        SetInfo(bracketRightInfo, "challenge/participants", platform::text::ToText(challengeInfo.PlayerAmount()));
    }
    SetText(bracketLeftInfo.title, Term("challenge/top_prize"));
    SetupRewardDisplay(challengeInfo.TopPlacementReward(), bracketLeftInfo.value.Get(), bracketLeftInfo.image.Get());

    const auto& quarterFinals = bracketInfo.QuarterFinalBracket();
    const auto display =
        challengeInfo.Display().value_or(client_data::challenge::records::ChallengeDisplayDataContainer());
    // Free seats mean the cup has not begun. With 5 of 8 players the page offers joining or
    // leaving; with 8 of 8 the other branch shows the matches and removes the button.
    if (bracketInfo.PlayerCount() < bracketInfo.MaxPlayerCount()) {
        SetShown(bracketFooter, true);
        for (std::size_t i = 0; i < quarterFinals.size(); ++i) {
            const auto& matchup = quarterFinals[i];
            // The two comparisons tell the item which of its seats belongs to the user, and the
            // index tells it which quarter-final it is drawing.
            if (ChallengeBracketItem* item = itemFor(quarterFinalItems, i))
                item->SetNotStarted(matchup, static_cast<std::int32_t>(i), matchup.FirstTeamGUID() == myGUID,
                                    matchup.SecondTeamGUID() == myGUID);
        }
        if (engine::TextLabel* information = bracketInformationText.Get()) {
            information->Object().SetActive(true);
            information->SetText(display.LongDescription());
        }
        SetShown(bracketButton, true);
        SetShown(bracketButtonContainer, true);
        toolkit::gradient::GradientEffect* gradient = bracketButtonGradient.Get();
        engine::TextLabel* buttonText = bracketButtonText.Get();
        const Me self(*this);
        // The same button leaves or joins, depending on whether the user has a seat. Gradient,
        // colour, text and action are therefore set in both branches, so nothing of the other
        // state remains.
        if (challengeInfo.UserActive()) {
            if (gradient != nullptr) gradient->SetEnabled(false);
            SetColorKeepAlpha(buttonText, look.content);
            SetText(bracketButtonText, Term("challenge/leave"));
            SetButtonAction(bracketButton, [self] {
                ChallengeDataController* live = self.Get();
                if (live == nullptr) return;
                live->DataRequest(
                    Requests()->RequestLeaveChallengeBracket,
                    std::function<void()>([self] {
                        ChallengeDataController* left = self.Get();
                        if (left == nullptr) return;
                        // The refresh is needed for more than the tiles: through
                        // RefreshChallengeLobby it gives back the close button and the back
                        // updates that the forced bracket had taken away.
                        left->RefreshEverything(false);
                        if (shell::pages::ContentPageRoot* pages = left->pageRoot.Get()) pages->GoBackToStartPage();
                    }),
                    {});
            });
        } else {
            if (gradient != nullptr) gradient->SetEnabled(true);
            SetColorKeepAlpha(buttonText, kWhite);
            // The entry fee is the label for the ordinary case; for an external challenge without
            // a linked account it is overwritten just below.
            SetText(bracketButtonText, StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::COIN,
                                                                          bracketInfo.EntryFeeCoins()));
            if (challengeInfo.IsExternal() && externalId.empty()) {
                SetText(bracketButtonText, Term("misc/connect_talvik_account"));
                SetButtonAction(bracketButton, [] { OpenPopup(SceneType::SETTINGS); });
            } else {
                // Fee and id are copied out because the button is pressed long after this call,
                // when the references to the challenge and the bracket may no longer be valid.
                const std::int32_t fee = bracketInfo.EntryFeeCoins();
                const std::optional<std::string> challengeId = challengeInfo.ChallengeId();
                SetButtonAction(bracketButton, [self, fee, challengeId] {
                    const auto popups = GenericPopupDialogManager::Instance();
                    if (!popups) return;
                    // The join is sent only from the confirm popup's callback. The refresh that
                    // follows finds the user active in the cup and so opens the bracket by force,
                    // now with the button for leaving.
                    popups->OpenCurrencyConfirmPopup(StringUtilities::GameCurrencyType::COIN, fee, [self, challengeId] {
                        ChallengeDataController* live = self.Get();
                        if (live == nullptr) return;
                        live->AttemptJoinChallengeBracket(challengeId, [self] {
                            if (ChallengeDataController* joined = self.Get()) joined->RefreshEverything(false);
                        });
                    });
                });
            }
        }
    } else {
        for (std::size_t i = 0; i < quarterFinals.size(); ++i) {
            if (ChallengeBracketItem* item = itemFor(quarterFinalItems, i))
                item->SetStarted(quarterFinals[i], rewardType, 0, RewardAmount(amounts, 3));
        }
        // A full cup can be neither joined nor left here, so the button, its container and the
        // footer go away together.
        SetShown(bracketButton, false);
        SetShown(bracketButtonContainer, false);
        SetShown(bracketFooter, false);
        engine::TextLabel* information = bracketInformationText.Get();
        // The end is tested first, since the user may still count as active in a finished cup.
        // After that a participant sees the timer instead of text, and an onlooker the note that
        // the cup is in play.
        if (challengeInfo.HasEnded()) {
            if (information != nullptr) {
                information->Object().SetActive(true);
                information->SetText(Term("challenge/finished"));
            }
        } else if (challengeInfo.UserActive()) {
            // Text and timer exclude each other. The text is hidden here because a drawing made
            // before the cup was full had shown the description in it.
            if (information != nullptr) information->Object().SetActive(false);
            if (toolkit::timer_display::TimerDisplay* timer = bracketTimer.Get()) {
                timer->Object().SetActive(true);
                // A server time, as the timer counts.
                timer->StartTimer(bracketInfo.TimerEndTime());
            }
        } else if (information != nullptr) {
            information->Object().SetActive(true);
            information->SetText(Term("challenge/in_play"));
        }
    }
}

}  // namespace game::screens::challenge
