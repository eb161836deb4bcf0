// The shop cache against the loopback shop, inventory-item, team and player
// services, on the headless loop in virtual time with the server clock three
// hours ahead: the fetch with its one team-skill step, the expiry, the
// refresh event, the pack prefetch, the cash exchanges' skill check, the
// derived answers, the real-money list and the ad boost with its claim.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/time/server_time.h"
#include "platform/time/round_trip_text.h"
#include "testing/client_data/event_counter.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/inventory/pack_records.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/squad.h"
#include "testing/shop/shop_records.h"

namespace client_data::shop {
namespace {

namespace kit = test_kit::shop;
namespace inv = test_kit::inventory;
namespace Shop = ::Message::Services::Shop;
using events::SubscribableEventManager;
using network::cache::entry::MakeEntry;
using network::cache::registry::CacheManager;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::client_data::EventCounter;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::player_data::Answer;
using ::testing::ElementsAre;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using ShopPtr = std::shared_ptr<Shop::ShopResponse>;

const std::string CLAIM_PATH = "/api/shop/claimadteamenergyboost";

using test_kit::client_data::Code;

// With 3 best players asked for and two members of skill 80 and 70, the average is (80 + 70) / 2 =
// 75: a team smaller than the count is averaged over the members it has. The tests' 75 and 90 rest
// on this.
std::shared_ptr<::Config::TeamConfig> BestOf(std::uint32_t players) {
    auto config = std::make_shared<::Config::TeamConfig>();
    config->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    config->AverageSkill->BestPlayers = players;
    return config;
}

// Each test sets its shop answer first and then reads, since nothing is fetched before the first
// read. Time moves only through the loop's virtual clock, so expiry and refresh tests step to the
// exact second instead of sleeping.
class ShopDataTest : public inv::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        // Held from now on: the validity of the team's store reads it.
        ASSERT_TRUE(Await(::Config::LeagueConfig::Get()).first.IsSuccess());
        // The fetch takes no configs from its caller, unlike GetCashExchanges, so its skill step
        // needs both of these to be answerable before a test's first read.
        config.Answer<::Config::PlayerConfig>(
            ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::SquadPlayerConfig()));
        config.Answer<::Config::TeamConfig>(::Config::TeamConfig::GetResponseFromValue(BestOf(3)));
        ServeTeam({80, 70});
        // Made without requestImmediately, so no background read starts here: a test can still
        // choose its route, and its fetch count begins at 0.
        shop = MakeEntry<ShopData>(Me());
    }
    // MyShop and the two configs are static and would outlive the fixture, so they are reset here,
    // before the base class takes its services down.
    void TearDown() override {
        ShopData::MyShop(nullptr);
        ::Config::PlayerConfig::Clear();
        ::Config::TeamConfig::Clear();
        InventoryTest::TearDown();
    }

    // Changes only what the services answer. Players already cached for the team keep their old
    // skills, so a test that changes the skill in mid-run must also clear the team's Players()
    // cache.
    void ServeTeam(const std::vector<double>& skills) {
        std::vector<test_kit::player_data::Member> members;
        for (const double skill : skills) members.push_back({.skill = skill});
        test_kit::player_data::ServeSquad(service, Me(), members);
    }
    std::string ShopPath() const { return "/api/shop/getshop/" + Me(); }
    // A shop of the user stamped now, next changing `ahead` from now on the server clock.
    ShopPtr Record(TimeSpan ahead = TimeSpan::FromHours(1)) const {
        // Both times come from the server clock, three hours ahead of the device. The stamp
        // matters as much as NextChange: a store refuses a record stamped earlier than the one
        // held, so a record built later in a test can replace an earlier one. A negative `ahead`
        // gives a record that has already lapsed.
        return kit::ShopOf(Me(), ServerTime::UtcNow() + ahead, ServerTime::UtcNow());
    }
    void Serve(const ShopPtr& record) { service.Route(ShopPath(), Answer(std::vector{record})); }
    // Successive fetches get the records in list order, which lets a test tell by content which
    // fetch a read was answered from.
    void Serve(std::vector<ShopPtr> records) {
        std::vector<Reply> replies;
        for (const auto& record : records) replies.push_back(Answer(std::vector{record}));
        service.Route(ShopPath(), replies);
    }

    // Runs the loop until the task is done, so that the frames and workers the task depends on
    // keep going; calling Get at once would block the very thread that drives them.
    template <class T>
    T Await(platform::async::Task<T> task) {
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        return task.Get();
    }
    // Counts from the start of the test, so expectations are running totals: 2 after an earlier 1
    // means one more fetch.
    std::size_t Fetches() const { return Calls(ShopPath()); }
    // Looks only at the cache and starts no fetch, so it can be called between reads without
    // disturbing Fetches(). Null means that no record is held.
    ShopPtr Held() const {
        ShopPtr held;
        return shop->TryGetCachedResponse(held) ? held : nullptr;
    }
    // The same config values as SetUp serves. A skill that differs from the one the fetch worked
    // out can then come only from changed players, not from a different way of averaging.
    ShopData::SkillConfigs Skill() const {
        return ShopData::SkillConfigs(test_kit::player_data::SquadPlayerConfig(), BestOf(3));
    }

    HeadlessLoop loop;
    // Declared after the loop and therefore destroyed before it.
    std::shared_ptr<ShopData> shop;
};

