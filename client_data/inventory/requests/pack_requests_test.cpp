// The packs and their opening end to end: on the headless loop against the
// loopback inventory-item, player and team services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/inventory/requests/inventory_requests_fixture.h"

namespace client_data::inventory {
namespace {

// ---- packs and the opening ----


TEST_F(PackRequestsTest, TheOwnedPacksInOwnedOrderAndOnePackByIdOwnedOrNot) {
    const auto first = ServePack("p1");
    const auto second = ServePack("p2");
    // The owned order is the reverse of the order in which the packs were made, so a list sorted
    // by id or by creation would fail the check below.
    ServeOwnedPacks({second, first});
    // The bulk path names the ids in owned order, p2 before p1; the route has to be built with the
    // same order to be hit.
    service.Route(kit::GetPackPath({Id("p2"), Id("p1")}), Answer(kit::PackList{second, first}));
    const auto packs = AnswerOf<RequestStatus, std::vector<CardPackDataContainer>>(
        loop, [](auto callback) { R::RequestGetCardPacks(callback); });
    EXPECT_EQ(Code(std::get<0>(packs)), 200);
    EXPECT_THAT(PackGuids(std::get<1>(packs)), ElementsAre(Id("p2"), Id("p1")));
    EXPECT_EQ(Calls(kit::GET_PACK_PATH + Id("p2")) + Calls(kit::GET_PACK_PATH + Id("p1")), 0u) << "no read per pack";

    // The pack has another owner and is not in the owned list. Its information is still given, so
    // this request does not depend on ownership.
    auto foreign = OwnedPack("f", Id("other"));
    service.Route(kit::GetPackPath({Id("f")}), Answer(kit::PackList{foreign}));
    const auto one = AnswerOf<RequestStatus, CardPackDataContainer>(
        loop, [this](auto callback) { R::RequestGetCardPackInformation(Id("f"), callback); });
    EXPECT_EQ(Code(std::get<0>(one)), 200);
    EXPECT_EQ(std::get<1>(one).GUID(), Id("f"));
    const auto empty = AnswerOf<RequestStatus, CardPackDataContainer>(
        loop, [](auto callback) { R::RequestGetCardPackInformation("", callback); });
    // An empty pack id ends with 800, while the request for any card answers an empty id with 400.
    EXPECT_EQ(Code(std::get<0>(empty)), 800);
}

TEST_F(PackRequestsTest, AFailingPackEndsTheListWithThePacksBeforeIt) {
    // Packs expire at once: each container reads its pack again after the bulk read.
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"CardPackData", 0.0}}));
    const auto first = ServePack("p1");
    const auto second = ServePack("p2");
    const auto third = ServePack("p3");
    // This route has to come after ServePack, which set a good answer for the same read; the later
    // route is the one that counts.
    service.Route(kit::GetPackPath({Id("p2")}), Reply{.status = 503});
    ServeOwnedPacks({first, second, third});
    // The bulk read still succeeds for all three packs, so the failure can only come from the
    // second read made while the container of p2 is built.
    service.Route(kit::GetPackPath({Id("p1"), Id("p2"), Id("p3")}), Answer(kit::PackList{first, second, third}));
    const auto packs = AnswerOf<RequestStatus, std::vector<CardPackDataContainer>>(
        loop, [](auto callback) { R::RequestGetCardPacks(callback); });
    // The status is the failing pack's 503, yet the list is not empty. A caller that drops the
    // list on an error loses p1, and one that ignores the status takes a cut list for a full one.
    EXPECT_EQ(Code(std::get<0>(packs)), 503);
    EXPECT_THAT(PackGuids(std::get<1>(packs)), ElementsAre(Id("p1")));
    // The failing pack is read once and not tried again.
    EXPECT_EQ(Calls(kit::GetPackPath({Id("p2")})), 1u);
    EXPECT_EQ(Calls(kit::GetPackPath({Id("p3")})), 0u) << "the packs after it are not built";
}

TEST_F(PackRequestsTest, NoPacksGiveTheReadsStatusAndAnEmptyList) {
    // Here the owned read itself fails, so there is no pack to build and the list is empty, in
    // contrast to a failure at a single pack.
    service.Route(kit::GET_PACK_BY_OWNER_PATH + Me(), Reply{.status = 502});
    const auto packs = AnswerOf<RequestStatus, std::vector<CardPackDataContainer>>(
        loop, [](auto callback) { R::RequestGetCardPacks(callback); });
    EXPECT_EQ(Code(std::get<0>(packs)), 502);
    EXPECT_TRUE(std::get<1>(packs).empty());
}

