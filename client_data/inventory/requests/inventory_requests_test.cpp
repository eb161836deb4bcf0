// The inventory requests end to end: on the headless loop, through the
// request frame, against the loopback inventory-item, player, team and club
// services and the configuration double. The shape (tags, sign-in, bundles)
// and the reads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client_data/inventory/requests/inventory_requests_fixture.h"

namespace client_data::inventory {
namespace {

// ---- the shape ----

TEST_F(InventoryRequestsTest, EveryRequestAnswersOnceOnTheMainThreadUnderItsTag) {
    ServeOwnedCards(Mixed());
    // The first request waits for the owned list until its start notice is
    // delivered; later ones read the cached list and start and end between
    // two deliveries, which leaves only the finish notice.
    Reply owned = test_kit::player_data::Answer(Mixed());
    // The reply stays at the service until Release is called inside the loop. Only the first row
    // does that, and it must do so before it waits for its callback, or that wait could not end.
    owned.hold = true;
    service.Route(kit::GET_CARD_BY_OWNER_PATH + Me(), owned);
    struct Row {
        const char* tag;
        std::function<void(R::IntCallback)> request;
    };
    const std::vector<Row> rows{
        {"RequestGetCardAmount", [](R::IntCallback callback) { R::RequestGetCardAmount(callback); }},
        {"RequestGetEnergyBoosterAmount", [](R::IntCallback callback) { R::RequestGetEnergyBoosterAmount(callback); }},
        {"RequestGetTeamBoostCost",
         [](R::IntCallback callback) { R::RequestGetTeamBoostCost(BoosterCardType::ENERGY, callback); }},
    };
    // One recorder serves all rows, while the lines it delivers are gathered anew for each row. A
    // notice that one row left undelivered would therefore show up in the next row's lines.
    test_kit::client_data::FrameEventRecorder events;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        CallbackRecorder<RequestStatus, std::int32_t> recorder;
        std::vector<std::string> lines;
        // Each delivery brings only a portion of the notices, so the portions are appended to
        // lines and the checks at the end of the row see them together.
        const auto deliver = [&] {
            for (const std::string& line : events.Deliver()) lines.push_back(line);
        };
        row.request(recorder.Callback());
        // The first row is recognised by its address. This works because row is a reference into
        // rows; with a loop variable taken by value the addresses would differ and the held reply
        // would never be released.
        if (&row == &rows.front()) {
            // Notices are delivered on every pass of the wait, not just after it, so the start
            // notice is picked up while the owned read is still held at the service.
            ASSERT_TRUE(loop.WaitUntil([&] {
                deliver();
                return service.InFlight() == 1;
            }));
            // This last delivery before the release catches a start notice raised in the same pass
            // in which the read reached the service.
            deliver();
            service.Release();
        }
        ASSERT_TRUE(loop.WaitUntil([&] {
            deliver();
            return recorder.Count() > 0;
        }));
        // One more frame after the first callback gives a second callback or a late finish notice
        // the chance to appear before the calls are counted.
        loop.Frame();
        deliver();
        const auto calls = recorder.Calls();
        ASSERT_EQ(calls.size(), 1u);
        // The test body itself drives the loop, so its own thread is the main thread that the
        // callback has to arrive on.
        EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
        EXPECT_EQ(CallerOf(std::get<0>(calls[0].arguments)), row.tag);
        EXPECT_THAT(lines, ::testing::Contains("finished false"));
        // Only the held first row is sure to show its start notice, so the later rows are checked
        // for the finish notice alone.
        if (&row == &rows.front()) {
            EXPECT_THAT(lines, ::testing::Contains("triggered " + std::string(row.tag) + " false"));
        }
    }
}

TEST_F(InventoryRequestsTest, SignedOutTheCheckingRequestsAnswer401WithoutATrackedRequest) {
    // Clearing the identifier is what signs the user out here; the manager made by the fixture is
    // left in place, so the 401 answers below come from the missing identity.
    callbacks::MyIdentifier::Clear();
    test_kit::client_data::FrameEventRecorder events;
    const auto card = AnswerOf<RequestStatus, R::Card>(loop, [](R::CardCallback callback) {
        R::RequestGetCard("x", callback);
    });
    EXPECT_EQ(Code(std::get<0>(card)), 401);
    EXPECT_EQ(std::get<1>(card), nullptr);
    // The requests that would change something on the server are checked too: a boost and a merge
    // both end with 401 before anything is sent.
    EXPECT_EQ(Status([](R::StatusCallback callback) { R::RequestUseTeamBoost(BoosterCardType::ENERGY, false, callback); }),
              401);
    EXPECT_EQ(Status([](R::StatusCallback callback) { R::RequestMergeDraftCard("d", callback); }), 401);
    loop.Frame();
    // The frame before this gives pending notices time to come out. An empty delivery then shows
    // that no start or finish was announced for the three refused requests.
    EXPECT_THAT(events.Deliver(), ::testing::IsEmpty());
    // The counts are unsigned, so a sum of zero means that neither path was called.
    EXPECT_EQ(Calls(BOOST_TEAM_PATH) + Calls(MERGE_PATH), 0u);
}

TEST_F(InventoryRequestsTest, AFailedBundleAnswersItsStatusAndTheBodyNeverRuns) {
    ServeOwnedCards(Mixed());
    ::Config::PlayerConfig::Clear();
    // The player configuration was cleared on the line above, so the request has to fetch it again
    // and meets this 503. With the document still held, the failing reply would not be asked for.
    config.Reply<::Config::PlayerConfig>(Reply{.status = 503});
    const auto list = AnswerOf<RequestStatus, std::vector<EnergyBoosterDataContainer>>(
        loop, [](auto callback) { R::RequestGetEnergyBoosters(callback); });
    EXPECT_EQ(Code(std::get<0>(list)), 503);
    EXPECT_TRUE(std::get<1>(list).empty());
    // The owned cards are served and would have been read by the body. No read at all shows that
    // the request ended at its bundle, before the body.
    EXPECT_EQ(OwnedCardReads(), 0u);
}

TEST_F(InventoryRequestsTest, WithoutAManagerAReadAnswers401) {
    // The user stays signed in here and only the manager is taken away, yet the answer is the same
    // 401 as for a signed-out user.
    InventoryManager::MyInventory(nullptr);
    const auto amount = AnswerOf<RequestStatus, std::int32_t>(loop, [](auto callback) { R::RequestGetCardAmount(callback); });
    EXPECT_EQ(Code(std::get<0>(amount)), 401);
}

// ---- reads ----

TEST_F(InventoryRequestsTest, TypedListsAreSortedAndCountsCountCards) {
    ServeOwnedCards(Mixed());
    const auto energy = AnswerOf<RequestStatus, std::vector<EnergyBoosterDataContainer>>(
        loop, [](auto callback) { R::RequestGetEnergyBoosters(callback); });
    EXPECT_EQ(Code(std::get<0>(energy)), 200);
    // ElementsAre checks the order as well as the content, so this pins the sorting of the
    // boosters: e2, then e3, then e1.
    EXPECT_THAT(Guids(std::get<1>(energy)), ElementsAre(Id("e2"), Id("e3"), Id("e1")));
    const auto match = AnswerOf<RequestStatus, std::vector<MatchCardDataContainer>>(
        loop, [](auto callback) { R::RequestGetMatchCards(callback); });
    EXPECT_THAT(Guids(std::get<1>(match)), ElementsAre(Id("m2"), Id("m1")));
    const auto draft = AnswerOf<RequestStatus, std::vector<DraftCardDataContainer>>(
        loop, [](auto callback) { R::RequestGetDraftCards(callback); });
    EXPECT_THAT(Guids(std::get<1>(draft)), ElementsAre(Id("d1")));

    struct Row {
        const char* name;
        std::function<void(R::IntCallback)> request;
        int count;
    };
    const std::vector<Row> rows{
        {"energy", [](auto callback) { R::RequestGetEnergyBoosterAmount(callback); }, 3},
        {"morale", [](auto callback) { R::RequestGetMoraleBoosterAmount(callback); }, 0},
        {"healing", [](auto callback) { R::RequestGetHealingBoosterAmount(callback); }, 1},
        {"match", [](auto callback) { R::RequestGetMatchCardAmount(callback); }, 2},
        {"all", [](auto callback) { R::RequestGetCardAmount(callback); }, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto answer = AnswerOf<RequestStatus, std::int32_t>(loop, row.request);
        // A type with no cards is a success with the count 0, as the morale row shows, and not a
        // miss.
        EXPECT_EQ(Code(std::get<0>(answer)), 200);
        EXPECT_EQ(std::get<1>(answer), row.count);
    }
    // Three lists and five counts were asked for, and one owned read served all eight. The total
    // of 7 is 3 energy, 1 healing, 2 match cards and the draft card, which has no row of its own.
    EXPECT_EQ(OwnedCardReads(), 1u);
}

TEST_F(InventoryRequestsTest, AFailedOwnedReadGivesItsStatusAndAnEmptyList) {
    // The service's own code has to come through unchanged, which is why the reply uses 502, a
    // value the other answers in this test file do not produce.
    service.Route(kit::GET_CARD_BY_OWNER_PATH + Me(), Reply{.status = 502});
    const auto energy = AnswerOf<RequestStatus, std::vector<EnergyBoosterDataContainer>>(
        loop, [](auto callback) { R::RequestGetEnergyBoosters(callback); });
    EXPECT_EQ(Code(std::get<0>(energy)), 502);
    EXPECT_TRUE(std::get<1>(energy).empty());
}

TEST_F(InventoryRequestsTest, OneCardOwnedOrAny) {
    // This card belongs to another user and is not in the owned list, but the service can still
    // give it by id. The two requests below differ exactly in whether that is enough.
    auto foreign = Owned(kit::MatchCard(Id("f"), CardRarity::RARE, MatchCardType::GOLAZO), Id("other"));
    ServeOwnedCards(Mixed());
    service.Route(kit::GetCardPath({Id("f")}), Answer(CardList{foreign}));

    const auto owned = AnswerOf<RequestStatus, R::Card>(loop, [this](auto callback) { R::RequestGetCard(Id("m1"), callback); });
    EXPECT_EQ(Code(std::get<0>(owned)), 200);
    ASSERT_NE(std::get<1>(owned), nullptr);
    EXPECT_EQ(std::get<1>(owned)->GUID(), Id("m1"));

    const auto other = AnswerOf<RequestStatus, R::Card>(loop, [this](auto callback) { R::RequestGetCard(Id("f"), callback); });
    // The owned request answers 704 for a card outside the user's list, even though the card's own
    // read is routed and would succeed.
    EXPECT_EQ(Code(std::get<0>(other)), 704);
    const auto any = AnswerOf<RequestStatus, R::Card>(loop, [this](auto callback) { R::RequestGetAnyCard(Id("f"), callback); });
    EXPECT_EQ(Code(std::get<0>(any)), 200);
    ASSERT_NE(std::get<1>(any), nullptr);
    EXPECT_EQ(std::get<1>(any)->GetCardType(), CardType::MATCH);
    const auto empty = AnswerOf<RequestStatus, R::Card>(loop, [](auto callback) { R::RequestGetAnyCard("", callback); });
    // An empty id is refused with 400 instead of being looked up, which sets it apart from the 704
    // of an id that is not owned.
    EXPECT_EQ(Code(std::get<0>(empty)), 400);
}

TEST_F(InventoryRequestsTest, OneMatchCardMustMatchTypeAndRarity) {
    ServeOwnedCards(Mixed());
    const auto hit = AnswerOf<RequestStatus, R::Card>(loop, [](auto callback) {
        R::RequestGetOneMatchCardByTypeRarity(MatchCardType::GOLAZO, CardRarity::RARE, callback);
    });
    EXPECT_EQ(Code(std::get<0>(hit)), 200);
    ASSERT_NE(std::get<1>(hit), nullptr);
    EXPECT_EQ(std::get<1>(hit)->GUID(), Id("m2"));
    // The first pass asks for a GOLAZO card in a rarity the user does not own, so a match on the
    // type alone is not enough. The second asks for DEFAULT in both fields.
    for (const auto rarity : {CardRarity::COMMON, CardRarity::DEFAULT}) {
        // DEFAULT, DEFAULT is what the empty record carries: still a miss.
        const auto type = rarity == CardRarity::DEFAULT ? MatchCardType::DEFAULT : MatchCardType::GOLAZO;
        const auto miss = AnswerOf<RequestStatus, R::Card>(loop, [type, rarity](auto callback) {
            R::RequestGetOneMatchCardByTypeRarity(type, rarity, callback);
        });
        EXPECT_EQ(Code(std::get<0>(miss)), 704);
        // A miss still hands over a card object, one with an empty GUID. Callers have to look at
        // the status or the GUID here, because a null check would not notice the miss.
        ASSERT_NE(std::get<1>(miss), nullptr);
        EXPECT_EQ(std::get<1>(miss)->GUID(), "");
    }
}

TEST_F(InventoryRequestsTest, TheMatchCardEffectComesFromTheTypesCachedRecord) {
    service.Route(kit::GET_MATCH_CARD_EFFECT_PATH,
                  Answer(std::vector{kit::MatchEffects(MatchCardType::GOLAZO, {{CardRarity::RARE, kit::MatchEffect(3)},
                                                                               {CardRarity::EPIC, kit::MatchEffect(5)}})}));
    struct Row {
        CardRarity rarity;
        int code;
        std::int32_t shown;  // -1: no record
    };
    // The record holds RARE and EPIC only. COMMON is therefore missing inside a record that was
    // found, and answers 800 with no effect instead of a zero effect.
    for (const Row& row : {Row{CardRarity::RARE, 200, 3}, Row{CardRarity::EPIC, 200, 5}, Row{CardRarity::COMMON, 800, -1}}) {
        SCOPED_TRACE(static_cast<int>(row.rarity));
        const auto effect = AnswerOf<RequestStatus, MatchCardEffectData::Container>(loop, [&row](auto callback) {
            R::RequestGetMatchCardEffect(MatchCardType::GOLAZO, row.rarity, callback);
        });
        EXPECT_EQ(Code(std::get<0>(effect)), row.code);
        // The row without a record ends here, since the checks below dereference the effect.
        if (row.shown < 0) {
            EXPECT_EQ(std::get<1>(effect), nullptr);
            continue;
        }
        ASSERT_NE(std::get<1>(effect), nullptr);
        EXPECT_EQ(std::get<1>(effect)->MatchCardType(), MatchCardType::GOLAZO);
        EXPECT_EQ(std::get<1>(effect)->CardRarity(), row.rarity);
        EXPECT_EQ(std::get<1>(effect)->DisplayValue(), row.shown);
    }
    const auto bodies = Bodies(kit::GET_MATCH_CARD_EFFECT_PATH);
    ASSERT_EQ(bodies.size(), 1u) << "one fetch for the type, the other rarities from its record";
    // The request body carries the type as the number of its enum value, not as its name.
    EXPECT_THAT(bodies[0], HasSubstr("\"type\":" + std::to_string(static_cast<int>(MatchCardType::GOLAZO))));
}

TEST_F(InventoryRequestsTest, ConfigurationAloneAnswersWithoutACall) {
    const auto basic = AnswerOf<RequestStatus, R::Card>(loop, [](auto callback) { R::RequestGetBasicTrainingCard(callback); });
    EXPECT_EQ(Code(std::get<0>(basic)), 200);
    // The cast gives a plain pointer to the object that basic holds, so it is valid only as long
    // as basic lives. A card of another class would give null and stop the test at the next check.
    const auto* training = dynamic_cast<const TrainingCardDataContainer*>(std::get<1>(basic).get());
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->GUID(), "basic-training");
    EXPECT_EQ(training->Rarity(), CardRarity::COMMON);
    EXPECT_EQ(training->GetTrainingCardType(), TrainingCardType::BASIC);

    const auto overflow = AnswerOf<RequestStatus, bool>(loop, [](auto callback) { R::RequestGetInventoryOverflowEnabled(callback); });
    EXPECT_EQ(Code(std::get<0>(overflow)), 200);
    EXPECT_TRUE(std::get<1>(overflow));
    const auto value = AnswerOf<RequestStatus, std::int64_t>(loop, [](auto callback) { R::RequestGetItemSellValue(callback); });
    EXPECT_EQ(Code(std::get<0>(value)), 200);
    EXPECT_EQ(std::get<1>(value), 25);
    EXPECT_EQ(OwnedCardReads(), 0u);
}

TEST_F(InventoryRequestsTest, TheInventoryLimitFailsWithTheBoardroomRead) {
    test_kit::player_data::AnswerClub(config);
    // Only the club read fails, and its 503 becomes the answer of the limit request, with 0 as the
    // value. A caller must check the status before using the number.
    service.Route(test_kit::player_data::GetClubPath({Me()}), Reply{.status = 503});
    const auto limit = AnswerOf<RequestStatus, std::int32_t>(loop, [](auto callback) { R::RequestGetInventoryLimit(callback); });
    EXPECT_EQ(Code(std::get<0>(limit)), 503);
    EXPECT_EQ(std::get<1>(limit), 0);

    // The failed read left no record: the next one reads the club again.
    service.Route(test_kit::player_data::GetClubPath({Me()}),
                  Answer(std::vector{test_kit::player_data::Club(Me(), {.boardroom = 2},
                                                                 network::core::time::ServerTime::UtcNow())}));
    const auto read = AnswerOf<RequestStatus, std::int32_t>(loop, [](auto callback) { R::RequestGetInventoryLimit(callback); });
    EXPECT_EQ(Code(std::get<0>(read)), 200);
    // Levels count from 1 while the list counts from 0, so level 2 reads entry 1, which is 75;
    // level 1 would read 50.
    EXPECT_EQ(std::get<1>(read), 75) << "level 2: the second level's entry of InventoryCardsMax {50, 75}";
}

TEST_F(InventoryRequestsTest, TheTeamBoostCostIsWhatTheSignedInTeamsStartingElevenNeeds) {
    // The members not changed below add nothing to either need, so only three of the eleven
    // players decide the costs.
    std::vector<test_kit::player_data::Member> members(11);
    members[0].energy = 0.5;
    members[1].energy = 0.25;
    // A morale of 0 is a need of 1, and 1 / 0.25 = 4 boosters. The fractions used here are exact
    // in binary, so the rounding up cannot add a booster through a tiny error.
    members[2].morale = 0;
    test_kit::player_data::ServeSquad(service, Me(), members);
    struct Row {
        BoosterCardType resource;
        std::int32_t cost;
    };
    // Energy need 0.5 + 0.75 = 1.25: ceil(1.25 / 0.25) = 5; morale need 1: 4.
    for (const Row& row : {Row{BoosterCardType::ENERGY, 5}, Row{BoosterCardType::MORALE, 4}}) {
        SCOPED_TRACE(static_cast<int>(row.resource));
        const auto cost = AnswerOf<RequestStatus, std::int32_t>(
            loop, [&row](auto callback) { R::RequestGetTeamBoostCost(row.resource, callback); });
        EXPECT_EQ(Code(std::get<0>(cost)), 200);
        EXPECT_EQ(std::get<1>(cost), row.cost);
    }
}

TEST_F(InventoryRequestsTest, SignedOutTheInventoryLimitFailsInsteadOfReadingNoClub) {
    // The club's configuration is served, so the failure below comes from the missing user and not
    // from a document that could not be read.
    test_kit::player_data::AnswerClub(config);
    callbacks::MyIdentifier::Clear();
    const auto limit = AnswerOf<RequestStatus, std::int32_t>(loop, [](auto callback) { R::RequestGetInventoryLimit(callback); });
    // This request answers 800 when signed out, unlike the requests that check the sign-in
    // themselves and answer 401.
    EXPECT_EQ(Code(std::get<0>(limit)), 800);
    EXPECT_EQ(std::get<1>(limit), 0);
}

}  // namespace
}  // namespace client_data::inventory