// ---- fetch and expiry ----

TEST_F(ShopDataTest, TheFetchGetsTheUsersShopAndWorksOutTheTeamSkillOnce) {
    // -1 is the "not known yet" mark; it must still be there before the first fetch, because the
    // fetch works the skill out only while it is unknown.
    EXPECT_EQ(shop->CashTeamAverageSkill(), -1.0f);
    auto record = Record();
    record->OffersState = kit::ShopState::DISABLED;
    Serve(record);
    const auto state = Await(shop->GetOffersState());
    EXPECT_EQ(Code(state.first), 200);
    EXPECT_EQ(state.second, kit::ShopState::DISABLED);
    EXPECT_EQ(Fetches(), 1u) << "GET /api/shop/getshop/<id>";
    EXPECT_EQ(shop->CashTeamAverageSkill(), 75.0f);

    // Known now: a later fetch leaves it, even when the team changed.
    ServeTeam({90, 90});
    // Without this the skill would be worked out from the cached 80 and 70 and stay 75 anyway, and
    // the last check would prove nothing.
    team::data::TeamManager::Teams()->GetOrCreate(Me())->Players()->ClearCache();
    Serve(Record());
    shop->RefreshCache();
    // RefreshCache gives no task to wait on, so the wait is on its effects. The request is counted
    // when it reaches the service, which can be before the answer is stored, hence both
    // conditions.
    ASSERT_TRUE(loop.WaitUntil([&] { return Fetches() == 2u && Held() != nullptr; }));
    // Lets work started by the second fetch finish; had it repeated the skill step, the value
    // would now be 90.
    loop.RunWorkers();
    EXPECT_EQ(shop->CashTeamAverageSkill(), 75.0f);
}

TEST_F(ShopDataTest, AFailedSkillReadDoesNotFailTheFetch) {
    // Fails only the player list that the average is computed from; the shop path still answers.
    // The skill then stays at -1 while the record is stored as usual.
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(Me()), Reply{.status = 503});
    Serve(Record());
    EXPECT_EQ(Code(Await(shop->GetOffersState()).first), 200);
    EXPECT_NE(Held(), nullptr);
    EXPECT_EQ(shop->CashTeamAverageSkill(), -1.0f);
}

TEST_F(ShopDataTest, TheRecordServesUntilNextChangeOnTheServerClock) {
    // The first record lapses after 60 s and the second lasts an hour. NextChange is on the server
    // clock, so measured against the device clock the first would seem good for three hours and
    // one minute, and the second fetch below would not happen.
    Serve({Record(TimeSpan::FromMinutes(1)), Record(TimeSpan::FromHours(1))});
    EXPECT_EQ(Code(Await(shop->GetNextChange()).first), 200);
    loop.Frame(TimeSpan::FromSeconds(30));
    EXPECT_EQ(Code(Await(shop->GetNextChange()).first), 200);
    EXPECT_EQ(Fetches(), 1u) << "within the minute, from the cache";
    // 30 s + 31 s = 61 s, one second past the first record's NextChange.
    loop.Frame(TimeSpan::FromSeconds(31));
    EXPECT_EQ(Code(Await(shop->GetNextChange()).first), 200);
    EXPECT_EQ(Fetches(), 2u) << "after it, fetched again";
}

