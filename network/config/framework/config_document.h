#pragma once
// ConfigDocument<TValue, TRequest, TResponse>: the accessor of one
// configuration document, the CRTP base of the class generated for it
// (tools/codegen, "document"). An instance of TValue is the read-only value of
// one fetched document; the static operations read, request, reload and clear
// it.
//
// Variants: one ConfigCache per A/B tag string, made on first use and kept
// for the life of the process (the table never shrinks). None, "" and blank
// tag strings name the default variant (key ""); other strings are compared
// exactly. A variant's cache fetches with the replacement GetMethod when one
// was set as the cache was made, otherwise over HTTP; SetMethod at that
// moment becomes its store function.
//
// The HTTP fetch: GET <route>/getconfig/<Document> through the bound
// ConfigEndpoints of the document's service, with the user's access token as
// "Bearer" authorisation (none for a public document) and the tag string in
// "KLD-AB-Tags". The answer is an envelope holding exactly one response. A
// failed exchange keeps its own status (0 without a connection, the service's
// error status); an exchange that succeeded without a usable answer (no
// envelope, no or several contents, an absent one, an unreadable body) gives
// BadResponse (705). Without a token the fetch gives the token's status and
// sends nothing.
//
// TValue supplies, as static constants: DOCUMENT_NAME, CACHE_NAME,
// TIMING_SCOPE, PATH (from the route on: "/getconfig/<Document>"), SERVICE,
// IS_PUBLIC and LOG_RESPONSE_CONTENT; the members Identifier, ABTags and
// Timestamp; FromResponse(response) and ToResponse(), which share the
// sections (references are copied, never the objects).
//
// Threads: everything may be called from any thread. GetMethod and SetMethod
// are guarded; a change reaches only the variants made after it.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/swizzle/swizzle.h"
#include "network/config/framework/config_cache.h"
#include "network/config/framework/config_endpoints.h"
#include "network/config/framework/user_token.h"
#include "network/core/requests/request.h"
#include "network/core/status/request_status.h"
#include "network/core/transport/service_send.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace network::config::framework {

namespace detail {

// The variant key of a tag string: "" for none, empty or only white space.
std::string VariantKey(const std::optional<std::string>& tags);
// `document` for a blank name, else `document` followed by the name.
std::string IdFromName(std::string_view document, const std::optional<std::string>& name);
// None for `document` itself, the rest after that prefix, or `id` unchanged.
std::optional<std::string> NameFromId(std::string_view document, const std::optional<std::string>& id);
// The fetch's timing scope; an empty one when the flow's tree does not record.
common::diagnostics::StopwatchHierarchyHandleDisposable OpenDocumentScope(std::string_view name);
// The status of an answer that cannot be used: a failed exchange's own
// status, BadResponse (705) for one that succeeded.
network::core::status::RequestStatus UnusableAnswer(const network::core::status::RequestStatus& exchange);
// A send that raised instead of reporting: logged at ERROR.
void LogSendFault(const std::exception_ptr& error, std::string_view document);

}  // namespace detail

// Whether T is exactly one of Ts.
template <class T, class... Ts>
concept HeldOnce = ((std::is_same_v<T, Ts> ? 1 : 0) + ... + 0) == 1;

// The value of type T in a record holding exactly one.
template <class T, class... Ts>
    requires HeldOnce<T, Ts...>
T PickOne(const common::swizzle::Swizzle<Ts...>& values) {
    constexpr std::size_t position = [] {
        constexpr bool matches[] = {std::is_same_v<T, Ts>...};
        std::size_t i = 0;
        while (!matches[i]) ++i;
        return i;
    }();
    if constexpr (position == 0) return values.Value1();
    else if constexpr (position == 1) return values.Value2();
    else if constexpr (position == 2) return values.Value3();
    else if constexpr (position == 3) return values.Value4();
    else return values.Value5();
}

// The member functions are defined below the class, not inside it: the
// explicit instantiation declaration of a document's header then keeps every
// file that uses the document from compiling them again (inline members would
// still be compiled, only to be dropped).
template <class TValue, class TRequest, class TResponse>
class ConfigDocument {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using RequestType = TRequest;
    using ResponseType = TResponse;
    using VariantCache = ConfigCache<TRequest, TResponse, TValue>;
    using ValuePtr = std::shared_ptr<const TValue>;
    using Result = std::pair<RequestStatus, ValuePtr>;
    using ResponseResult = std::pair<RequestStatus, std::shared_ptr<TResponse>>;
    using Tags = std::optional<std::string>;
    // The replacement fetch: from a tag string to (status, response).
    using GetConfigResponse = std::function<platform::async::Task<ResponseResult>(const Tags& tags)>;
    using SetConfigRequest = typename VariantCache::SetConfigRequest;
    using DocumentRequest = ::network::core::requests::Request<ValuePtr>;
    using NameResult = std::pair<RequestStatus, std::shared_ptr<VariantCache>>;

