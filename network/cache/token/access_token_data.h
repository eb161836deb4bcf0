#pragma once
// AccessTokenData: the signed-in user's client access token, a key-bound
// entry whose fetch exchanges the cached refresh token for a new access token
// (through the bound IClientAccessTokenRequester). A stored token stops being
// valid EXPIRATION_MARGIN before the expiry written in it (server clock), and
// a refresh is scheduled UPDATE_MARGIN before that. The entry also owns the
// client's A/B tags (the constant tags, appended to every stored answer, and
// the tags of the current asynchronous flow) and the client version that its
// fetches send.
//
// Threads: every public operation may be called from any thread. The
// constant tags are published as immutable snapshots; a reader waits only
// for another thread's copy of the snapshot pointer. FailedResponseCallback runs on the thread where the failed
// fetch ended, with no cache lock held.
//
// No token text reaches a log line or an error text of this class.

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/cache/token/access_token_key.h"
#include "network/cache/token/client_access_token_requester.h"
#include "network/core/routing/access_token_source.h"
#include "network/messages/game_account/client_access_token.h"
#include "network/messages/vkd_account/tokens.h"
#include "platform/async/cancellation.h"
#include "platform/async/flow_local.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace network::cache::token {

using AccessTokenBase =
    dynamic_data::DynamicDataRequest<Message::Services::GameAccount::ClientAccessTokenRequest,
                                     Message::Services::VKDAccount::TokenAndTagsResponse, AccessTokenKey>;

class AccessTokenData : public AccessTokenBase {
public:
    using TokenAndTagsResponse = Message::Services::VKDAccount::TokenAndTagsResponse;
    using RequestStatus = network::core::status::RequestStatus;
    using TokenAndTags = network::core::routing::TokenAndTags;
    using StatusAndTags = std::pair<RequestStatus, std::optional<std::string>>;
    using FailedCallback = std::function<void(const RequestStatus&)>;
    using TagList = std::shared_ptr<const std::vector<std::string>>;

    static constexpr platform::time::TimeSpan UPDATE_MARGIN =
        platform::time::TimeSpan::FromTicks(5 * platform::time::TimeSpan::kTicksPerSecond);
    static constexpr platform::time::TimeSpan EXPIRATION_MARGIN =
        platform::time::TimeSpan::FromTicks(2 * platform::time::TimeSpan::kTicksPerSecond);
    static constexpr std::string_view AB_TAG_SEPARATOR_STRING = ";";
    static constexpr char AB_TAG_SEPARATOR_CHAR = ';';
    static constexpr std::array<char, 2> AB_TAG_SPLIT_CHARS{';', ','};
    // The one shared empty list TagsListFromCombined gives for a blank text.
    static const TagList& TAGS_EMPTY_ARRAY();

    // Built through entry::MakeEntry<AccessTokenData>(); registers itself.
    explicit AccessTokenData(const entry::EntryConstruction& c);

    // Called once for every failed token fetch with its status (readers
    // that joined that fetch do not call it again). Starts as a no-op; none
    // restores the no-op.
    void SetFailedResponseCallback(FailedCallback callback);

    // The version every fetch that starts from now on sends as
    // "clientversion"; a fetch already under way keeps what it had. The key
    // is fixed when the entry is made, so the version lives beside it.
    void SetClientVersion(std::string version);

    // The end of validity of the cached token (its expiry minus
    // EXPIRATION_MARGIN, server clock); none while no readable expiry is known.
    std::optional<platform::time::DateTime> ExpirationTime() const;

    // Constant tags: trimmed, non-blank, once each, in insertion order. A
    // change refreshes the entry unless it is NO_RESPONSE; a blank tag does
    // nothing.
    void AddConstantABTag(std::string_view tag);
    void RemoveConstantABTag(std::string_view tag);
    // The constant tags joined by ";", none when there are none.
    std::optional<std::string> GetConstantTags() const;

    // Sets the calling flow's own tags (seen by what it starts later, never
    // by its caller); returns the previous value.
    std::optional<std::string> SetAsyncLocalTags(std::optional<std::string> tags);

