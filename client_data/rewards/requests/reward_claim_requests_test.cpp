// The claims of the reward requests end to end, with what they show: the
// spin, the opened pack and its cards, and a logout while the answer is on
// its way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/rewards/requests/reward_requests_e2e_fixture.h"

namespace client_data::rewards::requests::test {
namespace {

// ---- claims and what they show ----

TEST_F(ClaimRequestsTest, TheClaimSendsTheReferenceAndShowsNothingOrTheSpin) {
    // A claim that answers neither an opened pack nor a spin is still a success; its content is an
    // empty container, not an error.
    ServeClaim(kit::ClaimAnswer({}));
    const auto [status, nothing] = Claim(ClaimReferenceDataContainer(Id("m"), 1, 2));
    EXPECT_EQ(Code(status), 200);
    EXPECT_FALSE(nothing.HasOpenedPack() || nothing.HasSpinner() || nothing.HasInventoryPack());
    const auto bodies = Bodies(kit::CLAIM_REWARD_PATH);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_THAT(bodies[0], HasSubstr("\"id\":\"" + Id("m") + "\""));
    EXPECT_THAT(bodies[0], HasSubstr("\"rewards\":[{\"levelindex\":1,\"rewarddefinitionindex\":2}]"));

    ServeClaim(kit::ClaimAnswer({.spunSpinner = kit::SpinnerRecord(Id("s"), Me(), "wheel", {}, 0), .segmentIndex = 3}));
    const auto [spun, spin] = Claim(ClaimReferenceDataContainer(Id("m"), 0, 0));
    EXPECT_EQ(Code(spun), 200);
    EXPECT_TRUE(spin.HasSpinner());
    EXPECT_EQ(spin.SpinnerSegmentIndex(), 3);
    EXPECT_FALSE(spin.HasOpenedPack());

    // The answer is awaited under the name of the specific claim, since RequestClaimFirstReward
    // forwards to it with level 0 and reward 0 and has no name of its own on the queue.
    const auto [first, claimed] = Answer<RewardContentDataContainer>(
        "RequestClaimSpecificReward", [this](auto callback) { R::RequestClaimFirstReward(Id("m"), callback); });
    EXPECT_EQ(Code(first), 200);
    // Zero indices are left out of the body, so level 0 and reward 0 go out as an empty object,
    // where 1 and 2 above were written out.
    EXPECT_THAT(Bodies(kit::CLAIM_REWARD_PATH).back(), HasSubstr("\"rewards\":[{}]")) << "level 0, reward 0";
}

TEST_F(ClaimRequestsTest, AnOpenedPackShowsAsThePackAndASpinBesideItIsNotShown) {
    ServePack(Id("p"));
    // The answer holds both a pack and a spin. GetRewardContent looks for the pack first and
    // returns on it, so the spin must not show. With 0 cash and 5 coins, the coins make the one
    // card: a zero amount adds none.
    auto answer = kit::ClaimAnswer({.spunSpinner = kit::SpinnerRecord(Id("s"), Me(), "wheel", {}, 0), .segmentIndex = 3});
    answer->OpenedPack = inv::PackOpen(Id("p"), {}, 0, 5, {});
    ServeClaim(answer);
    const auto [status, content] = Claim(ClaimReferenceDataContainer(Id("m"), 0, 0));
    EXPECT_EQ(Code(status), 200);
    EXPECT_TRUE(content.HasOpenedPack());
    EXPECT_FALSE(content.HasSpinner());
    EXPECT_EQ(content.PackGUID(), Id("p"));
    EXPECT_EQ(content.Pack().GUID(), Id("p"));
    EXPECT_THAT(Shown(content.PackCards()), ElementsAre("coins 5"));
}

TEST_F(ClaimRequestsTest, AClubInTheAnswerRaisesTheTutorialRefreshOnceBeforeTheContentIsBuilt) {
    test_kit::client_data::EventCounter refreshes(events::SubscribableEventManager::OnTutorialRefresh());
    auto pack = inv::Pack(Id("p"));
    pack->Owner = Me();
    pack->Timestamp = ServerTime::UtcNow();
    Reply held = test_kit::player_data::Answer(inv::PackList{pack});
    // Holding the pack read stops the claim between the event and the finished content, the moment
    // at which the order of the two can be seen.
    held.hold = true;
    service.Route(inv::GetPackPath({Id("p")}), held);
    auto answer = kit::ClaimAnswer({.club = test_kit::player_data::Club(Me(), {}, ServerTime::UtcNow())});
    answer->OpenedPack = inv::PackOpen(Id("p"), {}, 0, 5, {});
    ServeClaim(answer);

    CallbackRecorder<RequestStatus, RewardContentDataContainer> recorder;
    R::RequestClaimSpecificReward(ClaimReferenceDataContainer(Id("m"), 0, 0), recorder.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return service.InFlight() == 1 && refreshes.Count() == 1; }));
    EXPECT_EQ(recorder.Count(), 0u) << "raised while the pack is still being read";
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    // One more frame lets a second event, if one was raised, arrive before the count is compared.
    // The same is done after the failed claim below.
    loop.Frame();
    EXPECT_EQ(refreshes.Count(), 1);
    EXPECT_EQ(Code(std::get<0>(recorder.Calls()[0].arguments)), 200);

