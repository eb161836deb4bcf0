// The inventory requests end to end: on the headless loop, through the
// request frame, against the loopback inventory-item, player, team and club
// services and the configuration double. The shape first (tags, sign-in,
// bundles), then the reads, the three card uses, the packs and the opening,
// the sale, the merge and the invalidation, and stores after a logout.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/card/card_document.h"
#include "network/config/card/card_kinds.h"
#include "network/config/economy/pack_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team.h"
#include "network/config/team/team_document.h"
#include "network/config/platform/translation_document.h"
#include "network/core/message/network_response.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/inventory_item/packs.h"
#include "network/routing/frame/call_path.h"
#include "network/routing/services/config_routing.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/cache/recording_map_listener.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/inventory/card_effects.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_opening.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/translation_map.h"
#include "testing/player_data/squad.h"
#include "testing/rules/currency_documents.h"

namespace client_data::inventory {
namespace {

using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using player::data::PlayerManager;
using test_kit::client_data::AnswerOf;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::HeadlessLoop;
using test_kit::http::Reply;
using test_kit::player_data::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using R = InventoryRequests;
using PlayerMapListener = test_kit::cache::RecordingMapListener<PlayerManager::PlayerMap::Listener>;
using test_kit::inventory::CardList;
namespace kit = test_kit::inventory;
namespace Messages = ::Message::Services::InventoryItem;

const std::string BOOST_TEAM_PATH = "/api/inventoryitem/boostteam";
const std::string SPECIAL_ABILITY_PATH = "/api/inventoryitem/usespecialabilitycard";
const std::string MERGE_PATH = "/api/inventoryitem/mergedraftcard";
const std::string SELL_PATH = "/api/inventoryitem/sellcard/";

using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
template <class T>
std::vector<std::string> Guids(const std::vector<T>& cards) {
    std::vector<std::string> ids;
    for (const auto& card : cards) ids.push_back(card.GUID());
    return ids;
}

class InventoryRequestsTest : public kit::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        ClearDocuments();
        test_kit::player_data::ServeEmptyTranslationMap(service, config);
        config.Answer<::Config::PlayerConfig>(
            ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::ContainerPlayerConfig()));
        auto cards = std::make_shared<::Config::CardConfigResponse>();
        cards->SellCashValue = 25;
        cards->InventoryMaxOverflow = true;
        cards->TrainingCards = std::make_shared<::Config::TrainingCardValues>();
        cards->TrainingCards->BasicTrainingCard = "basic-training";
        // A team boost card is worth 0.25 of a resource, twice that for the need.
        cards->BoosterCards = std::make_shared<::Config::BoosterCardValues>();
        for (auto* values : {&cards->BoosterCards->ResourceTeamBoost, &cards->BoosterCards->HealingTeamBoost}) {
            *values = std::make_shared<::Config::TeamBoostValues>();
            (*values)->CardBaseValue = 0.25;
            (*values)->ValueEffectiveness = 2;
        }
        config.Answer<::Config::CardConfig>(cards);
        manager = SignIn();
    }
    void TearDown() override {
        team::data::TeamManager::SetAliases(nullptr);
        ClearDocuments();
        InventoryTest::TearDown();
    }
    static void ClearDocuments() {
        test_kit::player_data::ClearTranslationMap();
        ::Config::PlayerConfig::Clear();
        ::Config::CardConfig::Clear();
    }

    std::shared_ptr<CardResponse> Energy(std::string id, CardRarity rarity) {
        return Owned(kit::BoosterCard(Id(id), rarity, BoosterCardType::ENERGY, BoosterCardTargetType::PLAYER, 0.5));
    }
    std::shared_ptr<CardResponse> Healing(std::string id, CardRarity rarity) {
        return Owned(kit::BoosterCard(Id(id), rarity, BoosterCardType::HEALING, BoosterCardTargetType::PLAYER, 2));
    }
    std::shared_ptr<CardResponse> Match(std::string id, CardRarity rarity, MatchCardType type) {
        return Owned(kit::MatchCard(Id(id), rarity, type));
    }
    // A mixed inventory: three energy boosters, a healing booster, two match
    // cards and a draft card, in this owned order.
    CardList Mixed() {
        return {Energy("e1", CardRarity::RARE),     Energy("e2", CardRarity::COMMON),
                Match("m1", CardRarity::EPIC, MatchCardType::GOLAZO), Healing("h1", CardRarity::EPIC),
                Energy("e3", CardRarity::COMMON),   Match("m2", CardRarity::RARE, MatchCardType::GOLAZO),
                Owned(kit::DraftCard(Id("d1"), CardRarity::COMMON))};
    }
    // "<code> <values>" of a status callback.
    int Status(const std::function<void(R::StatusCallback)>& request) {
        return Code(std::get<0>(AnswerOf<RequestStatus>(loop, request)));
    }
    std::shared_ptr<player::data::PlayerResponse> HeldPlayer(const std::string& id) {
        std::shared_ptr<player::data::PlayerData> player;
        std::shared_ptr<player::data::PlayerResponse> held;
        if (PlayerManager::Players()->TryGet(id, player)) player->TryGetCachedResponse(held);
        return held;
    }

    // The user's team shows as FRANCE: its players are stored as Jean Dupont
    // of FRANCE (one player per alias fetch).
    void UseAliases() {
        service.Route(test_kit::player_data::GetTeamAliasPath(Me()),
                      test_kit::player_data::TeamAliasAnswer(
                          Me(), {test_kit::player_data::Alias(Me(), std::nullopt, ::Enum::Services::Player::Nationality::FRANCE)}));
        service.Route(test_kit::player_data::GET_PLAYER_NAME_ALIAS_PATH,
                      std::vector<Reply>{test_kit::player_data::NameAliasAnswer({"Jean"}),
                                         test_kit::player_data::NameAliasAnswer({"Dupont"})});
        team::data::TeamManager::SetAliases(std::make_shared<team::aliases::TeamAliasCollectionData>(Me()));
    }
    static std::string NameOf(const std::shared_ptr<player::data::PlayerResponse>& player) {
        if (!player) return "<none>";
        return player->FirstName.value_or("-") + " " + player->LastName.value_or("-") +
               (player->Nationality == ::Enum::Services::Player::Nationality::FRANCE ? " FRANCE" : " other");
    }

    // Fetches the owned card list through a request.
    void Load() {
        const auto amount = AnswerOf<RequestStatus, std::int32_t>(loop, [](auto callback) { R::RequestGetCardAmount(callback); });
        ASSERT_EQ(Code(std::get<0>(amount)), 200);
    }

    HeadlessLoop loop;
    std::shared_ptr<InventoryManager> manager;
};

