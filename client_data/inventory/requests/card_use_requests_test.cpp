// The three card uses, the sale, the merge and the invalidation of the
// inventory requests end to end, and their stores after a logout.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/inventory/requests/inventory_requests_fixture.h"

namespace client_data::inventory {
namespace {

// ---- card uses ----

TEST_F(InventoryRequestsTest, APlayerBoosterUsesTheFirstOwnedOfItsResource) {
    // Two healing boosters and no morale booster are served, so one fixture covers both a found
    // card and an empty list.
    ServeOwnedCards({Healing("h1", CardRarity::EPIC), Healing("h2", CardRarity::COMMON)});
    auto answer = std::make_shared<Messages::BoosterCardUseResponse>();
    service.Route(kit::USE_BOOSTER_CARD_PATH, Answer(std::vector{answer}));
    // The request names a resource and a target, never a card. The front of the healing list is
    // used, here h1.
    EXPECT_EQ(Status([this](auto callback) { R::RequestUsePlayerBooster(BoosterCardType::HEALING, Id("p"), callback); }),
              200);
    ASSERT_EQ(Calls(kit::USE_BOOSTER_CARD_PATH), 1u);
    EXPECT_THAT(Bodies(kit::USE_BOOSTER_CARD_PATH)[0], HasSubstr("\"id\":\"" + Id("h1") + "\""));
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("h2")));

    // The morale list reads well but is empty, which is answered as not found (704) before
    // anything is sent.
    EXPECT_EQ(Status([this](auto callback) { R::RequestUsePlayerBooster(BoosterCardType::MORALE, Id("p"), callback); }),
              704);
    // The log is emptied first so that the match below can only come from the next call.
    test_kit::logging::LogCapture::Instance().Clear();
    // DEFAULT has no booster list, so the body throws while choosing one, and the throw reaches
    // the callback as 800.
    EXPECT_EQ(Status([this](auto callback) { R::RequestUsePlayerBooster(BoosterCardType::DEFAULT, Id("p"), callback); }),
              800);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Unexpected BoosterCardType value: DEFAULT!"))
        << ::testing::PrintToString(test_kit::logging::LogCapture::Instance().All());

    service.Route(kit::USE_BOOSTER_CARD_PATH, Reply{.status = 409});
    // A refused use passes the service's own 409 on and leaves h2 owned. The call count of 2 is
    // the first use plus this one, which shows that the morale and DEFAULT requests sent nothing.
    EXPECT_EQ(Status([this](auto callback) { R::RequestUsePlayerBooster(BoosterCardType::HEALING, Id("p"), callback); }),
              409);
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("h2")));
    EXPECT_EQ(Calls(kit::USE_BOOSTER_CARD_PATH), 2u);
}

