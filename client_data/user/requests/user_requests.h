#pragma once
// The requests of the game account itself: create it (tracked, or in the
// background without the loading indicator), create and link a maker
// account, resume a session with a saved refresh token, and read coins, cash,
// the onboarding state and the signed-in id. Every callback runs later on the
// main thread; a body's error reaches it as FAIL.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client_data/session/manager/session_manager.h"
#include "client_data/user/data/data_containers.h"
#include "network/core/status/request_status.h"

namespace client_data::user {

using network::core::status::RequestStatus;
using session::BuildEnvironment;

class UserRequests {
public:
    using StatusCallback = std::function<void(RequestStatus)>;
    // The status and a text: a refresh token or the signed-in id (none on failure).
    using TextCallback = std::function<void(RequestStatus, std::optional<std::string>)>;
    using UserInfoCallback = std::function<void(RequestStatus, UserInfoDataContainer)>;
    using AmountCallback = std::function<void(RequestStatus, std::int64_t)>;
    using FlagCallback = std::function<void(RequestStatus, bool)>;

    UserRequests() = delete;

    // Creates a game account and starts its session: the creation's status
    // and the account's refresh token.
    static void RequestCreateGameAccount(BuildEnvironment buildEnvironment, TextCallback callback);
    // The same, not tracked: no loading indicator and no time-out.
    static void RequestCreateGameAccountInBackground(BuildEnvironment buildEnvironment, TextCallback callback);
    // Creates a maker account for the signed-in game account; on success the
    // reward tracks are fetched again on their next read. Signed out: FAIL.
    static void RequestCreateAndLinkNewVKDAccount(std::string firstName, std::string lastName, std::string email,
                                                  std::string password, StatusCallback callback);
    // The session start's status.
    static void RequestResume(std::string refreshToken, BuildEnvironment buildEnvironment, StatusCallback callback);

    // Reads of the user map's entry of `userId` (made when missing), status
    // and value passed on as the read gives them.
    static void RequestGetUserInfo(std::string userId, UserInfoCallback callback);
    static void RequestGetCash(std::string userId, AmountCallback callback);
    static void RequestGetCoins(std::string userId, AmountCallback callback);
    static void RequestTeamIsOnboarding(std::string userId, FlagCallback callback);

    // The same reads of the signed-in user; signed out, 401 from "My" with
    // defaults, and nothing starts.
    static void RequestGetMyUserInfo(UserInfoCallback callback);
    static void RequestGetMyCash(AmountCallback callback);
    static void RequestGetMyCoins(AmountCallback callback);
    static void RequestIsOnboarding(FlagCallback callback);

    // Only queue: the signed-in id; whether `userGUID` is it (exact, case
    // sensitive). Signed out, 401 and defaults.
    static void RequestGetMyUserID(TextCallback callback);
    static void RequestGetIsUserMe(std::string userGUID, FlagCallback callback);
};

}  // namespace client_data::user
