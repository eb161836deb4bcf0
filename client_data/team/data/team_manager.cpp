/*
 * Hands out the process-wide team map and the signed-in user's entry in it, and forwards the alias
 * calls to the collection class, which holds that state itself.
 */
#include "client_data/team/data/team_manager.h"

#include <utility>

#include "client_data/callbacks/my_identifier.h"

namespace client_data::team::data {

// The static is initialised once even when several threads make the first call together, so they
// share one map.
const std::shared_ptr<TeamManager::TeamMap>& TeamManager::Teams() {
    // Never destroyed: entries and groups refer to the map for the life of the process.
    static const auto* const teams = new std::shared_ptr<TeamMap>(std::make_shared<TeamMap>());
    return *teams;
}

std::shared_ptr<TeamData> TeamManager::MyTeam() { return callbacks::MyIdentifier::MyData(*Teams()); }

std::shared_ptr<aliases::TeamAliasCollectionData> TeamManager::Aliases() {
    return aliases::TeamAliasCollectionData::Current();
}

void TeamManager::SetAliases(std::shared_ptr<aliases::TeamAliasCollectionData> aliases) {
    aliases::TeamAliasCollectionData::SetCurrent(std::move(aliases));
}

}  // namespace client_data::team::data

// The empty first argument stands where the header's declaration has `extern`, so this line
// belongs in one source file only.
KLD_CACHE_ID_MAP(, ::client_data::team::data::TeamData, ::client_data::team::data::TeamResponse);