TEST_F(InventoryRequestsTest, ATeamBoostRemovesTheUsedCardsAndStoresThePlayers) {
    ServeOwnedCards(Mixed());
    Load();
    UseAliases();
    // The answer lists two used cards although the request below asks for a limit of one. The
    // client has to remove what the answer names, not what it asked for.
    service.Route(BOOST_TEAM_PATH, Answer(std::vector{BoostAnswer({Id("e1"), Id("e2")}, {Player("b", Me(), 0.9)})}));
    // The names the player map is told of as the store happens: aliasing the
    // records in place after the store would show the map the service's names.
    auto seen = std::make_shared<std::vector<std::string>>();
    const auto listener = PlayerMapListener::Make();
    // The action holds a raw pointer to its own listener, as a shared one would make the listener
    // own itself and never be freed. back() is the newest report, the one this call is about.
    listener->SetAction([seen, raw = listener.get()](bool added) {
        if (!added) return;
        const auto reports = raw->Added();
        for (const auto& pair : reports.back()) seen->push_back(NameOf(pair.second));
    });
    PlayerManager::Players()->AddListener(listener, false);
    EXPECT_EQ(Status([](auto callback) { R::RequestUseTeamBoost(BoosterCardType::ENERGY, true, callback); }), 200);
    // The listener goes before the later boosts, so that seen holds the names of this one store.
    PlayerManager::Players()->RemoveListener(listener);
    EXPECT_THAT(*seen, ElementsAre("Jean Dupont FRANCE"));
    ASSERT_EQ(Calls(BOOST_TEAM_PATH), 1u);
    const std::string body = Bodies(BOOST_TEAM_PATH)[0];
    EXPECT_THAT(body, HasSubstr("\"id\":\"" + Me() + "\""));
    // singleCard true is sent as a limit of 1; the second boost below passes false and sends -1.
    EXPECT_THAT(body, HasSubstr("\"carduselimit\":1"));
    EXPECT_THAT(body, HasSubstr("\"type\":1"));
    EXPECT_FALSE(InventoryManager::Cards()->Contains(Id("e1")));
    // e1 and e2 are gone and the other five keep their order, so the removal did not disturb the
    // rest of the list.
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("m1"), Id("h1"), Id("e3"), Id("m2"), Id("d1")));
    ASSERT_NE(HeldPlayer(Id("b")), nullptr);
    EXPECT_DOUBLE_EQ(HeldPlayer(Id("b"))->Energy, 0.9);
    EXPECT_EQ(NameOf(HeldPlayer(Id("b"))), "Jean Dupont FRANCE") << "stored with the aliases";

    // A used id the map lacks: the warning, both lists cleared, still a success.
    service.Route(BOOST_TEAM_PATH, Answer(std::vector{BoostAnswer({Id("e3"), Id("gone")}, {})}));
    test_kit::logging::LogCapture::Instance().Clear();
    EXPECT_EQ(Status([](auto callback) { R::RequestUseTeamBoost(BoosterCardType::ENERGY, false, callback); }), 200);
    EXPECT_THAT(Bodies(BOOST_TEAM_PATH)[1], HasSubstr("\"carduselimit\":-1"));
    // The 2 counts every id in the answer, e3 included, not just the one the map did not know.
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "Could not remove 2 used cards from cache by ids, clearing my inventory cache"));
    EXPECT_THAT(Listed(*manager), ::testing::IsEmpty());

    // A failed call changes nothing.
    Load();
    // The Load above refills what the previous step cleared; without it the last check would find
    // no m1 whatever the failed call did.
    service.Route(BOOST_TEAM_PATH, Reply{.status = 409});
    EXPECT_EQ(Status([](auto callback) { R::RequestUseTeamBoost(BoosterCardType::ENERGY, false, callback); }), 409);
    EXPECT_TRUE(InventoryManager::Cards()->Contains(Id("m1")));
}

TEST_F(InventoryRequestsTest, ASpecialAbilityCardStoresThePlayerAndLeaves) {
    ServeOwnedCards({Owned(kit::AssignCard(Id("a1"), ::Enum::Services::Player::SpecialAbilityType::AMBIDEXTROUS))});
    Load();
    UseAliases();
    service.Route(SPECIAL_ABILITY_PATH, Answer(test_kit::player_data::PlayerList{Player("p", Me(), 0.7)}));
    // The answer carries only the player, so the card that leaves the cache is the one named in
    // the request.
    EXPECT_EQ(Status([this](auto callback) { R::RequestUseSpecialAbilityCard(Id("p"), Id("a1"), 2, callback); }), 200);
    ASSERT_EQ(Calls(SPECIAL_ABILITY_PATH), 1u);
    const std::string body = Bodies(SPECIAL_ABILITY_PATH)[0];
    EXPECT_THAT(body, HasSubstr("\"id\":\"" + Id("a1") + "\""));
    EXPECT_THAT(body, HasSubstr("\"playerid\":\"" + Id("p") + "\""));
    EXPECT_THAT(body, HasSubstr("\"slotindex\":2"));
    ASSERT_NE(HeldPlayer(Id("p")), nullptr);
    EXPECT_DOUBLE_EQ(HeldPlayer(Id("p"))->Energy, 0.7);
    EXPECT_EQ(NameOf(HeldPlayer(Id("p"))), "Jean Dupont FRANCE") << "stored with the aliases";
    EXPECT_FALSE(InventoryManager::Cards()->Contains(Id("a1")));

    // A negative slot throws before the request is built. It arrives as 800, and the call count
    // stays at 1.
    EXPECT_EQ(Status([this](auto callback) { R::RequestUseSpecialAbilityCard(Id("p"), Id("a1"), -1, callback); }), 800);
    EXPECT_EQ(Calls(SPECIAL_ABILITY_PATH), 1u) << "nothing sent";
}

// ---- sale, merge, invalidation ----

