#pragma once
// What the market, scouting and loan request files share: the documents they
// ask for, the club service, the copies of cached lists the bodies walk, and
// the refresh of a player who changed hands or went on offer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/translation/translation_manager.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/core/requests/request_factory.h"
#include "network/routing/services/club_routing.h"
#include "platform/async/task.h"

namespace client_data::transfer::parts {

using ClubOnly = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>>;

// The translations, ClubConfig, LeagueConfig and PlayerConfig.
inline auto MarketSettings() {
    return network::core::requests::RequestFactory::Swizzle::Create(
        translation::TranslationManager::Translation().Get(), ::Config::ClubConfig::Request(),
        ::Config::LeagueConfig::Request(), ::Config::PlayerConfig::Request());
}
inline auto ClubSettings() {
    return network::core::requests::RequestFactory::Swizzle::Create(::Config::ClubConfig::Request());
}

// The club service; none set fails the body.
std::shared_ptr<network::routing::ClubRouting> ClubService();

// The player, when the player map holds him, loads again in the background;
// once his reloaded record names an owner whose team the team map already
// holds, that team's squad does too. Each refresh only while no logout has
// cleared the caches since `generation`.
platform::async::Task<> RefreshPlayerAndSquad(std::uint64_t generation, std::optional<std::string> playerId);

// The elements of a cached list, copied; none for an absent one.
template <class List>
std::vector<typename List::element_type::value_type> Entries(const List& list) {
    if (!list) return {};
    return {list->begin(), list->end()};
}

template <class T>
std::shared_ptr<const std::vector<T>> Shared(std::vector<T> values) {
    return std::make_shared<const std::vector<T>>(std::move(values));
}

}  // namespace client_data::transfer::parts
