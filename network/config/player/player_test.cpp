// The player document: its two messages through the per-class contract, the
// texts of a default document, absent sections, repair, a realistic document
// read and written back, and one fetch through the config-service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/swizzle/swizzle.h"
#include "network/config/player/contract.h"
#include "network/config/player/generation.h"
#include "network/config/player/player.h"
#include "network/config/player/player_document.h"
#include "network/config/player/positions.h"
#include "network/config/player/resources.h"
#include "network/config/player/skills.h"
#include "network/config/player/special_abilities.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/default_texts.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::messages::DefaultOf;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using Text = std::optional<std::string>;

// The 13 sections of a default document, as written.
std::string DefaultSections() {
    return R"("resources":)" + DefaultOf<ResourceValues>() + R"(,"playergeneration":)" +
           DefaultOf<PlayerGenerationValues>() + R"(,"position":)" + DefaultOf<PlayingPositionValues>() +
           R"(,"skills":)" + DefaultOf<SkillValues>() + R"(,"specialability":)" + DefaultOf<SpecialAbilityValues>() +
           R"(,"attributes":)" + DefaultOf<PlayerAttributeValues>() + R"(,"salary":)" + DefaultOf<SalaryValues>() +
           R"(,"playervalue":)" + DefaultOf<PlayerValueValues>() + R"(,"aging":)" + DefaultOf<PlayerAgingValues>() +
           R"(,"contract":)" + DefaultOf<PlayerContractValues>() + R"(,"statuseffects":)" +
           DefaultOf<StatusEffectsValues>() + R"(,"ratinghistory":)" + DefaultOf<PlayerRatingHistoryValues>() +
           R"(,"eventplayer":)" + DefaultOf<EventPlayerValues>();
}

std::vector<MessageRow> PlayerDocumentRows() {
    std::vector<MessageRow> rows;
    const std::string sections = DefaultSections();
    const std::string changed =
        sections.substr(0, sections.rfind(R"("eventplayer":)")) + R"("eventplayer":{"definitions":[null]})";
    rows.push_back(Row<PlayerConfigResponse, void>(
        "PlayerConfigResponse",
        [](auto& m) {
            m.Identifier = "PlayerConfig";
            m.ABTags = Vec<Text>({"a", std::nullopt});
            m.EventPlayer->Definitions->push_back(nullptr);
        },
        "{" + sections + R"(,"abtags":null,"id":null,)" TS "}",
        "{" + changed + R"(,"abtags":["a",null],"id":"PlayerConfig",)" TS "}"));
    rows.push_back(Row<PlayerConfigRequest, void>(
        "PlayerConfigRequest", [](auto& m) { m.EventPlayer->Definitions->push_back(nullptr); },
        "{" + sections + R"(,"abtags":null,"id":null})", "{" + changed + R"(,"abtags":null,"id":null})"));
    return rows;
}

class PlayerDocumentRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(PlayerDocumentRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(PlayerDocument, PlayerDocumentRowTest, ::testing::ValuesIn(PlayerDocumentRows()),
                         [](const auto& info) { return info.param.name; });

// One section of the document: its name, how to take it away, and the
// texts it reports by default.
struct Section {
    std::string name;
    std::function<void(PlayerConfigResponse&)> remove;
    std::vector<std::string> texts;
    bool required = true;
};

std::vector<Section> Sections() {
    std::vector<std::string> skills(11, "SkillWeights: 'this.Weights' is less than minimum of 1, or is null");
    skills.insert(skills.end(),
                  {"SkillDevelopmentValues: 'this.ResistReductionEnd' is outside range of 1 to 99, or is null",
                   "SkillDevelopmentValues: 'this.ResistFromDistBase' is less than minimum of 1, or is null",
                   "AnalysisValues: 'this.Steps' is less than minimum of 1, or is null",
                   "AnalysisValues: 'this.FinishAnalysisHourCost' is less than minimum of 1, or is null"});
    const std::string identifier = "BaseSpecialAbility: 'this.Identifier' is less than minimum of 1, or is null";
    const std::string positions = "BaseSpecialAbility: 'this.Positions' is less than minimum of 1, or is null";
    using R = PlayerConfigResponse;
    return {
        {"Resources", [](R& m) { m.Resources = nullptr; },
         {"ResourceValues: 'this.ResourceDivisions' is less than minimum of 1, or is null"}},
        {"PlayerGeneration", [](R& m) { m.PlayerGeneration = nullptr; }, {}},
        {"Position", [](R& m) { m.Position = nullptr; }, {}, false},
        {"Skills", [](R& m) { m.Skills = nullptr; }, skills},
        {"SpecialAbility", [](R& m) { m.SpecialAbility = nullptr; },
         {identifier, positions, identifier, positions,
          "SpecialAbilityValues: 'this.BestSkillsToSelectBonusSkillFrom' is less than minimum of 1, or is null",
          "SpecialAbilityValues: 'this.Levels' is less than minimum of 1, or is null"}},
        {"Attributes", [](R& m) { m.Attributes = nullptr; }, {}},
        {"Salary", [](R& m) { m.Salary = nullptr; }, {}},
        {"PlayerValue", [](R& m) { m.PlayerValue = nullptr; },
         {"PlayerValueValues: 'this.AmbidextrousMult' is less than minimum of 1, or is null"}},
        {"Aging", [](R& m) { m.Aging = nullptr; },
         {"PlayerAgingValues: 'this.YearLengthMinutes' is less than minimum of 1, or is null"}},
        {"Contract", [](R& m) { m.Contract = nullptr; },
         {"PlayerContractValues: 'this.RenewContractThresholdDays' is less than minimum of 1, or is null"}},
        {"StatusEffects", [](R& m) { m.StatusEffects = nullptr; },
         {"InjuryDurationValues: 'this.CurveBaseMax' is less than minimum of 1, or is null",
          "InjuryDurationValues: 'this.CurveExponent' is less than minimum of 1, or is null"}},
        {"RatingHistory", [](R& m) { m.RatingHistory = nullptr; }, {}},
        {"EventPlayer", [](R& m) { m.EventPlayer = nullptr; }, {}},
    };
}

// The texts of a default response with section `absent` (none: -1) taken away.
std::vector<std::string> ExpectedTexts(int absent) {
    std::vector<std::string> texts;
    const auto sections = Sections();
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
        if (i != absent)
            texts.insert(texts.end(), sections[i].texts.begin(), sections[i].texts.end());
        else if (sections[i].required)
            texts.push_back("PlayerConfigResponse: 'this." + sections[i].name + "' is null");
    }
    return texts;
}

TEST(PlayerDocumentTest, ADefaultDocumentReportsEverySectionsTextsInOrder) {
    bool ok = true;
    const auto texts = ValidationTexts(PlayerConfigResponse(), &ok);
    EXPECT_EQ(texts.size(), 27u);
    EXPECT_EQ(texts, ExpectedTexts(-1));
    EXPECT_FALSE(ok);
}

TEST(PlayerDocumentTest, EachSectionAbsentInTurn) {
    const auto sections = Sections();
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
        SCOPED_TRACE(sections[i].name);
        PlayerConfigResponse response;
        sections[i].remove(response);
        EXPECT_EQ(ValidationTexts(response), ExpectedTexts(i));
    }
    PlayerConfigRequest request;
    request.Contract = nullptr;
    const auto texts = ValidationTexts(request);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "PlayerConfigRequest: 'this.Contract' is null"), texts.end());
}

