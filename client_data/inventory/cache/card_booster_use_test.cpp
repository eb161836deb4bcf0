// Booster use against the loopback inventory-item and player services: the
// call, the affected players it clears and refetches, the card leaving the
// map and the owned list, and the uses that change nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/player/data/player_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/inventory_item/card_use.h"
#include "platform/async/task.h"
#include "testing/cache/pool_drain.h"
#include "testing/inventory/inventory_fixture.h"

namespace client_data::inventory {
namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using player::data::PlayerManager;
using test_kit::http::Reply;
using test_kit::inventory::USE_BOOSTER_CARD_PATH;
using test_kit::player_data::Answer;
using test_kit::player_data::GetPlayerPath;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace kit = test_kit::inventory;

// Each test starts with a signed-in user who owns boosters e1 and e2, and with players b and c
// already in the player map at energy 0.5. Player a is left out, so a use that names a shows what
// happens to an id the map lacks.
class CardBoosterUseTest : public kit::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        manager = SignIn();
        ServeOwnedCards({Booster("e1"), Booster("e2")});
        // The owned list is read before the test body runs, so a later Listed check sees what the
        // use changed and not a first load. A failed read here stops the test before its body.
        ASSERT_TRUE(manager->GetCards().Get().first.IsSuccess());
        // The player map holds b and c, not a.
        PlayerManager::Players()->AddOrRefreshData(test_kit::player_data::PlayerList{Player("b", Me()), Player("c", Me())});
    }

    // Both boosters are of the PLAYER target type, even e2, which the team test uses: neither use
    // method reads the card's target type.
    std::shared_ptr<CardResponse> Booster(std::string id) {
        return Owned(kit::BoosterCard(Id(id), CardRarity::RARE, BoosterCardType::ENERGY, BoosterCardTargetType::PLAYER,
                                      0.5));
    }
    // GetOrCreate puts a record in the map when there is none, so a test that asks whether a card
    // has left must use Contains instead.
    std::shared_ptr<CardData> Card(std::string id) { return InventoryManager::Cards()->GetOrCreate(Id(id)); }

    // The answer of a use that affected `players`, in order.
    Reply UseAnswer(const std::vector<std::string>& players) {
        // The order of the ids matters to the caller, since clearing stops at the first one the
        // map lacks. An empty argument gives a list that is present but empty.
        auto answer = std::make_shared<::Message::Services::InventoryItem::BoosterCardUseResponse>();
        answer->AffectedPlayers = std::make_shared<std::vector<std::optional<std::string>>>();
        for (const auto& player : players) answer->AffectedPlayers->push_back(Id(player));
        return Answer(std::vector{answer});
    }
    // The energy of the record player `id` holds now, -1 without one.
    double HeldEnergy(std::string id) {
        std::shared_ptr<player::data::PlayerResponse> held;
        std::shared_ptr<player::data::PlayerData> player;
        // Both lookups only look: they make no entry and start no fetch, so the check can't cause
        // the state it reports. The -1 lies outside the energies used here (0.5, 0.8, 0.9).
        if (!PlayerManager::Players()->TryGet(Id(id), player) || !player->TryGetCachedResponse(held)) return -1;
        return held->Energy;
    }
    std::shared_ptr<InventoryManager> manager;
};

// The ids come back as b, a, c while the map holds b and c. The lookup of held players stops at a,
// so b alone is cleared; a is then created, and c keeps its record and its 0.5.
TEST_F(CardBoosterUseTest, ASuccessfulUseRefreshesTheAffectedPlayersAndDropsTheCard) {
    service.Route(USE_BOOSTER_CARD_PATH, UseAnswer({"b", "a", "c"}));
    // b is cleared (held before the first missing id) and a is new: both are fetched.
    ServePlayers({Player("b", Me(), 0.9), Player("a", Me(), 0.8)});

    EXPECT_TRUE(Card("e1")->UseTargetBoosterCard(Id("target")).Get().IsSuccess());
    ASSERT_EQ(Calls(USE_BOOSTER_CARD_PATH), 1u);
    const std::string body = Bodies(USE_BOOSTER_CARD_PATH)[0];
    EXPECT_THAT(body, HasSubstr("\"id\":\"" + Id("e1") + "\""));
    EXPECT_THAT(body, HasSubstr("\"targetid\":\"" + Id("target") + "\""));

    // The card is removed before the use's task finishes, so this needs no drain, unlike the
    // player fetch below.
    EXPECT_FALSE(InventoryManager::Cards()->Contains(Id("e1")));
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("e2")));

    // The background fetch has started once the pool is idle; a read waits for it.
    test_kit::cache::DrainDefaultPool();
    for (const char* id : {"a", "b"}) {
        EXPECT_TRUE(PlayerManager::Players()->GetOrCreate(Id(id))->HasResponseAsync().Get().IsSuccess());
    }
    // The read is counted for exactly b and a; a call that also asked for c would not match.
    EXPECT_EQ(PlayerReads({Id("b"), Id("a")}), 1u) << "one background call for the players without a record";
    EXPECT_DOUBLE_EQ(HeldEnergy("b"), 0.9);
    EXPECT_DOUBLE_EQ(HeldEnergy("a"), 0.8);
    EXPECT_DOUBLE_EQ(HeldEnergy("c"), 0.5) << "after the first missing id: kept";
}

