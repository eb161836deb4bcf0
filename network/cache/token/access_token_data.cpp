#include "network/cache/token/access_token_data.h"

#include <algorithm>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/extensions/copy_extensions.h"
#include "network/cache/token/jwt_reader.h"
#include "network/cache/token/token_data.h"
#include "network/core/time/server_time.h"
#include "platform/async/timer_queue.h"
#include "platform/errors/errors.h"
#include "platform/text/white_space.h"

namespace network::cache::token {

using Message::Services::GameAccount::ClientAccessTokenRequest;
using Message::Services::VKDAccount::TokensResponse;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using platform::time::DateTime;
using platform::time::TimeSpan;

namespace {

bool IsBlank(std::string_view text) { return platform::text::TrimUnicodeWhiteSpace(text).empty(); }

// `time` - `span`, the earliest time when that lies before the range.
DateTime Earlier(DateTime time, TimeSpan span) {
    if (time - DateTime::MinValue() < span) return DateTime::MinValue().WithKind(time.Kind());
    return time - span;
}

}  // namespace

const AccessTokenData::TagList& AccessTokenData::TAGS_EMPTY_ARRAY() {
    static const TagList empty = std::make_shared<const std::vector<std::string>>();
    return empty;
}

AccessTokenData::AccessTokenData(const entry::EntryConstruction& c)
    : AccessTokenBase(c, AccessTokenKey{}),
      constantABTags_(std::make_shared<const ConstantTags>()) {}

std::shared_ptr<AccessTokenData> AccessTokenData::Self() {
    return std::static_pointer_cast<AccessTokenData>(shared_from_this());
}

void AccessTokenData::SetFailedResponseCallback(FailedCallback callback) {
    std::lock_guard guard(callbackLock_);
    failedResponseCallback_ = std::move(callback);
}

void AccessTokenData::SetClientVersion(std::string version) {
    std::lock_guard guard(clientVersionLock_);
    clientVersion_ = std::move(version);
}

std::optional<DateTime> AccessTokenData::ExpirationTime() const {
    std::lock_guard guard(expiryLock_);
    return expirationTime_;
}

// ---- fetch ----

AccessTokenData::GetResponseByRequestData AccessTokenData::DefaultComm() const {
    // Construction calls this once the entry is shared; the comm holds it weakly.
    auto self = std::const_pointer_cast<AccessTokenData>(
        std::static_pointer_cast<const AccessTokenData>(shared_from_this()));
    return GetResponseByRequestData::Bind(std::move(self), &AccessTokenData::Fetch);
}

std::shared_ptr<AccessTokenData::RequestType> AccessTokenData::Fetch(const RequestList& data) {
    if (data.size() > 1) {
        throw platform::errors::ArgumentError("The access token is fetched with exactly one request, not " +
                                              std::to_string(data.size()));
    }
    std::shared_ptr<ClientAccessTokenRequest> request = data.empty() ? nullptr : WithClientVersion(data.front());
    return std::make_shared<RequestType>(
        [self = std::weak_ptr<AccessTokenData>(Self()), request] { return Exchange(self, request); });
}

std::shared_ptr<ClientAccessTokenRequest> AccessTokenData::WithClientVersion(
    const std::shared_ptr<ClientAccessTokenRequest>& request) const {
    std::optional<std::string> version;
    {
        std::lock_guard guard(clientVersionLock_);
        version = clientVersion_;
    }
    if (!request || !version) return request;
    std::shared_ptr<ClientAccessTokenRequest> copy = common::extensions::ShallowCopy(request);
    copy->ClientVersion = std::move(version);
    return copy;
}

Task<AccessTokenData::RequestType::Result> AccessTokenData::Exchange(std::weak_ptr<AccessTokenData> self,
                                                                    std::shared_ptr<ClientAccessTokenRequest> request) {
    using Result = RequestType::Result;
    Result result(RequestStatus::FromCode(RequestStatusCode::HttpBadRequest), nullptr);
    if (request) {
        const std::shared_ptr<TokensRequest> tokens = ClientAccessTokenRequester::Bound()->RequestClientAccessToken(request);
        if (!tokens) throw platform::errors::InvalidOperationError("The access-token requester returned no request");
        tokens->Then([](const std::shared_ptr<TokensRequest>& sent) {
            if (!sent->Success()) return;
            const std::shared_ptr<TokensResponse> answer = sent->Response();
            if (answer && answer->RefreshToken) TokenData::MyToken()->RefreshToken->TrySetCache(answer->RefreshToken);
        });
        const auto access = tokens->Convert(
            [](const std::shared_ptr<TokensResponse>& answer) -> ResponsePtr { return answer ? answer->AccessToken : nullptr; });
        auto [status, part] = co_await access->SendUnwrapAsync();
        if (status.IsFail()) {
            result = Result(std::move(status), nullptr);
        } else {
            result = Result(std::move(status), std::make_shared<std::vector<ResponsePtr>>(1, std::move(part)));
        }
    }
    if (result.first.IsFail()) {
        if (const std::shared_ptr<AccessTokenData> entry = self.lock()) entry->ReportFailure(result.first);
    }
    co_return result;
}

void AccessTokenData::ReportFailure(const RequestStatus& status) {
    FailedCallback callback;
    {
        std::lock_guard guard(callbackLock_);
        callback = failedResponseCallback_;
    }
    if (callback) callback(status);
}

bool AccessTokenData::RequestDataMatchesResponse(const RequestDataType&, const ResponsePtr&) const { return true; }

// ---- storing and expiry ----

AccessTokenData::ResponsePtr AccessTokenData::OnCacheResponse(const ResponsePtr& oldResponse,
                                                              const ResponsePtr& newResponse) {
    // A copy: the offered object may be held elsewhere, and is never changed.
    ResponsePtr stored = common::extensions::ShallowCopy(newResponse);
    if (stored) {
        // Named: a tag change elsewhere may drop the last other hold of the snapshot.
        const auto constantTags = LoadConstantTags();
        for (const std::string& tag : constantTags->tags) AddABTag(stored->ABTags, tag);
    }
    const std::optional<std::string> oldToken = oldResponse ? oldResponse->Token : std::nullopt;
    const std::optional<std::string> newToken = stored ? stored->Token : std::nullopt;
    if (oldToken == newToken) return stored;
    SetAccessTokenExpiration(newToken ? ReadTokenExpiry(*newToken) : std::nullopt);
    return stored;
}

// Runs under the entry's lock; the store recomputes the condition after it.
void AccessTokenData::SetAccessTokenExpiration(std::optional<DateTime> expiration) {
    if (!expiration) {
        std::lock_guard guard(expiryLock_);
        expirationTime_.reset();
        return;
    }
    const DateTime end = Earlier(*expiration, EXPIRATION_MARGIN);
    {
        std::lock_guard guard(expiryLock_);
        expirationTime_ = end;
    }
    UpdateAccessTokenAt(Earlier(end, UPDATE_MARGIN));
}

void AccessTokenData::UpdateAccessTokenAt(DateTime refreshTime) {
    platform::async::CancellationToken token;
    std::optional<platform::async::CancellationTokenSource> replaced;
    {
        std::lock_guard guard(expiryLock_);
        replaced = std::exchange(updateCancellationSource_, platform::async::CancellationTokenSource());
        token = updateCancellationSource_->Token();
    }
    if (replaced) replaced->Cancel();  // outside expiryLock_: the cancelled wait may resume here
    const std::uint64_t clearCount = ClearCount();
    (void)common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
        [self = Self(), refreshTime, token, clearCount] { return ScheduledRefresh(self, refreshTime, token, clearCount); },
        token);
}

