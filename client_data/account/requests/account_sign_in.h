#pragma once
// The sign-ins to the maker's account service: e-mail and password, Apple
// Game Center and Google Play Games. A successful call starts the session of
// the linked game account with the answer. They belong with the maker-account
// record, which sits below the session library, so they live here.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/session/manager/session_manager.h"
#include "network/core/requests/request.h"
#include "network/core/status/request_status.h"
#include "network/messages/vkd_account/sign_in.h"
#include "platform/async/task.h"

namespace client_data::account {

using network::core::status::RequestStatus;
using session::BuildEnvironment;

class AccountSignIn {
public:
    using VKDAccountRefreshTokenResponse = Message::Services::VKDAccount::VKDAccountRefreshTokenResponse;
    // An unsent sign-in call.
    using Login = network::core::requests::Request<std::shared_ptr<VKDAccountRefreshTokenResponse>>;
    // The call's status and the answer's refresh token (none on failure).
    using LoginResult = std::pair<RequestStatus, std::optional<std::string>>;
    template <class T>
    using Task = platform::async::Task<T>;

    AccountSignIn() = delete;

    // The password travels as Base64 of its ASCII bytes.
    static Task<LoginResult> LoginWithEmailAsync(std::string email, std::string password,
                                                 BuildEnvironment buildEnvironment);
    // The signature travels without its white space; the session is an IOS one.
    static Task<LoginResult> LoginWithGameCenterAsync(std::string appleGameCenterId, std::string bundleId,
                                                      std::string publicKeyUrl, std::string salt,
                                                      std::string signature, std::uint64_t timestamp);
    // The session is an ANDROID one.
    static Task<LoginResult> LoginWithPlayServicesAsync(std::string authCode);

    // Sends `login`; on success starts the session with its answer as a set-up
    // account and waits for it. The session start's outcome is its own (a
    // failed start signs out again): the result is the call's status and
    // the refresh token. A failed call starts nothing and touches no cache.
    static Task<LoginResult> LoginAsync(std::shared_ptr<Login> login, BuildEnvironment buildEnvironment);
};

}  // namespace client_data::account
