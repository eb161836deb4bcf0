/*
 * Fills one cached maker account per game account and derives values from it. A read goes through
 * the base cache, which gets its answers from FetchByGameAccounts and files them by the linked
 * game account that LinkedGameAccountId finds. The text reads and the identifier read work on that
 * answer. The two link operations share LinkAsync, which reads the identifier first, then sends
 * the call and writes its answer back through TrySetCache. A stored answer passes OnCacheResponse,
 * where a sign-in answer also feeds the refresh-token cache.
 */
#include "client_data/account/cache/account_data.h"

#include <vector>

#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/token_data.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/vkd_account/sign_in.h"
#include "network/routing/services/vkd_account_routing.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"
#include "platform/text/utf.h"
#include "platform/text/white_space.h"
#include "platform/unicode/case_mapping.h"

namespace client_data::account {

namespace {

namespace V = Message::Services::VKDAccount;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::routing::VKDAccountRouting;
using ResponsePtr = std::shared_ptr<VKDAccountResponse>;

// Takes a list because a single read and a bulk read share this fetch: ids g1 and g2 go out in one
// call, a lone g1 as a list of one.
std::shared_ptr<AccountData::RequestType> FetchByGameAccounts(const std::vector<std::string>& gameAccountIds) {
    return VKDAccountRouting::Default()->GetVKDAccountByGameAccount(
        std::make_shared<std::vector<std::string>>(gameAccountIds));
}

bool IsBlank(const std::optional<std::string>& text) {
    return !text || platform::text::TrimUnicodeWhiteSpace(*text).empty();
}

// `text` without its Unicode white space; a malformed byte is kept.
std::string WithoutWhiteSpace(std::string_view text) {
    // The result is never longer than `text`, so one reservation is enough.
    std::string kept;
    kept.reserve(text.size());
    char32_t cp = 0;
    // `start` trails `pos` by one code point. It moves in the loop's increment, so a skipped space
    // moves it too; otherwise the next kept piece would begin with that space. Copying the source
    // bytes rather than encoding `cp` again is what keeps a malformed byte as it was.
    for (std::size_t pos = 0, start = 0; platform::text::NextCodePoint(text, pos, cp); start = pos) {
        if (!platform::text::IsUnicodeWhiteSpace(cp)) kept.append(text.substr(start, pos - start));
    }
    return kept;
}

// The first code point of `text` (UTF-8), whole.
std::string_view FirstCodePoint(std::string_view text) {
    // The result is a view into `text`, so the caller's string must outlive it.
    std::size_t pos = 0;
    char32_t cp = 0;
    platform::text::NextCodePoint(text, pos, cp);
    return text.substr(0, pos);
}

// Sends a link call once the maker-account id is known and stores its answer
// unless a logout has cleared the caches since the link began.
template <class TRequest, class MakeCall>
Task<RequestStatus> LinkAsync(std::shared_ptr<AccountData> self, std::shared_ptr<TRequest> request, MakeCall makeCall) {
    // Noted before the first suspension, so a logout during the identifier read counts as well as
    // one during the call itself. `self` is held in the coroutine's frame and keeps the record
    // alive over both waits.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    AccountData::IdResult id = co_await self->GetVKDAccountIdentifierAsync();
    // Without the identifier the request can't be completed, so the read's status becomes the
    // link's status and no call is made.
    if (id.first.IsFail()) co_return std::move(id.first);
    request->Identifier = std::move(id.second);
    // `call` stays a local so that it lives until the awaited send has finished.
    const auto call = makeCall(*VKDAccountRouting::Default(), std::move(request));
    auto sent = co_await call->SendUnwrapAsync();
    RequestStatus& status = sent.first;
    const auto& answer = sent.second;
    if (status.IsSuccess() && answer) {
        // Skipping the store doesn't change the result: the caller still gets the call's own
        // status, since the service has made the link.
        CacheManager::StoreUnlessClearedSince(generation, [&] { self->TrySetCache(answer, status); });
    }
    co_return std::move(status);
}

// `text` is a plain function pointer, so it takes a free function or a lambda without captures;
// nothing it refers to can expire while the read is pending. On a failed read it gets the
// substitute empty response and so gives an empty text beside the failed status.
Task<AccountData::TextResult> SafeTextAsync(std::shared_ptr<AccountData> self,
                                            std::string (*text)(const ResponsePtr& response)) {
    AccountData::Result read = co_await self->GetSafeResponseAsync();
    co_return AccountData::TextResult(std::move(read.first), text(read.second));
}

std::string OAuthIdentifierOf(const ResponsePtr& response) {
    return response ? response->OauthIdentifier.value_or(std::string()) : std::string();
}

}  // namespace

// Null entries and entries without a game name are passed over. The name must match exactly: "zbm"
// isn't a match. With OTHER/O7 before ZBM/A12 the result is A12; with ZBM/A1 before ZBM/A2 it is
// A1.
std::optional<std::string> LinkedGameAccountId(const ResponsePtr& response) {
    if (!response || !response->LinkedGameAccounts) return std::nullopt;
    for (const std::shared_ptr<V::LinkedGameAccount>& linked : *response->LinkedGameAccounts) {
        if (linked && linked->GameName == kLinkedGameName) return linked->GameAccountIdentifier;
    }
    return std::nullopt;
}

std::shared_ptr<V::GameCenterAuthenticationRequest> GameCenterAuthentication(std::string appleGameCenterId,
                                                                             std::string bundleId,
                                                                             std::string publicKeyUrl, std::string salt,
                                                                             std::string signature,
                                                                             std::uint64_t timestamp) {
    auto request = std::make_shared<V::GameCenterAuthenticationRequest>();
    request->AppleGameCenterId = std::move(appleGameCenterId);
    request->BundleId = std::move(bundleId);
    request->PublicKeyUrl = std::move(publicKeyUrl);
    // Only the signature is stripped: "ab c\r\n+/=\tde\n f" becomes "abc+/=def". The other texts
    // go out as given.
    request->Signature = WithoutWhiteSpace(signature);
    request->Salt = std::move(salt);
    request->Timestamp = timestamp;
    return request;
}

AccountData::AccountData(const EntryConstruction& c, std::optional<std::string> gameAccountId)
    : DynamicDataId(c, std::move(gameAccountId)) {}

AccountData::AccountData(const EntryConstruction& c, std::optional<std::string> gameAccountId, ResponsePtr response)
    : DynamicDataId(c, std::move(gameAccountId), std::move(response), GetResponseByRequestData()) {}

// Needs a shared_ptr to own this record already, so it can't be used from a constructor.
std::shared_ptr<AccountData> AccountData::Self() {
    return std::static_pointer_cast<AccountData>(shared_from_this());
}

Task<AccountData::IdResult> AccountData::GetVKDAccountIdentifierAsync() {
    // A valid read can still carry a null response, as a NotFound answer does, so the null check
    // is needed even on success.
    return GetResponseFieldAsync([](const ResponsePtr& response) {
        return response ? response->Identifier : std::optional<std::string>();
    });
}

Task<AccountData::TextResult> AccountData::GetOAuthIdentifier() { return SafeTextAsync(Self(), &OAuthIdentifierOf); }

Task<AccountData::TextResult> AccountData::GetShortenedNameAsync() {
    return SafeTextAsync(Self(), [](const ResponsePtr& response) { return GetShortenedNameAsync(response); });
}

// The blank check comes first because both names are dereferenced below it. Title case is applied
// before the first letter is cut, so "anna" and "smith" give "A. Smith" and a lower-case accented
// initial comes out as its capital.
std::string AccountData::GetShortenedNameAsync(const ResponsePtr& response) {
    if (!response || IsBlank(response->FirstName) || IsBlank(response->LastName)) return std::string();
    const std::string first = platform::unicode::ToTitle(*response->FirstName);
    const std::string last = platform::unicode::ToTitle(*response->LastName);
    return platform::text::Format("{0}. {1}", FirstCodePoint(first), last);
}

Task<RequestStatus> AccountData::AddGameCenterAsync(std::string appleGameCenterId, std::string bundleId,
                                                    std::string publicKeyUrl, std::string salt, std::string signature,
                                                    std::uint64_t timestamp) {
    return LinkAsync(Self(),
                     GameCenterAuthentication(std::move(appleGameCenterId), std::move(bundleId),
                                              std::move(publicKeyUrl), std::move(salt), std::move(signature),
                                              timestamp),
                     [](const VKDAccountRouting& routing, std::shared_ptr<V::GameCenterAuthenticationRequest> r) {
                         return routing.AddGameCenter(std::move(r));
                     });
}

// The code goes out unchanged, inner spaces included, unlike the Game Center signature.
Task<RequestStatus> AccountData::AddPlayServicesAsync(std::string authCode) {
    auto request = std::make_shared<V::PlayServicesAuthenticationRequest>();
    request->AuthCode = std::move(authCode);
    return LinkAsync(Self(), std::move(request),
                     [](const VKDAccountRouting& routing, std::shared_ptr<V::PlayServicesAuthenticationRequest> r) {
                         return routing.AddPlayServices(std::move(r));
                     });
}

AccountData::ResponsePtr AccountData::OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) {
    // Under this entry's lock, the process-wide cache lock, which the token
    // pair's first use takes before its own (TokenData::MyToken).
    if (const auto signedIn = std::dynamic_pointer_cast<V::VKDAccountRefreshTokenResponse>(newResponse);
        signedIn && signedIn->RefreshToken) {
        // The outcome is ignored on purpose of the flow below: a token refused as too old doesn't
        // keep the account answer from being stored.
        network::cache::token::TokenData::MyToken()->RefreshToken->TrySetCache(signedIn->RefreshToken);
    }
    return Base::OnCacheResponse(oldResponse, newResponse);
}