TEST_F(ShopDataTest, AnEarlierConfiguredExpiryWins) {
    // Only the configured expiry can end this record early, as its own NextChange is an hour away.
    // It is still served at 50 s and fetched again at 61 s, so the earlier of the two limits
    // decides.
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"ShopData", 1.0}}));
    Serve(Record(TimeSpan::FromHours(1)));
    Await(shop->GetNextChange());
    loop.Frame(TimeSpan::FromSeconds(50));
    Await(shop->GetNextChange());
    EXPECT_EQ(Fetches(), 1u);
    loop.Frame(TimeSpan::FromSeconds(11));
    Await(shop->GetNextChange());
    EXPECT_EQ(Fetches(), 2u);
}

TEST_F(ShopDataTest, AFailedFetchKeepsNoRecordAndTheNextReadFetches) {
    // The 503 answers the first fetch and the record the second. A failure hands its status and a
    // null list to the caller and leaves nothing in the cache, so the next read goes out again
    // instead of repeating the failure.
    service.Route(ShopPath(), std::vector<Reply>{Reply{.status = 503}, Answer(std::vector{Record()})});
    const auto failed = Await(shop->GetOffers());
    EXPECT_EQ(Code(failed.first), 503);
    EXPECT_EQ(failed.second, nullptr);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(Code(Await(shop->GetOffers()).first), 200);
    EXPECT_EQ(Fetches(), 2u);
}

// ---- the refresh event ----

TEST_F(ShopDataTest, TheRefreshFiresOnceAtNextChangeOnTheDeviceClock) {
    EventCounter refreshes(SubscribableEventManager::OnShopRefresh());
    // Kept so that the push below can reuse exactly this NextChange; a second call of Record would
    // count its minute from a later now.
    const auto first = Record(TimeSpan::FromMinutes(1));
    Serve(first);
    Await(shop->GetNextChange());
    // A push of a record with the same NextChange reschedules it.
    auto pushed = kit::ShopOf(Me(), first->NextChange, ServerTime::UtcNow());
    ASSERT_TRUE(shop->TrySetCache(pushed));
    // 59 s + 1 s reaches NextChange. Two stores have armed the timer by then, so a count of 1
    // shows that the second schedule replaced the first instead of joining it.
    loop.Frame(TimeSpan::FromSeconds(59));
    EXPECT_EQ(refreshes.Count(), 0);
    loop.Frame(TimeSpan::FromSeconds(1));
    EXPECT_EQ(refreshes.Count(), 1) << "at NextChange, delivered by the pump";
    // Gives a leftover or repeating timer five minutes to show itself.
    loop.Frame(TimeSpan::FromMinutes(5));
    EXPECT_EQ(refreshes.Count(), 1);
}

TEST_F(ShopDataTest, ALaterNextChangeReplacesTheSchedule) {
    EventCounter refreshes(SubscribableEventManager::OnShopRefresh());
    ASSERT_TRUE(shop->TrySetCache(Record(TimeSpan::FromMinutes(1))));
    ASSERT_TRUE(shop->TrySetCache(Record(TimeSpan::FromMinutes(3))));
    // At two minutes the first record's schedule, due at one, would have fired had it survived;
    // the next step reaches the second record's three minutes.
    loop.Frame(TimeSpan::FromMinutes(2));
    EXPECT_EQ(refreshes.Count(), 0);
    loop.Frame(TimeSpan::FromMinutes(1));
    EXPECT_EQ(refreshes.Count(), 1);
}

TEST_F(ShopDataTest, AClaimsUpdatedShopReschedulesTheRefresh) {
    EventCounter refreshes(SubscribableEventManager::OnShopRefresh());
    ASSERT_TRUE(shop->TrySetCache(Record(TimeSpan::FromMinutes(1))));
    auto answer = std::make_shared<Shop::TeamEnergyBoostAdClaimResponse>();
    // Stamped no earlier than the held record, so the store accepts it. A claim's shop goes
    // through the same scheduling as a push: the one-minute timer is dropped and the refresh comes
    // at three minutes.
    answer->UpdatedShop = Record(TimeSpan::FromMinutes(3));
    service.Route(CLAIM_PATH, Answer(std::vector{answer}));
    EXPECT_EQ(Code(Await(shop->ClaimAdTeamEnergyBoostAsync(true))), 200);
    loop.Frame(TimeSpan::FromMinutes(2));
    EXPECT_EQ(refreshes.Count(), 0);
    loop.Frame(TimeSpan::FromMinutes(1));
    EXPECT_EQ(refreshes.Count(), 1);
}