Task<> AccessTokenData::ScheduledRefresh(std::shared_ptr<AccessTokenData> self, DateTime refreshTime,
                                         platform::async::CancellationToken token, std::uint64_t clearCount) {
    const DateTime now = network::core::time::ServerTime::UtcNow();
    if (refreshTime > now) {
        try {
            co_await platform::async::Delay(refreshTime - now, token);
        } catch (const platform::errors::OperationCanceledError&) {
            co_return;  // a newer token replaced this refresh
        }
    }
    if (token.IsCancellationRequested()) co_return;
    // Cleared since it was scheduled (a logout, a tag change): nothing to refresh.
    if (self->ClearCount() != clearCount) co_return;
    self->ClearCache();
    (void)co_await self->GetResponseAsync();
}

Task<AccessTokenData::ConditionData> AccessTokenData::CreateUpdatedConditionData(ResponsePtr response) {
    ConditionPtr condition;
    if (response && (!response->Token || response->Token->empty())) {
        condition = std::make_shared<conditions::CachedConditionStatic<TokenAndTagsResponse>>(false);
    } else if (const std::optional<DateTime> end = ExpirationTime()) {
        condition = conditions::CachedConditionDateTime<TokenAndTagsResponse>::ExpirationTime(
            *end, conditions::CachedConditionDateTimeType::SERVER_UTC_NOW);
    }
    return ConditionData::Create(RequestStatus::SUCCESS, std::move(condition), true).AsTask();
}

// ---- tags ----

std::shared_ptr<const AccessTokenData::ConstantTags> AccessTokenData::LoadConstantTags() const {
    std::lock_guard guard(constantTagsRead_);
    return constantABTags_;
}

void AccessTokenData::PublishConstantTags(std::vector<std::string> tags) {
    auto snapshot = std::make_shared<ConstantTags>();
    for (const std::string& tag : tags) AddABTag(snapshot->combined, tag);
    snapshot->tags = std::move(tags);
    std::shared_ptr<const ConstantTags> previous;  // dropped outside the lock
    std::lock_guard guard(constantTagsRead_);
    previous = std::exchange(constantABTags_, std::move(snapshot));
}

