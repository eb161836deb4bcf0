#pragma once
// SessionManager signs a game account in and out.
//
// A session start makes the account the signed-in one and then, one awaited
// step after another: installs the handler for a lost access token, measures
// the server clock, checks the account, reloads configuration and
// diagnostics, starts the push client, replaces the alias collection,
// reloads the user's data and, for a set-up account, resets what an
// interrupted tutorial left behind. The account stays signed in when a later
// step fails, except where the start logs out itself (the account check) or
// the handler forces a logout. An error of a step ends the task with it; the
// request runners that call it turn that into FAIL.
//
// The access-token handler forces a logout only when the token service
// refused the refresh token (401 or 403) while somebody is signed in: it
// drops the queued callbacks, logs out and raises OnLogout(status, true).
// Other failures (no connection, time-outs, server errors, maintenance) go
// to the waiting reads and end nothing. Failures that meet one session at
// once force one logout.
//
// Logout stops the push client, clears every cache (starting the store
// guard's new generation), forgets the signed-in id and the remembered
// training. It takes no lock and raises no event; its callers raise OnLogout.
//
// No token, whole or in part, reaches a log line, an error or a report.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "network/core/messages/shared.h"
#include "network/core/requests/request.h"
#include "network/core/status/request_status.h"
#include "network/messages/game_account/client_access_token.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/vkd_account/sign_in.h"
#include "platform/async/task.h"

namespace client_data::session {

using network::core::status::RequestStatus;

// The platform a build runs on, handed on by sign-in and account creation.
enum class BuildEnvironment : std::int32_t { OTHER = 0, ANDROID = 1, IOS = 2 };

class SessionManager {
public:
    using TokenResponse = Message::Shared::TokenResponse;
    using GameAccountTokensResponse = Message::Services::GameAccount::GameAccountTokensResponse;
    using VKDAccountRefreshTokenResponse = Message::Services::VKDAccount::VKDAccountRefreshTokenResponse;
    using ClientAccessTokenRequest = Message::Services::GameAccount::ClientAccessTokenRequest;
    template <class T = void>
    using Task = platform::async::Task<T>;

    SessionManager() = delete;

    // The account id from the refresh token's "sub" claim; none when the
    // token cannot be read or the claim is missing, empty or blank. Then the
    // start answers 400 and changes nothing.
    static Task<RequestStatus> StartSession(std::shared_ptr<TokenResponse> initialTokens,
                                            BuildEnvironment buildEnvironment, bool accountIsSetup);
    // Stores the account in the user map first and starts with its refresh token.
    static Task<RequestStatus> StartSession(std::shared_ptr<GameAccountTokensResponse> gameAccount,
                                            BuildEnvironment buildEnvironment, bool accountIsSetup);
    // Stores the maker account first (keyed by its linked game account) and
    // starts that game account with the answer's refresh token.
    static Task<RequestStatus> StartSession(std::shared_ptr<VKDAccountRefreshTokenResponse> vkdAccount,
                                            BuildEnvironment buildEnvironment, bool accountIsSetup);
    static Task<RequestStatus> StartSession(std::string gameAccountId, std::shared_ptr<TokenResponse> refreshToken,
                                            BuildEnvironment buildEnvironment, bool accountIsSetup);

    // SUCCESS when somebody was signed in, else FAIL and nothing happens.
    static RequestStatus Logout();

    // The platform the current session was started for; none while signed out.
    static std::optional<BuildEnvironment> CurrentBuildEnvironment();

    // Measures the server clock against the config service's ping (one
    // warm-up, then five at once) and stores the offset; zero when the pings
    // fail. An error of the measurement fails the task.
    static Task<> RefreshServerTimeAsync();

    // An unsent request that looks the public IP address up and, once that
    // succeeded, writes it into `request`, which is its result.
    static std::shared_ptr<network::core::requests::Request<std::shared_ptr<ClientAccessTokenRequest>>>
    CreateAccessTokenModifier(std::shared_ptr<ClientAccessTokenRequest> request);

    // The handler every session start installs on the access-token cache.
    static void OnAccessTokenFailed(const RequestStatus& status);

    // The id a refresh token names ("sub"), as the initial-token form reads it.
    static std::optional<std::string> GameAccountIdFromRefreshToken(std::string_view refreshToken);
};

}  // namespace client_data::session