TEST_F(ShopDataTest, ANextChangeNotInTheFutureArmsNothingAndWarnsOnce) {
    EventCounter refreshes(SubscribableEventManager::OnShopRefresh());
    ASSERT_TRUE(shop->TrySetCache(Record(TimeSpan::FromMinutes(2))));
    // Cleared after the good store, so that the count below covers only the store of the stale
    // record.
    LogCapture::Instance().Clear();
    const auto stale = Record(TimeSpan::FromSeconds(-10));
    // Storing succeeds although NextChange is 10 s in the past: a lapsed record is accepted into
    // the cache, it only arms no timer.
    ASSERT_TRUE(shop->TrySetCache(stale));
    const std::string warning = "Shop NextChange " + platform::time::FormatRoundTrip(stale->NextChange) +
                                " is not in the future, no refresh scheduled";
    int warnings = 0;
    for (const std::string& line : LogCapture::Instance().All()) warnings += line.find(warning) != std::string::npos;
    EXPECT_EQ(warnings, 1) << ::testing::PrintToString(LogCapture::Instance().All());
    // One minute and one more reach the two minutes of the first record. Its timer is left armed,
    // because a schedule is replaced only when the new NextChange lies in the future.
    loop.Frame(TimeSpan::FromMinutes(1));
    EXPECT_EQ(refreshes.Count(), 0) << "nothing fired for the stale record";
    loop.Frame(TimeSpan::FromMinutes(1));
    EXPECT_EQ(refreshes.Count(), 1) << "the earlier schedule stays as it was";
}

// ---- the pack prefetch ----

TEST_F(ShopDataTest, AReadPrefetchesThePacksInOrderWithoutWaiting) {
    auto record = Record();
    record->SpecialOffer = kit::SpecialOffer("so", kit::Coins(1), "pk-special", 2);
    record->Offers = kit::List<Shop::Offer>({kit::Offer("o1", kit::Coins(1), "pk-o1"), kit::Offer("o2", kit::Coins(1), "")});
    record->Deals = kit::List<Shop::TimedPackPurchase>({kit::Deal("d1", kit::Coins(1), "pk-d1")});
    record->Packs = kit::List<Shop::PackPurchase>({kit::Pack("p1", kit::Coins(1), "pk-p1")});
    Serve(record);
    // The ids are part of the path, so the route matches only a request with these ids in this
    // order: special offer, offers, deals, packs. The offer "o2" has an empty pack id and adds
    // nothing.
    const std::string packs = inv::GetPackPath({"pk-special", "pk-o1", "pk-d1", "pk-p1"});
    Reply held = Answer(std::vector<std::shared_ptr<inv::PackResponse>>{});
    // The service keeps this answer back until Release. A GetPacks that waited for the prefetch
    // could not complete in the next step.
    held.hold = true;
    service.Route(packs, held);
    const auto read = Await(shop->GetPacks());
    EXPECT_EQ(Code(read.first), 200) << "answered while the pack read is held";
    // The prefetch runs in the background and may reach the service after the read has been
    // answered, so its arrival is waited for before it is counted.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));
    EXPECT_EQ(Calls(packs), 1u) << "one bulk getpack, empty ids skipped";
    // Lets the held request end within the test rather than during tear-down.
    service.Release();
    loop.RunWorkers();
}

TEST_F(ShopDataTest, RefreshShopItemCacheMakesTheEntriesOfOffersPacksAndDeals) {
    auto record = Record();
    record->Offers = kit::List<Shop::Offer>({kit::Offer("o1", kit::Coins(1), "pk-o1")});
    record->Packs = kit::List<Shop::PackPurchase>({kit::Pack("p1", kit::Coins(1), "pk-p1")});
    record->Deals = kit::List<Shop::TimedPackPurchase>({kit::Deal("d1", kit::Coins(1), "pk-d1")});
    Serve(record);
    // The bulk read fails here on purpose: an entry for each pack is made whether or not its
    // content arrives. Deals come before packs in the request, as in the prefetch of a read.
    service.Route(inv::GetPackPath({"pk-o1", "pk-d1", "pk-p1"}), Reply{.status = 503});
    shop->RefreshShopItemCache();
    // RefreshShopItemCache returns nothing to wait on, so the loop runs until an entry appears.
    ASSERT_TRUE(loop.WaitUntil([&] { return inventory::InventoryManager::CardPacks()->Contains("pk-d1"); }));
    for (const std::string id : {"pk-o1", "pk-p1", "pk-d1"})
        EXPECT_TRUE(inventory::InventoryManager::CardPacks()->Contains(id)) << id;
}

