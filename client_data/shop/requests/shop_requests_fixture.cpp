// The bodies of the shop request fixture, compiled once for the test program
// rather than in each of its test files.

#include "client_data/shop/requests/shop_requests_fixture.h"

namespace client_data::shop::test {

ShopRequestsTest::ShopRequestsTest() = default;
ShopRequestsTest::~ShopRequestsTest() = default;

// The order matters: the base fixture comes first because the steps below use its service, config
// and Me(). Documents are emptied before new answers are set, so nothing left by an earlier test
// is read. A failed ASSERT_TRUE returns from here at once, with shop and inventory still null.
void ShopRequestsTest::SetUp() {
    InventoryTest::SetUp();
    ClearDocuments();
    test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
    // Held from now on: the validity of the team's store reads it.
    auto league = ::Config::LeagueConfig::Get();
    ASSERT_TRUE(loop.WaitUntil([&] { return league.IsCompleted(); }));
    ASSERT_TRUE(league.Get().first.IsSuccess());
    test_kit::player_data::ServeEmptyTranslationMap(service, config);
    config.Answer<::Config::PlayerConfig>(
        ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::SquadPlayerConfig()));
    config.Answer<::Config::TeamConfig>(::Config::TeamConfig::GetResponseFromValue(BestOf(3)));
    // Two members under a best-of-three document: (80 + 70) / 2 = 75.
    ServeTeam({80, 70});
    shop = network::cache::entry::MakeEntry<ShopData>(Me());
    ShopData::MyShop(shop);
    inventory = SignIn();
}

void ShopRequestsTest::TearDown() {
    // The shop pointer is static, so it is reset here and cannot carry this test's entry into the
    // next one.
    ShopData::MyShop(nullptr);
    ClearDocuments();
    InventoryTest::TearDown();
}

void ShopRequestsTest::ClearDocuments() {
    test_kit::player_data::ClearTranslationMap();
    ::Config::PlayerConfig::Clear();
    ::Config::TeamConfig::Clear();
}

void ShopRequestsTest::ServeTeam(const std::vector<double>& skills) {
    std::vector<test_kit::player_data::Member> members;
    for (const double skill : skills) members.push_back({.skill = skill});
    test_kit::player_data::ServeSquad(service, Me(), members);
}

ShopPtr ShopRequestsTest::Record(platform::time::TimeSpan ahead) const {
    using network::core::time::ServerTime;
    return kit::ShopOf(Me(), ServerTime::UtcNow() + ahead, ServerTime::UtcNow());
}

void ShopRequestsTest::Serve(const std::vector<ShopPtr>& records) {
    std::vector<Reply> replies;
    // One reply per record, in the order given, each a list holding that single record.
    for (const auto& record : records) replies.push_back(Answer(std::vector{record}));
    service.Route(ShopPath(), replies);
}

void ShopRequestsTest::FailReads(int status) {
    // Without this the held record could answer the read and the failing route would not be
    // reached.
    shop->ClearCache();
    service.Route(ShopPath(), Reply{.status = status});
}

}  // namespace client_data::shop::test
