#pragma once
// ClubManager: every club record of the process in one map (made on first
// use, with the map's default creator, and kept), and the signed-in user's
// own club.

#include <memory>

#include "client_data/club/club_data.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/cache/owner_group/cache_instances.h"

namespace client_data::club {

class ClubManager {
public:
    using ClubMap = network::cache::map::DynamicDataMap<ClubData, ClubResponse>;

    ClubManager() = delete;

    static const std::shared_ptr<ClubMap>& Clubs();
    // The record of the signed-in user's club, made when missing; null while
    // nobody is signed in. A body that needs it raises InvalidOperationError
    // then, rather than reading through null.
    static std::shared_ptr<ClubData> MyClub();
};

}  // namespace client_data::club

KLD_CACHE_ID_MAP(extern, ::client_data::club::ClubData, ::client_data::club::ClubResponse);