// ---- the shape ----

TEST_F(InventoryRequestsTest, EveryRequestAnswersOnceOnTheMainThreadUnderItsTag) {
    ServeOwnedCards(Mixed());
    // The first request waits for the owned list until its start notice is
    // delivered; later ones read the cached list and start and end between
    // two deliveries, which leaves only the finish notice.
    Reply owned = test_kit::player_data::Answer(Mixed());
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
    test_kit::client_data::FrameEventRecorder events;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        CallbackRecorder<RequestStatus, std::int32_t> recorder;
        std::vector<std::string> lines;
        const auto deliver = [&] {
            for (const std::string& line : events.Deliver()) lines.push_back(line);
        };
        row.request(recorder.Callback());
        if (&row == &rows.front()) {
            ASSERT_TRUE(loop.WaitUntil([&] {
                deliver();
                return service.InFlight() == 1;
            }));
            deliver();
            service.Release();
        }
        ASSERT_TRUE(loop.WaitUntil([&] {
            deliver();
            return recorder.Count() > 0;
        }));
        loop.Frame();
        deliver();
        const auto calls = recorder.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
        EXPECT_EQ(CallerOf(std::get<0>(calls[0].arguments)), row.tag);
        EXPECT_THAT(lines, ::testing::Contains("finished false"));
        if (&row == &rows.front()) {
            EXPECT_THAT(lines, ::testing::Contains("triggered " + std::string(row.tag) + " false"));
        }
    }
}

TEST_F(InventoryRequestsTest, SignedOutTheCheckingRequestsAnswer401WithoutATrackedRequest) {
    callbacks::MyIdentifier::Clear();
    test_kit::client_data::FrameEventRecorder events;
    const auto card = AnswerOf<RequestStatus, R::Card>(loop, [](R::CardCallback callback) {
        R::RequestGetCard("x", callback);
    });
    EXPECT_EQ(Code(std::get<0>(card)), 401);
    EXPECT_EQ(std::get<1>(card), nullptr);
    EXPECT_EQ(Status([](R::StatusCallback callback) { R::RequestUseTeamBoost(BoosterCardType::ENERGY, false, callback); }),
              401);
    EXPECT_EQ(Status([](R::StatusCallback callback) { R::RequestMergeDraftCard("d", callback); }), 401);
    loop.Frame();
    EXPECT_THAT(events.Deliver(), ::testing::IsEmpty());
    EXPECT_EQ(Calls(BOOST_TEAM_PATH) + Calls(MERGE_PATH), 0u);
}

TEST_F(InventoryRequestsTest, AFailedBundleAnswersItsStatusAndTheBodyNeverRuns) {
    ServeOwnedCards(Mixed());
    ::Config::PlayerConfig::Clear();
    config.Reply<::Config::PlayerConfig>(Reply{.status = 503});
    const auto list = AnswerOf<RequestStatus, std::vector<EnergyBoosterDataContainer>>(
        loop, [](auto callback) { R::RequestGetEnergyBoosters(callback); });
    EXPECT_EQ(Code(std::get<0>(list)), 503);
    EXPECT_TRUE(std::get<1>(list).empty());
    EXPECT_EQ(OwnedCardReads(), 0u);
}