    static constexpr std::int32_t BACKGROUND_UPDATE_INTERVAL_MINUTES = 5;

    // The variant table.
    class Variants {
    public:
        // The cache of a tag string's variant, made on first use; it fetches
        // for the key.
        std::shared_ptr<VariantCache> Item(const Tags& tags);
        std::shared_ptr<VariantCache> operator[](const Tags& tags);
        std::shared_ptr<VariantCache> Default();

        // As Item, but a cache made here fetches for `tags` as given, and
        // reads GetMethod at each fetch when it was set as the cache was made.
        std::shared_ptr<VariantCache> GetByTags(const Tags& tags);

        // The first variant, in the order they were made, whose document has
        // the identifier IdFromName(name); each one searched is read (fetched
        // when empty), and the first failing read ends the search with its
        // status. NotFound (704) when none matches.
        platform::async::Task<NameResult> GetByName(const Tags& name);

        // Every variant drops its value; the variants stay.
        void Clear();

        static std::string IdFromName(const Tags& name);
        static Tags NameFromId(const Tags& id);

    private:
        template <class MakeFetch>
        std::shared_ptr<VariantCache> GetOrAdd(std::string key, MakeFetch makeFetch);
        std::vector<std::shared_ptr<VariantCache>> Snapshot() const;
        static platform::async::Task<NameResult> FindByName(std::vector<std::shared_ptr<VariantCache>> caches,
                                                            std::string id);

        mutable std::mutex lock_;
        std::unordered_map<std::string, std::shared_ptr<VariantCache>> byKey_;
        std::vector<std::shared_ptr<VariantCache>> inOrder_;
    };

    // The signed-in user's tags (a public document: the constant tags), then
    // the read of that variant. Without tags, their status and no value.
    static platform::async::Task<Result> Get();
    // The read of the variant of exactly `tags`.
    static platform::async::Task<Result> Get(const Tags& tags);
    // Unsent requests whose send runs Get.
    static std::shared_ptr<DocumentRequest> Request();
    static std::shared_ptr<DocumentRequest> Request(Tags tags);
    // As Get, dropping the variant's value and fetching it again.
    static platform::async::Task<Result> Reload();
    static platform::async::Task<Result> Reload(const Tags& tags);
    static std::shared_ptr<DocumentRequest> ReloadRequest();
    static std::shared_ptr<DocumentRequest> ReloadRequest(Tags tags);
    // Every variant drops its value.
    static void Clear();

    // The response form of a value and back, sharing the sections; none for none.
    static std::shared_ptr<TResponse> GetResponseFromValue(const ValuePtr& value);
    static ValuePtr GetValueFromResponse(const std::shared_ptr<const TResponse>& response);
    static platform::time::DateTime GetTimestampFromValue(const TValue& value);

    // The replacement fetch (none: HTTP) and the store function of variants made later.
    static GetConfigResponse GetMethod();
    static void GetMethod(GetConfigResponse method);
    static SetConfigRequest SetMethod();
    static void SetMethod(SetConfigRequest method);

    static Variants& Value();

    // The HTTP fetch of the variant of `tags`.
    static platform::async::Task<ResponseResult> GetConfigAsync(Tags tags);

protected:
    ConfigDocument() = default;
    ~ConfigDocument() = default;

private:
    struct Statics {
        std::mutex lock;
        GetConfigResponse getMethod;
        SetConfigRequest setMethod;
    };
    static Statics& TheStatics();

    // The fetch of a variant made by the indexer: the choice is fixed now.
    static typename VariantCache::GetConfigResponse FetchFixed(Tags tags);
    // The fetch of a variant made by GetByTags: GetMethod is read at each fetch.
    static typename VariantCache::GetConfigResponse FetchReading(Tags tags);