TEST(PlayerDocumentTest, RepairReplacesSectionsReadAsNull) {
    std::string text = "{";
    for (const auto* key : {"resources", "playergeneration", "position", "skills", "specialability", "attributes",
                            "salary", "playervalue", "aging", "contract", "statuseffects", "ratinghistory",
                            "eventplayer"})
        text += std::string(text.size() > 1 ? "," : "") + "\"" + key + "\":null";
    const auto response = Deserializer::Deserialize<PlayerConfigResponse>(text + "}");
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->Resources || response->Position || response->EventPlayer);
    response->AssertNoNull();
    EXPECT_TRUE(response->Resources && response->PlayerGeneration && response->Position && response->Skills &&
                response->SpecialAbility && response->Attributes && response->Salary && response->PlayerValue &&
                response->Aging && response->Contract && response->StatusEffects && response->RatingHistory &&
                response->EventPlayer);
    EXPECT_EQ(response->Skills->SkillWeights->size(), 11u) << "each new section is a default one";
    EXPECT_EQ(ValidationTexts(*response), ExpectedTexts(-1));
}

// A document as the service might send it: every section, the pre-filled
// tables given in full, abilities of both derived kinds.
std::string Realistic() {
    auto table = [](int count, const std::function<std::string(int)>& element) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) text += (i ? "," : "") + element(i);
        return text + "]";
    };
    auto key = [](const char* name, int i) { return i ? std::string(",\"") + name + "\":" + std::to_string(i) : ""; };
    auto ability = [](const std::string& id, const std::string& positions) {
        return R"("identifier":")" + id + R"(","name":{"key":"ability.)" + id + R"("},"description":{"key":"ability.)" +
               id + R"(.desc"},"image":{"path":"abilities/)" + id + R"(.png"},"positions":)" + positions;
    };
    return R"({"resources":{"energyregenperday":0.25,"resourcedivisions":[{"range":{"max":0.3},"lossmultiplier":2},)"
           R"({"range":{"min":0.3,"max":1},"lossmultiplier":1}]},)"
           R"("playergeneration":{"lastnamelength":{"min":4,"max":12},)"
           R"("potentialindifferentpositions":[{"differentpositionchance":0.3,"positions":[1,2]}],)"
           R"("chanceweightposskilldiffmodifier":{"starty":1,"segments":[{"deltax":10,"deltay":-1}]},)"
           R"("startskillmaxsnapdist":3,"chancesamenationalityasteam":0.7,"performancetraiteffect":0.05,)"
           R"("agerange":{"min":17,"max":34},"startplayerskillstart":{"min":20,"max":40},)"
           R"("filledplayerskillstart":{"min":10,"max":30},"skillpotential":{"min":30,"max":90},"weightedpositions":)" +
           table(11, [&](int i) { return R"({"weight":)" + std::to_string(10 + i) + key("position", i) + "}"; }) +
           R"(,"weightedsidepreferences":)" +
           table(4, [&](int i) { return R"({"weight":0.25)" + key("side", i) + "}"; }) +
           R"(,"weightednationalities":)" + table(78, [&](int i) { return R"({"weight":1)" + key("nationality", i) + "}"; }) +
           R"(,"traittypelevellist":)" + table(6, [&](int i) {
               const std::string n = std::to_string(i);
               return "{" + (i ? R"("traittype":)" + n + "," : std::string()) + R"("description":{"key":"trait.)" + n +
                      R"(.desc"},"name":{"key":"trait.)" + n +
                      R"("},"traitlevels":[{"weight":3,"trait":{"effectvalue":1.1,"effectvalueformatting":1,)"
                      R"("traiteffect":1,"name":{"key":"trait.level"},"color":"00FF00"}},null],"analysislevelrequired":1})";
           }) +
           R"(},"position":{"comfortlevelskilldifferencethresholds":[{"maxpositions":1,"maxdistance":{"segments":[]}},)"
           R"({"level":1,"maxpositions":3,"autopickpenalty":5,"maxdistance":{"starty":5,"segments":[]}},)"
           R"({"level":2,"maxpositions":11,"autopickpenalty":15,"maxdistance":{"starty":100,"segments":[]}}],)"
           R"("wrongsidepenalty":3,"respecgamesrequired":5},)"
           R"("skills":{"relevantskillweightthreshold":2,"skillweights":)" +
           table(11,
                 [&](int i) {
                     return "{" + (i ? R"("position":)" + std::to_string(i) + "," : std::string()) +
                            R"("weights":[{"skill":4,"weight":3},{"skill":16,"weight":1}]})";
                 }) +
           R"(,"generatingskill":{"skillrange":{"min":1,"max":100},"resistancepowerbase":1.5,"resistancemax":0.95,)"
           R"("pickratepowerexponent":2},"skillset":{"skillpointsincrementsize":{"min":0.1,"max":0.5}},)"
           R"("development":{"mindevelopment":0.01,"resistfromcurmult":1,"resistfromcurexp":2,"resistreductionend":80,)"
           R"("resistreductionperlevel":0.5,"resistfromdistbase":1.2,"resistfromdistexpmult":-0.5},)"
           R"("analysis":{"steps":[{"durationminutes":60,"skillsanalyzed":3},{"durationminutes":240,"skillsanalyzed":20}],)"
           R"("specialabilityslotchances":[{"startx":40,"segments":[{"deltax":60,"deltay":0.5}]}],)"
           R"("finishanalysishourcost":2,"finishanalysiscostrange":{"min":1,"max":50}},)"
           R"("skilltiers":[{"skillthreshold":80,"profilebackgroundcolor":{"colorstart":"FFD700","colorend":"FFA500",)"
           R"("rotation":45},"profilebordercolor":"FFD700"},{"profilebackgroundcolor":{"colorstart":"C0C0C0",)"
           R"("colorend":"808080"},"profilebordercolor":"C0C0C0"}]},)"
           R"("specialability":{"definitions":{"matchabilities":[{)" +
           ability("wall", "[7,8]") +
           R"(,"triggerchance":0.1,"skillsaffected":[8,9],"skillbonus":10,"durationminutes":15}],)"
           R"("skillbonusabilities":[{)" +
           ability("aim", "[1]") + R"(,"skill":5},{)" + ability("pass", "[2,4]") + R"(}],"ambidextrousability":{)" +
           ability("both", "[3,5]") + R"(},"emptyslotability":{)" + ability("empty", "[0]") +
           R"(}},"weights":[{"weight":0.5},{"weight":0.25,"ability":1},{"weight":0.125,"ability":2},)"
           R"({"weight":0.125,"ability":3}],"unlock":{"rangestartdistancetocurrent":5,"rangeenddistancetopotential":2,)"
           R"("slotsubranges":[{"max":0.5},{"min":0.5,"max":1}]},"bestskillstoselectbonusskillfrom":3,)"
           R"("levels":[{"name":{"key":"level.1"},"gradientleft":{"colorstart":"111111","colorend":"222222"},)"
           R"("gradientright":{"colorstart":"333333","colorend":"444444","rotation":180},"colorborder":"555555",)"
           R"("bonusskillpoints":1,"triggerchancemultiplier":0.5},{"name":{"key":"level.2"},)"
           R"("gradientleft":{"colorstart":"AAAAAA","colorend":"BBBBBB"},"gradientright":{"colorstart":"CCCCCC",)"
           R"("colorend":"DDDDDD"},"colorborder":"EEEEEE","bonusskillpoints":2,"triggerchancemultiplier":1}]},)"
           R"("attributes":{"height":{"startvaluerange":{"min":160,"max":195},"finalvaluerange":{"min":165,"max":205},)"
           R"("skillmodifiers":[{"inputmin":160,"inputmax":200,"positivemultiplier":0.1,"negativemultiplier":-0.1,)"
           R"("skill":3}]},"weight":{"startvaluerange":{"min":55,"max":90},"finalvaluerange":{"min":60,"max":100},)"
           R"("skillmodifiers":[],"heightmodifier":{"inputmin":160,"inputmax":200,"positivemultiplier":0.4,)"
           R"("negativemultiplier":0.2}}},)"
           R"("salary":{"salarycoefficient":1.07,"salarymultiplier":1,"salarybase":50,"potentialscalingstart":40,)"
           R"("potentialscalingrange":{"min":1,"max":1.5},"playingpositionsalarymultipliers":[)"
           R"({"playingposition":1,"multiplier":1.2},{"playingposition":10,"multiplier":0.8}],)"
           R"("agemultiplierfunction":{"clampx":{"min":16,"max":38},"sinecenter":27,"sineamplitude":0.4,)"
           R"("sinelength":6.5,"linearcoefficient":-0.01,"constantbase":0.6}},)"
           R"("playervalue":{"agemultiplierfunction":{"clampx":{"min":16,"max":38},"sinecenter":25,"sineamplitude":0.5,)"
           R"("sinelength":5,"constantbase":0.5},"potentialcomponent":0.3,"dailysalarymultiplier":20,)"
           R"("ambidextrousmult":1.1,"specialmatchabilitymult":1.05},)"
           R"("aging":{"yearlengthminutes":40320,"retirementchance":{"startx":33,"segments":[{"deltax":5,"deltay":1}]}},)"
           R"("contract":{"defaultcontractdurationdays":{"min":7,"max":28},"renewcontractdurations":[)"
           R"({"durationseasons":1,"contractcostmodifier":1},{"durationseasons":3,"contractcostmodifier":0.9}],)"
           R"("renewcontractdurationseasonsdefault":1,"renewcontractthresholddays":7,"releaserefundrate":0.5,)"
           R"("juniorreleasecost":100,"trialcontractdurationdays":3,"trialcontractskillmodifier":0.9,)"
           R"("matchstartamount":20,"matchrefillamount":10,"matchrefillcost":5},)"
           R"("statuseffects":{"injury":{"duration":{"effectiveagerange":{"min":18,"max":36},"curvebasemax":10,)"
           R"("curveexponent":2,"basecurvemultiplier":1,"scalingcurvemultiplier":0.5,"scalingheight":2,"baseheight":1},)"
           R"("effect":{"matchmakingskillplayermultiplier":0.5,"simulatorskillpenalty":20}}},)"
           R"("ratinghistory":{"maxentries":10,"unratedtier":{"color":"808080"},"tiers":[)"
           R"({"ratingthreshold":8,"color":"00FF00"},{"ratingthreshold":6,"color":"FFFF00"},{"color":"FF0000"}]},)"
           R"("eventplayer":{"definitions":[{"identifier":"halloween","name":{"key":"event.halloween"},)"
           R"("description":{"key":"event.halloween.desc"}}]},)"
           R"("abtags":["winter"],"id":"PlayerConfigWinter","ts":"01152026123000000"})";
}