// The added case overrides the base's verdict for this one code; other failures keep whatever the
// base decides.
bool AccountData::IsResponseValid(const ResponsePtr& response, const RequestStatus& code) {
    return Base::IsResponseValid(response, code) || code.Code() == RequestStatusCode::NotFound;
}

AccountData::GetResponseByRequestData AccountData::DefaultComm() const {
    return GetResponseByRequestData::Of(&FetchByGameAccounts);
}

// Compares with the first matching link only. An answer linking OTHER/g1 and ZBM/g2 belongs to g2
// and not to g1.
bool AccountData::RequestDataMatchesResponse(const std::string& gameAccountId, const ResponsePtr& response) const {
    const std::optional<std::string> linked = LinkedGameAccountId(response);
    return linked && *linked == gameAccountId;
}

std::optional<std::string> AccountDataMap::ResponseToKey(const ResponsePtr& response) const {
    // Checked apart, because LinkedGameAccountId gives none for a null response too and the two
    // errors would look alike.
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    std::optional<std::string> key = LinkedGameAccountId(response);
    if (!key) throw platform::errors::InvalidOperationError("VKDAccountResponse has no linked game account named ZBM");
    return key;
}

}  // namespace client_data::account

// These two lines pair with the extern ones at the end of the header, so the types named must stay
// the same in both places.
KLD_CACHE_ID_DATA(, ::client_data::account::VKDAccountResponse);
KLD_CACHE_ID_MAP(, ::client_data::account::AccountData, ::client_data::account::VKDAccountResponse);