TEST_F(InventoryRequestsTest, WithoutAManagerAReadAnswers401) {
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
        EXPECT_EQ(Code(std::get<0>(answer)), 200);
        EXPECT_EQ(std::get<1>(answer), row.count);
    }
    EXPECT_EQ(OwnedCardReads(), 1u);
}

TEST_F(InventoryRequestsTest, AFailedOwnedReadGivesItsStatusAndAnEmptyList) {
    service.Route(kit::GET_CARD_BY_OWNER_PATH + Me(), Reply{.status = 502});
    const auto energy = AnswerOf<RequestStatus, std::vector<EnergyBoosterDataContainer>>(
        loop, [](auto callback) { R::RequestGetEnergyBoosters(callback); });
    EXPECT_EQ(Code(std::get<0>(energy)), 502);
    EXPECT_TRUE(std::get<1>(energy).empty());
}

TEST_F(InventoryRequestsTest, OneCardOwnedOrAny) {
    auto foreign = Owned(kit::MatchCard(Id("f"), CardRarity::RARE, MatchCardType::GOLAZO), Id("other"));
    ServeOwnedCards(Mixed());
    service.Route(kit::GetCardPath({Id("f")}), Answer(CardList{foreign}));

    const auto owned = AnswerOf<RequestStatus, R::Card>(loop, [this](auto callback) { R::RequestGetCard(Id("m1"), callback); });
    EXPECT_EQ(Code(std::get<0>(owned)), 200);
    ASSERT_NE(std::get<1>(owned), nullptr);
    EXPECT_EQ(std::get<1>(owned)->GUID(), Id("m1"));

    const auto other = AnswerOf<RequestStatus, R::Card>(loop, [this](auto callback) { R::RequestGetCard(Id("f"), callback); });
    EXPECT_EQ(Code(std::get<0>(other)), 704);
    const auto any = AnswerOf<RequestStatus, R::Card>(loop, [this](auto callback) { R::RequestGetAnyCard(Id("f"), callback); });
    EXPECT_EQ(Code(std::get<0>(any)), 200);
    ASSERT_NE(std::get<1>(any), nullptr);
    EXPECT_EQ(std::get<1>(any)->GetCardType(), CardType::MATCH);
    const auto empty = AnswerOf<RequestStatus, R::Card>(loop, [](auto callback) { R::RequestGetAnyCard("", callback); });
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
    for (const auto rarity : {CardRarity::COMMON, CardRarity::DEFAULT}) {
        // DEFAULT, DEFAULT is what the empty record carries: still a miss.
        const auto type = rarity == CardRarity::DEFAULT ? MatchCardType::DEFAULT : MatchCardType::GOLAZO;
        const auto miss = AnswerOf<RequestStatus, R::Card>(loop, [type, rarity](auto callback) {
            R::RequestGetOneMatchCardByTypeRarity(type, rarity, callback);
        });
        EXPECT_EQ(Code(std::get<0>(miss)), 704);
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
    for (const Row& row : {Row{CardRarity::RARE, 200, 3}, Row{CardRarity::EPIC, 200, 5}, Row{CardRarity::COMMON, 800, -1}}) {
        SCOPED_TRACE(static_cast<int>(row.rarity));
        const auto effect = AnswerOf<RequestStatus, MatchCardEffectData::Container>(loop, [&row](auto callback) {
            R::RequestGetMatchCardEffect(MatchCardType::GOLAZO, row.rarity, callback);
        });
        EXPECT_EQ(Code(std::get<0>(effect)), row.code);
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
    EXPECT_THAT(bodies[0], HasSubstr("\"type\":" + std::to_string(static_cast<int>(MatchCardType::GOLAZO))));
}

TEST_F(InventoryRequestsTest, ConfigurationAloneAnswersWithoutACall) {
    const auto basic = AnswerOf<RequestStatus, R::Card>(loop, [](auto callback) { R::RequestGetBasicTrainingCard(callback); });
    EXPECT_EQ(Code(std::get<0>(basic)), 200);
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
    EXPECT_EQ(std::get<1>(read), 75) << "level 2: the second level's entry of InventoryCardsMax {50, 75}";
}

TEST_F(InventoryRequestsTest, TheTeamBoostCostIsWhatTheSignedInTeamsStartingElevenNeeds) {
    std::vector<test_kit::player_data::Member> members(11);
    members[0].energy = 0.5;
    members[1].energy = 0.25;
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
    test_kit::player_data::AnswerClub(config);
    callbacks::MyIdentifier::Clear();
    const auto limit = AnswerOf<RequestStatus, std::int32_t>(loop, [](auto callback) { R::RequestGetInventoryLimit(callback); });
    EXPECT_EQ(Code(std::get<0>(limit)), 800);
    EXPECT_EQ(std::get<1>(limit), 0);
}

// ---- card uses ----

TEST_F(InventoryRequestsTest, APlayerBoosterUsesTheFirstOwnedOfItsResource) {
    ServeOwnedCards({Healing("h1", CardRarity::EPIC), Healing("h2", CardRarity::COMMON)});
    auto answer = std::make_shared<Messages::BoosterCardUseResponse>();
    service.Route(kit::USE_BOOSTER_CARD_PATH, Answer(std::vector{answer}));
    EXPECT_EQ(Status([this](auto callback) { R::RequestUsePlayerBooster(BoosterCardType::HEALING, Id("p"), callback); }),
              200);
    ASSERT_EQ(Calls(kit::USE_BOOSTER_CARD_PATH), 1u);
    EXPECT_THAT(Bodies(kit::USE_BOOSTER_CARD_PATH)[0], HasSubstr("\"id\":\"" + Id("h1") + "\""));
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("h2")));

    EXPECT_EQ(Status([this](auto callback) { R::RequestUsePlayerBooster(BoosterCardType::MORALE, Id("p"), callback); }),
              704);
    test_kit::logging::LogCapture::Instance().Clear();
    EXPECT_EQ(Status([this](auto callback) { R::RequestUsePlayerBooster(BoosterCardType::DEFAULT, Id("p"), callback); }),
              800);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Unexpected BoosterCardType value: DEFAULT!"))
        << ::testing::PrintToString(test_kit::logging::LogCapture::Instance().All());

    service.Route(kit::USE_BOOSTER_CARD_PATH, Reply{.status = 409});
    EXPECT_EQ(Status([this](auto callback) { R::RequestUsePlayerBooster(BoosterCardType::HEALING, Id("p"), callback); }),
              409);
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("h2")));
    EXPECT_EQ(Calls(kit::USE_BOOSTER_CARD_PATH), 2u);
}

