#pragma once
// The account area's requests. Sign-in with e-mail, Apple Game Center or
// Google Play Games (the call's status and the refresh token to keep for
// automatic sign-in), sign-out with the OnLogout event or clearing the
// session without it, and the cached refresh token. Connecting Game Center,
// Play Games and an OAuth login to the maker account, its facts, deleting
// the accounts, the password, validating names and e-mail addresses, pending
// external rewards and the external items.
//
// Every callback runs later on the main thread; a body's error reaches it as
// FAIL. A body that needs the signed-in user's maker account fails while
// nobody is signed in. No password, signature, salt, auth code, OAuth token
// or refresh token is logged or reported.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "client_data/session/manager/session_manager.h"
#include "network/core/status/request_status.h"
#include "network/messages/vkd_account/account.h"

namespace client_data::account {

using network::core::status::RequestStatus;
using session::BuildEnvironment;

class AccountRequests {
public:
    // The status and a refresh token (none on failure).
    using TokenCallback = std::function<void(RequestStatus, std::optional<std::string>)>;
    using StatusCallback = std::function<void(RequestStatus)>;
    using FlagCallback = std::function<void(RequestStatus, bool)>;
    using TextCallback = std::function<void(RequestStatus, std::string)>;
    // First name, last name, e-mail address.
    using ValidationCallback = std::function<void(RequestStatus, RequestStatus, RequestStatus)>;
    using Items = std::shared_ptr<std::vector<std::shared_ptr<Message::Services::VKDAccount::ExternalItemResponse>>>;
    using ItemsCallback = std::function<void(RequestStatus, Items)>;

    AccountRequests() = delete;

    static void RequestLoginWithEmail(std::string email, std::string password, BuildEnvironment buildEnvironment,
                                      TokenCallback callback);
    static void RequestLoginWithGameCenter(std::string appleGameCenterId, std::string bundleId,
                                           std::string publicKeyUrl, std::string salt, std::string signature,
                                           std::uint64_t timestamp, TokenCallback callback);
    static void RequestLoginWithPlayServices(std::string authCode, TokenCallback callback);

    // On this thread, in this order: the shared HTTP client replaced when
    // asked (its calls in flight fail), the queued callbacks dropped, the
    // session ended, and OnLogout raised with the logout's status (FAIL when
    // nobody was signed in) and `force`, which only travels with the event.
    static void RequestLogout(bool resetHttpClient, bool force);
    // Ends the session on this thread without the event.
    static void RequestClearSession();

    // The cached refresh token, fetching nothing; NotFound without one.
    static void RequestGetCurrentRefreshToken(TokenCallback callback);

    // Connect a login to the signed-in user's maker account; the link's
    // status, or the failed read of the maker-account id (nothing sent then).
    // The signature travels without its white space.
    static void RequestAddGameCenter(std::string appleGameCenterId, std::string bundleId, std::string publicKeyUrl,
                                     std::string salt, std::string signature, std::uint64_t timestamp,
                                     StatusCallback callback);
    // An empty code is refused with 400.
    static void RequestAddPlayServices(std::string authCode, StatusCallback callback);

    // Facts of the signed-in user's maker account; a failed read gives its
    // status and false or the empty text.
    static void RequestHasAppleGameCenterConnected(FlagCallback callback);
    static void RequestHasGooglePlayServicesConnected(FlagCallback callback);
    static void RequestOAuthIdentifier(TextCallback callback);
    static void RequestGetMyEmail(TextCallback callback);

    // Asks the service to delete the signed-in user's accounts; the user
    // stays signed in. Signed out: 401.
    static void RequestUserDeleteAccounts(StatusCallback callback);
    // Asks for a password-reset e-mail in the current language.
    static void RequestResetPassword(std::string email, StatusCallback callback);
    // Both passwords travel as Base64 of their ASCII bytes; a failed read of
    // the maker-account id sends an empty id. Signed out: 401.
    static void RequestChangePassword(std::string currentPassword, std::string newPassword, StatusCallback callback);
    // Links an OAuth login of the account platform; on success the maker
    // account and the team's players are fetched again, unless a logout came
    // in between. Signed out: 401.
    static void RequestLinkOAuthIdentifier(std::string jwtToken, StatusCallback callback);

    // "F. Last" of the game account's maker account (of the signed-in user's:
    // an empty id while signed out); an empty id is refused with 400. Both
    // report as RequestGetShortenedFullNameInTeam.
    static void RequestGetMyShortenedFullName(TextCallback callback);
    static void RequestGetShortenedFullNameInTeam(std::string gameAccountId, TextCallback callback);

    // The checks before an account is made, one after another, each code as a
    // status of its own.
    static void RequestAccountInformationValidation(std::string firstName, std::string lastName, std::string email,
                                                    ValidationCallback callback);
    static void RequestAccountNameStringValidation(std::string nameString, StatusCallback callback);
    static void RequestAccountEmailValidation(std::string email, StatusCallback callback);

    // Claims the rewards waiting on the user's OAuth login; without one,
    // SUCCESS and nothing sent.
    static void RequestClaimPendingRewards(StatusCallback callback);
    // The user's external items of the token type: empty without an OAuth
    // login; none when the account configuration cannot be had.
    static void RequestGetMyExternalTokens(ItemsCallback callback);
    static void RequestShouldUseExternalTestEnvironment(FlagCallback callback);
    // The store's products, whatever becomes of the account configuration.
    static void RequestGetStoreProducts(ItemsCallback callback);
};

}  // namespace client_data::account