TEST_F(InventoryRequestsTest, ASaleSellsTheFirstCardsOfTheStack) {
    // Three alike cards form one stack, so a sale asked for through any of them concerns all
    // three.
    const CardList golazos{Match("g1", CardRarity::RARE, MatchCardType::GOLAZO),
                           Match("g2", CardRarity::RARE, MatchCardType::GOLAZO),
                           Match("g3", CardRarity::RARE, MatchCardType::GOLAZO)};
    ServeOwnedCards(golazos);
    // The sold ids are part of the path, joined by a comma. They are g1 and g2, the first two of
    // the stack, though the sales below ask through g3.
    const std::string sellPath = SELL_PATH + Id("g1") + "," + Id("g2");
    service.Route(sellPath, Answer(std::vector{std::make_shared<::network::core::message::NetworkDatabaseResponse>()}));
    struct Row {
        const char* name;
        std::string guid;
        std::int32_t amount;
        int code;
    };
    // Each row stops at a different check: 4 of 3 cards fails the stack size (800), 0 fails the
    // amount check (400), and an unknown id fails the card lookup (704).
    for (const Row& row : std::vector<Row>{{"above the stack", Id("g3"), 4, 800},
                                           {"below one", Id("g3"), 0, 400},
                                           {"unknown", Id("nope"), 1, 704}}) {
        SCOPED_TRACE(row.name);
        const auto answer = AnswerOf<RequestStatus, std::string>(
            loop, [&row](auto callback) { R::RequestSellItem(row.guid, row.amount, callback); });
        EXPECT_EQ(Code(std::get<0>(answer)), row.code);
    }
    EXPECT_EQ(Calls(sellPath), 0u);

    // After the sale the owned list is fetched again without the sold cards.
    const auto reads = OwnedCardReads();
    const auto sold = AnswerOf<RequestStatus, std::string>(
        loop, [this](auto callback) { R::RequestSellItem(Id("g3"), 2, callback); });
    EXPECT_EQ(Calls(sellPath), 1u);
    EXPECT_EQ(OwnedCardReads(), reads + 1);
    // The double still serves three: the answer is the first card of the re-read stack.
    EXPECT_EQ(Code(std::get<0>(sold)), 200);
    EXPECT_EQ(std::get<1>(sold), Id("g1"));

    // The service's 413 is replaced by the general failure 800, and a failed sale must not refetch
    // the owned list.
    service.Route(sellPath, Reply{.status = 413});
    const auto refused = AnswerOf<RequestStatus, std::string>(
        loop, [this](auto callback) { R::RequestSellItem(Id("g3"), 2, callback); });
    EXPECT_EQ(Code(std::get<0>(refused)), 800);
    EXPECT_EQ(OwnedCardReads(), reads + 1) << "no refresh";

    // Sold, but the stack cannot be read again: the combined failure, no id.
    service.Route(sellPath, Answer(std::vector{std::make_shared<::network::core::message::NetworkDatabaseResponse>()}));
    service.Route(kit::GET_CARD_BY_OWNER_PATH + Me(), Reply{.status = 502});
    // The card and its stack are still found in the list already loaded, so the 502 only hits the
    // refetch after the sale.
    const auto unread = AnswerOf<RequestStatus, std::string>(
        loop, [this](auto callback) { R::RequestSellItem(Id("g3"), 2, callback); });
    // Three calls: the good sale, the refused one and this one. The refused sale read nothing, so
    // the owned list stands at reads + 2.
    EXPECT_EQ(Calls(sellPath), 3u);
    EXPECT_EQ(OwnedCardReads(), reads + 2);
    EXPECT_EQ(Code(std::get<0>(unread)), 502);
    EXPECT_EQ(std::get<1>(unread), "");
}

