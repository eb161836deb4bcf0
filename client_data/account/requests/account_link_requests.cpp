// The account requests on the maker account of the signed-in user: linking
// logins, its facts, deletion, the password, validation, pending rewards and
// the external items.

#include <memory>
#include <string_view>
#include <utility>

#include "client_data/account/cache/account_manager.h"
#include "client_data/account/requests/account_requests.h"
#include "client_data/account/requests/account_routing.h"
#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/validator.h"
#include "client_data/runner/queued_result.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "common/containers/encoding.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/account_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/vkd_account/sign_in.h"
#include "network/routing/services/game_account_routing.h"
#include "network/rules/validation/vkd_account_utils.h"
#include "platform/errors/errors.h"

namespace client_data::account {

namespace {

namespace V = Message::Services::VKDAccount;
using callbacks::CallbackQueue;
using callbacks::Validator;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using network::rules::VKDAccountUtils;
using platform::async::Task;
using runner::QueueResultOf;
using runner::RunQueued;
using runner::TrackedTask;
using ResponsePtr = std::shared_ptr<VKDAccountResponse>;
using AccountSettings = common::swizzle::Swizzle<Config::AccountConfigExtensions::Document>;
using StatusCallback = AccountRequests::StatusCallback;
using Items = AccountRequests::Items;

constexpr std::string_view ADD_GAME_CENTER = "RequestAddGameCenter";
constexpr std::string_view ADD_PLAY_SERVICES = "RequestAddPlayServices";
constexpr std::string_view HAS_APPLE_GAME_CENTER_CONNECTED = "RequestHasAppleGameCenterConnected";
constexpr std::string_view HAS_GOOGLE_PLAY_SERVICES_CONNECTED = "RequestHasGooglePlayServicesConnected";
constexpr std::string_view OAUTH_IDENTIFIER = "RequestOAuthIdentifier";
constexpr std::string_view GET_MY_EMAIL = "RequestGetMyEmail";
constexpr std::string_view USER_DELETE_ACCOUNTS = "RequestUserDeleteAccounts";
constexpr std::string_view RESET_PASSWORD = "RequestResetPassword";
constexpr std::string_view CHANGE_PASSWORD = "RequestChangePassword";
constexpr std::string_view LINK_OAUTH_IDENTIFIER = "RequestLinkOAuthIdentifier";
constexpr std::string_view GET_SHORTENED_FULL_NAME_IN_TEAM = "RequestGetShortenedFullNameInTeam";
constexpr std::string_view ACCOUNT_INFORMATION_VALIDATION = "RequestAccountInformationValidation";
constexpr std::string_view ACCOUNT_NAME_STRING_VALIDATION = "RequestAccountNameStringValidation";
constexpr std::string_view ACCOUNT_EMAIL_VALIDATION = "RequestAccountEmailValidation";
constexpr std::string_view CLAIM_PENDING_REWARDS = "RequestClaimPendingRewards";
constexpr std::string_view GET_MY_EXTERNAL_TOKENS = "RequestGetMyExternalTokens";
constexpr std::string_view SHOULD_USE_EXTERNAL_TEST_ENVIRONMENT = "RequestShouldUseExternalTestEnvironment";
constexpr std::string_view GET_STORE_PRODUCTS = "RequestGetStoreProducts";

std::shared_ptr<AccountData> RequireMyAccount() {
    std::shared_ptr<AccountData> account = AccountManager::MyAccount();
    if (account == nullptr) throw platform::errors::InvalidOperationError("No maker account: nobody is signed in");
    return account;
}

template <class Call>
Task<RequestStatus> SendStatus(std::shared_ptr<Call> call) {
    auto sending = call->SendUnwrapAsync();
    co_return co_await sending;
}

// A field of the signed-in user's maker account; its default on a failed read.
template <class Field, class Select>
void RequestField(std::function<void(RequestStatus, Field)> callback, std::string_view callingFunction,
                  Select select) {
    RunQueued(std::move(callback), callingFunction,
              [select] { return RequireMyAccount()->GetResponseFieldAsync(select); });
}

std::string TextOf(const std::optional<std::string>& text) { return text.value_or(std::string()); }

// The maker-account id of the user's record; an empty id when the read fails.
Task<std::string> MakerAccountIdOrEmpty(std::shared_ptr<AccountData> account) {
    auto reading = account->GetVKDAccountIdentifierAsync();
    AccountData::IdResult id = co_await reading;
    co_return TextOf(id.second);
}

Task<RequestStatus> ChangePassword(std::string currentPassword, std::string newPassword) {
    const std::shared_ptr<AccountData> account = RequireMyAccount();
    auto reading = MakerAccountIdOrEmpty(account);
    std::string id = co_await reading;
    auto request = std::make_shared<V::VKDAccountPasswordChangeRequest>();
    request->Identifier = std::move(id);
    request->CurrentPassword = common::containers::Encoding::EncodeBase64(currentPassword);
    request->Password = common::containers::Encoding::EncodeBase64(newPassword);
    auto sending = SendStatus(Routing().PasswordChange(std::move(request)));
    co_return co_await sending;
}

Task<> LinkOAuth(std::string jwtToken, StatusCallback callback) {
    // Noted first: an answer after a logout refreshes nothing of the next user.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    const std::shared_ptr<AccountData> account = RequireMyAccount();
    auto reading = MakerAccountIdOrEmpty(account);
    std::string id = co_await reading;
    auto request = std::make_shared<V::OAuthAuthenticationRequest>();
    request->Identifier = std::move(id);
    request->JwtToken = std::move(jwtToken);
    auto sending = SendStatus(Routing().LinkOAuth(std::move(request)));
    const RequestStatus status = co_await sending;
    if (!Validator::Validate(status, callback, LINK_OAUTH_IDENTIFIER)) co_return;
    CacheManager::StoreUnlessClearedSince(generation, [&account] {
        // The linked login may bring players in: the account and the team's players are fetched again.
        account->RefreshCache();
        if (const auto team = team::data::TeamManager::MyTeam(); team && team->Players()) team->Players()->RefreshCache();
    });
    CallbackQueue::Enqueue(callback, LINK_OAUTH_IDENTIFIER, status);
}

Task<RequestStatus> ClaimPendingRewards() {
    const std::shared_ptr<AccountData> account = RequireMyAccount();
    auto reading = account->GetOAuthIdentifier();
    AccountData::TextResult oauth = co_await reading;
    if (oauth.first.IsFail()) co_return std::move(oauth.first);
    if (oauth.second.empty()) co_return RequestStatus::SUCCESS;
    auto sending = SendStatus(Routing().ClaimPendingExternalRewards(account->Key()));
    co_return co_await sending;
}

// The user's external items that `keep` accepts; never a missing array.
template <class Keep>
Task<std::pair<RequestStatus, Items>> MyExternalItems(Keep keep) {
    auto items = std::make_shared<Items::element_type>();
    const std::shared_ptr<AccountData> account = RequireMyAccount();
    auto reading = account->GetOAuthIdentifier();
    AccountData::TextResult oauth = co_await reading;
    if (oauth.first.Code() == RequestStatusCode::NotFound) co_return std::pair(RequestStatus::SUCCESS, items);
    if (oauth.first.IsFail()) co_return std::pair(std::move(oauth.first), items);
    if (oauth.second.empty()) co_return std::pair(RequestStatus::SUCCESS, items);
    auto fetching = AccountManager::ExternalItems()->Get(account->Key());
    const auto fetched = co_await fetching;
    if (fetched->Fail()) co_return std::pair(fetched->Code(), items);
    if (const Items all = fetched->Responses()) {
        for (const auto& item : *all) {
            if (item && keep(*item)) items->push_back(item);
        }
    }
    co_return std::pair(RequestStatus::SUCCESS, items);
}

Task<std::pair<RequestStatus, Items>> StoreProducts() {
    // Loaded first, as the store screen expects the document at hand; its outcome does not matter.
    auto loading = RequestFactory::Swizzle::Create(Config::AccountConfig::Request());
    (void)co_await loading;
    auto fetching = AccountManager::StoreProducts()->Get();
    const auto fetched = co_await fetching;
    co_return fetched->CodeAndResponses();
}

Task<std::tuple<RequestStatus, RequestStatus, RequestStatus>> ValidateInformation(std::string firstName,
                                                                                  std::string lastName,
                                                                                  std::string email) {
    auto first = VKDAccountUtils::ValidateAccountName(std::move(firstName));
    const RequestStatusCode firstCode = co_await first;
    auto last = VKDAccountUtils::ValidateAccountName(std::move(lastName));
    const RequestStatusCode lastCode = co_await last;
    auto address = VKDAccountUtils::ValidateAccountEmail(std::move(email));
    const RequestStatusCode emailCode = co_await address;
    co_return std::tuple(RequestStatus::FromCode(firstCode), RequestStatus::FromCode(lastCode),
                         RequestStatus::FromCode(emailCode));
}

Task<RequestStatus> AsStatus(Task<RequestStatusCode> validation) {
    const RequestStatusCode code = co_await validation;
    co_return RequestStatus::FromCode(code);
}

}  // namespace

void AccountRequests::RequestAddGameCenter(std::string appleGameCenterId, std::string bundleId,
                                           std::string publicKeyUrl, std::string salt, std::string signature,
                                           std::uint64_t timestamp, StatusCallback callback) {
    RunQueued(std::move(callback), ADD_GAME_CENTER,
              [appleGameCenterId = std::move(appleGameCenterId), bundleId = std::move(bundleId),
               publicKeyUrl = std::move(publicKeyUrl), salt = std::move(salt), signature = std::move(signature),
               timestamp] {
                  return RequireMyAccount()->AddGameCenterAsync(appleGameCenterId, bundleId, publicKeyUrl, salt,
                                                                signature, timestamp);
              });
}

void AccountRequests::RequestAddPlayServices(std::string authCode, StatusCallback callback) {
    if (authCode.empty()) {
        // Only an empty code is written: a code itself never reaches the log.
        common::logging::Logger::LogError(std::string(ADD_PLAY_SERVICES) + " received invalid argument authCode: ");
        (void)Validator::Validate(false, callback, RequestStatusCode::HttpBadRequest, ADD_PLAY_SERVICES);
        return;
    }
    RunQueued(std::move(callback), ADD_PLAY_SERVICES,
              [authCode = std::move(authCode)] { return RequireMyAccount()->AddPlayServicesAsync(authCode); });
}

void AccountRequests::RequestHasAppleGameCenterConnected(FlagCallback callback) {
    RequestField(std::move(callback), HAS_APPLE_GAME_CENTER_CONNECTED,
                 [](const ResponsePtr& response) { return response && response->HasAppleGameCenterConnected; });
}

void AccountRequests::RequestHasGooglePlayServicesConnected(FlagCallback callback) {
    RequestField(std::move(callback), HAS_GOOGLE_PLAY_SERVICES_CONNECTED,
                 [](const ResponsePtr& response) { return response && response->HasGooglePlayServicesConnected; });
}

void AccountRequests::RequestOAuthIdentifier(TextCallback callback) {
    RequestField(std::move(callback), OAUTH_IDENTIFIER,
                 [](const ResponsePtr& response) { return response ? TextOf(response->OauthIdentifier) : std::string(); });
}

void AccountRequests::RequestGetMyEmail(TextCallback callback) {
    RequestField(std::move(callback), GET_MY_EMAIL,
                 [](const ResponsePtr& response) { return response ? TextOf(response->Email) : std::string(); });
}

void AccountRequests::RequestUserDeleteAccounts(StatusCallback callback) {
    std::optional<std::string> id;
    if (!Validator::IsLoggedIn(id, callback, USER_DELETE_ACCOUNTS)) return;
    RunQueued(std::move(callback), USER_DELETE_ACCOUNTS, [id = std::move(id)] {
        const auto routing = network::routing::GameAccountRouting::Default();
        if (routing == nullptr) throw platform::errors::InvalidOperationError("No host is set for the game-account service");
        return SendStatus(routing->UserRequestDeleteAccounts(id));
    });
}

void AccountRequests::RequestResetPassword(std::string email, StatusCallback callback) {
    RunQueued(std::move(callback), RESET_PASSWORD, [email = std::move(email)] {
        auto request = std::make_shared<V::VKDAccountPasswordResetRequest>();
        request->Email = email;
        request->Language = translation::TranslationSettings::CurrentLanguage();
        return SendStatus(Routing().PasswordReset(std::move(request)));
    });
}

void AccountRequests::RequestChangePassword(std::string currentPassword, std::string newPassword,
                                            StatusCallback callback) {
    if (!Validator::IsLoggedIn(callback, CHANGE_PASSWORD)) return;
    RunQueued(std::move(callback), CHANGE_PASSWORD,
              [currentPassword = std::move(currentPassword), newPassword = std::move(newPassword)] {
                  return ChangePassword(currentPassword, newPassword);
              });
}

void AccountRequests::RequestLinkOAuthIdentifier(std::string jwtToken, StatusCallback callback) {
    if (!Validator::IsLoggedIn(callback, LINK_OAUTH_IDENTIFIER)) return;
    (void)TrackedTask::Run(
        callback, [jwtToken = std::move(jwtToken), callback] { return LinkOAuth(jwtToken, callback); }, false, {},
        std::string(LINK_OAUTH_IDENTIFIER));
}

void AccountRequests::RequestGetMyShortenedFullName(TextCallback callback) {
    RequestGetShortenedFullNameInTeam(callbacks::MyIdentifier::Value().value_or(std::string()), std::move(callback));
}

void AccountRequests::RequestGetShortenedFullNameInTeam(std::string gameAccountId, TextCallback callback) {
    if (!Validator::Validate(!gameAccountId.empty(), callback, RequestStatusCode::HttpBadRequest,
                             GET_SHORTENED_FULL_NAME_IN_TEAM)) {
        return;
    }
    RunQueued(std::move(callback), GET_SHORTENED_FULL_NAME_IN_TEAM, [gameAccountId = std::move(gameAccountId)] {
        return AccountManager::Accounts()->GetOrCreate(gameAccountId)->GetShortenedNameAsync();
    });
}

void AccountRequests::RequestAccountInformationValidation(std::string firstName, std::string lastName,
                                                          std::string email, ValidationCallback callback) {
    RunQueued(std::move(callback), ACCOUNT_INFORMATION_VALIDATION,
              [firstName = std::move(firstName), lastName = std::move(lastName), email = std::move(email)] {
                  return ValidateInformation(firstName, lastName, email);
              });
}

void AccountRequests::RequestAccountNameStringValidation(std::string nameString, StatusCallback callback) {
    RunQueued(std::move(callback), ACCOUNT_NAME_STRING_VALIDATION,
              [nameString = std::move(nameString)] { return AsStatus(VKDAccountUtils::ValidateAccountName(nameString)); });
}

void AccountRequests::RequestAccountEmailValidation(std::string email, StatusCallback callback) {
    RunQueued(std::move(callback), ACCOUNT_EMAIL_VALIDATION,
              [email = std::move(email)] { return AsStatus(VKDAccountUtils::ValidateAccountEmail(email)); });
}

void AccountRequests::RequestClaimPendingRewards(StatusCallback callback) {
    RunQueued(std::move(callback), CLAIM_PENDING_REWARDS, [] { return ClaimPendingRewards(); });
}

void AccountRequests::RequestGetMyExternalTokens(ItemsCallback callback) {
    auto body = [callback](const AccountSettings& settings) {
        const auto config = Config::AccountConfigExtensions::AccountConfig(settings);
        std::optional<std::string> tokenItemId;
        if (config && config->External) tokenItemId = config->External->TokenItemId;
        return QueueResultOf(MyExternalItems([tokenItemId](const V::ExternalItemResponse& item) {
                                 return item.ItemType && item.ItemType->Id == tokenItemId;
                             }),
                             callback, std::string(GET_MY_EXTERNAL_TOKENS));
    };
    (void)TrackedTask::Run(callback, RequestFactory::Swizzle::Create(Config::AccountConfig::Request()),
                           std::move(body), false, {}, std::string(GET_MY_EXTERNAL_TOKENS));
}

void AccountRequests::RequestShouldUseExternalTestEnvironment(FlagCallback callback) {
    auto body = [callback](const AccountSettings& settings) {
        const auto config = Config::AccountConfigExtensions::AccountConfig(settings);
        CallbackQueue::Enqueue(callback, SHOULD_USE_EXTERNAL_TEST_ENVIRONMENT, RequestStatus::SUCCESS,
                               config && config->External && config->External->TestEnvironment);
    };
    (void)TrackedTask::Run(callback, RequestFactory::Swizzle::Create(Config::AccountConfig::Request()),
                           std::move(body), false, {}, std::string(SHOULD_USE_EXTERNAL_TEST_ENVIRONMENT));
}

void AccountRequests::RequestGetStoreProducts(ItemsCallback callback) {
    RunQueued(std::move(callback), GET_STORE_PRODUCTS, [] { return StoreProducts(); });
}

}  // namespace client_data::account
