/*
 * Serves the translation map by joining a configuration cache to a prefix list that grows on
 * demand. Get wraps GetMap in a request; GetMap reads the cached result, works out which folders
 * the missing keys need, widens the shared list and reloads the cache. The cache's fetch runs
 * FetchMap, which sends the list through the owner's callback and builds a new result. The State
 * ties these together and is shared by the object and its requests, while the cache's fetch refers
 * to it only weakly.
 */
#include "network/config/translation/translation_map_data.h"

#include <utility>

#include "common/logging/logger.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/translation_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"

namespace Config {

namespace {

using network::core::requests::RequestFactory;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;

// The client, inbox and translation documents of the signed-in user, as one combined request.
auto RequestDocuments() {
    // The order fixes the accessors used below: Value1 is the client document, Value2 the inbox
    // and Value3 the translation document.
    return RequestFactory::Swizzle::Create(ClientConfig::Request(), InboxConfig::Request(), TranslationConfig::Request());
}

}  // namespace

// Kept apart from TranslationMapData so that a request still running can hold it after that object
// is gone.
struct TranslationMapData::State {
    explicit State(GetTranslation getTranslation_) : getTranslation(std::move(getTranslation_)) {}

    // Returns a snapshot, so callers can work and await with the list after the lock is released.
    PrefixList CopyPrefixes() {
        PrefixList copy;
        cache->InLock([&] { copy = prefixes; });
        return copy;
    }

    // Merges each prefix into the list held now: a list computed before an await would drop a
    // concurrent widening.
    void Widen(const std::vector<std::string>& added) {
        cache->InLock([&] {
            for (const auto& prefix : added)
                if (!TranslationPrefixes::HasPrefix(prefixes, prefix))
                    prefixes = TranslationPrefixes::AddPrefix(prefixes, prefix);
        });
    }

