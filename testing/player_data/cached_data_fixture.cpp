/*
 * Brings process-wide state to a known start before each test and empties it afterwards. SetUp
 * drops the routes and the held documents, then shifts the server clock; TearDown first lets
 * background jobs finish, then clears what they could have written. The helpers build player
 * records and route the replies that the caches will read, all against the service of the base
 * fixture except for the configuration, which has a service shared by the whole program.
 */
#include "testing/player_data/cached_data_fixture.h"

#include "client_data/club/club_manager.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "testing/config/config_user.h"

namespace test_kit::player_data {

void CachedDataTest::SetUp() {
    ServiceTest::SetUp();
    config.Service().Reset();
    ::Config::ClubConfig::Clear();
    ::Config::LeagueConfig::Clear();
    network::core::time::ServerTime::SetServerOffset(SERVER_OFFSET);
}

void CachedDataTest::TearDown() {
    // Must come first: a job still running could put entries back into a cache or map that was
    // just cleared.
    cache::DrainDefaultPool();
    network::cache::registry::CacheManager::ClearAllCaches();
    auto& finishes = ::client_data::match::finish::MatchFinishManager::Instance();
    // Has to run before the Teams map is emptied, since that map is what names the listeners to
    // remove.
    for (const auto& team : ::client_data::team::data::TeamManager::Teams()->GetAll())
        finishes.RemoveListener(team);
    EmptyMap(::client_data::team::data::TeamManager::Teams());
    EmptyMap(::client_data::player::data::PlayerManager::Players());
    EmptyMap(::client_data::player::data::PlayerManager::RecruitableAcademyPlayerLists());
    EmptyMap(::client_data::transfer::loans::PlayerLoans());
    EmptyMap(::client_data::club::ClubManager::Clubs());
    EmptyMap(::client_data::club::TransferManager::Auctions());
    EmptyMap(::client_data::club::TransferManager::Scouts());
    EmptyMap(::client_data::club::TransferManager::ScoutResults());
    EmptyMap(::client_data::club::TransferManager::SignedScoutResults());
    // The offset is global, so it is put back to zero for tests that do not use this fixture.
    network::core::time::ServerTime::SetServerOffset(platform::time::TimeSpan::Zero());
    ServiceTest::TearDown();
}

std::shared_ptr<::Message::Services::Player::PlayerResponse> CachedDataTest::Player(
    std::string_view id, std::optional<std::string> owner, double energy) {
    auto player = player_data::Player(Id(id), std::move(owner), "John", "Smith");
    player->Energy = energy;
    // Read through the shifted server clock, so the stamp lies three hours ahead of the device
    // clock.
    player->Timestamp = network::core::time::ServerTime::UtcNow();
    return player;
}

void CachedDataTest::ServePlayers(const PlayerList& players) {
    std::vector<std::string> ids;
    // The path is built from the ids in the order of `players`; PlayerReads should be given the
    // same order to count these calls.
    for (const auto& player : players) ids.push_back(*player->Identifier);
    service.Route(GetPlayerPath(ids), Answer(players));
}

std::size_t CachedDataTest::PlayerReads(const std::vector<std::string>& ids) const {
    return Calls(GetPlayerPath(ids));
}

void CachedDataTest::ServeAliases(const std::string& me) {
    service.Route(
        GetTeamAliasPath(me),
        TeamAliasAnswer(me, {Alias("t1", "Uno", ::Enum::Services::Player::Nationality::FRANCE)}));
    service.Route(GET_PLAYER_NAME_ALIAS_PATH,
                  std::vector<http::Reply>{NameAliasAnswer({"Jean"}), NameAliasAnswer({"Dupont"})});
}

void CachedDataTest::UseAliases(const std::string& me) {
    ServeAliases(me);
    auto collection = std::make_shared<::client_data::team::aliases::TeamAliasCollectionData>(me);
    // A failed assertion returns from this function only: the collection is then not made current,
    // and the calling test goes on unless it checks for the failure.
    ASSERT_TRUE(collection->Cache().GetCached().Get().first.IsSuccess());
    ::client_data::team::aliases::TeamAliasCollectionData::SetCurrent(collection);
}

config::ConfigServiceDouble& CachedDataTest::Config() {
    struct Program {
        // Declared ahead of the user, so the service exists before the user signs in.
        config::ConfigServiceDouble service;
        std::unique_ptr<config::ConfigUser> user = config::ConfigUser::SignedIn("tok", "tags");
    };
    // Never destroyed: background reads may outlive the tests.
    static Program* const program = new Program();
    return program->service;
}

}  // namespace test_kit::player_data