std::shared_ptr<Messages::TeamBoostResponse> BoostAnswer(std::vector<std::string> used,
                                                         test_kit::player_data::PlayerList players) {
    auto answer = std::make_shared<Messages::TeamBoostResponse>();
    answer->UsedCards = std::make_shared<std::vector<std::optional<std::string>>>(used.begin(), used.end());
    answer->BoostedPlayers = std::make_shared<test_kit::player_data::PlayerList>(std::move(players));
    return answer;
}

TEST_F(InventoryRequestsTest, ATeamBoostRemovesTheUsedCardsAndStoresThePlayers) {
    ServeOwnedCards(Mixed());
    Load();
    UseAliases();
    service.Route(BOOST_TEAM_PATH, Answer(std::vector{BoostAnswer({Id("e1"), Id("e2")}, {Player("b", Me(), 0.9)})}));
    // The names the player map is told of as the store happens: aliasing the
    // records in place after the store would show the map the service's names.
    auto seen = std::make_shared<std::vector<std::string>>();
    const auto listener = PlayerMapListener::Make();
    listener->SetAction([seen, raw = listener.get()](bool added) {
        if (!added) return;
        const auto reports = raw->Added();
        for (const auto& pair : reports.back()) seen->push_back(NameOf(pair.second));
    });
    PlayerManager::Players()->AddListener(listener, false);
    EXPECT_EQ(Status([](auto callback) { R::RequestUseTeamBoost(BoosterCardType::ENERGY, true, callback); }), 200);
    PlayerManager::Players()->RemoveListener(listener);
    EXPECT_THAT(*seen, ElementsAre("Jean Dupont FRANCE"));
    ASSERT_EQ(Calls(BOOST_TEAM_PATH), 1u);
    const std::string body = Bodies(BOOST_TEAM_PATH)[0];
    EXPECT_THAT(body, HasSubstr("\"id\":\"" + Me() + "\""));
    EXPECT_THAT(body, HasSubstr("\"carduselimit\":1"));
    EXPECT_THAT(body, HasSubstr("\"type\":1"));
    EXPECT_FALSE(InventoryManager::Cards()->Contains(Id("e1")));
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("m1"), Id("h1"), Id("e3"), Id("m2"), Id("d1")));
    ASSERT_NE(HeldPlayer(Id("b")), nullptr);
    EXPECT_DOUBLE_EQ(HeldPlayer(Id("b"))->Energy, 0.9);
    EXPECT_EQ(NameOf(HeldPlayer(Id("b"))), "Jean Dupont FRANCE") << "stored with the aliases";

    // A used id the map lacks: the warning, both lists cleared, still a success.
    service.Route(BOOST_TEAM_PATH, Answer(std::vector{BoostAnswer({Id("e3"), Id("gone")}, {})}));
    test_kit::logging::LogCapture::Instance().Clear();
    EXPECT_EQ(Status([](auto callback) { R::RequestUseTeamBoost(BoosterCardType::ENERGY, false, callback); }), 200);
    EXPECT_THAT(Bodies(BOOST_TEAM_PATH)[1], HasSubstr("\"carduselimit\":-1"));
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "Could not remove 2 used cards from cache by ids, clearing my inventory cache"));
    EXPECT_THAT(Listed(*manager), ::testing::IsEmpty());

    // A failed call changes nothing.
    Load();
    service.Route(BOOST_TEAM_PATH, Reply{.status = 409});
    EXPECT_EQ(Status([](auto callback) { R::RequestUseTeamBoost(BoosterCardType::ENERGY, false, callback); }), 409);
    EXPECT_TRUE(InventoryManager::Cards()->Contains(Id("m1")));
}

