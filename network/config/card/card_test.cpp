// The card document: its five small sections and two messages through the
// per-class contract, the pre-filled tables, the texts of a default document,
// the start pack's text, and one fetch through the config-service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "common/swizzle/swizzle.h"
#include "network/config/card/card.h"
#include "network/config/card/card_document.h"
#include "network/config/card/card_kinds.h"
#include "network/config/card/card_test_support.h"
#include "network/config/player/skills.h"
#include "network/config/values/shared_values.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/default_texts.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::messages::DefaultOf;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
template <class E>
using Array = common::reflection::Array<E>;
namespace I = Enum::Services::InventoryItem;
namespace P = Enum::Services::Player;

#define GENERATION R"({"weightedcardtypes":[{"type":1},{"type":2},{"type":3},{"type":4},{"type":5},{"type":6}]})"
#define MATCH_CARDS \
    R"({"weightedmatchcardtypes":[{"type":100},{"type":101},{"type":102},{"type":103},{"type":104},{"type":105}]})"

std::string DefaultSections() {
    return R"("generation":)" GENERATION R"(,"startcards":{"startpack":""},"matchcards":)" MATCH_CARDS
           R"(,"boostercards":)" +
           DefaultOf<BoosterCardValues>() + R"(,"trainingcards":)" + DefaultOf<TrainingCardValues>() +
           R"(,"abilitycards":{"allowedassigntypes":[]},"draftcards":{"weighteddraftcardtypes":[{},{}]})";
}

std::vector<MessageRow> CardRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<CardGenerationValues, void>(
        "CardGenerationValues",
        [](auto& m) {
            m.WeightedCardTypes->at(2)->Weight = 4;
            m.WeightedCardTypes->resize(3);
        },
        GENERATION, R"({"weightedcardtypes":[{"type":1},{"type":2},{"weight":4,"type":3}]})"));
    rows.push_back(Row<StartCardValues, void>(
        "StartCardValues", [](auto& m) { m.StartPack = "start\"pack"; }, R"({"startpack":""})",
        R"({"startpack":"start\"pack"})"));
    rows.push_back(Row<MatchCardValues, void>(
        "MatchCardValues",
        [](auto& m) {
            m.WeightedMatchCardTypes = Vec<std::shared_ptr<WeightedMatchCardType>>(
                {nullptr, New<WeightedMatchCardType>([](auto& w) { w.Type = I::MatchCardType::TIKI_TAKA; })});
        },
        MATCH_CARDS, R"({"weightedmatchcardtypes":[null,{"type":104}]})"));
    rows.push_back(Row<AbilityCardValues, void>(
        "AbilityCardValues",
        [](auto& m) {
            m.AllowedAssignTypes = Vec<P::SpecialAbilityType>(
                {P::SpecialAbilityType::MATCH_ABILITY, P::SpecialAbilityType::SKILL_BONUS});
        },
        R"({"allowedassigntypes":[]})", R"({"allowedassigntypes":[1,3]})"));
    rows.push_back(WithPair<DraftCardValues, std::uint32_t, Array<std::shared_ptr<WeightedDraftCardType>>>(
        Row<DraftCardValues, void>(
            "DraftCardValues",
            [](auto& m) {
                m.MergeCost = 250;
                m.WeightedDraftCardTypes->at(1)->Weight = 2;
            },
            R"({"weighteddraftcardtypes":[{},{}]})", R"({"mergecost":250,"weighteddraftcardtypes":[{},{"weight":2}]})"),
        &DraftCardValues::MergeCost, &DraftCardValues::WeightedDraftCardTypes, 1u,
        Array<std::shared_ptr<WeightedDraftCardType>>()));
    const std::string sections = DefaultSections();
    rows.push_back(Row<CardConfigResponse, void>(
        "CardConfigResponse",
        [](auto& m) {
            m.SellCashValue = 15;
            m.InventoryMaxOverflow = true;
            m.Identifier = "CardConfig";
        },
        "{" + sections + R"(,"abtags":null,"id":null,)" TS "}",
        R"({"sellcashvalue":15,"inventorymaxoverflow":true,)" + sections + R"(,"abtags":null,"id":"CardConfig",)" TS
            "}"));
    rows.push_back(Row<CardConfigRequest, void>(
        "CardConfigRequest", [](auto& m) { m.ABTags = Vec<Text>({"x"}); },
        "{" + sections + R"(,"abtags":null,"id":null})", "{" + sections + R"(,"abtags":["x"],"id":null})"));
    return rows;
}

class CardRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(CardRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Card, CardRowTest, ::testing::ValuesIn(CardRows()),
                         [](const auto& info) { return info.param.name; });

using test_support::Keys;