TEST_F(InventoryRequestsTest, AMergeRefreshesBothGroupsAndTheInvalidationClearsThem) {
    ServeOwnedCards(Mixed());
    ServeOwnedPacks({});
    Load();
    service.Route(MERGE_PATH, Reply{.status = 500});
    EXPECT_EQ(Status([this](auto callback) { R::RequestMergeDraftCard(Id("d1"), callback); }), 500);
    // The one read is from Load, as the failed merge refreshes nothing.
    EXPECT_EQ(OwnedCardReads(), 1u);

    service.Route(MERGE_PATH, Answer(CardList{Owned(kit::DraftCard(Id("d1"), CardRarity::RARE))}));
    EXPECT_EQ(Status([this](auto callback) { R::RequestMergeDraftCard(Id("d1"), callback); }), 200);
    EXPECT_THAT(Bodies(MERGE_PATH).back(), HasSubstr("\"id\":\"" + Id("d1") + "\""));
    EXPECT_THAT(Bodies(MERGE_PATH).back(), HasSubstr("\"userid\":\"" + Me() + "\""));
    (void)AnswerOf<RequestStatus, std::vector<DraftCardDataContainer>>(loop, [](auto callback) { R::RequestGetDraftCards(callback); });
    // The draft list is requested first so that the refetched cards have arrived before the reads
    // are counted: one from Load and one after the merge.
    EXPECT_EQ(OwnedCardReads(), 2u);

    EXPECT_EQ(Status([](auto callback) { R::RequestInvalidateMyInventoryCashe(callback); }), 200);
    EXPECT_THAT(Listed(*manager), ::testing::IsEmpty());
    EXPECT_EQ(OwnedCardReads(), 2u) << "nothing fetched";
    (void)AnswerOf<RequestStatus, std::int32_t>(loop, [](auto callback) { R::RequestGetCardAmount(callback); });
    // Clearing fetched nothing by itself; the next request that needs the cards does, which makes
    // the third read.
    EXPECT_EQ(OwnedCardReads(), 3u);
}

// ---- stores after a logout ----

TEST_F(InventoryRequestsTest, ChangesAnsweredAfterALogoutLeaveTheCachesAlone) {
    ServeOwnedCards(Mixed());
    Load();
    Reply held = Answer(std::vector{BoostAnswer({Id("e1")}, {Player("b", Me(), 0.9)})});
    // The held reply keeps the boost in flight, so that the logout can fall between sending and
    // answering.
    held.hold = true;
    service.Route(BOOST_TEAM_PATH, held);
    CallbackRecorder<RequestStatus> recorder;
    R::RequestUseTeamBoost(BoosterCardType::ENERGY, false, recorder.Callback());
    // The clear must come after the request has gone out, because the body notes the clear
    // generation just before sending.
    ASSERT_TRUE(loop.WaitUntil([&] { return Calls(BOOST_TEAM_PATH) == 1 && service.InFlight() == 1; }));
    CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    EXPECT_EQ(Code(std::get<0>(recorder.Calls()[0].arguments)), 200);
    // The clear leaves e1 known to the card map, so finding it here shows that the answer's
    // removal was skipped. The boosted player was not stored either, yet the caller still gets the
    // 200.
    EXPECT_TRUE(InventoryManager::Cards()->Contains(Id("e1")));
    EXPECT_EQ(HeldPlayer(Id("b")), nullptr);
}


TEST_F(InventoryRequestsTest, ASaleAnsweredAfterALogoutRefreshesNothing) {
    ServeOwnedCards({Match("g1", CardRarity::RARE, MatchCardType::GOLAZO),
                     Match("g2", CardRarity::RARE, MatchCardType::GOLAZO)});
    Reply held = Answer(std::vector{std::make_shared<::network::core::message::NetworkDatabaseResponse>()});
    held.hold = true;
    service.Route(SELL_PATH + Id("g1"), held);
    CallbackRecorder<RequestStatus, std::string> recorder;
    // Asked through g2 with an amount of 1, the sale sends g1, the front of the stack, which is
    // why the route is built from g1.
    R::RequestSellItem(Id("g2"), 1, recorder.Callback());
    // The sale itself held, not the card read before it.
    ASSERT_TRUE(loop.WaitUntil([&] { return Calls(SELL_PATH + Id("g1")) == 1 && service.InFlight() == 1; }));
    // Counted after the read that found the card and before the clear, so any later rise could
    // only come from a refresh.
    const std::size_t reads = OwnedCardReads();
    CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    const auto answer = recorder.Calls()[0].arguments;
    EXPECT_EQ(Code(std::get<0>(answer)), 200) << "the sale's own status";
    EXPECT_EQ(std::get<1>(answer), "");
    // One more frame gives a late refetch the chance to show up before the final count.
    loop.Frame();
    EXPECT_EQ(OwnedCardReads(), reads) << "no refresh";
}

}  // namespace
}  // namespace client_data::inventory
