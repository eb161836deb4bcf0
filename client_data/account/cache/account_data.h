#pragma once
// The cached maker account of one game account, and the map of them.
//
// AccountData is keyed by the game-account id of this game; the maker-account
// id is the Identifier of its response. A fetch asks the account service by
// game account, and an answer belongs to the key of its first linked game
// account named "ZBM". A NotFound answer (a game account without a maker
// account) is a valid stored result with no response, so it is not asked for
// again while its failed-status validity lasts.
//
// Storing a sign-in answer (VKDAccountRefreshTokenResponse) hands its refresh
// token to the signed-in user's refresh-token cache, with that cache's
// timestamp rule.
//
// The link operations note the cache's clear-all generation when they start
// and store their answer only when no logout has cleared the caches since.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/core/status/request_status.h"
#include "network/messages/vkd_account/account.h"
#include "network/messages/vkd_account/sign_in.h"
#include "platform/async/task.h"

namespace client_data::account {

using VKDAccountResponse = Message::Services::VKDAccount::VKDAccountResponse;
using network::core::status::RequestStatus;
using platform::async::Task;

// The game name of this game's linked accounts, as the account service writes it.
inline constexpr std::string_view kLinkedGameName = "ZBM";

// The GameAccountIdentifier of the first linked game account named "ZBM";
// none when the response (or its list) has none.
std::optional<std::string> LinkedGameAccountId(const std::shared_ptr<VKDAccountResponse>& response);

// The identity data of an Apple Game Center login as the account service
// takes it, to link or to sign in: the signature without its Unicode white
// space, no identifier.
std::shared_ptr<Message::Services::VKDAccount::GameCenterAuthenticationRequest> GameCenterAuthentication(
    std::string appleGameCenterId, std::string bundleId, std::string publicKeyUrl, std::string salt,
    std::string signature, std::uint64_t timestamp);

class AccountData final : public network::cache::dynamic_data::DynamicDataId<VKDAccountResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<VKDAccountResponse>;

public:
    using EntryConstruction = network::cache::entry::EntryConstruction;
    using TextResult = std::pair<RequestStatus, std::string>;
    using IdResult = std::pair<RequestStatus, std::optional<std::string>>;

    AccountData(const EntryConstruction& c, std::optional<std::string> gameAccountId);
    // Starts filled with `response`.
    AccountData(const EntryConstruction& c, std::optional<std::string> gameAccountId, ResponsePtr response);

    // The cache's read: fetched when empty or expired.
    Task<Result> GetResponseAsync() { return Base::GetResponseAsync(); }
    // The same, with a new empty response (not stored) when there is none.
    using Base::GetSafeResponseAsync;

    // The maker-account id; none on a failed read.
    Task<IdResult> GetVKDAccountIdentifierAsync();
    // The OAuth identifier of the read response; an empty text when there is none.
    Task<TextResult> GetOAuthIdentifier();
    // The shortened name of the read response; an empty text when there is none.
    Task<TextResult> GetShortenedNameAsync();
    // "<first letter of the first name>. <last name>", both in title case by
    // the root rules; empty when there is no response or either name is
    // absent, empty or only Unicode white space.
    static std::string GetShortenedNameAsync(const ResponsePtr& response);

    // Connects an Apple Game Center login to this maker account; the
    // signature is sent without its white space. The call's status, or the
    // identifier read's when that fails (nothing is sent then). A successful
    // answer is stored unless a logout has cleared the caches meanwhile.
    Task<RequestStatus> AddGameCenterAsync(std::string appleGameCenterId, std::string bundleId,
                                           std::string publicKeyUrl, std::string salt, std::string signature,
                                           std::uint64_t timestamp);
    // The same for a Google Play Games login, with its server auth code.
    Task<RequestStatus> AddPlayServicesAsync(std::string authCode);

protected:
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override;
    bool IsResponseValid(const ResponsePtr& response, const RequestStatus& code) override;
    GetResponseByRequestData DefaultComm() const override;
    bool RequestDataMatchesResponse(const std::string& gameAccountId, const ResponsePtr& response) const override;

private:
    std::shared_ptr<AccountData> Self();
};

class AccountDataMap final : public network::cache::map::DynamicDataMap<AccountData, VKDAccountResponse> {
public:
    explicit AccountDataMap(KeyCreator keyCreator = {}) : DynamicDataMap(std::move(keyCreator)) {}

protected:
    // LinkedGameAccountId; a response without one raises InvalidOperationError.
    std::optional<std::string> ResponseToKey(const ResponsePtr& response) const override;
};

}  // namespace client_data::account

KLD_CACHE_ID_DATA(extern, ::client_data::account::VKDAccountResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::account::AccountData, ::client_data::account::VKDAccountResponse);
