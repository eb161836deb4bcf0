#pragma once
// The statistics the league match-maker keeps per league (average team skill,
// manager level and arena level), one cached entry per league id. Entries
// needing a fetch are fetched together in one call. No expiry of its own: the
// configured "LeagueStatsData" expiry applies when there is one, else the
// record stays until cleared. The class name stays as it is for that look-up.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/league/records/league_stats_data_container.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/core/status/request_status.h"
#include "network/messages/league_match_maker/leagues.h"
#include "platform/async/task.h"

namespace client_data::league {

class LeagueStatsData final
    : public network::cache::dynamic_data::DynamicDataId<::Message::Services::LeagueMatchMaker::LeagueStatsResponse> {
    using Base = network::cache::dynamic_data::DynamicDataId<::Message::Services::LeagueMatchMaker::LeagueStatsResponse>;

public:
    using StatsMap = network::cache::map::DynamicDataMap<LeagueStatsData,
                                                         ::Message::Services::LeagueMatchMaker::LeagueStatsResponse>;
    using Answer = platform::async::Task<std::pair<network::core::status::RequestStatus, LeagueStatsDataContainer>>;

    LeagueStatsData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> id)
        : Base(c, std::move(id)) {}

    // Every league's statistics the client holds, made on first use and kept.
    static const std::shared_ptr<StatsMap>& Map();

    // The record as a container: the arena level handed on is the average
    // plus one. A failed fetch gives its status and the default container.
    Answer GetLeagueStatsDataContainerAsync(LeagueStatsConfigs config);

protected:
    GetResponseByRequestData DefaultComm() const override;

private:
    static Answer Container(std::shared_ptr<LeagueStatsData> self, LeagueStatsConfigs config);
};

}  // namespace client_data::league

KLD_CACHE_ID_DATA(extern, ::Message::Services::LeagueMatchMaker::LeagueStatsResponse);
KLD_CACHE_ID_MAP(extern, ::client_data::league::LeagueStatsData, ::Message::Services::LeagueMatchMaker::LeagueStatsResponse);