TEST_F(InventoryRequestsTest, ASpecialAbilityCardStoresThePlayerAndLeaves) {
    ServeOwnedCards({Owned(kit::AssignCard(Id("a1"), ::Enum::Services::Player::SpecialAbilityType::AMBIDEXTROUS))});
    Load();
    UseAliases();
    service.Route(SPECIAL_ABILITY_PATH, Answer(test_kit::player_data::PlayerList{Player("p", Me(), 0.7)}));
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

    EXPECT_EQ(Status([this](auto callback) { R::RequestUseSpecialAbilityCard(Id("p"), Id("a1"), -1, callback); }), 800);
    EXPECT_EQ(Calls(SPECIAL_ABILITY_PATH), 1u) << "nothing sent";
}

// ---- sale, merge, invalidation ----

TEST_F(InventoryRequestsTest, ASaleSellsTheFirstCardsOfTheStack) {
    const CardList golazos{Match("g1", CardRarity::RARE, MatchCardType::GOLAZO),
                           Match("g2", CardRarity::RARE, MatchCardType::GOLAZO),
                           Match("g3", CardRarity::RARE, MatchCardType::GOLAZO)};
    ServeOwnedCards(golazos);
    const std::string sellPath = SELL_PATH + Id("g1") + "," + Id("g2");
    service.Route(sellPath, Answer(std::vector{std::make_shared<::network::core::message::NetworkDatabaseResponse>()}));
    struct Row {
        const char* name;
        std::string guid;
        std::int32_t amount;
        int code;
    };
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

    service.Route(sellPath, Reply{.status = 413});
    const auto refused = AnswerOf<RequestStatus, std::string>(
        loop, [this](auto callback) { R::RequestSellItem(Id("g3"), 2, callback); });
    EXPECT_EQ(Code(std::get<0>(refused)), 800);
    EXPECT_EQ(OwnedCardReads(), reads + 1) << "no refresh";

    // Sold, but the stack cannot be read again: the combined failure, no id.
    service.Route(sellPath, Answer(std::vector{std::make_shared<::network::core::message::NetworkDatabaseResponse>()}));
    service.Route(kit::GET_CARD_BY_OWNER_PATH + Me(), Reply{.status = 502});
    const auto unread = AnswerOf<RequestStatus, std::string>(
        loop, [this](auto callback) { R::RequestSellItem(Id("g3"), 2, callback); });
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
    EXPECT_EQ(OwnedCardReads(), 1u);

    service.Route(MERGE_PATH, Answer(CardList{Owned(kit::DraftCard(Id("d1"), CardRarity::RARE))}));
    EXPECT_EQ(Status([this](auto callback) { R::RequestMergeDraftCard(Id("d1"), callback); }), 200);
    EXPECT_THAT(Bodies(MERGE_PATH).back(), HasSubstr("\"id\":\"" + Id("d1") + "\""));
    EXPECT_THAT(Bodies(MERGE_PATH).back(), HasSubstr("\"userid\":\"" + Me() + "\""));
    (void)AnswerOf<RequestStatus, std::vector<DraftCardDataContainer>>(loop, [](auto callback) { R::RequestGetDraftCards(callback); });
    EXPECT_EQ(OwnedCardReads(), 2u);

    EXPECT_EQ(Status([](auto callback) { R::RequestInvalidateMyInventoryCashe(callback); }), 200);
    EXPECT_THAT(Listed(*manager), ::testing::IsEmpty());
    EXPECT_EQ(OwnedCardReads(), 2u) << "nothing fetched";
    (void)AnswerOf<RequestStatus, std::int32_t>(loop, [](auto callback) { R::RequestGetCardAmount(callback); });
    EXPECT_EQ(OwnedCardReads(), 3u);
}

// ---- stores after a logout ----

TEST_F(InventoryRequestsTest, ChangesAnsweredAfterALogoutLeaveTheCachesAlone) {
    ServeOwnedCards(Mixed());
    Load();
    Reply held = Answer(std::vector{BoostAnswer({Id("e1")}, {Player("b", Me(), 0.9)})});
    held.hold = true;
    service.Route(BOOST_TEAM_PATH, held);
    CallbackRecorder<RequestStatus> recorder;
    R::RequestUseTeamBoost(BoosterCardType::ENERGY, false, recorder.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return Calls(BOOST_TEAM_PATH) == 1 && service.InFlight() == 1; }));
    CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    EXPECT_EQ(Code(std::get<0>(recorder.Calls()[0].arguments)), 200);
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
    R::RequestSellItem(Id("g2"), 1, recorder.Callback());
    // The sale itself held, not the card read before it.
    ASSERT_TRUE(loop.WaitUntil([&] { return Calls(SELL_PATH + Id("g1")) == 1 && service.InFlight() == 1; }));
    const std::size_t reads = OwnedCardReads();
    CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    const auto answer = recorder.Calls()[0].arguments;
    EXPECT_EQ(Code(std::get<0>(answer)), 200) << "the sale's own status";
    EXPECT_EQ(std::get<1>(answer), "");
    loop.Frame();
    EXPECT_EQ(OwnedCardReads(), reads) << "no refresh";
}

