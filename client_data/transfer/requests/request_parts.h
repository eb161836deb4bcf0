#pragma once
// What the market and scouting request files share: the market documents
// and the copies of cached lists the bodies walk.

#include <memory>
#include <vector>

#include "client_data/translation/translation_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/core/requests/request_factory.h"

namespace client_data::transfer::parts {

// The translations, ClubConfig, LeagueConfig and PlayerConfig.
inline auto MarketSettings() {
    return network::core::requests::RequestFactory::Swizzle::Create(
        translation::TranslationManager::Translation().Get(), ::Config::ClubConfig::Request(),
        ::Config::LeagueConfig::Request(), ::Config::PlayerConfig::Request());
}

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
