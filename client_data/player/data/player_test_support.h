#pragma once
// What the player data tests share: the kit's cached-data fixture (the
// loopback services, a manual clock with a server offset, ids per run) and a
// player configuration with a daily regeneration.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/data/owned_player_data.h"
#include "client_data/player/data/player_data.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/player/resources.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/service_texts.h"
#include "testing/time/civil_time.h"

namespace client_data::player::data::test {

using network::cache::registry::CacheManager;
using network::core::time::ServerTime;
using Players = test_kit::player_data::PlayerList;

const network::core::status::RequestStatusCode UNAVAILABLE = static_cast<network::core::status::RequestStatusCode>(503);

inline std::shared_ptr<const ::Config::PlayerConfig> PlayerConfigWithRegen(double energyRegenPerDay) {
    auto config = std::make_shared<::Config::PlayerConfig>();
    config->Resources = std::make_shared<::Config::ResourceValues>();
    config->Resources->EnergyRegenPerDay = energyRegenPerDay;
    return config;
}

// The signed-in user "u1" gives `team` the nationality FRANCE; its players
// then take the names the name service hands out, "Jean" and "Dupont".
inline void AliasTeamAsFrench(test_kit::http::ServiceDouble& service, const std::string& team) {
    service.Route(test_kit::player_data::GetTeamAliasPath("u1"),
                  test_kit::player_data::TeamAliasAnswer(
                      "u1", {test_kit::player_data::Alias(team, std::nullopt, test_kit::player_data::Nationality::FRANCE)}));
    service.Route(test_kit::player_data::GET_PLAYER_NAME_ALIAS_PATH,
                  std::vector<test_kit::http::Reply>{test_kit::player_data::NameAliasAnswer({"Jean"}),
                                                     test_kit::player_data::NameAliasAnswer({"Dupont"})});
    team::aliases::TeamAliasCollectionData::SetCurrent(std::make_shared<team::aliases::TeamAliasCollectionData>("u1"));
}

using PlayerDataTest = test_kit::player_data::CachedDataTest;

}  // namespace client_data::player::data::test