// ---- cash exchanges ----

TEST_F(ShopDataTest, AChangedTeamSkillRefetchesTheShopBeforeTheExchanges) {
    auto first = Record();
    first->CashExchanges = kit::List<Shop::CurrencyExchange>({kit::Exchange("c1", kit::Coins(10), GameCurrencyType::CASH, 100)});
    auto second = Record();
    second->CashExchanges = kit::List<Shop::CurrencyExchange>({kit::Exchange("c2", kit::Coins(10), GameCurrencyType::CASH, 200)});
    // The purchase ids tell the answers apart: "c1" comes from the first fetch and "c2" from a
    // later one. A third fetch would find an answer too, so only the count of 2 shows that none
    // was made.
    Serve({first, second, second});
    // The first fetch also works out the skill, 75, which the checks below compare with.
    Await(shop->GetOffers());
    ASSERT_EQ(shop->CashTeamAverageSkill(), 75.0f);

    // Unchanged: no refetch.
    const auto same = Await(shop->GetCashExchanges(Skill()));
    // The team still averages 75, equal to the stored value, so the exchanges come from the cached
    // record.
    EXPECT_EQ(Fetches(), 1u);
    ASSERT_NE(same.second, nullptr);
    EXPECT_EQ((*same.second)[0]->PurchaseId, "c1");

    // Changed: the record is fetched again first.
    ServeTeam({90, 90});
    team::data::TeamManager::Teams()->GetOrCreate(Me())->Players()->ClearCache();
    // The average is now 90 against the stored 75. The new value is kept and the shop fetched
    // again before the exchanges are taken, since the caller would otherwise get "c1", made for
    // the old skill.
    const auto changed = Await(shop->GetCashExchanges(Skill()));
    EXPECT_EQ(Fetches(), 2u);
    EXPECT_EQ(shop->CashTeamAverageSkill(), 90.0f);
    ASSERT_NE(changed.second, nullptr);
    EXPECT_EQ((*changed.second)[0]->PurchaseId, "c2");

    // A failing skill read skips the check.
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(Me()), Reply{.status = 503});
    // Forces the skill read to go out and meet the 503. With no skill to compare, the record is
    // used as it is and both the stored 90 and the status 200 stand.
    team::data::TeamManager::Teams()->GetOrCreate(Me())->Players()->ClearCache();
    EXPECT_EQ(Code(Await(shop->GetCashExchanges(Skill())).first), 200);
    EXPECT_EQ(Fetches(), 2u);
    EXPECT_EQ(shop->CashTeamAverageSkill(), 90.0f);
}

// ---- derived answers ----