    // A failed claim raises nothing and answers its code alone.
    service.Route(kit::CLAIM_REWARD_PATH, Refusal());
    const auto [code, empty] = Claim(ClaimReferenceDataContainer(Id("m"), 0, 0));
    EXPECT_EQ(Code(code), 703);
    EXPECT_FALSE(HasAmount(code));
    EXPECT_FALSE(empty.HasOpenedPack());
    loop.Frame();
    EXPECT_EQ(refreshes.Count(), 1);
}

TEST_F(ClaimRequestsTest, APackShowsItsCardsCashCoinsAndPlayersInOrderAndWhatCannotBeBuilt) {
    // Each row opens cards and players of its own, none cached before.
    const auto match = [this](const char* id) { return inv::MatchCard(Id(id), CardRarity::RARE, MatchCardType::GOLAZO); };
    const auto draft = [this](const char* id) { return inv::DraftCard(Id(id), CardRarity::COMMON); };
    const auto serveCards = [this](const inv::CardList& cards, std::vector<std::string> ids) {
        service.Route(inv::GetCardPath(ids), test_kit::player_data::Answer(cards));
    };
    // The middle card is made as neither a match nor a draft card, and it is the one that cannot
    // be built. Its row expects d1 and d3 with code 200: a single failing card drops out quietly,
    // in contrast to a failed read of the whole list.
    const inv::CardList three{match("d1"), inv::Card(Id("d2"), CardType::DEFAULT, CardRarity::RARE), draft("d3")};
    struct Row {
        const char* name;
        std::string pack;
        inv::CardList cards;
        std::uint32_t cash;
        std::uint32_t coins;
        std::vector<std::string> players;
        std::function<void()> serve;
        int code;
        std::vector<std::string> shown;
        bool opened;
    };
    // The rows separate failures that keep the content from those that drop it. A failing player
    // ends the list but keeps what came before it, along with the pack. A failed pack look-up or a
    // failed bulk read of the cards answers the code with nothing shown, not even the 7 cash that
    // both of those rows carry.
    const std::vector<Row> rows{
        {"nothing at all", "p1", {}, 0, 0, {}, {}, 200, {}, true},
        {"coins only", "p2", {}, 0, 5, {}, {}, 200, {"coins 5"}, true},
        {"cards, cash, coins and players", "p3", {match("c1"), draft("c3")}, 500, 200, {Id("n1")},
         [&] {
             serveCards({match("c1"), draft("c3")}, {Id("c1"), Id("c3")});
             ServePlayers({OpenedPlayer("n1")});
         },
         200, {"card " + Id("c1"), "card " + Id("c3"), "cash 500", "coins 200", "player " + Id("n1")}, true},
        {"one of three cards failing", "p4", three, 0, 0, {},
         [&] { serveCards(three, {Id("d1"), Id("d2"), Id("d3")}); }, 200, {"card " + Id("d1"), "card " + Id("d3")},
         true},
        {"the second of three players failing", "p5", {}, 7, 0, {Id("q1"), Id("q2"), Id("q3")},
         [&] {
             // Players expire at once: each is read again for its record.
             expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"PlayerData", 0.0}}));
             // The first route answers the read of the three together, the other two the single
             // reads that follow because the records expire at once. With q1 served and q2 refused
             // with 503, the result is the cash card, q1 and the code 503, and q3 gets no single
             // read.
             ServePlayers({OpenedPlayer("q1"), OpenedPlayer("q2"), OpenedPlayer("q3")});
             ServePlayers({OpenedPlayer("q1")});
             service.Route(test_kit::player_data::GetPlayerPath({Id("q2")}), Reply{.status = 503});
         },
         503, {"cash 7", "player " + Id("q1")}, true},
        {"a failed card bulk read", "p6", {match("e1")}, 7, 9, {Id("n1")},
         [&] { service.Route(inv::GetCardPath({Id("e1")}), Reply{.status = 504}); }, 504, {}, false},
        {"a failed pack look-up", "missing", {}, 7, 0, {},
         [&] { service.Route(inv::GetPackPath({Id("missing")}), Reply{.status = 500}); }, 500, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.pack != "missing") ServePack(Id(row.pack));
        if (row.serve) row.serve();
        auto answer = kit::ClaimAnswer({});
        answer->OpenedPack = inv::PackOpen(Id(row.pack), row.cards, row.cash, row.coins, row.players);
        ServeClaim(answer);
        const auto [status, content] = Claim(ClaimReferenceDataContainer(Id("m"), 0, 0));
        EXPECT_EQ(Code(status), row.code);
        EXPECT_EQ(content.HasOpenedPack(), row.opened);
        EXPECT_EQ(Shown(content.PackCards()), row.shown);
        // Without an opened pack there is no pack to ask for its id.
        if (row.opened) {
            EXPECT_EQ(content.Pack().GUID(), Id(row.pack));
        }
    }
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerPath({Id("q3")})), 0u) << "the players after a failing one";
}

