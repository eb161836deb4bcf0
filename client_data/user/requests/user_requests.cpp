#include "client_data/user/requests/user_requests.h"

#include <memory>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/runner/queued_result.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/session/manager/session_steps.h"
#include "client_data/session/manager/user_data_session.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::user {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using platform::async::Task;
using runner::RunQueued;
using runner::TrackedTask;
using session::UserDataSession;

constexpr std::string_view CREATE_GAME_ACCOUNT = "RequestCreateGameAccount";
constexpr std::string_view CREATE_GAME_ACCOUNT_IN_BACKGROUND = "RequestCreateGameAccountInBackground";
constexpr std::string_view CREATE_AND_LINK = "RequestCreateAndLinkNewVKDAccount";
constexpr std::string_view RESUME = "RequestResume";
constexpr std::string_view GET_USER_INFO = "RequestGetUserInfo";
constexpr std::string_view GET_CASH = "RequestGetCash";
constexpr std::string_view GET_COINS = "RequestGetCoins";
constexpr std::string_view TEAM_IS_ONBOARDING = "RequestTeamIsOnboarding";
constexpr std::string_view GET_MY_USER_ID = "RequestGetMyUserID";
constexpr std::string_view GET_IS_USER_ME = "RequestGetIsUserMe";

// A tracked read of the user map's entry of `userId`.
template <class T, class Read>
void RequestRead(std::string userId, std::function<void(RequestStatus, T)> callback, std::string_view callingFunction,
                 Read read) {
    RunQueued(std::move(callback), callingFunction, [userId = std::move(userId), read] {
        const std::shared_ptr<UserData> user = UserManager::Users()->GetOrCreate(userId);
        return read(*user);
    });
}

Task<> CreateAndLink(std::string firstName, std::string lastName, std::string email, std::string password,
                     UserRequests::StatusCallback callback) {
    // Noted first: after a logout the reward tracks of the next user stay as they are.
    const std::uint64_t generation = network::cache::registry::CacheManager::ClearAllGeneration();
    const std::shared_ptr<UserData> user = UserManager::MyUser();
    if (user == nullptr) throw platform::errors::InvalidOperationError("No game account is signed in");
    auto linking = user->LinkNewVKDAccountAsync(std::move(firstName), std::move(lastName), std::move(email),
                                                std::move(password));
    const RequestStatus status = co_await linking;
    if (!Validator::Validate(status, callback, CREATE_AND_LINK)) co_return;
    network::cache::registry::CacheManager::StoreUnlessClearedSince(
        generation, [] { session::SessionSteps::ClearRewardTracksCache(); });
    CallbackQueue::Enqueue(callback, CREATE_AND_LINK, status);
}

}  // namespace

void UserRequests::RequestCreateGameAccount(BuildEnvironment buildEnvironment, TextCallback callback) {
    RunQueued(std::move(callback), CREATE_GAME_ACCOUNT,
              [buildEnvironment] { return UserDataSession::CreateAccountAsync(buildEnvironment); });
}

void UserRequests::RequestCreateGameAccountInBackground(BuildEnvironment buildEnvironment, TextCallback callback) {
    (void)runner::SafeTask::Run(
        callback,
        [buildEnvironment, callback] {
            return runner::QueueResultOf(UserDataSession::CreateAccountAsync(buildEnvironment), callback,
                                         std::string(CREATE_GAME_ACCOUNT_IN_BACKGROUND));
        },
        std::string(CREATE_GAME_ACCOUNT_IN_BACKGROUND));
}

void UserRequests::RequestCreateAndLinkNewVKDAccount(std::string firstName, std::string lastName, std::string email,
                                                     std::string password, StatusCallback callback) {
    (void)TrackedTask::Run(
        callback,
        [firstName = std::move(firstName), lastName = std::move(lastName), email = std::move(email),
         password = std::move(password), callback] {
            return CreateAndLink(firstName, lastName, email, password, callback);
        },
        false, {}, std::string(CREATE_AND_LINK));
}

void UserRequests::RequestResume(std::string refreshToken, BuildEnvironment buildEnvironment,
                                 StatusCallback callback) {
    RunQueued(std::move(callback), RESUME, [refreshToken = std::move(refreshToken), buildEnvironment] {
        return UserDataSession::ResumeSessionAsync(refreshToken, buildEnvironment);
    });
}

void UserRequests::RequestGetUserInfo(std::string userId, UserInfoCallback callback) {
    RequestRead<UserInfoDataContainer>(std::move(userId), std::move(callback), GET_USER_INFO,
                                       [](UserData& user) { return user.GetUserInfoDataContainerAsync(); });
}

void UserRequests::RequestGetCash(std::string userId, AmountCallback callback) {
    RequestRead<std::int64_t>(std::move(userId), std::move(callback), GET_CASH,
                              [](UserData& user) { return user.GetCashAsync(); });
}

void UserRequests::RequestGetCoins(std::string userId, AmountCallback callback) {
    RequestRead<std::int64_t>(std::move(userId), std::move(callback), GET_COINS,
                              [](UserData& user) { return user.GetCoinsAsync(); });
}

void UserRequests::RequestTeamIsOnboarding(std::string userId, FlagCallback callback) {
    RequestRead<bool>(std::move(userId), std::move(callback), TEAM_IS_ONBOARDING,
                      [](UserData& user) { return user.IsOnboarding(); });
}

void UserRequests::RequestGetMyUserInfo(UserInfoCallback callback) {
    callbacks::RequestUtils::My(&UserRequests::RequestGetUserInfo, std::move(callback));
}

void UserRequests::RequestGetMyCash(AmountCallback callback) {
    callbacks::RequestUtils::My(&UserRequests::RequestGetCash, std::move(callback));
}

void UserRequests::RequestGetMyCoins(AmountCallback callback) {
    callbacks::RequestUtils::My(&UserRequests::RequestGetCoins, std::move(callback));
}

void UserRequests::RequestIsOnboarding(FlagCallback callback) {
    callbacks::RequestUtils::My(&UserRequests::RequestTeamIsOnboarding, std::move(callback));
}

void UserRequests::RequestGetMyUserID(TextCallback callback) {
    std::optional<std::string> identifier;
    if (!Validator::IsLoggedIn(identifier, callback, GET_MY_USER_ID)) return;
    CallbackQueue::Enqueue(callback, GET_MY_USER_ID, RequestStatus::SUCCESS, std::move(identifier));
}

void UserRequests::RequestGetIsUserMe(std::string userGUID, FlagCallback callback) {
    std::optional<std::string> identifier;
    if (!Validator::IsLoggedIn(identifier, callback, GET_IS_USER_ME)) return;
    CallbackQueue::Enqueue(callback, GET_IS_USER_ME, RequestStatus::SUCCESS, userGUID == *identifier);
}

}  // namespace client_data::user
