/*
 * Answers the requests of the two onboarding rewards by wrapping the caller's callback in a body
 * and handing both to the runner. The bodies, coroutines except the one for the coin amount, look
 * up what they need, await the reward reads or claims one after another and queue the result under
 * the request's name. A check that fails queues the answer itself, so the body then just ends and
 * the request is answered once. Documents passed to the runner as a task are asked for on the
 * caller's thread; the daily schedule fetches its own inside the body.
 */
#include "client_data/onboarding/requests/registration_requests.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/onboarding/requests/onboarding_documents.h"
#include "client_data/onboarding/rewards/user_daily_rewards.h"
#include "client_data/onboarding/tutorial/user_tutorial_loops.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/economy/pack_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/team/team_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::onboarding {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using detail::MyUser;
using detail::TutorialDocuments;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using R = RegistrationRequests;
using RequestStatus = R::RequestStatus;

// The same text names the tracked task and tags the queued answer, so both uses have to share the
// constant. The views point at literals and stay valid in a suspended body.
constexpr std::string_view HAS_CLAIMED_NOTIFICATIONS = "RequestHasClaimedEnableNotifications";
constexpr std::string_view CLAIM_NOTIFICATIONS = "RequestTryClaimEnableNotificationsReward";
constexpr std::string_view NOTIFICATIONS_REWARD = "RequestGetEnableNotificationsReward";
constexpr std::string_view IS_AVAILABLE = "RequestIsDailyLoginRewardAvailable";
constexpr std::string_view GET_DAILY_REWARD = "RequestGetDailyLoginReward";
constexpr std::string_view CLAIM_DAILY_REWARD = "RequestClaimDailyLoginReward";

// ---- the documents, asked for in the calling thread ----

Task<std::pair<RequestStatus, PackSettings>> PackDocuments() {
    // Whoever calls this function asks for the documents: RequestClaimDailyLoginReward does so
    // before its task runs, GetDailyReward from within its body.
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(),
                                           ::Config::TeamConfig::Request(), ::Config::PackConfig::Request());
}
Task<std::pair<RequestStatus, AccountSettings>> AccountDocument() {
    return RequestFactory::Swizzle::Create(::Config::AccountConfig::Request());
}

// ---- the bodies ----

Task<> HasClaimedNotifications(R::BoolCallback callback) {
    // A null result means MyUser has already queued 704 under this name; queuing anything more
    // here would answer the callback twice.
    const auto me = MyUser(callback, HAS_CLAIMED_NOTIFICATIONS);
    if (!me) co_return;
    auto reading = UserDailyRewards::HasClaimedEnableNotifications(me);
    auto read = co_await reading;
    // `read` carries the status and the flag together, so a failed read goes out by the same line
    // as a good one.
    CallbackQueue::Enqueue(callback, HAS_CLAIMED_NOTIFICATIONS, std::move(read));
}

// Works from the id taken when the request was made and not from MyUser, so a change of session
// before the body runs cannot move the claim to another user. Both parameters are held by value
// because the coroutine may outlive the closure that started it.
Task<> ClaimNotifications(R::StatusCallback callback, std::string id) {
    auto claiming = UserDailyRewards::ClaimEnableNotificationsRewardAsync(user::UserManager::Users()->GetOrCreate(id));
    RequestStatus status = co_await claiming;
    CallbackQueue::Enqueue(callback, CLAIM_NOTIFICATIONS, std::move(status));
}

Task<> IsAvailable(R::BoolCallback callback, TutorialSettings settings) {
    const auto me = MyUser(callback, IS_AVAILABLE);
    if (!me) co_return;
    // The shared pointer keeps this shop record alive across the awaits below, even if the current
    // one is replaced meanwhile.
    const std::shared_ptr<shop::ShopData> shop = shop::ShopData::MyShop();
    // Checked before the first read: without a shop the answer is 704 and false, and neither the
    // reward nor the tutorial loops are read.
    if (!Validator::Validate(shop != nullptr, callback, RequestStatusCode::NotFound, IS_AVAILABLE)) co_return;
    auto rewardReading = UserDailyRewards::HasDailyLoginRewardAvailable(me, settings);
    const auto reward = co_await rewardReading;
    auto tutorialReading =
        UserTutorialLoops::HasTutorialLoopWithState(me, settings, TutorialLoopState::FORCED_ACTIVE, true);
    const auto tutorial = co_await tutorialReading;
    auto offerReading = shop->HasFreeOffer();
    const auto offer = co_await offerReading;
    // The sum keeps the leftmost failure, so the operand order is the order of precedence: an
    // account failure of 502 beside a shop failure of 503 answers 502.
    const RequestStatus status = reward.first + (tutorial.first + offer.first);
    // The flag is computed even when the status is a failure. With the reward available, no forced
    // loop and a shop fetch that fails with 503, the callback gets 503 and true.
    CallbackQueue::Enqueue(callback, IS_AVAILABLE, status, reward.second && !tutorial.second && !offer.second);
}