TEST(PlayerDocumentTest, ARealisticDocumentIsReadAndWrittenBackUnchanged) {
    const std::string text = Realistic();
    const auto response = Deserializer::Deserialize<PlayerConfigResponse>(text);
    ASSERT_TRUE(response);
    EXPECT_EQ(Serializer::Serialize(response), text);
    EXPECT_EQ(ValidationTexts(*response), std::vector<std::string>{});
    ASSERT_EQ(response->SpecialAbility->Definitions->SkillBonusAbilities->size(), 2u);
    EXPECT_EQ(response->SpecialAbility->Definitions->MatchAbilities->at(0)->GetClassDesc().Name(),
              "MatchSpecialAbility");
    EXPECT_EQ(response->PlayerGeneration->WeightedNationalities->size(), 78u);
    EXPECT_EQ(PlayerConfig::Variants::NameFromId(response->Identifier), "Winter");
}

TEST(PlayerDocumentTest, TheAccessorsConstantsAndVariantNames) {
    EXPECT_EQ(PlayerConfig::DOCUMENT_NAME, "PlayerConfig");
    EXPECT_EQ(PlayerConfig::CACHE_NAME, "Config.PlayerConfig");
    EXPECT_EQ(PlayerConfig::TIMING_SCOPE, "GetPlayerConfigResponse");
    EXPECT_EQ(PlayerConfig::PATH, "/getconfig/PlayerConfig");
    EXPECT_EQ(PlayerConfig::BACKGROUND_UPDATE_INTERVAL_MINUTES, 5);
    EXPECT_FALSE(PlayerConfig::IS_PUBLIC);
    EXPECT_EQ(PlayerConfig::Variants::IdFromName(std::nullopt), "PlayerConfig");
    EXPECT_EQ(PlayerConfig::Variants::IdFromName(" "), "PlayerConfig");
    EXPECT_EQ(PlayerConfig::Variants::IdFromName("B"), "PlayerConfigB");
    EXPECT_EQ(PlayerConfig::Variants::NameFromId("PlayerConfig"), std::nullopt);
    EXPECT_EQ(PlayerConfig::Variants::NameFromId("PlayerConfigB"), "B");
    EXPECT_EQ(PlayerConfig::Variants::NameFromId("CardConfigB"), "CardConfigB");

    const PlayerConfig fresh;
    EXPECT_EQ(fresh.Identifier, "");
    EXPECT_FALSE(fresh.ABTags);
    EXPECT_FALSE(fresh.Resources || fresh.Position || fresh.EventPlayer) << "sections come from a response";
}