TEST_F(PackRequestsTest, AnOpeningShowsCardsCashCoinsAndPlayersAndLeavesThePackBehind) {
    ServeOwnedCards({});
    // The empty owned list is loaded before the opening, so the cards found in the manager later
    // can only have come from the opened pack.
    Load();
    ServeOwnedPacks({ServePack("p")});
    const CardList cards{Owned(kit::MatchCard(Id("c1"), CardRarity::RARE, MatchCardType::GOLAZO)),
                         Owned(kit::DraftCard(Id("c2"), CardRarity::COMMON))};
    service.Route(kit::GetCardPath({Id("c1"), Id("c2")}), Answer(cards));
    ServePlayers({OpenedPlayer("n1"), OpenedPlayer("n2")});
    service.Route(kit::OPEN_PACK_PATH + Id("p"),
                  Answer(std::vector{kit::PackOpen(Id("p"), cards, 500, 200, {Id("n1"), Id("n2")})}));
    // The reads made so far are counted first, because the refetch after the opening is recognised
    // by the count going up and not by a fixed number.
    const std::size_t teamReads = Calls(test_kit::player_data::GetPlayerByOwnerPath(Me()));

    const Opened opened = Open(Id("p"));
    EXPECT_EQ(Code(std::get<0>(opened)), 200);
    EXPECT_EQ(Bodies(kit::OPEN_PACK_PATH + Id("p")).size(), 1u) << "POST /api/inventoryitem/openpack/<id>";
    // The presentation has a fixed order: the cards, then cash, then coins, then the players, each
    // group in the order in which the opening named its ids.
    EXPECT_THAT(Shown(std::get<1>(opened)), ElementsAre("card " + Id("c1"), "card " + Id("c2"), "cash 500", "coins 200",
                                                        "player " + Id("n1"), "player " + Id("n2")));
    EXPECT_EQ(std::get<2>(opened).GUID(), Id("p")) << "the pack as it was";
    // The answer still carries the pack, but the cached pack list no longer does, so the pack
    // cannot be looked up there after its opening.
    EXPECT_FALSE(InventoryManager::CardPacks()->Contains(Id("p")));
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("c1"), Id("c2")));
    // The callback does not wait for the team's players, so their refetch may still be on its way
    // and the loop has to be driven until it shows.
    EXPECT_TRUE(loop.WaitUntil([&] { return Calls(test_kit::player_data::GetPlayerByOwnerPath(Me())) > teamReads; }))
        << "the team's players refetched";
}

TEST_F(PackRequestsTest, AnOpeningLeavesOutWhatCannotBeBuilt) {
    ServeOwnedPacks({ServePack("p"), ServePack("q")});
    const CardList cards{Owned(kit::MatchCard(Id("c1"), CardRarity::RARE, MatchCardType::GOLAZO))};
    service.Route(kit::GetCardPath({Id("c1")}), Reply{.status = 503});
    service.Route(kit::OPEN_PACK_PATH + Id("p"), Answer(std::vector{kit::PackOpen(Id("p"), cards, 0, 300, {})}));
    // The log capture is shared by the whole process. Clearing it keeps messages of earlier steps
    // from satisfying the checks below.
    test_kit::logging::LogCapture::Instance().Clear();
    const Opened opened = Open(Id("p"));
    EXPECT_EQ(Code(std::get<0>(opened)), 200);
    // The card is left out because its read failed, and the cash because its amount is 0; an
    // amount of 0 gets no entry. The opening itself still answers 200.
    EXPECT_THAT(Shown(std::get<1>(opened)), ElementsAre("coins 300"));
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "CardPackOpenInformation card component 'Cards' failed to construct 1 datacontainers with code '503', "
        "ignoring this component in cards presentation"));

    // A player the bulk read cannot give leaves out the players, not the opening.
    service.Route(test_kit::player_data::GetPlayerPath({Id("n1"), Id("n2"), Id("n3")}),
                  Answer(test_kit::player_data::PlayerList{OpenedPlayer("n1"), OpenedPlayer("n3")}));
    // Three players are named, but the bulk read returns only n1 and n3. The players are taken as
    // a whole at this step, so the two that did arrive are left out as well, and the log counts 3
    // with code 705.
    service.Route(kit::OPEN_PACK_PATH + Id("q"),
                  Answer(std::vector{kit::PackOpen(Id("q"), {}, 0, 0, {Id("n1"), Id("n2"), Id("n3")})}));
    const Opened players = Open(Id("q"));
    EXPECT_EQ(Code(std::get<0>(players)), 200);
    EXPECT_THAT(Shown(std::get<1>(players)), ::testing::IsEmpty());
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "CardPackOpenInformation card component 'Players' failed to construct 3 datacontainers with code '705'"));
}

