/*
 * Turns the data of each sign-in into a request message and passes the unsent call to LoginAsync,
 * which sends it, checks the answer and starts the session. The three builders are plain
 * functions, not coroutines, so an error while building, such as no host being set, is thrown
 * straight at their caller.
 */
#include "client_data/account/requests/account_sign_in.h"

#include "client_data/account/cache/account_data.h"
#include "client_data/account/requests/account_routing.h"
#include "common/containers/encoding.h"
#include "platform/errors/errors.h"

namespace client_data::account {

namespace V = Message::Services::VKDAccount;

AccountSignIn::Task<AccountSignIn::LoginResult> AccountSignIn::LoginWithEmailAsync(std::string email,
                                                                                   std::string password,
                                                                                   BuildEnvironment buildEnvironment) {
    auto request = std::make_shared<V::VKDAccountEmailLoginRequest>();
    request->Email = std::move(email);
    // Encoded per character, not per UTF-8 byte: the two bytes of "ä" become a single "?".
    request->Password = common::containers::Encoding::EncodeBase64(password);
    return LoginAsync(Routing().EmailLogin(std::move(request)), buildEnvironment);
}

AccountSignIn::Task<AccountSignIn::LoginResult> AccountSignIn::LoginWithGameCenterAsync(
    std::string appleGameCenterId, std::string bundleId, std::string publicKeyUrl, std::string salt,
    std::string signature, std::uint64_t timestamp) {
    auto request = GameCenterAuthentication(std::move(appleGameCenterId), std::move(bundleId), std::move(publicKeyUrl),
                                            std::move(salt), std::move(signature), timestamp);
    return LoginAsync(Routing().LoginWithGameCenter(std::move(request)), BuildEnvironment::IOS);
}

AccountSignIn::Task<AccountSignIn::LoginResult> AccountSignIn::LoginWithPlayServicesAsync(std::string authCode) {
    auto request = std::make_shared<V::PlayServicesAuthenticationRequest>();
    request->AuthCode = std::move(authCode);
    return LoginAsync(Routing().LoginWithPlayServices(std::move(request)), BuildEnvironment::ANDROID);
}

AccountSignIn::Task<AccountSignIn::LoginResult> AccountSignIn::LoginAsync(std::shared_ptr<Login> login,
                                                                          BuildEnvironment buildEnvironment) {
    if (login == nullptr) throw platform::errors::MakeArgumentNullError("login");
    auto sending = login->SendUnwrapAsync();
    auto [status, answer] = co_await sending;
    // Returning before StartSession is what leaves an earlier session and its cached token in
    // place after a refusal.
    if (status.IsFail()) co_return LoginResult(std::move(status), std::nullopt);
    // A successful status does not prove there is an answer, and the lines below dereference it.
    if (answer == nullptr) throw platform::errors::InvalidOperationError("The sign-in answered no account");
    // The outcome is dropped, but the wait is needed so that the callback hears of the sign-in
    // after the start has finished. An exception from the start still passes through and replaces
    // the result.
    auto starting = session::SessionManager::StartSession(answer, buildEnvironment, true);
    (void)co_await starting;
    // Either the token object or its text may be missing; both cases give SUCCESS with no token.
    std::optional<std::string> refreshToken = answer->RefreshToken ? answer->RefreshToken->Token : std::nullopt;
    co_return LoginResult(std::move(status), std::move(refreshToken));
}

}  // namespace client_data::account