TEST_F(CardBoosterUseTest, UsesThatChangeNothing) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        std::function<platform::async::Task<RequestStatus>(CardData&)> use;
        RequestStatusCode status;
        std::size_t calls;
    };
    // The sign-out row stands last because nothing signs the user in again between rows.
    const std::vector<Row> rows{
        {"refused by the service",
         [this] { service.Route(USE_BOOSTER_CARD_PATH, Reply{.status = 409}); },
         [](CardData& card) { return card.UseTargetBoosterCard("player"); }, RequestStatusCode::HttpConflict, 1},
        {"a team booster with nobody signed in", [] { callbacks::MyIdentifier::Clear(); },
         [](CardData& card) { return card.UseTeamBoosterCard(); }, RequestStatusCode::Fail, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without the reset the second row would still count the first row's call, 1 where it
        // expects 0.
        service.Reset();
        row.arrange();
        EXPECT_EQ(row.use(*Card("e1")).Get().Code(), row.status);
        EXPECT_EQ(Calls(USE_BOOSTER_CARD_PATH), row.calls);
        EXPECT_TRUE(InventoryManager::Cards()->Contains(Id("e1")));
        EXPECT_THAT(Listed(*manager), ElementsAre(Id("e1"), Id("e2")));
        EXPECT_DOUBLE_EQ(HeldEnergy("b"), 0.5);
        EXPECT_FALSE(PlayerManager::Players()->Contains(Id("a")));
    }
}

TEST_F(CardBoosterUseTest, ATeamBoosterTargetsTheUsersTeam) {
    // With no affected players there is nothing to clear or fetch, yet the card still leaves the
    // list.
    service.Route(USE_BOOSTER_CARD_PATH, UseAnswer({}));
    EXPECT_TRUE(Card("e2")->UseTeamBoosterCard().Get().IsSuccess());
    ASSERT_EQ(Calls(USE_BOOSTER_CARD_PATH), 1u);
    EXPECT_THAT(Bodies(USE_BOOSTER_CARD_PATH)[0], HasSubstr("\"targetid\":\"" + Me() + "\""));
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("e1")));
}

TEST_F(CardBoosterUseTest, AUseAnsweredAfterALogoutChangesNoCache) {
    Reply held = UseAnswer({"b", "a"});
    held.hold = true;
    service.Route(USE_BOOSTER_CARD_PATH, held);
    const auto card = Card("e1");
    platform::async::Task<RequestStatus> using_ = card->UseTargetBoosterCard(Id("target"));
    // The cache generation is read before the request is sent. Once the call is in flight that has
    // surely happened, so the clear below falls between the two and the store is skipped.
    ASSERT_TRUE(service.WaitForInFlight(1));
    CacheManager::ClearAllCaches();
    service.Release();
    EXPECT_TRUE(using_.Get().IsSuccess()) << "the use's own status";

    test_kit::cache::DrainDefaultPool();
    EXPECT_TRUE(InventoryManager::Cards()->Contains(Id("e1")));
    EXPECT_FALSE(PlayerManager::Players()->Contains(Id("a")));
    // The sum covers a joint fetch and a fetch of either player alone.
    EXPECT_EQ(PlayerReads({Id("b"), Id("a")}) + PlayerReads({Id("a")}) + PlayerReads({Id("b")}), 0u);
}

}  // namespace
}  // namespace client_data::inventory