TEST_F(ShopDataTest, FreeOffers) {
    // Each row shapes a fresh record, which is pushed into the cache, so no row depends on the one
    // before and no fetch takes part.
    struct Row {
        std::string name;
        std::function<void(Shop::ShopResponse&)> shape;
        bool free;
    };
    const std::vector<Row> rows{
        {"a real-money offer and a coin offer priced 0",
         [](Shop::ShopResponse& s) {
             // Only the coin offer makes this row true: its price is not above 0, while an offer
             // sold for real money does not count as free.
             s.Offers = kit::List<Shop::Offer>({kit::Offer("r", kit::RealMoney("r", 0), "p"), kit::Offer("c", kit::Coins(0), "p")});
         },
         true},
        {"the section disabled",
         [](Shop::ShopResponse& s) {
             // The same free coin offer as in the first row, so the disabled section alone turns
             // the answer to false.
             s.Offers = kit::List<Shop::Offer>({kit::Offer("c", kit::Coins(0), "p")});
             s.OffersState = kit::ShopState::DISABLED;
         },
         false},
        {"no list", [](Shop::ShopResponse&) {}, false},
        {"an ad-only offer", [](Shop::ShopResponse& s) { s.Offers = kit::List<Shop::Offer>({kit::Offer("a", kit::Ad(), "p")}); },
         true},
        {"only priced offers",
         [](Shop::ShopResponse& s) {
             s.Offers = kit::List<Shop::Offer>({kit::Offer("r", kit::RealMoney("r"), "p"), kit::Offer("c", kit::Cash(5), "p")});
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto record = Record();
        row.shape(*record);
        ASSERT_TRUE(shop->TrySetCache(record));
        const auto free = Await(shop->HasFreeOffer());
        EXPECT_EQ(Code(free.first), 200);
        EXPECT_EQ(free.second, row.free);
    }
    // The last row's record would still answer the read; clearing it forces the fetch that fails.
    // The caller then gets the fetch's status together with false.
    shop->ClearCache();
    service.Route(ShopPath(), Reply{.status = 503});
    const auto failed = Await(shop->HasFreeOffer());
    EXPECT_EQ(Code(failed.first), 503);
    EXPECT_FALSE(failed.second);
}

TEST_F(ShopDataTest, TheSpecialOfferRunsOnTheServerClock) {
    auto record = Record();
    const DateTime now = ServerTime::UtcNow();
    // The offer ran from an hour ago until one second ago. HasSpecialOffer checks that range
    // against the server clock, while GetSpecialOffer hands the offer out regardless, which is why
    // the two disagree here.
    record->SpecialOffer =
        kit::SpecialOffer("so", kit::Coins(1), "pk", 1.5, kit::During(now - TimeSpan::FromHours(1), now - TimeSpan::FromSeconds(1)));
    ASSERT_TRUE(shop->TrySetCache(record));
    EXPECT_EQ(Await(shop->HasSpecialOffer()), std::pair(RequestStatus::SUCCESS, false)) << "ended a second ago";
    const auto ended = Await(shop->GetSpecialOffer());
    EXPECT_EQ(Code(ended.first), 200);
    ASSERT_NE(ended.second, nullptr);
    EXPECT_EQ(ended.second->PurchaseId, "so");

    auto running = Record();
    running->SpecialOffer = kit::SpecialOffer("so", kit::Coins(1), "pk", 1.5, kit::During(now, now + TimeSpan::FromMinutes(1)));
    ASSERT_TRUE(shop->TrySetCache(running));
    EXPECT_EQ(Await(shop->HasSpecialOffer()), std::pair(RequestStatus::SUCCESS, true)) << "start included";

    // This record has no special offer. For HasSpecialOffer that is a plain answer, success with
    // false; for GetSpecialOffer, which has nothing to return, it is 704.
    ASSERT_TRUE(shop->TrySetCache(Record()));
    EXPECT_EQ(Await(shop->HasSpecialOffer()), std::pair(RequestStatus::SUCCESS, false));
    const auto none = Await(shop->GetSpecialOffer());
    EXPECT_EQ(Code(none.first), 704);
    EXPECT_EQ(none.second, nullptr);
}

TEST_F(ShopDataTest, CoinsForCashByTheCoinPaidExchanges) {
    auto record = Record();
    // Each coin-paid exchange gives 10 cash per coin, so 500 cash costs 500 / 10 = 50 coins
    // although no coin-paid exchange sells exactly 500. The one that does is paid in real money
    // and must be passed over. 2000 lies above the largest exchange and still follows the rate:
    // 200 coins.
    record->CashExchanges = kit::List<Shop::CurrencyExchange>(
        {kit::Exchange("a", kit::Coins(20), GameCurrencyType::CASH, 200),
         kit::Exchange("b", kit::Coins(100), GameCurrencyType::CASH, 1000),
         kit::Exchange("c", kit::Coins(40), GameCurrencyType::CASH, 400),
         kit::Exchange("real", kit::RealMoney("x"), GameCurrencyType::CASH, 500)});
    ASSERT_TRUE(shop->TrySetCache(record));
    for (const auto& [cash, coins] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {500, 50}, {400, 40}, {100, 10}, {2000, 200}}) {
        EXPECT_EQ(Await(shop->GetCoinToCashExchange(cash)), std::pair(RequestStatus::SUCCESS, coins)) << cash;
    }

    auto noCoins = Record();
    // The only exchange is paid in cash, so there is no coin rate to work from: the 0 comes with
    // 704 and is not a price.
    noCoins->CashExchanges = kit::List<Shop::CurrencyExchange>({kit::Exchange("cash", kit::Cash(5), GameCurrencyType::CASH, 100)});
    ASSERT_TRUE(shop->TrySetCache(noCoins));
    const auto none = Await(shop->GetCoinToCashExchange(100));
    EXPECT_EQ(Code(none.first), 704);
    EXPECT_EQ(none.second, 0u);

    shop->ClearCache();
    service.Route(ShopPath(), Reply{.status = 502});
    const auto failed = Await(shop->GetCoinToCashExchange(100));
    EXPECT_EQ(Code(failed.first), 502);
    EXPECT_EQ(failed.second, 0u);
}

TEST_F(ShopDataTest, TheRealMoneyListFollowsTheShopsOrder) {
    auto record = Record();
    // The record holds ten items, and three of them have no real-money part: "o-coins", "d-ad" and
    // "cash-coins". These are left out, and the other seven are listed.
    record->Offers = kit::List<Shop::Offer>({kit::Offer("o-coins", kit::Coins(1), "p"), kit::Offer("o", kit::RealMoney("o"), "p")});
    record->Packs = kit::List<Shop::PackPurchase>({kit::Pack("p", kit::RealMoney("p"), "p")});
    record->Deals = kit::List<Shop::TimedPackPurchase>({kit::Deal("d", kit::RealMoney("d"), "p"), kit::Deal("d-ad", kit::Ad(), "p")});
    record->CoinPurchases = kit::List<Shop::CurrencyExchange>({kit::Exchange("coins", kit::RealMoney("c"), GameCurrencyType::COIN, 100)});
    record->CashExchanges = kit::List<Shop::CurrencyExchange>({kit::Exchange("cash", kit::RealMoney("x"), GameCurrencyType::CASH, 100),
                                                               kit::Exchange("cash-coins", kit::Coins(3), GameCurrencyType::CASH, 100)});
    record->SeasonPassPurchase = kit::SeasonPass("pass", kit::RealMoney("pass"));
    record->SpecialOffer = kit::SpecialOffer("special", kit::RealMoney("s"), "p", 2);
    ASSERT_TRUE(shop->TrySetCache(record));
    const auto list = Await(shop->GetRealMoneyPurchases());
    EXPECT_EQ(Code(list.first), 200);
    std::vector<std::string> ids;
    for (const auto& entry : list.second) {
        ids.push_back(std::get<0>(entry));
        EXPECT_EQ(std::get<1>(entry), ProductType::Consumable);
        ASSERT_NE(std::get<2>(entry), nullptr);
        EXPECT_NE(std::get<2>(entry)->RealMoney, nullptr);
    }
    // Section by section, with packs before deals and the special offer last; the pack prefetch
    // uses another order, so the two cannot stand in for each other.
    EXPECT_THAT(ids, ElementsAre("o", "p", "d", "coins", "cash", "pass", "special"));

    shop->ClearCache();
    service.Route(ShopPath(), Reply{.status = 502});
    const auto failed = Await(shop->GetRealMoneyPurchases());
    EXPECT_EQ(Code(failed.first), 502);
    EXPECT_TRUE(failed.second.empty());
}

// ---- the ad energy boost ----

TEST_F(ShopDataTest, TheBoostReadWithAndWithoutData) {
    auto record = Record();
    record->AdTeamEnergyBoost = kit::Boost(2, 5, ServerTime::UtcNow());
    ASSERT_TRUE(shop->TrySetCache(record));
    const auto boost = Await(shop->GetAdTeamEnergyBoostDataContainerAsync());
    EXPECT_EQ(Code(boost.first), 200);
    EXPECT_EQ(boost.second.RemainingUses(), 2);
    EXPECT_EQ(boost.second.MaxUses(), 5);
    EXPECT_TRUE(boost.second.CanUse());

    auto without = Record();
    // Set to null explicitly, so the test does not depend on what ShopOf fills in. Missing boost
    // data is answered with a container equal to a default-made one.
    without->AdTeamEnergyBoost = nullptr;
    ASSERT_TRUE(shop->TrySetCache(without));
    EXPECT_EQ(Await(shop->GetAdTeamEnergyBoostDataContainerAsync()).second, AdTeamEnergyBoostDataContainer());
}

TEST_F(ShopDataTest, AClaimStoresTheUpdatedShopAndTheBoostedPlayers) {
    ASSERT_TRUE(shop->TrySetCache(Record()));
    // 604 is the NoChange status. It counts as a success, so its body is stored just like that of
    // a 200, and the caller still gets the 604 itself.
    for (const int status : {200, 604}) {
        SCOPED_TRACE(status);
        auto answer = std::make_shared<Shop::TeamEnergyBoostAdClaimResponse>();
        answer->UpdatedShop = Record();
        // The uses left differ, 1 and then 0, and so do the player ids, so the second pass cannot
        // succeed on what the first one stored.
        answer->UpdatedShop->AdTeamEnergyBoost = kit::Boost(status == 200 ? 1 : 0, 3);
        auto player = test_kit::player_data::Player(Id("boosted-" + std::to_string(status)), Me(), "A", "B");
        player->Timestamp = ServerTime::UtcNow();
        answer->BoostedPlayers = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>>(1, player);
        Reply reply = Answer(std::vector{answer});
        reply.status = status;
        service.Route(CLAIM_PATH, reply);
        EXPECT_EQ(Code(Await(shop->ClaimAdTeamEnergyBoostAsync(true))), status);
        ASSERT_NE(Held(), nullptr);
        ASSERT_NE(Held()->AdTeamEnergyBoost, nullptr);
        EXPECT_EQ(Held()->AdTeamEnergyBoost->RemainingUses, status == 200 ? 1u : 0u) << "the updated shop stored";
        EXPECT_TRUE(player::data::PlayerManager::Players()->Contains(*player->Identifier));
    }
    // The getReward argument travels as "claim" in the request body.
    EXPECT_THAT(Bodies(CLAIM_PATH).back(), ::testing::HasSubstr("\"claim\":true"));
}

TEST_F(ShopDataTest, AFailedClaimChangesNothingAndAnAnswerWithoutAShopDropsTheRecord) {
    const auto record = Record();
    ASSERT_TRUE(shop->TrySetCache(record));
    service.Route(CLAIM_PATH, Reply{.status = 409});
    EXPECT_EQ(Code(Await(shop->ClaimAdTeamEnergyBoostAsync(true))), 409);
    // Compares pointers: the very record pushed above is still held, not an equal one put in its
    // place.
    EXPECT_EQ(Held(), record);

    // A successful answer without an updated shop means the held record can no longer be relied
    // on, so it is dropped; a failed claim, as above, leaves it alone.
    service.Route(CLAIM_PATH, Answer(std::vector{std::make_shared<Shop::TeamEnergyBoostAdClaimResponse>()}));
    EXPECT_EQ(Code(Await(shop->ClaimAdTeamEnergyBoostAsync(true))), 200);
    EXPECT_EQ(Held(), nullptr) << "the next read fetches";
}

TEST_F(ShopDataTest, AnOlderShopIsRefused) {
    const auto record = Record();
    ASSERT_TRUE(shop->TrySetCache(record));
    auto answer = std::make_shared<Shop::TeamEnergyBoostAdClaimResponse>();
    // One second older than the held record. The cache refuses it, yet the claim still reports
    // 200: its status is the service's answer, not the outcome of the store.
    answer->UpdatedShop = kit::ShopOf(Me(), record->NextChange, record->Timestamp - TimeSpan::FromSeconds(1));
    service.Route(CLAIM_PATH, Answer(std::vector{answer}));
    LogCapture::Instance().Clear();
    EXPECT_EQ(Code(Await(shop->ClaimAdTeamEnergyBoostAsync(false))), 200);
    EXPECT_EQ(Held(), record);
    EXPECT_TRUE(LogCapture::Instance().AnyContains("Rejecting TrySetCache because timestamp is older than current"));
}

TEST_F(ShopDataTest, AClaimAnsweredAfterALogoutStoresNothing) {
    const auto record = Record();
    ASSERT_TRUE(shop->TrySetCache(record));
    auto answer = std::make_shared<Shop::TeamEnergyBoostAdClaimResponse>();
    answer->UpdatedShop = Record();
    auto player = test_kit::player_data::Player(Id("late"), Me(), "A", "B");
    answer->BoostedPlayers = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>>(1, player);
    Reply held = Answer(std::vector{answer});
    held.hold = true;
    service.Route(CLAIM_PATH, held);
    auto claiming = shop->ClaimAdTeamEnergyBoostAsync(true);
    // The claim must have been sent, and so have noted the cache generation, before the caches are
    // cleared. Cleared earlier, it would note the new generation and store its answer.
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1; }));
    CacheManager::ClearAllCaches();
    callbacks::MyIdentifier::Clear();
    service.Release();
    // The service did accept the claim, so the caller sees 200; only the storing is skipped, for
    // the shop and for the boosted player alike.
    EXPECT_EQ(Code(Await(claiming)), 200);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_FALSE(player::data::PlayerManager::Players()->Contains(Id("late")));
}

}  // namespace
}  // namespace client_data::shop
