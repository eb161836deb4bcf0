#include "client_data/match/cache/match_manager.h"

#include "client_data/callbacks/my_identifier.h"

namespace client_data::match::cache {

// Never destroyed: entries and lists refer to the maps for the life of the process.
const std::shared_ptr<MatchManager::MatchMap>& MatchManager::Matches() {
    static const auto* const matches = new std::shared_ptr<MatchMap>(std::make_shared<MatchMap>());
    return *matches;
}

const std::shared_ptr<MatchManager::UnfinishedMatchesMap>& MatchManager::UnfinishedMatches() {
    static const auto* const lists = new std::shared_ptr<UnfinishedMatchesMap>(std::make_shared<UnfinishedMatchesMap>());
    return *lists;
}

std::shared_ptr<UnfinishedMatchesData> MatchManager::MyUnfinishedMatches() {
    return callbacks::MyIdentifier::MyData(*UnfinishedMatches());
}

}  // namespace client_data::match::cache