TEST(PlayerDocumentTest, PickersTakeTheDocumentAtItsPosition) {
    using common::swizzle::Swizzle;
    using Document = std::shared_ptr<const PlayerConfig>;
    using O = std::shared_ptr<int>;
    const Document doc = std::make_shared<PlayerConfig>();
    const O other = std::make_shared<int>(1);
    EXPECT_EQ(PlayerConfigExtensions::PlayerConfig(doc), doc);
    EXPECT_EQ(PlayerConfigExtensions::PlayerConfig(Swizzle<Document>(doc)), doc);
    EXPECT_EQ(PlayerConfigExtensions::PlayerConfig(Swizzle<O, Document>(other, doc)), doc);
    EXPECT_EQ(PlayerConfigExtensions::PlayerConfig(Swizzle<Document, O, O>(doc, other, other)), doc);
    EXPECT_EQ(PlayerConfigExtensions::PlayerConfig(Swizzle<O, O, Document, O>(other, other, doc, other)), doc);
    EXPECT_EQ(PlayerConfigExtensions::PlayerConfig(Swizzle<O, O, O, O, Document>(other, other, other, other, doc)),
              doc);
}

using PlayerFetchTest = test_kit::config::DocumentFetchTest<PlayerConfig>;

TEST_F(PlayerFetchTest, OneFetchOfTheDocument) {
    config.Reply<PlayerConfig>(Reply{.body = R"({"v":"1.2.0","c":[)" + Realistic() + "]}"});
    const auto [status, value] = PlayerConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    ASSERT_TRUE(value && value->Skills && value->SpecialAbility);
    EXPECT_EQ(value->Identifier, "PlayerConfigWinter");
    EXPECT_EQ(value->Skills->GeneratingSkill->SkillRange->Max, 100);
    const auto response = PlayerConfig::GetResponseFromValue(value);
    EXPECT_EQ(response->Skills, value->Skills) << "value and response share their sections";
    EXPECT_EQ(response->Position, value->Position);
    EXPECT_EQ(response->EventPlayer, value->EventPlayer);
    EXPECT_EQ(PlayerConfig::GetValueFromResponse(response)->Contract, value->Contract);

    const auto requests = config.RequestsFor<PlayerConfig>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/PlayerConfig");
    EXPECT_THAT(requests[0].Values("Authorization"), ::testing::ElementsAre(std::string("Bearer ") + TOKEN));
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ::testing::ElementsAre(TAGS));
}

TEST_F(PlayerFetchTest, AServiceErrorKeepsItsStatusAndAnUnreadableBodyIsABadResponse) {
    config.Reply<PlayerConfig>(Reply{.status = 503});
    auto result = PlayerConfig::Get().Get();
    EXPECT_EQ(result.first, RequestStatusCode::UnderMaintenance);
    EXPECT_FALSE(result.second);

    PlayerConfig::Clear();
    config.Reply<PlayerConfig>(Reply{.body = R"({"v":"1.2.0","c":[{"skills":{"skillweights":"many"}}]})"});
    result = PlayerConfig::Get().Get();
    EXPECT_EQ(result.first, RequestStatusCode::BadResponse);
    EXPECT_FALSE(result.second);
}

}  // namespace
}  // namespace Config