TEST_F(PackRequestsTest, APlayerThatCannotBeBuiltEndsThePlayersNotTheOpening) {
    // Players expire at once: each opened player is read again for his record.
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"PlayerData", 0.0}}));
    ServeOwnedPacks({ServePack("p")});
    // n1 and n3 are kept in variables because each is served twice, in the bulk read and at its
    // own read. The own read of n2 fails, so it is needed only once.
    const auto n1 = OpenedPlayer("n1");
    const auto n3 = OpenedPlayer("n3");
    // The bulk read gives all three players, which takes the opening past the point where the
    // whole group would be dropped. The failure then happens at one player.
    ServePlayers({n1, OpenedPlayer("n2"), n3});
    service.Route(test_kit::player_data::GetPlayerPath({Id("n1")}), Answer(test_kit::player_data::PlayerList{n1}));
    service.Route(test_kit::player_data::GetPlayerPath({Id("n2")}), Reply{.status = 503});
    service.Route(test_kit::player_data::GetPlayerPath({Id("n3")}), Answer(test_kit::player_data::PlayerList{n3}));
    service.Route(kit::OPEN_PACK_PATH + Id("p"),
                  Answer(std::vector{kit::PackOpen(Id("p"), {}, 500, 0, {Id("n1"), Id("n2"), Id("n3")})}));
    test_kit::logging::LogCapture::Instance().Clear();
    const Opened opened = Open(Id("p"));
    EXPECT_EQ(Code(std::get<0>(opened)), 200);
    // Players built before the failure are kept: n1 stays, n2 fails, and n3 is not tried. That
    // differs from an incomplete bulk read, which leaves out every player.
    EXPECT_THAT(Shown(std::get<1>(opened)), ElementsAre("cash 500", "player " + Id("n1")));
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "CardPackOpenInformation card component 'Player DC' failed to construct 1 datacontainers with code '503', "
        "ignoring this component in cards presentation"))
        << ::testing::PrintToString(test_kit::logging::LogCapture::Instance().All());
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerPath({Id("n3")})), 0u) << "the players after it are left out";
    // The pack counts as opened even though some of its players could not be shown, so it leaves
    // the cached list all the same.
    EXPECT_FALSE(InventoryManager::CardPacks()->Contains(Id("p")));
}

TEST_F(PackRequestsTest, AFailedOpeningChangesNothing) {
    ServeOwnedPacks({ServePack("p")});
    service.Route(kit::OPEN_PACK_PATH + Id("p"), Reply{.status = 409});
    const Opened refused = Open(Id("p"));
    EXPECT_EQ(Code(std::get<0>(refused)), 409);
    EXPECT_TRUE(std::get<1>(refused).empty());
    // After a refused opening the pack container is unassigned, so a caller must not expect the
    // pack in the answer, as it can after a success.
    EXPECT_FALSE(std::get<2>(refused).IsAssigned());
    const auto packs = AnswerOf<RequestStatus, std::vector<CardPackDataContainer>>(
        loop, [](auto callback) { R::RequestGetCardPacks(callback); });
    EXPECT_THAT(PackGuids(std::get<1>(packs)), ElementsAre(Id("p"))) << "still listed";

    service.Route(kit::GetPackPath({Id("x")}), Reply{.status = 500});
    const Opened unread = Open(Id("x"));
    EXPECT_EQ(Code(std::get<0>(unread)), 500);
    // The pack is read before the opening is sent. When that read fails, its 500 is the answer and
    // the server is never asked to open the pack.
    EXPECT_EQ(Calls(kit::OPEN_PACK_PATH + Id("x")), 0u);
}