TEST(CardTablesTest, ANewDocumentListsTheConstructorsTypesAndRepairGivesDefaults) {
    const CardConfigResponse fresh;
    EXPECT_EQ(Keys(fresh.Generation->WeightedCardTypes, &WeightedCardType::Type), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Keys(fresh.MatchCards->WeightedMatchCardTypes, &WeightedMatchCardType::Type),
              (std::vector<int>{100, 101, 102, 103, 104, 105}));
    EXPECT_EQ(Keys(fresh.DraftCards->WeightedDraftCardTypes, &WeightedDraftCardType::Type), (std::vector<int>{0, 0}));
    EXPECT_NE(fresh.DraftCards->WeightedDraftCardTypes->at(0), fresh.DraftCards->WeightedDraftCardTypes->at(1));

    CardConfigResponse repaired;
    repaired.Generation->WeightedCardTypes = nullptr;
    repaired.MatchCards->WeightedMatchCardTypes = nullptr;
    repaired.DraftCards->WeightedDraftCardTypes = nullptr;
    repaired.AbilityCards->AllowedAssignTypes = nullptr;
    repaired.StartCards->StartPack = std::nullopt;
    repaired.BoosterCards = nullptr;
    repaired.AssertNoNull();
    EXPECT_EQ(Keys(repaired.Generation->WeightedCardTypes, &WeightedCardType::Type), std::vector<int>(6, 0));
    EXPECT_EQ(Keys(repaired.MatchCards->WeightedMatchCardTypes, &WeightedMatchCardType::Type), std::vector<int>(6, 0));
    EXPECT_EQ(Keys(repaired.DraftCards->WeightedDraftCardTypes, &WeightedDraftCardType::Type), std::vector<int>(2, 0));
    ASSERT_TRUE(repaired.AbilityCards->AllowedAssignTypes);
    EXPECT_TRUE(repaired.AbilityCards->AllowedAssignTypes->empty());
    EXPECT_FALSE(repaired.StartCards->StartPack) << "an absent start pack stays absent";
    ASSERT_TRUE(repaired.BoosterCards);
    EXPECT_EQ(Keys(repaired.BoosterCards->EnergyCardValues, &RarityBoosterCardValues::Rarity),
              (std::vector<int>{1, 2, 3}))
        << "a new section has the constructor's tables";
}

const std::string kValues = "RarityBoosterCardValues: 'this.WeightedValues' is less than minimum of 1, or is null";
const std::string kAssign = "AbilityCardValues: 'this.AllowedAssignTypes' is less than minimum of 1, or is null";