// ---- packs and the opening ----

class PackRequestsTest : public InventoryRequestsTest {
protected:
    void SetUp() override {
        InventoryRequestsTest::SetUp();
        ::Config::AccountConfig::Clear();
        ::Config::TeamConfig::Clear();
        ::Config::PackConfig::Clear();
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        config.Answer<::Config::AccountConfig>(test_kit::rules::AccountRounding(2, 1)->ToResponse());
        auto team = std::make_shared<::Config::TeamConfigResponse>();
        team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
        team->AverageSkill->BestPlayers = 1;
        config.Answer<::Config::TeamConfig>(team);
        config.Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
        test_kit::player_data::ServeSquad(service, Me(), {{}}, false, {}, [](::Message::Services::Team::TeamResponse& team) {
            team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
            team.League->CurrentId = "gold";
        });
    }
    void TearDown() override {
        ::Config::AccountConfig::Clear();
        ::Config::TeamConfig::Clear();
        ::Config::PackConfig::Clear();
        InventoryRequestsTest::TearDown();
    }
    // Serves pack `id` owned by the user at its own read.
    std::shared_ptr<kit::PackResponse> ServePack(const std::string& id) {
        auto pack = OwnedPack(id);
        service.Route(kit::GetPackPath({Id(id)}), Answer(kit::PackList{pack}));
        return pack;
    }
    // An opened player with skills, as the player cards need.
    std::shared_ptr<::Message::Services::Player::PlayerResponse> OpenedPlayer(std::string_view id) {
        auto player = Player(id, Me());
        test_kit::player_data::GiveSkills(*player, 61.5);
        return player;
    }
    std::vector<std::string> PackGuids(const std::vector<CardPackDataContainer>& packs) {
        std::vector<std::string> ids;
        for (const auto& pack : packs) ids.push_back(pack.GUID());
        return ids;
    }
    using Opened = std::tuple<RequestStatus, R::CardList, CardPackDataContainer>;
    Opened Open(const std::string& id) {
        return AnswerOf<RequestStatus, R::CardList, CardPackDataContainer>(
            loop, [&id](R::OpenCallback callback) { R::RequestOpenCardPack(id, callback); });
    }
    // The presentation as "<kind> <id or amount>" lines.
    static std::vector<std::string> Shown(const R::CardList& cards) {
        std::vector<std::string> lines;
        for (const R::Card& card : cards) {
            if (const auto* currency = dynamic_cast<const CurrencyCardDataContainer*>(card.get())) {
                lines.push_back((currency->CurrencyCardType() == GameCurrencyType::CASH ? "cash " : "coins ") +
                                std::to_string(currency->Amount()));
            } else if (dynamic_cast<const PlayerCardDataContainer*>(card.get())) {
                lines.push_back("player " + dynamic_cast<const PlayerCardDataContainer*>(card.get())->Player().GUID());
            } else {
                lines.push_back("card " + card->GUID());
            }
        }
        return lines;
    }
};

TEST_F(PackRequestsTest, TheOwnedPacksInOwnedOrderAndOnePackByIdOwnedOrNot) {
    const auto first = ServePack("p1");
    const auto second = ServePack("p2");
    ServeOwnedPacks({second, first});
    service.Route(kit::GetPackPath({Id("p2"), Id("p1")}), Answer(kit::PackList{second, first}));
    const auto packs = AnswerOf<RequestStatus, std::vector<CardPackDataContainer>>(
        loop, [](auto callback) { R::RequestGetCardPacks(callback); });
    EXPECT_EQ(Code(std::get<0>(packs)), 200);
    EXPECT_THAT(PackGuids(std::get<1>(packs)), ElementsAre(Id("p2"), Id("p1")));
    EXPECT_EQ(Calls(kit::GET_PACK_PATH + Id("p2")) + Calls(kit::GET_PACK_PATH + Id("p1")), 0u) << "no read per pack";

    auto foreign = OwnedPack("f", Id("other"));
    service.Route(kit::GetPackPath({Id("f")}), Answer(kit::PackList{foreign}));
    const auto one = AnswerOf<RequestStatus, CardPackDataContainer>(
        loop, [this](auto callback) { R::RequestGetCardPackInformation(Id("f"), callback); });
    EXPECT_EQ(Code(std::get<0>(one)), 200);
    EXPECT_EQ(std::get<1>(one).GUID(), Id("f"));
    const auto empty = AnswerOf<RequestStatus, CardPackDataContainer>(
        loop, [](auto callback) { R::RequestGetCardPackInformation("", callback); });
    EXPECT_EQ(Code(std::get<0>(empty)), 800);
}

