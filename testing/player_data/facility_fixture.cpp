/*
 * Prepares what the facility tests share and answers their club and team reads by id. The one
 * document in clubConfig is both served and read back by Document, so requests and expectations
 * rest on the same levels.
 */
#include "testing/player_data/facility_fixture.h"

namespace test_kit::player_data {

void FacilityTest::SetUp() {
    CachedDataTest::SetUp();
    me = Id("me");
    ServeEmptyTranslationMap(service, config);
    clubConfig = ClubWithArenaLevels();
    AnswerClub(config, clubConfig);
}

void FacilityTest::TearDown() {
    ::client_data::callbacks::MyIdentifier::Clear();
    // Leftover work finishes here, while the translation map and the base fixture are still in
    // place.
    loop.RunWorkers();
    cache::DrainDefaultPool();
    ClearTranslationMap();
    CachedDataTest::TearDown();
}

void FacilityTest::SignIn() {
    ::client_data::callbacks::MyIdentifier::Set(me);
}

common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>> FacilityTest::Document()
    const {
    return {::Config::ClubConfig::FromResponse(*clubConfig)};
}

FacilityTest::ClubPtr FacilityTest::Club(const std::string& id, FacilityLevels levels,
                                         const std::function<void(ClubResponse&)>& shape) const {
    // Qualified, because the plain name would find this method instead of the maker. `shape` runs
    // afterwards, so it can override the levels and the stamp.
    ClubPtr club = player_data::Club(id, levels, network::core::time::ServerTime::UtcNow());
    if (shape)
        shape(*club);
    return club;
}

void FacilityTest::ServeClub(const ClubPtr& club) {
    service.Route(ClubPath(*club->Identifier), Answer(std::vector{club}));
}

std::string FacilityTest::ClubPath(const std::string& id) {
    return GetClubPath({id});
}

void FacilityTest::ServeTeam(const std::string& id, bool bot) {
    auto team = player_data::Team(id, "Team " + id);
    if (bot)
        team->Bot = std::make_shared<::Message::Services::Team::BotTeamData>();
    service.Route(GetTeamPath({id}), Answer(std::vector{team}));
}

}  // namespace test_kit::player_data
