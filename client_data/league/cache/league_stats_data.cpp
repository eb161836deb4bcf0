/*
 * Fetches league statistics through the keyed cache and converts a cached record into the
 * container handed to callers. The cache gets its fetch function from DefaultComm, and a
 * conversion first waits for the entry's response, which may come from the cache or from that
 * function.
 */
#include "client_data/league/cache/league_stats_data.h"

#include <vector>

#include "network/routing/services/league_match_maker_routing.h"
#include "platform/errors/errors.h"

namespace client_data::league {

namespace {

using network::core::status::RequestStatus;
using StatsResponse = ::Message::Services::LeagueMatchMaker::LeagueStatsResponse;

// Takes a list so that one request can serve several entries. A missing host throws instead of
// giving a status, which sets it apart from a failed request.
std::shared_ptr<LeagueStatsData::RequestType> FetchStats(const std::vector<std::string>& ids) {
    std::shared_ptr<network::routing::LeagueMatchMakerRouting> routing =
        network::routing::LeagueMatchMakerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the league match-maker service");
    return routing->GetLeagueStats(std::make_shared<std::vector<std::string>>(ids));
}

}  // namespace

// Static, with the entry passed by value: the coroutine then owns a reference and the entry
// outlives the wait even if the map drops it meanwhile.
auto LeagueStatsData::Container(std::shared_ptr<LeagueStatsData> self, LeagueStatsConfigs config) -> Answer {
    using Result = std::pair<RequestStatus, LeagueStatsDataContainer>;
    auto reading = self->GetResponseAsync();
    const auto read = co_await reading;
    if (read.first.IsFail()) co_return Result(read.first, LeagueStatsDataContainer());
    // A read can succeed without a response (a request that timed out while
    // the session changed under it): nothing to read is a failure.
    if (!read.second) co_return Result(RequestStatus::FAIL, LeagueStatsDataContainer());
    const StatsResponse& stats = *read.second;
    // The plus one is added before any truncation: an average arena level of 1.6 is handed on as
    // 2.6, and 0 as 1.
    co_return Result(RequestStatus::SUCCESS,
                     LeagueStatsDataContainer(config, stats.Identifier, static_cast<float>(stats.AverageTeamSkill),
                                              static_cast<float>(stats.AverageManagerLevel),
                                              static_cast<float>(stats.AverageArenaLevel) + 1.0f));
}

const std::shared_ptr<LeagueStatsData::StatsMap>& LeagueStatsData::Map() {
    // Never destroyed: entries may be read while the process ends.
    static const auto* const map = new std::shared_ptr<StatsMap>(std::make_shared<StatsMap>());
    return *map;
}

LeagueStatsData::GetResponseByRequestData LeagueStatsData::DefaultComm() const {
    return GetResponseByRequestData::Of(&FetchStats);
}

auto LeagueStatsData::GetLeagueStatsDataContainerAsync(LeagueStatsConfigs config) -> Answer {
    // Needs an entry that a shared_ptr already owns; shared_from_this throws on any other.
    return Container(std::static_pointer_cast<LeagueStatsData>(shared_from_this()), std::move(config));
}

}  // namespace client_data::league

KLD_CACHE_ID_DATA(, ::Message::Services::LeagueMatchMaker::LeagueStatsResponse);
KLD_CACHE_ID_MAP(, ::client_data::league::LeagueStatsData, ::Message::Services::LeagueMatchMaker::LeagueStatsResponse);