TEST(CardDocumentTest, RuleForms) {
    std::vector<std::string> defaults(9, kValues);
    defaults.push_back(kAssign);
    std::vector<std::string> twoAbsent{"CardConfigResponse: 'this.Generation' is null"};
    twoAbsent.insert(twoAbsent.end(), 9, kValues);
    twoAbsent.insert(twoAbsent.end(), {kAssign, "CardConfigResponse: 'this.DraftCards' is null"});
    using R = CardConfigResponse;
    const std::vector<RuleCase> cases = {
        {"a default response: ten texts", Made<R>([](auto&) {}), defaults},
        {"a default request", Made<CardConfigRequest>([](auto&) {}), defaults},
        {"no selling value, no overflow, no start pack", Made<R>([](auto& m) {
             m.SellCashValue = 0;
             m.InventoryMaxOverflow = false;
             m.StartCards->StartPack = std::nullopt;
         }),
         defaults},
        {"no generation and no draft cards", Made<R>([](auto& m) {
             m.Generation = nullptr;
             m.DraftCards = nullptr;
         }),
         twoAbsent},
        {"the request's own name", Made<CardConfigRequest>([](auto& m) {
             m.BoosterCards = nullptr;
             m.AbilityCards->AllowedAssignTypes->push_back(P::SpecialAbilityType::EMPTY_SLOT);
         }),
         {"CardConfigRequest: 'this.BoosterCards' is null"}},
        {"every section absent", Made<R>([](auto& m) {
             m.Generation = nullptr;
             m.StartCards = nullptr;
             m.MatchCards = nullptr;
             m.BoosterCards = nullptr;
             m.TrainingCards = nullptr;
             m.AbilityCards = nullptr;
             m.DraftCards = nullptr;
         }),
         {"CardConfigResponse: 'this.Generation' is null", "CardConfigResponse: 'this.StartCards' is null",
          "CardConfigResponse: 'this.MatchCards' is null", "CardConfigResponse: 'this.BoosterCards' is null",
          "CardConfigResponse: 'this.TrainingCards' is null", "CardConfigResponse: 'this.AbilityCards' is null",
          "CardConfigResponse: 'this.DraftCards' is null"}},
        {"two absent card types, once each", Made<CardGenerationValues>([](auto& m) {
             m.WeightedCardTypes->at(1) = m.WeightedCardTypes->at(4) = nullptr;
         }),
         {"CardGenerationValues: 'this.WeightedCardTypes[i]' is null",
          "CardGenerationValues: 'this.WeightedCardTypes[i]' is null"}},
        {"no card types", Made<CardGenerationValues>([](auto& m) { m.WeightedCardTypes = nullptr; }), {}},
        {"an absent match-card type", Made<MatchCardValues>([](auto& m) { m.WeightedMatchCardTypes->at(5) = nullptr; }),
         {"MatchCardValues: 'this.WeightedMatchCardTypes[i]' is null"}},
        {"an absent draft-card type", Made<DraftCardValues>([](auto& m) { m.WeightedDraftCardTypes->at(0) = nullptr; }),
         {"DraftCardValues: 'this.WeightedDraftCardTypes[i]' is null"}},
        {"no assign types", Made<AbilityCardValues>([](auto& m) { m.AllowedAssignTypes = nullptr; }), {kAssign}},
        {"one assign type", Made<AbilityCardValues>([](auto& m) {
             m.AllowedAssignTypes->push_back(P::SpecialAbilityType::AMBIDEXTROUS);
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(CardDocumentTest, OverflowAndSellingValueAreLeftOutUnlessSetOrAskedFor) {
    CardConfigResponse response;
    EXPECT_EQ(Written(response).rfind(R"({"generation":)", 0), 0u);
    EXPECT_EQ(Written(response, true).rfind(R"({"sellcashvalue":0,"inventorymaxoverflow":false,"generation":)", 0), 0u);
    response.InventoryMaxOverflow = true;
    EXPECT_EQ(Written(response).rfind(R"({"inventorymaxoverflow":true,"generation":)", 0), 0u);
}

TEST(CardDocumentTest, TheStartPackIsWrittenThroughTheTextEncoder) {
    StartCardValues start;
    start.StartPack = "a\"b\\c\td\ne\x1f";
    EXPECT_EQ(Written(start), R"({"startpack":"a\"b\\c\td\ne\u001f"})");
    start.StartPack = "";
    EXPECT_EQ(Written(start), R"({"startpack":""})");
    start.StartPack = std::nullopt;
    EXPECT_EQ(Written(start), "{}");
    EXPECT_EQ(Written(start, true), R"({"startpack":null})");
}

TEST(CardDocumentTest, TheAccessorsConstantsNamesAndPicker) {
    EXPECT_EQ(CardConfig::DOCUMENT_NAME, "CardConfig");
    EXPECT_EQ(CardConfig::CACHE_NAME, "Config.CardConfig");
    EXPECT_EQ(CardConfig::TIMING_SCOPE, "GetCardConfigResponse");
    EXPECT_EQ(CardConfig::PATH, "/getconfig/CardConfig");
    EXPECT_EQ(CardConfig::BACKGROUND_UPDATE_INTERVAL_MINUTES, 5);
    EXPECT_EQ(CardConfig::Variants::IdFromName("  "), "CardConfig");
    EXPECT_EQ(CardConfig::Variants::IdFromName("Spring"), "CardConfigSpring");
    EXPECT_EQ(CardConfig::Variants::NameFromId("CardConfig"), std::nullopt);
    EXPECT_EQ(CardConfig::Variants::NameFromId("CardConfigSpring"), "Spring");
    EXPECT_EQ(CardConfig::Variants::NameFromId("PlayerConfigSpring"), "PlayerConfigSpring");

    using common::swizzle::Swizzle;
    using Document = std::shared_ptr<const CardConfig>;
    using O = std::shared_ptr<int>;
    const Document doc = std::make_shared<CardConfig>();
    const O other = std::make_shared<int>(2);
    EXPECT_FALSE(doc->Generation || doc->TrainingCards) << "sections come from a response";
    EXPECT_EQ(CardConfigExtensions::CardConfig(Swizzle<Document>(doc)), doc);
    EXPECT_EQ(CardConfigExtensions::CardConfig(Swizzle<O, Document>(other, doc)), doc);
    EXPECT_EQ(CardConfigExtensions::CardConfig(Swizzle<O, O, O, Document, O>(other, other, other, doc, other)), doc);
}

using CardFetchTest = test_kit::config::DocumentFetchTest<CardConfig>;

TEST_F(CardFetchTest, OneFetchOfTheDocument) {
    auto response = std::make_shared<CardConfigResponse>();
    response->SellCashValue = 40;
    response->TrainingCards->BasicTrainingCard = "basic";
    response->BoosterCards->ResourceTeamBoost->CardBaseValue = 0.25;
    config.Answer<CardConfig>(response);

    const auto [status, value] = CardConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    ASSERT_TRUE(value && value->TrainingCards && value->BoosterCards);
    EXPECT_EQ(value->SellCashValue, 40u);
    EXPECT_EQ(value->TrainingCards->BasicTrainingCard, "basic");
    EXPECT_EQ(value->BoosterCards->ResourceTeamBoost->CardBaseValue, 0.25);
    EXPECT_EQ(CardConfig::GetResponseFromValue(value)->BoosterCards, value->BoosterCards);

    const auto requests = config.RequestsFor<CardConfig>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/CardConfig");
    EXPECT_THAT(requests[0].Values("Authorization"), ::testing::ElementsAre(std::string("Bearer ") + TOKEN));
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ::testing::ElementsAre(TAGS));

    CardConfig::Clear();
    config.Reply<CardConfig>(Reply{.status = 426});
    const auto failed = CardConfig::Get().Get();
    EXPECT_EQ(failed.first, RequestStatusCode::WrongVersion) << "the service's own status";
    EXPECT_FALSE(failed.second);
}

}  // namespace
}  // namespace Config

#undef GENERATION
#undef MATCH_CARDS