    static platform::async::Task<detail::StatusAndText> UserTags();
    static platform::async::Task<Result> ReadForUser(bool reload);
};

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Variants::Item(const Tags& tags) -> std::shared_ptr<VariantCache> {
    std::string key = detail::VariantKey(tags);
    Tags fetchTags = key;
    return GetOrAdd(std::move(key), [&] { return FetchFixed(std::move(fetchTags)); });
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Variants::operator[](const Tags& tags) -> std::shared_ptr<VariantCache> {
    return Item(tags);
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Variants::Default() -> std::shared_ptr<VariantCache> { return Item(std::nullopt); }

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Variants::GetByTags(const Tags& tags) -> std::shared_ptr<VariantCache> {
    return GetOrAdd(detail::VariantKey(tags), [&] { return FetchReading(tags); });
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Variants::GetByName(const Tags& name) -> platform::async::Task<NameResult> {
    return FindByName(Snapshot(), IdFromName(name));
}

template <class TValue, class TRequest, class TResponse>
void ConfigDocument<TValue, TRequest, TResponse>::Variants::Clear() {
    for (const std::shared_ptr<VariantCache>& cache : Snapshot()) cache->Clear();
}

template <class TValue, class TRequest, class TResponse>
std::string ConfigDocument<TValue, TRequest, TResponse>::Variants::IdFromName(const Tags& name) {
    return detail::IdFromName(TValue::DOCUMENT_NAME, name);
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Variants::NameFromId(const Tags& id) -> Tags {
    return detail::NameFromId(TValue::DOCUMENT_NAME, id);
}

template <class TValue, class TRequest, class TResponse>
template <class MakeFetch>
auto ConfigDocument<TValue, TRequest, TResponse>::Variants::GetOrAdd(std::string key, MakeFetch makeFetch) -> std::shared_ptr<VariantCache> {
    std::lock_guard lock(lock_);
    auto found = byKey_.find(key);
    if (found != byKey_.end()) return found->second;
    auto cache = std::make_shared<VariantCache>(std::string(TValue::CACHE_NAME), makeFetch(), ConfigDocument::SetMethod(),
                                                &GetTimestampFromValue, &GetResponseFromValue, &GetValueFromResponse,
                                                BACKGROUND_UPDATE_INTERVAL_MINUTES);
    byKey_.emplace(std::move(key), cache);
    inOrder_.push_back(cache);
    return cache;
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Variants::Snapshot() const -> std::vector<std::shared_ptr<VariantCache>> {
    std::lock_guard lock(lock_);
    return inOrder_;
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Variants::FindByName(std::vector<std::shared_ptr<VariantCache>> caches, std::string id)
    -> platform::async::Task<NameResult> {
    for (const std::shared_ptr<VariantCache>& cache : caches) {
        Result read = co_await cache->GetCached();
        if (read.first.IsFail()) co_return NameResult(std::move(read.first), nullptr);
        if (read.second && read.second->Identifier == id) co_return NameResult(std::move(read.first), cache);
    }
    co_return NameResult(network::core::status::RequestStatusCode::NotFound, nullptr);
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Get() -> platform::async::Task<Result> { return ReadForUser(false); }

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Get(const Tags& tags) -> platform::async::Task<Result> { return Value()[tags]->GetCached(); }

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Request() -> std::shared_ptr<DocumentRequest> {
    return std::make_shared<DocumentRequest>([] { return Get(); });
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Request(Tags tags) -> std::shared_ptr<DocumentRequest> {
    return std::make_shared<DocumentRequest>([tags = std::move(tags)] { return Get(tags); });
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Reload() -> platform::async::Task<Result> { return ReadForUser(true); }

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Reload(const Tags& tags) -> platform::async::Task<Result> {
    return Value()[tags]->Reload();
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::ReloadRequest() -> std::shared_ptr<DocumentRequest> {
    return std::make_shared<DocumentRequest>([] { return Reload(); });
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::ReloadRequest(Tags tags) -> std::shared_ptr<DocumentRequest> {
    return std::make_shared<DocumentRequest>([tags = std::move(tags)] { return Reload(tags); });
}

template <class TValue, class TRequest, class TResponse>
void ConfigDocument<TValue, TRequest, TResponse>::Clear() { Value().Clear(); }

template <class TValue, class TRequest, class TResponse>
std::shared_ptr<TResponse> ConfigDocument<TValue, TRequest, TResponse>::GetResponseFromValue(const ValuePtr& value) {
    return value ? value->ToResponse() : nullptr;
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::GetValueFromResponse(const std::shared_ptr<const TResponse>& response) -> ValuePtr {
    return response ? ValuePtr(TValue::FromResponse(*response)) : nullptr;
}

template <class TValue, class TRequest, class TResponse>
platform::time::DateTime ConfigDocument<TValue, TRequest, TResponse>::GetTimestampFromValue(const TValue& value) { return value.Timestamp; }

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::GetMethod() -> GetConfigResponse {
    std::lock_guard lock(TheStatics().lock);
    return TheStatics().getMethod;
}

template <class TValue, class TRequest, class TResponse>
void ConfigDocument<TValue, TRequest, TResponse>::GetMethod(GetConfigResponse method) {
    std::lock_guard lock(TheStatics().lock);
    TheStatics().getMethod = std::move(method);
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::SetMethod() -> SetConfigRequest {
    std::lock_guard lock(TheStatics().lock);
    return TheStatics().setMethod;
}

template <class TValue, class TRequest, class TResponse>
void ConfigDocument<TValue, TRequest, TResponse>::SetMethod(SetConfigRequest method) {
    std::lock_guard lock(TheStatics().lock);
    TheStatics().setMethod = std::move(method);
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::Value() -> Variants& {
    static Variants& variants = *new Variants();  // never destroyed: fetches may outlive exit
    return variants;
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::GetConfigAsync(Tags tags) -> platform::async::Task<ResponseResult> {
    using network::core::transport::ServiceCommunication;
    using network::core::transport::ServiceSend;
    auto scope = detail::OpenDocumentScope(TValue::TIMING_SCOPE);
    Tags token;
    if constexpr (!TValue::IS_PUBLIC) {
        detail::StatusAndText read = co_await detail::UserTokenAsync();
        if (read.first.IsFail()) co_return ResponseResult(std::move(read.first), nullptr);
        token = std::move(read.second);
    }
    const ConfigEndpoint endpoint = ConfigEndpoints::Get(TValue::SERVICE);
    network::core::transport::SendOutcome<ServiceSend::Envelope<TResponse>> outcome{
        ServiceCommunication::SendResult::INVALID_RESPONSE_BODY, network::core::status::RequestStatusCode::BadResponse};
    bool raised = false;
    try {
        outcome = co_await ServiceSend::SendSimpleWithResponseAsync<TResponse>(
            *endpoint.communication, "GET", endpoint.route + std::string(TValue::PATH), std::move(token), true,
            std::nullopt, TValue::LOG_RESPONSE_CONTENT, false, "Bearer", std::move(tags));
    } catch (...) {
        detail::LogSendFault(std::current_exception(), TValue::DOCUMENT_NAME);
        raised = true;
    }
    if (raised) co_return ResponseResult(network::core::status::RequestStatusCode::BadResponse, nullptr);
    std::shared_ptr<TResponse> content;
    if (outcome.result == ServiceCommunication::SendResult::RESPONSE_WITH_CONTENT && outcome.value &&
        outcome.value->TryGetContent(content))
        co_return ResponseResult(std::move(outcome.status), std::move(content));
    co_return ResponseResult(detail::UnusableAnswer(outcome.status), nullptr);
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::TheStatics() -> Statics& {
    static Statics& statics = *new Statics();
    return statics;
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::FetchFixed(Tags tags) -> typename VariantCache::GetConfigResponse {
    if (GetConfigResponse method = GetMethod())
        return [method = std::move(method), tags = std::move(tags)] { return method(tags); };
    return [tags = std::move(tags)] { return GetConfigAsync(tags); };
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::FetchReading(Tags tags) -> typename VariantCache::GetConfigResponse {
    if (!GetMethod()) return [tags = std::move(tags)] { return GetConfigAsync(tags); };
    return [tags = std::move(tags)] {
        if (GetConfigResponse method = GetMethod()) return method(tags);
        return GetConfigAsync(tags);
    };
}

template <class TValue, class TRequest, class TResponse>
platform::async::Task<detail::StatusAndText> ConfigDocument<TValue, TRequest, TResponse>::UserTags() {
    if constexpr (TValue::IS_PUBLIC) {
        return platform::async::Task<detail::StatusAndText>::FromResult(
            detail::StatusAndText(RequestStatus::SUCCESS, detail::ConstantTags()));
    } else {
        return detail::UserTagsAsync();
    }
}

template <class TValue, class TRequest, class TResponse>
auto ConfigDocument<TValue, TRequest, TResponse>::ReadForUser(bool reload) -> platform::async::Task<Result> {
    detail::StatusAndText tags = co_await UserTags();
    if (tags.first.IsFail()) co_return Result(std::move(tags.first), nullptr);
    std::shared_ptr<VariantCache> cache = Value()[tags.second];
    // A named task: GCC 12 mishandles a conditional expression's temporary under co_await.
    platform::async::Task<Result> read = reload ? cache->Reload() : cache->GetCached();
    co_return co_await read;
}

}  // namespace network::config::framework
