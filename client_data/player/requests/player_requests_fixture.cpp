// The bodies of the player request fixture, compiled once for the test
// program rather than in each of its test files.

#include "client_data/player/requests/player_requests_fixture.h"

namespace client_data::player::requests::test {

// Prepares the served documents, players and signed-in user that the request tests read, and
// removes them again afterwards. SetUp installs a player configuration that a test may alter and
// serve again; the helpers then build records, hand them to the service and, where asked, pull
// them into the cache through a real request.
PlayerRequestsTest::PlayerRequestsTest() = default;
PlayerRequestsTest::~PlayerRequestsTest() = default;

void PlayerRequestsTest::SetUp() {
    CachedDataTest::SetUp();
    test_kit::player_data::ServeEmptyTranslationMap(service, config);
    test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
    playerConfig = test_kit::player_data::ContainerPlayerConfig();
    playerConfig->Contract = test_kit::player_data::RenewableContract();
    // Above the signed 32-bit maximum of 2147483647, so a cost narrowed to that type would come
    // out as -294967296 instead of matching.
    playerConfig->Contract->MatchRefillCost = 4000000000u;
    ServePlayerConfig();
}

void PlayerRequestsTest::TearDown() {
    // The sign-out comes first, then outstanding work is run and drained, and the shared users and
    // documents are cleared after that, so late work cannot refill them for the next test.
    callbacks::MyIdentifier::Clear();
    loop.RunWorkers();
    test_kit::cache::DrainDefaultPool();
    test_kit::client_data::ForgetUsers();
    ::Config::AccountConfig::Clear();
    test_kit::player_data::ClearTranslationMap();
    ::Config::PlayerConfig::Clear();
    CachedDataTest::TearDown();
}

void PlayerRequestsTest::ServePlayerConfig() {
    // The new answer is in place before the cached document is dropped, so a fetch after the clear
    // finds the new one.
    config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
    ::Config::PlayerConfig::Clear();
}

std::shared_ptr<PlayerResponse> PlayerRequestsTest::Served(const std::string& id, const std::function<void(PlayerResponse&)>& shape) {
    auto player = Player(id, Id("team"));
    player->Identifier = id;
    test_kit::player_data::GiveSkills(*player, {60, 61, 62, 63, 64, 65, 66, 67, 68, 70},
                                      PlayingPosition::CENTER_FORWARD);
    player->Records = ::Message::Services::Player::PlayerRecords::Create();
    // Runs after the defaults, so a test can override any of them, and before the player is
    // served. The default is an empty function, which would throw if called.
    if (shape) shape(*player);
    ServePlayers({player});
    return player;
}

void PlayerRequestsTest::SignIn(const std::string& id, std::int64_t cash) {
    config.Answer<::Config::AccountConfig>(std::make_shared<::Config::AccountConfigResponse>());
    callbacks::MyIdentifier::Set(id);
    auto account = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
    account->Identifier = id;
    account->Cash = cash;
    // A failed assertion returns from this helper alone; the calling test carries on.
    ASSERT_TRUE(user::UserManager::MyUser()->TrySetCache(account));
    test_kit::cache::DrainDefaultPool();
}

std::shared_ptr<PlayerResponse> PlayerRequestsTest::Cached(const std::string& id) {
    std::shared_ptr<data::PlayerData> player;
    std::shared_ptr<PlayerResponse> response;
    // Null covers both an id the map does not hold and an entry without a response.
    if (!data::PlayerManager::Players()->TryGet(id, player) || !player->TryGetCachedResponse(response)) return nullptr;
    return response;
}

std::shared_ptr<PlayerResponse> PlayerRequestsTest::CacheServed(const std::string& id, const std::function<void(PlayerResponse&)>& shape) {
    auto player = Served(id, shape);
    // Any field getter would do, since reading one field fetches the whole record. The pointer
    // returned below is the record given to the service, not one read back from the cache.
    const auto [status, name] =
        Ask<std::optional<std::string>>("RequestGetPlayerField", [&](auto c) { R::RequestGetPlayerFirstName(id, c); });
    EXPECT_EQ(Code(status), 200);
    return player;
}

test_kit::player_data::Member PlayerRequestsTest::Full(double skill, const std::function<void(PlayerResponse&)>& more) {
    // Captured by value because the shape runs after Full has returned. With a skill of 50 the
    // first average is 50 and the other nine are 40, which keeps the main position clearly the
    // best.
    return test_kit::player_data::Member{.shape = [skill, more](PlayerResponse& p) {
        std::array<double, 10> averages;
        averages.fill(skill - 10);
        averages[0] = skill;
        test_kit::player_data::GiveSkills(p, averages, PlayingPosition::CENTER_FORWARD);
        p.Records = ::Message::Services::Player::PlayerRecords::Create();
        if (more) more(p);
    }};
}

std::vector<std::string> PlayerRequestsTest::Guids(const std::vector<R::PlayerDataContainer>& players) {
    std::vector<std::string> ids;
    for (const auto& player : players) ids.push_back(player.GUID());
    return ids;
}

}  // namespace client_data::player::requests::test
