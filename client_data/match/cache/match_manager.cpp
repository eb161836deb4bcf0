/*
 * Creates the shared maps of matches and match lists on first use and finds the signed-in user's
 * entry in them. All the map accessors go through one template, and the user's lists are looked up
 * through those accessors, so both ways of asking reach the same entries.
 */
#include "client_data/match/cache/match_manager.h"

#include "client_data/callbacks/my_identifier.h"

namespace client_data::match::cache {

namespace {

// Never destroyed: entries and lists refer to the maps for the life of the process.
template <class Map>
const std::shared_ptr<Map>& Lasting() {
    // Each map type gets its own static, made once even when several threads ask first at the same
    // time. Two aliases of one type would share a single map.
    static const auto* const map = new std::shared_ptr<Map>(std::make_shared<Map>());
    return *map;
}

}  // namespace

const std::shared_ptr<MatchManager::MatchMap>& MatchManager::Matches() { return Lasting<MatchMap>(); }

const std::shared_ptr<MatchManager::UnfinishedMatchesMap>& MatchManager::UnfinishedMatches() {
    return Lasting<UnfinishedMatchesMap>();
}

const std::shared_ptr<MatchManager::UnfinishedLeagueMatchesMap>& MatchManager::UnfinishedLeagueMatches() {
    return Lasting<UnfinishedLeagueMatchesMap>();
}

const std::shared_ptr<MatchManager::OngoingMatchesMap>& MatchManager::OngoingMatches() {
    return Lasting<OngoingMatchesMap>();
}

const std::shared_ptr<MatchManager::MatchHistoryMap>& MatchManager::MatchHistories() {
    return Lasting<MatchHistoryMap>();
}

// Null while nobody is signed in. The user is looked up at each call, so a caller that keeps the
// result still holds the former user's list after a change of user.
std::shared_ptr<UnfinishedMatchesData> MatchManager::MyUnfinishedMatches() {
    return callbacks::MyIdentifier::MyData(*UnfinishedMatches());
}

std::shared_ptr<UnfinishedLeagueMatchesData> MatchManager::MyUnfinishedLeagueMatches() {
    return callbacks::MyIdentifier::MyData(*UnfinishedLeagueMatches());
}

std::shared_ptr<OngoingMatchesData> MatchManager::MyOngoingMatches() {
    return callbacks::MyIdentifier::MyData(*OngoingMatches());
}

std::shared_ptr<MatchHistoryData> MatchManager::MyMatchHistory() {
    return callbacks::MyIdentifier::MyData(*MatchHistories());
}

}  // namespace client_data::match::cache

// Matches are paired with their plain response, the four list kinds with their own owner response.
// The names are fully qualified because these lines stand outside the namespace.
KLD_CACHE_ID_MAP(, ::client_data::match::cache::MatchData, ::client_data::match::cache::MatchResponse);
KLD_CACHE_ID_MAP(, ::client_data::match::cache::UnfinishedMatchesData, ::client_data::match::cache::UnfinishedMatchesData::OwnerResponse);
KLD_CACHE_ID_MAP(, ::client_data::match::cache::UnfinishedLeagueMatchesData, ::client_data::match::cache::UnfinishedLeagueMatchesData::OwnerResponse);
KLD_CACHE_ID_MAP(, ::client_data::match::cache::OngoingMatchesData, ::client_data::match::cache::OngoingMatchesData::OwnerResponse);
KLD_CACHE_ID_MAP(, ::client_data::match::cache::MatchHistoryData, ::client_data::match::cache::MatchHistoryData::OwnerResponse);
