#pragma once
// TeamManager: every team record of the process in one map (made on first use
// and kept), the signed-in user's own record, and the user's name aliases
// that every team and player fetch applies.

#include <memory>

#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"

namespace client_data::team::data {

class TeamManager {
public:
    using TeamMap = network::cache::map::DynamicDataMap<TeamData, TeamResponse>;

    TeamManager() = delete;

    static const std::shared_ptr<TeamMap>& Teams();
    // The record of the signed-in user's team, made when missing; null while
    // nobody is signed in.
    static std::shared_ptr<TeamData> MyTeam();

    // The signed-in user's alias collection (TeamAliasCollectionData::Current).
    static std::shared_ptr<aliases::TeamAliasCollectionData> Aliases();
    static void SetAliases(std::shared_ptr<aliases::TeamAliasCollectionData> aliases);
};

}  // namespace client_data::team::data

KLD_CACHE_ID_MAP(extern, ::client_data::team::data::TeamData, ::client_data::team::data::TeamResponse);