TEST_F(PackRequestsTest, AFailingPackEndsTheListWithThePacksBeforeIt) {
    // Packs expire at once: each container reads its pack again after the bulk read.
    expirations.SetDefault(test_kit::cache::FakeDataExpirationSource::Success({{"CardPackData", 0.0}}));
    const auto first = ServePack("p1");
    const auto second = ServePack("p2");
    const auto third = ServePack("p3");
    service.Route(kit::GetPackPath({Id("p2")}), Reply{.status = 503});
    ServeOwnedPacks({first, second, third});
    service.Route(kit::GetPackPath({Id("p1"), Id("p2"), Id("p3")}), Answer(kit::PackList{first, second, third}));
    const auto packs = AnswerOf<RequestStatus, std::vector<CardPackDataContainer>>(
        loop, [](auto callback) { R::RequestGetCardPacks(callback); });
    EXPECT_EQ(Code(std::get<0>(packs)), 503);
    EXPECT_THAT(PackGuids(std::get<1>(packs)), ElementsAre(Id("p1")));
    EXPECT_EQ(Calls(kit::GetPackPath({Id("p2")})), 1u);
    EXPECT_EQ(Calls(kit::GetPackPath({Id("p3")})), 0u) << "the packs after it are not built";
}

TEST_F(PackRequestsTest, NoPacksGiveTheReadsStatusAndAnEmptyList) {
    service.Route(kit::GET_PACK_BY_OWNER_PATH + Me(), Reply{.status = 502});
    const auto packs = AnswerOf<RequestStatus, std::vector<CardPackDataContainer>>(
        loop, [](auto callback) { R::RequestGetCardPacks(callback); });
    EXPECT_EQ(Code(std::get<0>(packs)), 502);
    EXPECT_TRUE(std::get<1>(packs).empty());
}

TEST_F(PackRequestsTest, AnOpeningShowsCardsCashCoinsAndPlayersAndLeavesThePackBehind) {
    ServeOwnedCards({});
    Load();
    ServeOwnedPacks({ServePack("p")});
    const CardList cards{Owned(kit::MatchCard(Id("c1"), CardRarity::RARE, MatchCardType::GOLAZO)),
                         Owned(kit::DraftCard(Id("c2"), CardRarity::COMMON))};
    service.Route(kit::GetCardPath({Id("c1"), Id("c2")}), Answer(cards));
    ServePlayers({OpenedPlayer("n1"), OpenedPlayer("n2")});
    service.Route(kit::OPEN_PACK_PATH + Id("p"),
                  Answer(std::vector{kit::PackOpen(Id("p"), cards, 500, 200, {Id("n1"), Id("n2")})}));
    const std::size_t teamReads = Calls(test_kit::player_data::GetPlayerByOwnerPath(Me()));

    const Opened opened = Open(Id("p"));
    EXPECT_EQ(Code(std::get<0>(opened)), 200);
    EXPECT_EQ(Bodies(kit::OPEN_PACK_PATH + Id("p")).size(), 1u) << "POST /api/inventoryitem/openpack/<id>";
    EXPECT_THAT(Shown(std::get<1>(opened)), ElementsAre("card " + Id("c1"), "card " + Id("c2"), "cash 500", "coins 200",
                                                        "player " + Id("n1"), "player " + Id("n2")));
    EXPECT_EQ(std::get<2>(opened).GUID(), Id("p")) << "the pack as it was";
    EXPECT_FALSE(InventoryManager::CardPacks()->Contains(Id("p")));
    EXPECT_THAT(Listed(*manager), ElementsAre(Id("c1"), Id("c2")));
    EXPECT_TRUE(loop.WaitUntil([&] { return Calls(test_kit::player_data::GetPlayerByOwnerPath(Me())) > teamReads; }))
        << "the team's players refetched";
}

