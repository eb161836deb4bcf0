#include "client_data/club/club_manager.h"

#include "client_data/callbacks/my_identifier.h"

namespace client_data::club {

const std::shared_ptr<ClubManager::ClubMap>& ClubManager::Clubs() {
    // Never destroyed: entries refer to the map for the life of the process.
    static const auto* const clubs = new std::shared_ptr<ClubMap>(std::make_shared<ClubMap>());
    return *clubs;
}

std::shared_ptr<ClubData> ClubManager::MyClub() { return callbacks::MyIdentifier::MyData(*Clubs()); }

}  // namespace client_data::club

KLD_CACHE_ID_MAP(, ::client_data::club::ClubData, ::client_data::club::ClubResponse);