void AccessTokenData::RefreshUnlessEmpty() {
    if (State() != entry::ResponseState::NO_RESPONSE) RefreshCache();
}

void AccessTokenData::AddConstantABTag(std::string_view tag) {
    const std::string_view trimmed = platform::text::TrimUnicodeWhiteSpace(tag);
    if (trimmed.empty()) return;
    {
        std::lock_guard guard(constantTagsWrite_);
        const auto current = LoadConstantTags();
        if (std::find(current->tags.begin(), current->tags.end(), trimmed) == current->tags.end()) {
            std::vector<std::string> tags = current->tags;
            tags.emplace_back(trimmed);
            PublishConstantTags(std::move(tags));
        }
    }
    RefreshUnlessEmpty();
}

void AccessTokenData::RemoveConstantABTag(std::string_view tag) {
    const std::string_view trimmed = platform::text::TrimUnicodeWhiteSpace(tag);
    if (trimmed.empty()) return;
    {
        std::lock_guard guard(constantTagsWrite_);
        const auto current = LoadConstantTags();
        const auto at = std::find(current->tags.begin(), current->tags.end(), trimmed);
        if (at != current->tags.end()) {
            std::vector<std::string> tags = current->tags;
            tags.erase(tags.begin() + (at - current->tags.begin()));
            PublishConstantTags(std::move(tags));
        }
    }
    RefreshUnlessEmpty();
}

std::optional<std::string> AccessTokenData::GetConstantTags() const { return LoadConstantTags()->combined; }

std::optional<std::string> AccessTokenData::SetAsyncLocalTags(std::optional<std::string> tags) {
    std::optional<std::string> previous = asynclocalABTags_.Get();
    asynclocalABTags_.Set(std::move(tags));
    return previous;
}

Task<AccessTokenData::StatusAndTags> AccessTokenData::GetTagsAsync() { return ReadTags(Self()); }

Task<AccessTokenData::TokenAndTags> AccessTokenData::GetAccessTokenAndTagsAsync() { return ReadTokenAndTags(Self()); }

Task<AccessTokenData::StatusAndTags> AccessTokenData::ReadTags(std::shared_ptr<AccessTokenData> self) {
    // The flow's tags as the caller had them: read before the first await.
    const std::optional<std::string> flowTags = self->asynclocalABTags_.Get();
    const Result read = co_await self->GetResponseAsync();
    std::optional<std::string> tags = read.second ? read.second->ABTags : std::nullopt;
    if (read.first.IsFail()) tags = self->GetConstantTags();
    AddABTag(tags, flowTags);
    co_return StatusAndTags(RequestStatus::SUCCESS, std::move(tags));
}

Task<AccessTokenData::TokenAndTags> AccessTokenData::ReadTokenAndTags(std::shared_ptr<AccessTokenData> self) {
    const std::optional<std::string> flowTags = self->asynclocalABTags_.Get();
    const Result read = co_await self->GetResponseAsync();
    // A failed read holds no answer, so it gives no token and only the flow's tags.
    const ResponsePtr& answer = read.second;
    std::optional<std::string> tags = answer ? answer->ABTags : std::nullopt;
    AddABTag(tags, flowTags);
    co_return TokenAndTags{read.first, answer ? answer->Token : std::nullopt, std::move(tags)};
}

void AccessTokenData::AddABTag(std::optional<std::string>& str, std::string_view tag) {
    const std::string_view trimmed = platform::text::TrimUnicodeWhiteSpace(tag);
    if (trimmed.empty()) return;
    if (!str || IsBlank(*str)) {
        str = std::string(trimmed);
        return;
    }
    str->append(AB_TAG_SEPARATOR_STRING);
    str->append(trimmed);
}

AccessTokenData::TagList AccessTokenData::TagsListFromCombined(const std::optional<std::string>& combined) {
    if (!combined || IsBlank(*combined)) return TAGS_EMPTY_ARRAY();
    auto tags = std::make_shared<std::vector<std::string>>();
    const std::string_view text = *combined;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(std::string_view(AB_TAG_SPLIT_CHARS.data(), AB_TAG_SPLIT_CHARS.size()), start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = platform::text::TrimUnicodeWhiteSpace(text.substr(start, end - start));
        if (!piece.empty()) tags->emplace_back(piece);
        start = end + 1;
    }
    return tags;
}

std::optional<std::string> AccessTokenData::TagsCombinedFromList(const std::vector<std::string>* list) {
    std::optional<std::string> combined;
    if (!list) return combined;
    for (const std::string& tag : *list) AddABTag(combined, std::string_view(tag));
    return combined;
}

}  // namespace network::cache::token

KLD_CACHE_REQUEST_DATA(, ::Message::Services::GameAccount::ClientAccessTokenRequest, ::Message::Services::VKDAccount::TokenAndTagsResponse, ::network::cache::token::AccessTokenKey);