TEST_F(PackRequestsTest, AnOpeningLeavesOutWhatCannotBeBuilt) {
    ServeOwnedPacks({ServePack("p"), ServePack("q")});
    const CardList cards{Owned(kit::MatchCard(Id("c1"), CardRarity::RARE, MatchCardType::GOLAZO))};
    service.Route(kit::GetCardPath({Id("c1")}), Reply{.status = 503});
    service.Route(kit::OPEN_PACK_PATH + Id("p"), Answer(std::vector{kit::PackOpen(Id("p"), cards, 0, 300, {})}));
    test_kit::logging::LogCapture::Instance().Clear();
    const Opened opened = Open(Id("p"));
    EXPECT_EQ(Code(std::get<0>(opened)), 200);
    EXPECT_THAT(Shown(std::get<1>(opened)), ElementsAre("coins 300"));
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "CardPackOpenInformation card component 'Cards' failed to construct 1 datacontainers with code '503', "
        "ignoring this component in cards presentation"));

    // A player the bulk read cannot give leaves out the players, not the opening.
    service.Route(test_kit::player_data::GetPlayerPath({Id("n1"), Id("n2"), Id("n3")}),
                  Answer(test_kit::player_data::PlayerList{OpenedPlayer("n1"), OpenedPlayer("n3")}));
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
    const auto n1 = OpenedPlayer("n1");
    const auto n3 = OpenedPlayer("n3");
    ServePlayers({n1, OpenedPlayer("n2"), n3});
    service.Route(test_kit::player_data::GetPlayerPath({Id("n1")}), Answer(test_kit::player_data::PlayerList{n1}));
    service.Route(test_kit::player_data::GetPlayerPath({Id("n2")}), Reply{.status = 503});
    service.Route(test_kit::player_data::GetPlayerPath({Id("n3")}), Answer(test_kit::player_data::PlayerList{n3}));
    service.Route(kit::OPEN_PACK_PATH + Id("p"),
                  Answer(std::vector{kit::PackOpen(Id("p"), {}, 500, 0, {Id("n1"), Id("n2"), Id("n3")})}));
    test_kit::logging::LogCapture::Instance().Clear();
    const Opened opened = Open(Id("p"));
    EXPECT_EQ(Code(std::get<0>(opened)), 200);
    EXPECT_THAT(Shown(std::get<1>(opened)), ElementsAre("cash 500", "player " + Id("n1")));
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
        "CardPackOpenInformation card component 'Player DC' failed to construct 1 datacontainers with code '503', "
        "ignoring this component in cards presentation"))
        << ::testing::PrintToString(test_kit::logging::LogCapture::Instance().All());
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerPath({Id("n3")})), 0u) << "the players after it are left out";
    EXPECT_FALSE(InventoryManager::CardPacks()->Contains(Id("p")));
}

TEST_F(PackRequestsTest, AFailedOpeningChangesNothing) {
    ServeOwnedPacks({ServePack("p")});
    service.Route(kit::OPEN_PACK_PATH + Id("p"), Reply{.status = 409});
    const Opened refused = Open(Id("p"));
    EXPECT_EQ(Code(std::get<0>(refused)), 409);
    EXPECT_TRUE(std::get<1>(refused).empty());
    EXPECT_FALSE(std::get<2>(refused).IsAssigned());
    const auto packs = AnswerOf<RequestStatus, std::vector<CardPackDataContainer>>(
        loop, [](auto callback) { R::RequestGetCardPacks(callback); });
    EXPECT_THAT(PackGuids(std::get<1>(packs)), ElementsAre(Id("p"))) << "still listed";

    service.Route(kit::GetPackPath({Id("x")}), Reply{.status = 500});
    const Opened unread = Open(Id("x"));
    EXPECT_EQ(Code(std::get<0>(unread)), 500);
    EXPECT_EQ(Calls(kit::OPEN_PACK_PATH + Id("x")), 0u);
}

TEST_F(PackRequestsTest, CardInformationDropsSingleFailingCards) {
    const player::containers::PlayerConfigs configs(nullptr, test_kit::player_data::ContainerPlayerConfig());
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
    EXPECT_EQ(three.Get().second[1]->GUID(), Id("c"));

    service.Route(kit::GetCardPath({Id("e")}), Reply{.status = 503});
    const auto failed = R::CardInformation(configs, {Id("e")});
    ASSERT_TRUE(loop.WaitUntil([&] { return failed.IsCompleted(); }));
    EXPECT_EQ(Code(failed.Get().first), 503);
    EXPECT_TRUE(failed.Get().second.empty());
}

TEST_F(PackRequestsTest, AnOpeningAnsweredAfterALogoutLeavesTheCachesAlone) {
    ServeOwnedPacks({ServePack("p")});
    const CardList cards{Owned(kit::MatchCard(Id("c1"), CardRarity::RARE, MatchCardType::GOLAZO))};
    service.Route(kit::GetCardPath({Id("c1")}), Answer(cards));
    Reply held = Answer(std::vector{kit::PackOpen(Id("p"), cards, 0, 0, {})});
    held.hold = true;
    service.Route(kit::OPEN_PACK_PATH + Id("p"), held);
    CallbackRecorder<RequestStatus, R::CardList, CardPackDataContainer> recorder;
    R::RequestOpenCardPack(Id("p"), recorder.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return Calls(kit::OPEN_PACK_PATH + Id("p")) == 1 && service.InFlight() == 1; }));
    CacheManager::ClearAllCaches();
    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
    const auto answer = recorder.Calls()[0].arguments;
    EXPECT_EQ(Code(std::get<0>(answer)), 200);
    EXPECT_TRUE(std::get<1>(answer).empty());
    EXPECT_TRUE(InventoryManager::CardPacks()->Contains(Id("p")));
    EXPECT_FALSE(InventoryManager::Cards()->Contains(Id("c1")));
}

}  // namespace
}  // namespace client_data::inventory