Task<> GetDailyReward(R::DailyRewardCallback callback) {
    auto packFetching = PackDocuments();
    const auto packs = co_await packFetching;
    auto accountFetching = AccountDocument();
    const auto account = co_await accountFetching;
    // Both fetches have finished by now, whatever the first one gave; if both failed, the pack
    // documents' status is the one answered.
    const RequestStatus fetched = packs.first + account.first;
    if (!runner::steps::Check(fetched, callback, GET_DAILY_REWARD)) co_return;
    // Looked up after the fetches, so it is the user signed in at this point, and a failed fetch
    // is answered ahead of a missing user.
    const auto me = MyUser(callback, GET_DAILY_REWARD);
    if (!me) co_return;
    auto reading = UserDailyRewards::GetDailyLoginReward(me, packs.second, account.second);
    auto read = co_await reading;
    CallbackQueue::Enqueue(callback, GET_DAILY_REWARD, std::move(read));
}

Task<> ClaimDailyReward(R::ClaimCallback callback, PackSettings settings) {
    const auto me = MyUser(callback, CLAIM_DAILY_REWARD);
    if (!me) co_return;
    // The settings are this coroutine's own copy and are not used again, so they can be moved into
    // the claim.
    auto claiming = UserDailyRewards::ClaimDailyLoginReward(me, std::move(settings));
    auto claimed = co_await claiming;
    CallbackQueue::Enqueue(callback, CLAIM_DAILY_REWARD, std::move(claimed));
}

}  // namespace

void RegistrationRequests::RequestHasClaimedEnableNotifications(BoolCallback callback) {
    // The body takes its copy of the callback before the next line moves the original away; in the
    // other order it would capture an emptied function. The runner needs its own to answer FAIL if
    // the body throws.
    auto body = [callback] { return HasClaimedNotifications(callback); };
    runner::RunRequest(std::move(callback), HAS_CLAIMED_NOTIFICATIONS, std::move(body));
}

void RegistrationRequests::RequestTryClaimEnableNotificationsReward(StatusCallback callback) {
    std::optional<std::string> id;
    // Fills `id` on success. Otherwise 401 is already queued, and returning here keeps a task from
    // starting; it also makes the dereference of `id` below valid.
    if (!Validator::IsLoggedIn(id, callback, CLAIM_NOTIFICATIONS)) return;
    auto body = [callback, id = std::move(*id)] { return ClaimNotifications(callback, id); };
    runner::RunRequest(std::move(callback), CLAIM_NOTIFICATIONS, std::move(body));
}

void RegistrationRequests::RequestGetEnableNotificationsReward(CoinsCallback callback) {
    auto body = [callback](const AccountSettings& settings) {
        const auto& account = settings.Value1();
        if (!account || !account->Onboarding) {
            // The throw becomes the answer: the runner turns it into FAIL with an amount of 0.
            throw platform::errors::InvalidOperationError("The account document has no onboarding section");
        }
        CallbackQueue::Enqueue(callback, NOTIFICATIONS_REWARD, RequestStatus::SUCCESS,
                               account->Onboarding->EnableNotificationsCoinReward);
    };
    runner::RunRequest(std::move(callback), NOTIFICATIONS_REWARD, AccountDocument(), std::move(body));
}

void RegistrationRequests::RequestIsDailyLoginRewardAvailable(bool isDiscrete, BoolCallback callback) {
    // The lambda only borrows the settings, while IsAvailable takes them by value, so the
    // coroutine keeps a copy through its three awaits.
    auto body = [callback](const TutorialSettings& settings) { return IsAvailable(callback, settings); };
    // The one request of this class whose discrete flag is the caller's.
    (void)runner::TrackedTask::Run(std::move(callback), TutorialDocuments(), std::move(body), isDiscrete, {},
                                   std::string(IS_AVAILABLE));
}

void RegistrationRequests::RequestIsDailyLoginRewardAvailable(BoolCallback callback) {
    RequestIsDailyLoginRewardAvailable(false, std::move(callback));
}

// Returns at once and answers through the callback just as the plain form does; the flag is the
// whole difference.
void RegistrationRequests::RequestIsDailyLoginRewardAvailableAsync(BoolCallback callback) {
    RequestIsDailyLoginRewardAvailable(true, std::move(callback));
}

void RegistrationRequests::RequestGetDailyLoginReward(DailyRewardCallback callback) {
    auto body = [callback] { return GetDailyReward(callback); };
    runner::RunRequest(std::move(callback), GET_DAILY_REWARD, std::move(body));
}

void RegistrationRequests::RequestClaimDailyLoginReward(ClaimCallback callback) {
    // PackDocuments() below is evaluated as an argument, on the caller's thread. This body gets
    // its result and copies it into the claim's coroutine.
    auto body = [callback](const PackSettings& settings) { return ClaimDailyReward(callback, settings); };
    runner::RunRequest(std::move(callback), CLAIM_DAILY_REWARD, PackDocuments(), std::move(body));
}

}  // namespace client_data::onboarding