    // Const after construction, so it is called without the lock.
    const GetTranslation getTranslation;
    PrefixList prefixes;  // guarded by the cache's lock
    // Set by the TranslationMapData constructor once the State exists, because the fetch needs a
    // weak pointer to it. CopyPrefixes and Widen use it unchecked.
    std::unique_ptr<MapDataCache> cache;
};

// The state is taken by value so that the coroutine owns a share of it across its awaits.
Task<TranslationMapData::MapDataCache::ResponseResult> TranslationMapData::FetchMap(std::shared_ptr<State> state) {
    using ResponseResult = TranslationMapData::MapDataCache::ResponseResult;
    if (!state) co_return ResponseResult(RequestStatus::FAIL, nullptr);
    auto [documentStatus, documents] = co_await RequestDocuments();
    if (documentStatus.IsFail()) co_return ResponseResult(documentStatus, nullptr);

    // Copied after the documents arrive, so widenings made during that wait are included. The same
    // copy goes into the request and the result, so the result names exactly the prefixes it was
    // fetched with, even if the list grows meanwhile.
    PrefixList prefixes = state->CopyPrefixes();
    auto request = state->getTranslation(prefixes);
    if (!request) co_return ResponseResult(RequestStatus::FAIL, nullptr);
    auto sent = co_await request->SendAsync();
    auto [status, entries] = sent->CodeAndResponses();
    if (status.IsFail()) co_return ResponseResult(status, nullptr);

    TranslationMapDataResult::Map map;
    // A successful answer without entries still gives a result, with an empty map.
    if (entries) {
        map.reserve(entries->size());
        for (auto& entry : *entries) {
            // Incomplete entries are dropped, so their keys later count as missing.
            if (!entry || !entry->Link || !entry->Link->Key || !entry->Text) continue;
            const std::string& key = *entry->Link->Key;
            // emplace does not overwrite, so a second entry with the same key is noticed here, and
            // the whole answer is rejected instead of one text being picked.
            if (!map.emplace(key, entry).second) {
                common::logging::Logger::LogError("Translation key {0} arrived twice", key);
                co_return ResponseResult(RequestStatus(RequestStatusCode::BadResponse), nullptr);
            }
        }
    }
    co_return ResponseResult(status, std::make_shared<TranslationMapDataResult>(
                                         TranslationMapDataResult::Documents(documents.Value2(), documents.Value3()),
                                         std::move(prefixes), std::move(map)));
}

Task<TranslationMapData::MapResult> TranslationMapData::GetMap(std::shared_ptr<State> state,
                                                              std::vector<std::optional<std::string>> keys) {
    using Result = MapResult;
    auto [documentStatus, documents] = co_await RequestDocuments();
    if (documentStatus.IsFail()) co_return Result(documentStatus, nullptr);
    Result cached = co_await state->cache->GetCached();
    // Without keys there is nothing to look for; a failure or a null result is passed on as it is.
    if (cached.first.IsFail() || keys.empty() || !cached.second) co_return cached;

    const auto& client = documents.Value1();
    // Without a client document or its Cache section the pause is 0 minutes.
    const double minutes = client && client->Cache ? client->Cache->TranslationMissingRequestMinutesMin : 0;
    const TranslationMapDataResult& result = *cached.second;
    // A working copy: each key is judged against the list as widened by the keys before it.
    PrefixList list = result.Prefixes();
    std::vector<std::string> added;
    // Separate from `added`, because a known folder can call for a reload without any new prefix.
    bool changed = false;
    for (const auto& key : keys) {
        TranslationMapDataResult::Content entry;
        if (result.TryGetTranslation(key, entry)) continue;
        const auto parent = TranslationPrefixes::GetPathParent(key, false);
        // A key without a parent folder gives no prefix to fetch, so it stays missing.
        if (!parent) continue;
        auto [decision, widened] = TranslationPrefixes::AddPrefix(list, result.Timestamp, *parent, minutes);
        if (decision == PrefixAddResult::EXIT_EXISTING) continue;
        changed = true;
        if (widened) {
            list = std::move(*widened);
            added.push_back(*parent);
        }
    }
    if (!changed) co_return cached;
    // Must come before the reload, since FetchMap reads the prefixes from the state. Keys from two
    // new folders give two entries in `added` but only one Widen and one Reload.
    if (!added.empty()) state->Widen(added);
    // What the reload answers is returned even if it failed; the earlier map is not put in its
    // place.
    Result reloaded = co_await state->cache->Reload();
    co_return reloaded;
}

TranslationMapData::TranslationMapData(GetTranslation getTranslation,
                                       const std::vector<std::optional<std::string>>& initialPrefixes)
    : state_(std::make_shared<State>(std::move(getTranslation))) {
    // No lock is needed, or available, yet: the cache that supplies it is created below.
    for (const auto& prefix : initialPrefixes)
        if (prefix) state_->prefixes = TranslationPrefixes::AddPrefix(state_->prefixes, *prefix);
    // The fetch holds the state only while it runs: the cache must not keep its owner alive.
    auto fetch = [weak = std::weak_ptr<State>(state_)] { return FetchMap(weak.lock()); };
    // Without prefixes the cache starts with an empty result as its held value. The interval in
    // both branches is the largest 32-bit number of minutes, about 4000 years.
    if (state_->prefixes.empty()) {
        state_->cache = std::make_unique<MapDataCache>(std::string(CACHE_NAME), std::move(fetch), nullptr,
                                                       std::make_shared<const TranslationMapDataResult>(),
                                                       BACKGROUND_UPDATE_INTERVAL_MINUTES);
    } else {
        state_->cache = std::make_unique<MapDataCache>(std::string(CACHE_NAME), std::move(fetch), nullptr,
                                                       BACKGROUND_UPDATE_INTERVAL_MINUTES);
    }
}

TranslationMapData::~TranslationMapData() = default;

std::shared_ptr<TranslationMapData::MapRequest> TranslationMapData::Get() { return Get({}); }

// The lambda copies the state and the keys into each GetMap call, so the coroutine does not depend
// on the request's own captures.
std::shared_ptr<TranslationMapData::MapRequest> TranslationMapData::Get(std::vector<std::optional<std::string>> keys) {
    return std::make_shared<MapRequest>(
        [state = state_, keys = std::move(keys)] { return GetMap(state, keys); });
}

std::shared_ptr<TranslationMapData::MapRequest> TranslationMapData::Reload() {
    // Happens when Reload is called, not when the returned request runs. The prefix list is kept,
    // so the next fetch covers every folder added so far.
    state_->cache->Clear();
    return Get();
}

PrefixList TranslationMapData::Prefixes() const { return state_->CopyPrefixes(); }

bool TranslationMapData::HasPrefix(std::string_view prefix) const {
    bool covered = false;
    state_->cache->InLock([&] { covered = TranslationPrefixes::HasPrefix(state_->prefixes, prefix); });
    return covered;
}

// Judges by the prefixes the given map was fetched with, not by the current list, which may have
// been widened since.
std::pair<PrefixAddResult, std::optional<PrefixList>> TranslationMapData::AddPrefix(
    const TranslationMapDataResult& result, const std::string& prefix, double minutes) {
    return TranslationPrefixes::AddPrefix(result.Prefixes(), result.Timestamp, prefix, minutes);
}

// The reference is valid only as long as the State, which this object keeps alive.
TranslationMapData::MapDataCache& TranslationMapData::Cache() { return *state_->cache; }

}  // namespace Config