TEST_F(PackRequestsTest, CardInformationDropsSingleFailingCards) {
    const player::containers::PlayerConfigs configs(nullptr, test_kit::player_data::ContainerPlayerConfig());
    // No ids is a success with an empty list, so a pack without cards does not count as a failure.
    const auto none = R::CardInformation(configs, {});
    // The builders run inside a body: drive them on the loop's worker.
    ASSERT_TRUE(loop.WaitUntil([&] { return none.IsCompleted(); }));
    EXPECT_EQ(Code(none.Get().first), 200);
    EXPECT_TRUE(none.Get().second.empty());

    // A DEFAULT card has no record for the screens.
    const CardList cards{kit::MatchCard(Id("a"), CardRarity::RARE, MatchCardType::GOLAZO),
                         kit::Card(Id("b"), CardType::DEFAULT, CardRarity::RARE),
                         kit::DraftCard(Id("c"), CardRarity::COMMON),
                         kit::MatchCard(Id("d"), CardRarity::EPIC, MatchCardType::GOLAZO)};
    service.Route(kit::GetCardPath({Id("a"), Id("b"), Id("c"), Id("d")}), Answer(cards));
    const auto three = R::CardInformation(configs, {Id("a"), Id("b"), Id("c"), Id("d")});
    ASSERT_TRUE(loop.WaitUntil([&] { return three.IsCompleted(); }));
    EXPECT_EQ(Code(three.Get().first), 200);
    ASSERT_EQ(three.Get().second.size(), 3u);
    // The result closes the gap left by b: the ids a, b, c, d give a, c, d, and index 1 is c.
    // Positions in the result therefore do not match positions in the ids asked for.
    EXPECT_EQ(three.Get().second[1]->GUID(), Id("c"));

    service.Route(kit::GetCardPath({Id("e")}), Reply{.status = 503});
    const auto failed = R::CardInformation(configs, {Id("e")});
    ASSERT_TRUE(loop.WaitUntil([&] { return failed.IsCompleted(); }));
    // A card that cannot be built is dropped under a 200, but a failed read of the cards is
    // reported with its own status and an empty list.
    EXPECT_EQ(Code(failed.Get().first), 503);
    EXPECT_TRUE(failed.Get().second.empty());
}

TEST_F(PackRequestsTest, AnOpeningAnsweredAfterALogoutLeavesTheCachesAlone) {
    ServeOwnedPacks({ServePack("p")});
    const CardList cards{Owned(kit::MatchCard(Id("c1"), CardRarity::RARE, MatchCardType::GOLAZO))};
    // The card's read is served, so its absence at the end is not caused by a failed read.
    service.Route(kit::GetCardPath({Id("c1")}), Answer(cards));
    Reply held = Answer(std::vector{kit::PackOpen(Id("p"), cards, 0, 0, {})});
    held.hold = true;
    service.Route(kit::OPEN_PACK_PATH + Id("p"), held);
    CallbackRecorder<RequestStatus, R::CardList, CardPackDataContainer> recorder;
    // Open returns a finished answer, so the request is started directly here, which leaves room
    // to clear the caches while the reply is held.
    R::RequestOpenCardPack(Id("p"), recorder.Callback());
    // Both conditions are needed: the call count shows that the opening was sent, and the one
    // request in flight shows that its reply is still held.
    ASSERT_TRUE(loop.WaitUntil([&] { return Calls(kit::OPEN_PACK_PATH + Id("p")) == 1 && service.InFlight() == 1; }));
    // The caches are cleared between the sending and the answer. Done earlier or later, the
    // opening would not see a change while it was waiting.
    CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    const auto answer = recorder.Calls()[0].arguments;
    // The server did open the pack, so the status is 200, but the card list stays empty because
    // the answer belongs to the state before the clearing.
    EXPECT_EQ(Code(std::get<0>(answer)), 200);
    EXPECT_TRUE(std::get<1>(answer).empty());
    // Neither cache step of a normal opening is taken: the pack is not removed from the pack list
    // and c1 is not added to the cards.
    EXPECT_TRUE(InventoryManager::CardPacks()->Contains(Id("p")));
    EXPECT_FALSE(InventoryManager::Cards()->Contains(Id("c1")));
}

}  // namespace
}  // namespace client_data::inventory
