// The set-up of the upcoming match request fixture, compiled once for the
// test program rather than in each of its test files.

#include "client_data/match/requests/upcoming_match_requests_fixture.h"

namespace client_data::match::requests::test {

UpcomingMatchRequestsTest::UpcomingMatchRequestsTest() = default;
UpcomingMatchRequestsTest::~UpcomingMatchRequestsTest() = default;

void UpcomingMatchRequestsTest::SetUp() {
    BotDataTest::SetUp();
    ServeDocuments();

    callbacks::MyIdentifier::Set(Me());
    for (const std::string& mate : {Id("t3"), Id("t4")}) StoreTeam(mate, "V1", 0, false);
    test_kit::match_data::ServeOpponent(service, Rival());
}

void UpcomingMatchRequestsTest::TearDown() {
    test_kit::cache::DrainDefaultPool();
    test_kit::player_data::EmptyMap(account::AccountManager::Accounts());
    test_kit::player_data::EmptyMap(cache::MatchManager::Matches());
    test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedMatches());
    test_kit::player_data::EmptyMap(cache::MatchManager::UnfinishedLeagueMatches());
    test_kit::player_data::EmptyMap(user::UserManager::Users());
    test_kit::player_data::ClearTranslationMap();
    ::Config::TeamConfig::Clear();
    LeagueCacheTest::TearDown();
}

}  // namespace client_data::match::requests::test
