#pragma once
// TranslationMapData: the process's translation map. Texts that the servers define live in one
// map fetched from the config service by key prefix, through a callback its owner supplies, and
// held in a configuration cache that never refreshes in the background. Asking for keys the held
// map lacks widens the prefix list to their folders and reloads; a key whose folder was already
// fetched reloads only once the held map is older than the client document's pause for missing
// translations.
//
// Threads: every operation may be called from any thread. The prefix list is read and written
// under the cache's lock; a widening merges into the list held at that moment, so concurrent
// widenings all survive. The list only ever widens.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/config/framework/config_cache.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/config/translation/translation_prefixes.h"
#include "network/core/message/network_request.h"
#include "network/core/messages/shared.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace Config {

class TranslationMapData : public TranslationPrefixes {
public:
    using PrefixAddResult = Config::PrefixAddResult;
    using ResultPtr = std::shared_ptr<const TranslationMapDataResult>;
    using MapRequest = network::core::requests::Request<ResultPtr>;
    using MapResult = std::pair<network::core::status::RequestStatus, ResultPtr>;
    using ContentRequest = network::core::requests::RequestMany<std::shared_ptr<Message::Shared::TranslationContent>>;
    // The unsent request of the entries under the given prefixes.
    using GetTranslation = std::function<std::shared_ptr<ContentRequest>(const PrefixList& prefixes)>;
    using MapDataCache = network::config::framework::ConfigCache<network::core::message::NetworkDatabaseRequest,
                                                                 TranslationMapDataResult>;

    static constexpr std::string_view CACHE_NAME = "TranslationMapData";
    static constexpr std::int32_t BACKGROUND_UPDATE_INTERVAL_MINUTES = 2147483647;

    // The initial prefixes are merged one by one (absent ones skipped). With none, the map serves an
    // empty result and fetches nothing until keys are asked for.
    TranslationMapData(GetTranslation getTranslation, const std::vector<std::optional<std::string>>& initialPrefixes);
    ~TranslationMapData();
    TranslationMapData(const TranslationMapData&) = delete;
    TranslationMapData& operator=(const TranslationMapData&) = delete;

    // The held map (fetched when none is held), widened and reloaded for missing keys first.
    std::shared_ptr<MapRequest> Get();
    std::shared_ptr<MapRequest> Get(std::vector<std::optional<std::string>> keys);
    // Drops the held map at once, then Get().
    std::shared_ptr<MapRequest> Reload();

    // A copy of the prefix list.
    PrefixList Prefixes() const;
    using TranslationPrefixes::HasPrefix;
    bool HasPrefix(std::string_view prefix) const;

    using TranslationPrefixes::AddPrefix;
    // The decision about a missing key's folder against the prefixes and age of a fetched map.
    static std::pair<PrefixAddResult, std::optional<PrefixList>> AddPrefix(const TranslationMapDataResult& result,
                                                                           const std::string& prefix, double minutes);

    // The cache holding the map (name "TranslationMapData").
    MapDataCache& Cache();

private:
    struct State;
    static platform::async::Task<MapDataCache::ResponseResult> FetchMap(std::shared_ptr<State> state);
    static platform::async::Task<MapResult> GetMap(std::shared_ptr<State> state,
                                                   std::vector<std::optional<std::string>> keys);

    std::shared_ptr<State> state_;
};

}  // namespace Config