// A logout while the answer is on its way: the claim's stores are dropped, and
// nothing of the opened pack reaches the next user's caches either.
TEST_F(ClaimRequestsTest, AClaimOrAPromoCodeAnsweredAfterALogoutLeavesNoTraceInTheCaches) {
    test_kit::client_data::EventCounter refreshes(events::SubscribableEventManager::OnTutorialRefresh());
    struct Row {
        const char* tag;
        std::string path;
        std::function<Reply(std::shared_ptr<::Message::Services::InventoryItem::PackOpenResponse>)> answer;
        std::function<void(R::ContentCallback)> send;
    };
    // Both requests use the same presentation of an opened pack, but each notes the cache
    // generation in its own body, so both guards are tested. Only the claim's answer carries a
    // club, which could raise the tutorial refresh.
    const std::vector<Row> rows{
        {"RequestClaimSpecificReward", kit::CLAIM_REWARD_PATH,
         [this](auto opened) {
             auto answer = kit::ClaimAnswer({.club = test_kit::player_data::Club(Me(), {}, ServerTime::UtcNow())});
             answer->OpenedPack = std::move(opened);
             return test_kit::player_data::Answer(std::vector{answer});
         },
         [this](R::ContentCallback callback) {
             R::RequestClaimSpecificReward(ClaimReferenceDataContainer(Id("m"), 0, 0), std::move(callback));
         }},
        {"RequestRedeemPromoCode", REDEEM_PATH,
         [](auto opened) {
             auto answer = std::make_shared<::Message::Services::GameAccount::PromoCodeResponse>();
             answer->OpenedPack = std::move(opened);
             return test_kit::player_data::Answer(std::vector{answer});
         },
         [](R::ContentCallback callback) { R::RequestRedeemPromoCode("WIN", std::move(callback)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        // Ids of the row's own keep the two requests apart: a record or a call left by the claim
        // cannot be taken for one of the promo code.
        const std::string pack = Id(std::string("pack of ") + row.tag);
        const std::string card = Id(std::string("card of ") + row.tag);
        const std::string player = Id(std::string("player of ") + row.tag);
        // The pack, the card and the player all have a route that would answer. If they are still
        // absent from the caches at the end, it is because they were not asked for, not because a
        // read failed.
        ServePack(pack);
        const inv::CardList cards{inv::Card(card, CardType::DEFAULT, CardRarity::RARE)};
        service.Route(inv::GetCardPath({card}), test_kit::player_data::Answer(cards));
        ServePlayers({OpenedPlayer(player)});
        Reply held = row.answer(inv::PackOpen(pack, cards, 0, 5, {player}));
        held.hold = true;
        service.Route(row.path, held);

        CallbackRecorder<RequestStatus, RewardContentDataContainer> recorder;
        row.send(recorder.Callback());
        // The claim itself, held: the documents read before it are in flight for a moment too, and a
        // logout then would fail the claim before it is sent.
        ASSERT_TRUE(loop.WaitUntil([&] { return Calls(row.path) == 1 && service.InFlight() == 1; }));
        // Clearing moves the generation on, so the number the waiting request noted before sending
        // no longer matches when its answer comes.
        network::cache::registry::CacheManager::ClearAllCaches();
        service.Release();
        ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        loop.Frame();

        const auto [status, content] = recorder.Calls()[0].arguments;
        // The service did carry out the request, so the code stays 200; it is the content that is
        // withheld.
        EXPECT_EQ(Code(status), 200);
        EXPECT_FALSE(content.HasOpenedPack() || content.HasSpinner() || content.HasInventoryPack());
        std::shared_ptr<inventory::CardPackData> packEntry;
        EXPECT_FALSE(inventory::InventoryManager::CardPacks()->TryGet(pack, packEntry));
        std::shared_ptr<inventory::CardData> cardEntry;
        EXPECT_FALSE(inventory::InventoryManager::Cards()->TryGet(card, cardEntry));
        std::shared_ptr<player::data::PlayerData> playerEntry;
        EXPECT_FALSE(player::data::PlayerManager::Players()->TryGet(player, playerEntry));
        // The guard has to act before the reads, not tidy up after them, so no call may have gone
        // out for any of the three.
        EXPECT_EQ(Calls(inv::GetPackPath({pack})) + Calls(inv::GetCardPath({card})) +
                      Calls(test_kit::player_data::GetPlayerPath({player})),
                  0u);
    }
    // The claim returns at the generation check, which stands before the event, so the club in its
    // answer raises nothing for the next user.
    EXPECT_EQ(refreshes.Count(), 0) << "the club the claim answered was not stored";
}

}  // namespace
}  // namespace client_data::rewards::requests::test
