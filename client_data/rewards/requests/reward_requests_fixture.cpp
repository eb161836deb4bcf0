// The bodies of the reward request fixture, compiled once for the test
// program rather than in each of its test files.

#include "client_data/rewards/requests/reward_requests_fixture.h"

namespace client_data::rewards::requests::test {

RewardRequestsTest::RewardRequestsTest() = default;
RewardRequestsTest::~RewardRequestsTest() = default;

// The static documents are cleared after the base set-up and before the answers are given, so a
// document left by an earlier test cannot stand in for the ones served here.
void RewardRequestsTest::SetUp() {
    RewardCacheTest::SetUp();
    ClearOtherDocuments();
    test_kit::player_data::ServeEmptyTranslationMap(service, config);
    test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
    config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(PlayerDocument()));
    config.Answer<::Config::AccountConfig>(test_kit::rules::AccountRounding(2, 1)->ToResponse());
    // Default-built responses let these fetches succeed without contents. A test that wants a
    // failure gives its own reply afterwards, as the failed-bundle test does for the pack
    // document.
    config.Answer<::Config::TeamConfig>(std::make_shared<::Config::TeamConfigResponse>());
    config.Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
    config.Answer<::Config::ClubConfig>(std::make_shared<::Config::ClubConfigResponse>());
}

// The pool is drained before the users are forgotten and the maps emptied, so that no task still
// queued there reads them halfway through. The league entry and the inventory maps are static and
// would otherwise carry over into the next test.
void RewardRequestsTest::TearDown() {
    league::LeagueTrackerCurrentData::CurrentLeague(nullptr);
    test_kit::cache::DrainDefaultPool();
    test_kit::client_data::ForgetUsers();
    RewardCacheTest::TearDown();
    test_kit::player_data::EmptyMap(inventory::InventoryManager::Cards());
    test_kit::player_data::EmptyMap(inventory::InventoryManager::CardPacks());
    ClearOtherDocuments();
}

void RewardRequestsTest::ClearOtherDocuments() {
    test_kit::player_data::ClearTranslationMap();
    ::Config::PlayerConfig::Clear();
    ::Config::ClubConfig::Clear();
    ::Config::LeagueConfig::Clear();
}

std::shared_ptr<::Config::PlayerConfig> RewardRequestsTest::PlayerDocument() {
    auto document = test_kit::player_data::SquadPlayerConfig();
    document->Salary = test_kit::rules::SalaryDocuments().player->Salary;
    return document;
}

// Only these three parts are carried over: a value set in another part of `document` does not
// reach the requests.
void RewardRequestsTest::ServeWholeDocument(const RewardTrackConfigDocument& document) {
    auto answer = std::make_shared<::Config::RewardTrackConfigResponse>();
    answer->Definitions = document->Definitions;
    answer->Mission = document->Mission;
    answer->SeasonPassShared = document->SeasonPassShared;
    config.Answer<::Config::RewardTrackConfig>(answer);
}

void RewardRequestsTest::SignIn(std::int32_t season) {
    callbacks::MyIdentifier::Set(Me());
    test_kit::player_data::ServeSquad(service, Me(), {{}}, false, {}, [](::Message::Services::Team::TeamResponse& team) {
        team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
        team.League->CurrentId = "gold";
    });
    auto account = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
    account->Identifier = Me();
    account->Timestamp = network::core::time::ServerTime::UtcNow();
    service.Route(GET_GAME_ACCOUNT_PATH + Me(), test_kit::player_data::Answer(std::vector{account}));
    service.Route(TRACKER_PATH, test_kit::player_data::Answer(std::vector{test_kit::league::LeagueTracker(
                                    Id("tracker"), static_cast<std::uint32_t>(season), 3, false)}));
    // Made last, when the tracker's route is in place. Requests that need the season read it
    // through this static entry, and TearDown sets it back to null.
    league::LeagueTrackerCurrentData::CurrentLeague(
        network::cache::entry::MakeEntry<league::LeagueTrackerCurrentData>(Me()));
}

TrackPtr RewardRequestsTest::TrackOf(const std::string& name, std::string definition, std::uint32_t count, std::size_t levels, std::vector<std::int32_t> unclaimed, std::string owner) {
    // Chosen before `definition` is moved into the record below; after that move the comparison
    // would read an emptied string.
    std::string set = definition == "first" ? "onb" : definition == "pass-1" ? "sp" : "daily";
    std::vector<kit::TrackedLevelValues> tracked(levels);
    // Only the first level is unlocked and holds unclaimed rewards, so `levels` must be at least 1
    // when `unclaimed` is given. With 2 levels and {0}, level 0 is unlocked now with reward 0
    // open, and level 1 stays default-built.
    if (!unclaimed.empty()) tracked[0] = {.unlockedAt = ServerTime::UtcNow(), .unclaimed = std::move(unclaimed)};
    auto record = kit::TrackRecord({.identifier = Id(name),
                                    .definitionId = std::move(definition),
                                    .count = count,
                                    .expirationTime = ServerTime::UtcNow() + TimeSpan::FromDays(3),
                                    .levels = tracked,
                                    .owner = owner.empty() ? Me() : std::move(owner),
                                    .activationSetId = std::move(set)});
    record->Timestamp = ServerTime::UtcNow();
    return record;
}

// `owner` picks only the path of the list and leaves the records as they are: a track made for the
// signed-in user can be listed under another owner.
void RewardRequestsTest::ServeOwned(const std::vector<TrackPtr>& tracks, const std::string& owner) {
    service.Route(kit::GetRewardTrackByOwnerPath(owner.empty() ? Me() : owner),
                  test_kit::player_data::Answer(tracks));
    for (const TrackPtr& track : tracks) ServeTrack(track);
}

}  // namespace client_data::rewards::requests::test
