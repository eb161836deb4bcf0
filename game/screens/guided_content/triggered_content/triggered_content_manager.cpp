/*
 * Turns app events into runs of a single chain of content checks. Initiated binds the manager to
 * the transition, loader and network managers, and OnDestroyed clears those bindings; the bound
 * functions look the manager up through Instance() when they are called. Requests meet in
 * CheckForTriggeredContent, which notes the time and leaves RunChecks to the transition manager.
 * RunChecks answers false at once or fills contentCheckQueue_ with a fresh set of checks and
 * starts it. The queue is shared by runs, cancellation and logout, so one chain at a time belongs
 * to the manager.
 */
#include "game/screens/guided_content/triggered_content/triggered_content_manager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/requests/request_group.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/guided_content/triggered_content/content_checks.h"
#include "game/screens/guided_content/triggered_content/triggered_content_requests.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/loader/loader_segment.h"
#include "game/shell/scenes/transition_manager.h"
#include "platform/time/clock.h"

namespace game::screens::guided_content::triggered_content {

namespace {

using client_data::events::SubscribableEventManager;
using framework::core::app_events::EventManager;
using framework::core::debug::DebugWrapper;
using framework::core::events::Handler;
using framework::core::identifiers::AnalyticsParameter;
using framework::core::identifiers::CustomIdentifier;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using services::analytics::AnalyticsManager;
using services::login::LoginManager;
using services::network::NetworkManager;
using services::preferences::PreferenceUtilities;
using shell::scenes::TransitionManager;
using Keys = PreferenceIdentifiers::TriggeredContent;

// UTC from the replaceable clock; lastCheck_ and the scheduled times are compared with this same
// source.
platform::time::DateTime Now() { return platform::time::CurrentClock().UtcNow(); }

bool BlocksContent(SceneType scene) {
    return scene == SceneType::MATCH || scene == SceneType::MATCH_CARD_SELECTION ||
           scene == SceneType::UPCOMING_MATCH || scene == SceneType::REGISTRATION;
}

// A free function, so that event subscriptions and timed actions hold no pointer to the manager.
// Without an instance the request is dropped.
void RequestRun() {
    if (const auto manager = TriggeredContentManager::Instance()) manager->CheckForTriggeredContent();
}
void OnPlayerTransferAuctionChange(client_data::events::AuctionIdList) { RequestRun(); }
void OnChallengeMatchFound(std::string) { RequestRun(); }
// Logs the mission to analytics and requests no run, unlike the two handlers above.
void OnMissionCompleted(std::string missionGuid) {
    static const CustomIdentifier<std::string> event("Mission_Completed");
    AnalyticsManager::LogEvent(event, AnalyticsParameter<std::string>(CustomIdentifier<>("MissionID"), missionGuid));
}

// The markers that describe the signed-in user; the others are the device's.
std::vector<CustomIdentifier<>> UserKeys() {
    // OnLogOut removes exactly these keys. A new marker about the user must be added here, or the
    // next user on the device inherits it.
    return {Keys::SEEN_LOGIN_REWARD_SCREEN(),
            Keys::LAST_LEAGUE_MATCH_SEEN_START_TIME(),
            Keys::LAST_VIEWED_FINISHED_CHALLENGE_END_TIME(),
            Keys::LAST_VIEWED_SPECIAL_OFFER_TIME(),
            Keys::LAST_SEEN_MANAGER_LEVEL(),
            Keys::LAST_SEEN_SEASON_SUMMARY(),
            Keys::LAST_SEEN_ARENA_LEVEL(),
            Keys::LAST_SEEN_ACADEMY_LEVEL(),
            Keys::LAST_SEEN_BOARDROOM_LEVEL(),
            Keys::LAST_SEEN_TRAINING_LEVEL(),
            Keys::LAST_SEEN_TRANSFER_LEVEL(),
            Keys::LAST_COMPLETED_TRANSFER_START_TIME(),
            Keys::LEFT_QUALIFICATION_LEAGUE()};
}

}  // namespace

TriggeredContentManager::TriggeredContentManager(engine::Handle<engine::SceneObject> leagueEmblemTemplate)
    : leagueEmblemTemplate_(std::move(leagueEmblemTemplate)) {}

void TriggeredContentManager::Initiated() {
    if (const auto events = EventManager::Instance()) {
        events->OnLogOut.Subscribe(Handler<>::Of(*this, &TriggeredContentManager::OnLogOut));
    }
    // Starts the focus interval at set-up. With the initial MinValue the first return of the focus
    // would already count as overdue.
    lastCheck_ = Now();
    if (const auto events = EventManager::Instance()) {
        events->OnSuccessfullFocus.Subscribe(Handler<>::Of(*this, &TriggeredContentManager::OnAppFocus));
        events->OnLogIn.Subscribe(Handler<>::Of(*this, &TriggeredContentManager::OnLogIn));
        events->OnLoginAndLoadingCompleted.Subscribe(
            Handler<>::Of(*this, &TriggeredContentManager::OnLoginAndLoadingCompleted));
    }
    if (const auto transitions = TransitionManager::Instance()) {
        // The transition hands over its finish as the callback, so it must be answered even when
        // no manager is left; false lets it go on as if nothing was shown.
        transitions->SetTriggeredContentCheck([](FoundTriggeredContentCallback finished) {
            if (const auto manager = Instance()) {
                manager->CheckForTriggeredContent(std::move(finished));
            } else if (finished) {
                finished(false);
            }
        });
    }
    // The loader's callback is called directly when there is no manager to preload, so the loading
    // step still hears an end.
    shell::loader::SceneDataLoaderSegment::BindWarmUp([](std::function<void()> finished) {
        if (const auto manager = Instance()) {
            manager->PreloadRequestGroups(std::move(finished));
        } else if (finished) {
            finished();
        }
    });
    if (const auto network = NetworkManager::Instance()) {
        // The first slot is for the lost connection and cancels the chain; the second is for its
        // return and requests a new run.
        network->SetConnectionSlots(
            [] {
                if (const auto manager = Instance()) manager->CancelChecks();
            },
            [] { RequestRun(); });
    }
}

void TriggeredContentManager::OnDestroyed() {
    // Empty functions undo what Initiated bound, so that these managers stop calling in here.
    if (const auto transitions = TransitionManager::Instance()) transitions->SetTriggeredContentCheck({});
    if (const auto network = NetworkManager::Instance()) network->SetConnectionSlots({}, {});
    shell::loader::SceneDataLoaderSegment::BindWarmUp({});
    SubscribableEventManager::OnPlayerTransferAuctionChange().Desubscribe(&OnPlayerTransferAuctionChange);
    SubscribableEventManager::OnMissionCompleted().Desubscribe(&OnMissionCompleted);
    SubscribableEventManager::OnChallengeMatchFound().Desubscribe(&OnChallengeMatchFound);
    // Nothing answers for a manager that is gone.
    contentCheckQueue_.ResetCurrent(false);
    SceneSingleton::OnDestroyed();
}

void TriggeredContentManager::CheckForTriggeredContent(FoundTriggeredContentCallback callback) {
    // Stamped before it is known whether the run will be skipped, so a skipped request also
    // restarts the focus interval.
    lastCheck_ = Now();
    // The closure may run after a transition, when the manager can be gone. It therefore holds a
    // handle instead of this, and answers false itself if the handle is empty.
    auto run = [self = engine::Handle<TriggeredContentManager>(*this), callback]() {
        if (TriggeredContentManager* live = self.Get()) {
            live->RunChecks(callback);
        } else if (callback) {
            callback(false);
        }
    };
    if (const auto transitions = TransitionManager::Instance()) {
        transitions->CheckTransition(std::move(run));
    } else {
        run();
    }
}

void TriggeredContentManager::RunChecks(FoundTriggeredContentCallback callback) {
    const auto transitions = TransitionManager::Instance();
    // TEMPLATE stands in when there is no transition manager; BlocksContent lets it pass, so the
    // run is then decided by the other two conditions.
    const SceneType top = transitions ? transitions->CurrentSceneType() : SceneType::TEMPLATE;
    // Tested here and not at the request, because the sign-in, the queue and the top scene may
    // change while the request waits for a transition.
    if (!LoginManager::IsLoggedInAndLoadingCompleted() || contentCheckQueue_.IsRunning() || BlocksContent(top)) {
        // The caller still learns that nothing was shown.
        if (callback) callback(false);
        return;
    }
    auto checks = std::make_shared<ContentChecks>();
    checks->leagueEmblemTemplate = leagueEmblemTemplate_;
    // The checks are shared with the queue and may outlive this call, so they too reach the
    // manager through a handle.
    checks->scheduleContentCheck = [self = engine::Handle<TriggeredContentManager>(*this)](DateTime start) {
        if (TriggeredContentManager* live = self.Get()) live->ScheduleContentCheck(start);
    };
    ContentChecks::AddChecks(std::move(checks), contentCheckQueue_);
    contentCheckQueue_.RunChecks(std::move(callback));
}

void TriggeredContentManager::ScheduleContentCheck(DateTime time) {
    const DateTime now = Now();
    // Times already past are dropped first, which keeps the set small and lets a past time be
    // scheduled again. A time equal to now stays.
    std::erase_if(scheduledRefreshes_, [now](const DateTime& scheduled) { return scheduled < now; });
    // insert reports false for a time still waiting: two requests for 12:00 made at 11:50 lead to
    // one timed action.
    if (!scheduledRefreshes_.insert(time).second) return;
    if (const auto events = EventManager::Instance()) events->InvokeGlobalAction([] { RequestRun(); }, time);
}

void TriggeredContentManager::PreloadRequestGroups(std::function<void()> callback) {
    RequestGroup::RunMultiple(std::move(callback), ContentChecks::WarmUpRequestGroups());
}

void TriggeredContentManager::CancelChecks() { contentCheckQueue_.ResetCurrent(true); }

void TriggeredContentManager::OnAppFocus() {
    if (!LoginManager::IsLoggedInAndLoadingCompleted()) return;
    // The bound itself is enough: 14.9 minutes after the last request returns here, 15 minutes
    // goes on.
    if ((Now() - lastCheck_).TotalMinutes() < TRIGGERED_CONTENT_FOCUS_CHECK_MINUTES) return;
    DebugWrapper::Log("Trigger content from focus");
    CheckForTriggeredContent();
}

void TriggeredContentManager::OnLogIn() {
    UnhandledDataRequest(TriggeredContentRequests::Current()->RequestGetIsInQualificationAsync,
                         [this](network::core::status::RequestStatus status, bool inQualification) {
                             // A failed request stores false, so the answer of an earlier sign-in
                             // does not linger.
                             wasInQualificationAtLogin_ = status.IsSuccess() && inQualification;
                         });
}

void TriggeredContentManager::OnLoginAndLoadingCompleted() {
    // The data layer keeps its subscribers in a set: a repeat adds nothing.
    SubscribableEventManager::OnPlayerTransferAuctionChange().Subscribe(&OnPlayerTransferAuctionChange);
    SubscribableEventManager::OnMissionCompleted().Subscribe(&OnMissionCompleted);
    SubscribableEventManager::OnChallengeMatchFound().Subscribe(&OnChallengeMatchFound);
}

void TriggeredContentManager::OnLogOut() {
    for (const auto& key : UserKeys()) PreferenceUtilities::RemovePreference(key);
    // False leaves out both the callback and the finished event, in contrast to CancelChecks.
    contentCheckQueue_.ResetCurrent(false);
}

}  // namespace game::screens::guided_content::triggered_content