    // (SUCCESS, the answer's tags or the constant tags when the read failed,
    // with the flow's tags appended). Always a success.
    platform::async::Task<StatusAndTags> GetTagsAsync();
    // (the read's status, the answer's token, the answer's tags with the
    // flow's tags appended). A failed read has no answer: no token, and only
    // the flow's tags.
    platform::async::Task<TokenAndTags> GetAccessTokenAndTagsAsync();

    // Appends the trimmed tag to `str` ("a;b"); a blank tag changes nothing,
    // a blank str becomes the trimmed tag.
    static void AddABTag(std::optional<std::string>& str, std::string_view tag);
    // An absent tag changes nothing.
    template <class T>
        requires std::same_as<T, std::optional<std::string>>
    static void AddABTag(std::optional<std::string>& str, const T& tag) {
        if (tag) AddABTag(str, std::string_view(*tag));
    }
    // The tags of a combined text, split at ';' and ',', trimmed, blanks
    // dropped, duplicates kept; TAGS_EMPTY_ARRAY for a blank text.
    static TagList TagsListFromCombined(const std::optional<std::string>& combined);
    // The tags of `list` (none: absent) joined by ";"; none when nothing
    // but blanks remains.
    static std::optional<std::string> TagsCombinedFromList(const std::vector<std::string>* list);

protected:
    GetResponseByRequestData DefaultComm() const override;
    bool RequestDataMatchesResponse(const RequestDataType& requestData, const ResponsePtr& response) const override;
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override;
    platform::async::Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;

private:
    struct ConstantTags {
        std::vector<std::string> tags;
        std::optional<std::string> combined;
    };
    using RequestList = std::vector<RequestDataType>;

    std::shared_ptr<AccessTokenData> Self();
    std::shared_ptr<RequestType> Fetch(const RequestList& data);
    // The request data as this fetch sends it: a copy carrying the client
    // version once one is set, so the entry's own request data never changes.
    std::shared_ptr<Message::Services::GameAccount::ClientAccessTokenRequest> WithClientVersion(
        const std::shared_ptr<Message::Services::GameAccount::ClientAccessTokenRequest>& request) const;
    static platform::async::Task<RequestType::Result> Exchange(
        std::weak_ptr<AccessTokenData> self, std::shared_ptr<Message::Services::GameAccount::ClientAccessTokenRequest> request);
    void ReportFailure(const RequestStatus& status);

    void SetAccessTokenExpiration(std::optional<platform::time::DateTime> expiration);
    void UpdateAccessTokenAt(platform::time::DateTime refreshTime);
    static platform::async::Task<> ScheduledRefresh(std::shared_ptr<AccessTokenData> self,
                                                    platform::time::DateTime refreshTime,
                                                    platform::async::CancellationToken token, std::uint64_t clearCount);

    void PublishConstantTags(std::vector<std::string> tags);  // under constantTagsWrite_
    std::shared_ptr<const ConstantTags> LoadConstantTags() const;
    void RefreshUnlessEmpty();

    static platform::async::Task<StatusAndTags> ReadTags(std::shared_ptr<AccessTokenData> self);
    static platform::async::Task<TokenAndTags> ReadTokenAndTags(std::shared_ptr<AccessTokenData> self);

    mutable std::mutex expiryLock_;  // expirationTime_ and updateCancellationSource_
    std::optional<platform::async::CancellationTokenSource> updateCancellationSource_;
    std::optional<platform::time::DateTime> expirationTime_;

    mutable std::mutex callbackLock_;
    FailedCallback failedResponseCallback_;

    mutable std::mutex clientVersionLock_;
    std::optional<std::string> clientVersion_;

    std::mutex constantTagsWrite_;  // serialises writers; readers copy the snapshot
    // Not std::atomic<std::shared_ptr>: this standard library's load releases
    // its internal lock with relaxed order, which ThreadSanitizer reports as a
    // race with the next store.
    mutable std::mutex constantTagsRead_;  // constantABTags_ only; taken after constantTagsWrite_
    std::shared_ptr<const ConstantTags> constantABTags_;
    platform::async::FlowLocal<std::optional<std::string>> asynclocalABTags_;
};

}  // namespace network::cache::token

KLD_CACHE_REQUEST_DATA(extern, ::Message::Services::GameAccount::ClientAccessTokenRequest, ::Message::Services::VKDAccount::TokenAndTagsResponse, ::network::cache::token::AccessTokenKey);
