// The team-generation section: every class through the per-class contract,
// the renamed analysis keys, the rule forms of the custom players and start
// values, and the tactics table a new section and a repaired one hold.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/config/team/generation.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

using common::json::Serializer;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
// Start11 and the other lists are pointer-like: a test can set one to nullptr, which is a
// different state from an empty list, and reaches its elements through `->`.
template <class E>
using Array = common::reflection::Array<E>;
namespace P = Enum::Services::Player;
namespace T = Enum::Services::Team;

// The JSON of a default tactics table. It has eight entries, and the first carries no "type" key
// because its type is 0, a default that is left out of the text. Types 1 to 7 are written out, and
// each entry has an empty "unlocked" list.
#define TACTICS                                                                                                 \
    R"({"generictactics":[{"unlocked":[]},{"type":1,"unlocked":[]},{"type":2,"unlocked":[]},{"type":3,"unlocked":[]},)" \
    R"({"type":4,"unlocked":[]},{"type":5,"unlocked":[]},{"type":6,"unlocked":[]},{"type":7,"unlocked":[]}]})"
#define START_VALUES R"({"colors":[],"jerseypatterns":[],"emblemsymbols":[],"emblemshapes":[]})"
// Nested objects exist in a default player, so they appear as {} and its lists as []. Scalars such
// as the bench flag or the contract length are still at their defaults and have no key here.
#define CUSTOM_PLAYER                                                                                      \
    R"({"selectfrommainplayingpositions":[],"agerange":{},"skillstartrange":{},"skillpotentialrange":{},)" \
    R"("specialanalysis":{"abilities":[]},"energy":{},"morale":{},"specialplayertraitlist":[]})"
// Adjacent string literals join into one, so this text embeds TACTICS and START_VALUES whole. An
// edit to either one also changes the text expected for a default section.
#define GENERATION                                                                                     \
    R"({"start11":[],"extraplayers":[],"customplayers":[],"initialtactics":)" TACTICS                  \
    R"(,"initialunlockedmatchcards":{},"possiblestartvalues":)" START_VALUES "}"

using Side = PlayingPositionSidePreference;
using Ability = Player::SpecialAbilitySpecialData;
using Analysis = Player::AnalysisSpecialData;
using Level = Player::PlayerTraitLevel;
using Weighted = Team::WeightedPlayerTraitLevel;
using LimitedSet = Team::PlayerTraitLevelLimitedSet;

// Builds one row per class. A row holds the class name, a lambda that fills an object, the JSON of
// a default object and the JSON after the lambda has run. The two texts must be kept in step with
// the members, including the order of the keys. WithPair adds two member pointers and a further
// value for each of them.
std::vector<MessageRow> TeamGenerationRows() {
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<Side, P::PlayingPosition, P::SidePreference>(
        Row<Side, void>(
            "PlayingPositionSidePreference",
            [](auto& m) {
                m.Position = P::PlayingPosition::GOALKEEPER;
                m.Side = P::SidePreference::LEFT;
            },
            "{}", R"({"position":10,"side":1})"),
        &Side::Position, &Side::Side, P::PlayingPosition::DEFAULT, P::SidePreference::BOTH));
    // The member is AllowedTypes but the key is "types". Enum values are written as numbers in
    // list order: MATCH_ABILITY gives 1 and SKILL_BONUS gives 3, hence [1,3].
    rows.push_back(Row<Ability, void>(
        "SpecialAbilitySpecialData",
        [](auto& m) {
            m.AllowedTypes = Vec<P::SpecialAbilityType>(
                {P::SpecialAbilityType::MATCH_ABILITY, P::SpecialAbilityType::SKILL_BONUS});
        },
        R"({"types":[]})", R"({"types":[1,3]})"));
    rows.push_back(Row<Analysis, void>(
        "AnalysisSpecialData",
        [](auto& m) {
            m.FreeAnalysis = true;
            m.ForcedSlotsUnlocked = -2;
            // A null element is written as null and keeps its place in the list, while a default
            // Ability becomes {"types":[]}.
            m.AbilitySpecialData = Vec<std::shared_ptr<Ability>>({std::make_shared<Ability>(), nullptr});
        },
        R"({"abilities":[]})", R"({"free":true,"slots":-2,"abilities":[{"types":[]},null]})"));
    rows.push_back(WithPair<Shared::EnabledFloat, bool, double>(
        Row<Shared::EnabledFloat, void>(
            "EnabledFloat",
            [](auto& m) {
                m.Enabled = true;
                // 0.75 and -1.5 have exact binary forms, so no rounding can creep into the number
                // or its text.
                m.Value = 0.75;
            },
            "{}", R"({"enabled":true,"value":0.75})"),
        &Shared::EnabledFloat::Enabled, &Shared::EnabledFloat::Value, false, -1.5));
    rows.push_back(WithPair<Level, P::PlayerTraitType, std::int32_t>(
        Row<Level, void>(
            "PlayerTraitLevel",
            [](auto& m) {
                m.TraitType = P::PlayerTraitType::PSYCHE;
                m.TraitLevel = -1;
            },
            "{}", R"({"traittype":3,"traitlevel":-1})"),
        &Level::TraitType, &Level::TraitLevel, P::PlayerTraitType::INJURY, 4));
    rows.push_back(WithPair<Weighted, std::int32_t, std::shared_ptr<Level>>(
        Row<Weighted, void>(
            "WeightedPlayerTraitLevel",
            [](auto& m) {
                m.Weight = 5;
                // The inner level already exists in a default object, so it can be filled without
                // being created first. Both the outer object and the inner number use the key
                // "traitlevel", which gives {"traitlevel":{"traitlevel":2}} beside the weight.
                m.TraitLevel->TraitLevel = 2;
            },
            R"({"traitlevel":{}})", R"({"weight":5,"traitlevel":{"traitlevel":2}})"),
        &Weighted::Weight, &Weighted::TraitLevel, 1, std::make_shared<Level>()));
    rows.push_back(WithPair<LimitedSet, P::PlayerTraitType, Array<std::shared_ptr<Weighted>>>(
        Row<LimitedSet, void>(
            "PlayerTraitLevelLimitedSet",
            [](auto& m) {
                m.TraitType = P::PlayerTraitType::FAVOURITE_FORMATION;
                // The null comes first on purpose of order: the expected text has null at index 0
                // and the default entry, with its own nested {}, at index 1.
                m.TraitLevels = Vec<std::shared_ptr<Weighted>>({nullptr, std::make_shared<Weighted>()});
            },
            R"({"traitlevels":[]})", R"({"traittype":5,"traitlevels":[null,{"traitlevel":{}}]})"),
        &LimitedSet::TraitType, &LimitedSet::TraitLevels, P::PlayerTraitType::SALARY,
        Array<std::shared_ptr<Weighted>>()));
    // Some members are set and others left alone, so the text shows both kinds side by side:
    // "agerange" holds {"min":17}, while the untouched "skillstartrange" and "morale" stay {}.
    rows.push_back(Row<TeamGenerationCustomPlayer, void>(
        "TeamGenerationCustomPlayer",
        [](auto& m) {
            m.SelectFromMainPlayingPositions = Vec<P::PlayingPosition>({P::PlayingPosition::GOALKEEPER});
            m.PutOnBench = true;
            m.AgeRange->Min = 17;
            m.CompletedAnalysisStages = 2;
            m.SpecialAnalysis->FreeAnalysis = true;
            m.Energy->Value = 0.5;
            m.ContractLengthDays = 30;
            m.EnableSpecialPlayerTraits = true;
            m.SpecialPlayerTraitList->push_back(std::make_shared<LimitedSet>());
        },
        CUSTOM_PLAYER,
        R"({"selectfrommainplayingpositions":[10],"putonbench":true,"agerange":{"min":17},"skillstartrange":{},)"
        R"("skillpotentialrange":{},"completedanalysisstages":2,"specialanalysis":{"free":true,"abilities":[]},)"
        R"("energy":{"value":0.5},"morale":{},"contractlengthdays":30,"enablespecialplayertraits":true,)"
        R"("specialplayertraitlist":[{"traitlevels":[]}]})"));
    // The filled text is derived from TACTICS rather than typed out again. The search finds the
    // last `"type":7`, and the 8 replaced characters are exactly that key and value, so the final
    // entry becomes {"type":7,"current":3,"unlocked":[]}. The lambda changes at(7), the same
    // entry.
    rows.push_back(Row<Team::TacticsData, void>(
        "TacticsData", [](auto& m) { m.GenericTactics->at(7)->Current = 3; }, TACTICS,
        std::string(TACTICS).replace(std::string(TACTICS).rfind(R"("type":7)"), 8, R"("type":7,"current":3)")));
    rows.push_back(Row<PossibleStartTeamValues, void>(
        "PossibleStartTeamValues",
        [](auto& m) {
            // Covers a plain string, an absent one and one that needs escaping. The absent one is
            // written as null, and the quote inside the three-character a"b gains a backslash in
            // the JSON.
            m.Colors = Vec<Text>({"#ff0000", std::nullopt, "a\"b"});
            m.JerseyPatterns = Vec<T::JerseyPattern>({T::JerseyPattern::PATTERN_4});
            // A default enum value is left out when it is a scalar member, but inside a list it
            // must be written, so this gives [0] and not [].
            m.EmblemSymbols = Vec<T::EmblemSymbol>({T::EmblemSymbol::DEFAULT});
            // The values run from high to low, so the expected [9,1] also shows that list order is
            // kept and not sorted.
            m.EmblemShapes = Vec<T::EmblemShape>({T::EmblemShape::SHAPE_9, T::EmblemShape::SHAPE_1});
        },
        START_VALUES,
        R"({"colors":["#ff0000",null,"a\"b"],"jerseypatterns":[4],"emblemsymbols":[0],"emblemshapes":[9,1]})"));
    rows.push_back(Row<TeamGenerationValues, void>(
        "TeamGenerationValues",
        [](auto& m) {
            m.Start11 = Vec<std::shared_ptr<Side>>({std::make_shared<Side>(), nullptr});
            m.CustomPlayers->push_back(std::make_shared<TeamGenerationCustomPlayer>());
            m.TeamNameMaxCharacters = 20;
            m.InitialUnlockedMatchCards->AdditionalMatchCardSlots = 2;
            // Only one of the four start-value lists is filled, so the expected text spells that
            // object out instead of using START_VALUES.
            m.PossibleStartValues->EmblemSymbols->push_back(T::EmblemSymbol::SYMBOL_71);
            m.MaxSelectedMatchCards = 3;
        },
        GENERATION,
        R"({"start11":[{},null],"extraplayers":[],"customplayers":[)" CUSTOM_PLAYER
        R"(],"teamnamemaxcharacters":20,"initialtactics":)" TACTICS
        R"(,"initialunlockedmatchcards":{"additionalmatchcardslots":2},"possiblestartvalues":{"colors":[],)"
        R"("jerseypatterns":[],"emblemsymbols":[71],"emblemshapes":[]},"maxselectedmatchcards":3})"));
    return rows;
}

// The empty subclass gives these rows a suite of their own, so the instantiation below binds to
// this name and not to the shared base.
class GenerationRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(GenerationRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row name becomes the last part of the test name, for example
// FollowsTheContract/EnabledFloat. GoogleTest needs these names to be unique within the suite and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(TeamGeneration, GenerationRowTest, ::testing::ValuesIn(TeamGenerationRows()),
                         [](const auto& info) { return info.param.name; });

// One text per list, and the same text serves for a list that is too short and for one that is
// null. Colors must stay first, because the one-colour case picks it out by index 0.
const std::vector<std::string> kStartValueTexts = {
    "PossibleStartTeamValues: 'this.Colors' is less than minimum of 2, or is null",
    "PossibleStartTeamValues: 'this.JerseyPatterns' is less than minimum of 1, or is null",
    "PossibleStartTeamValues: 'this.EmblemSymbols' is less than minimum of 1, or is null",
    "PossibleStartTeamValues: 'this.EmblemShapes' is less than minimum of 1, or is null"};

// Start values that pass, with `colors` colours.
void FillStartValues(PossibleStartTeamValues& m, int colors) {
    // The parentheses select the count-and-value constructor: with colors = 2 the list holds
    // "#000000" twice. Equal colours count separately towards the minimum of 2.
    m.Colors = Vec<Text>(std::vector<Text>(colors, Text("#000000")));
    // The colours are replaced, but these three lists are appended to, so they must not be null on
    // entry. One entry each meets their minimum of 1, and a DEFAULT value counts like any other.
    m.JerseyPatterns->push_back(T::JerseyPattern::DEFAULT);
    m.EmblemSymbols->push_back(T::EmblemSymbol::DEFAULT);
    m.EmblemShapes->push_back(T::EmblemShape::DEFAULT);
}

TEST(TeamGenerationTest, RuleForms) {
    using G = TeamGenerationValues;
    using C = TeamGenerationCustomPlayer;
    // Each case has a description, an object and the texts its validation must give. An empty list
    // of texts means the object passes. The "[i]" in a text is literal and is not replaced by the
    // index of the bad element.
    const std::vector<RuleCase> cases = {
        {"a default section: the four start-value counts", Made<G>([](auto&) {}), kStartValueTexts},
        {"absent arrays and start values pass", Made<G>([](auto& m) {
             // Start11 and ExtraPlayers can share one chained assignment because their types
             // match. CustomPlayers holds another element type and needs its own line.
             m.Start11 = m.ExtraPlayers = nullptr;
             m.CustomPlayers = nullptr;
             m.PossibleStartValues = nullptr;
         }),
         {}},
        {"absent elements, once each", Made<G>([](auto& m) {
             m.Start11->push_back(nullptr);
             m.ExtraPlayers->push_back(nullptr);
             m.CustomPlayers->push_back(nullptr);
             // Default start values would add four texts of their own, so they are filled to leave
             // only the three about null elements.
             FillStartValues(*m.PossibleStartValues, 2);
         }),
         {"TeamGenerationValues: 'this.Start11[i]' is null", "TeamGenerationValues: 'this.ExtraPlayers[i]' is null",
          "TeamGenerationValues: 'this.CustomPlayers[i]' is null"}},
        {"the required children", Made<G>([](auto& m) {
             m.InitialTactics = nullptr;
             m.InitialUnlockedMatchCards = nullptr;
             // Null start values pass, whereas default ones fail their counts. Clearing them keeps
             // this case down to the two children that are reported when absent.
             m.PossibleStartValues = nullptr;
         }),
         {"TeamGenerationValues: 'this.InitialTactics' is null",
          "TeamGenerationValues: 'this.InitialUnlockedMatchCards' is null"}},
        {"a custom player is validated", Made<G>([](auto& m) {
             m.PossibleStartValues = nullptr;
             // The text names the child's class, not the section or the list it sits in, which
             // shows that validation goes down into the elements.
             m.CustomPlayers->push_back(New<C>([](auto& c) { c.Energy = nullptr; }));
         }),
         {"TeamGenerationCustomPlayer: 'this.Energy' is null"}},
        {"a default custom player passes", Made<C>([](auto&) {}), {}},
        {"a custom player's required members", Made<C>([](auto& m) {
             // Eight members are cleared but six texts are expected: the special analysis and the
             // trait list may be absent.
             m.SelectFromMainPlayingPositions = nullptr;
             m.AgeRange = m.SkillStartRange = m.SkillPotentialRange = nullptr;
             m.SpecialAnalysis = nullptr;
             m.Energy = m.Morale = nullptr;
             m.SpecialPlayerTraitList = nullptr;
         }),
         {"TeamGenerationCustomPlayer: 'this.SelectFromMainPlayingPositions' is null",
          "TeamGenerationCustomPlayer: 'this.AgeRange' is null", "TeamGenerationCustomPlayer: 'this.SkillStartRange' is null",
          "TeamGenerationCustomPlayer: 'this.SkillPotentialRange' is null",
          "TeamGenerationCustomPlayer: 'this.Energy' is null", "TeamGenerationCustomPlayer: 'this.Morale' is null"}},
        {"the analysis is validated when present", Made<C>([](auto& m) {
             // The null element is reported by the analysis and the empty type list by the ability
             // itself. Both texts appear, so the null at index 0 does not end the walk over the
             // list.
             m.SpecialAnalysis->AbilitySpecialData =
                 Vec<std::shared_ptr<Ability>>({nullptr, std::make_shared<Ability>()});
         }),
         {"AnalysisSpecialData: 'this.AbilitySpecialData[i]' is null",
          "SpecialAbilitySpecialData: 'this.AllowedTypes' is less than minimum of 1, or is null"}},
        {"absent trait sets and levels pass without a text", Made<C>([](auto& m) {
             // Puts a null at three depths: a set in the list, a level in a set, and the inner
             // level of a weighted entry. None gives a text, unlike a null in Start11 or
             // CustomPlayers.
             m.SpecialPlayerTraitList = Vec<std::shared_ptr<LimitedSet>>({nullptr, New<LimitedSet>([](auto& s) {
                                                                              s.TraitLevels->push_back(nullptr);
                                                                              s.TraitLevels->push_back(
                                                                                  New<Weighted>([](auto& w) {
                                                                                      w.TraitLevel = nullptr;
                                                                                  }));
                                                                          })});
         }),
         {}},
        {"an absent ability list passes", Made<Analysis>([](auto& m) { m.AbilitySpecialData = nullptr; }), {}},
        {"an absent or empty ability type list", Made<Ability>([](auto& m) { m.AllowedTypes = nullptr; }),
         {"SpecialAbilitySpecialData: 'this.AllowedTypes' is less than minimum of 1, or is null"}},
        {"one ability type", Made<Ability>([](auto& m) { m.AllowedTypes->push_back(P::SpecialAbilityType::EMPTY_SLOT); }),
         {}},
        {"an absent tactics entry", Made<Team::TacticsData>([](auto& m) { m.GenericTactics->at(3) = nullptr; }),
         {"TacticsData: 'this.GenericTactics[i]' is null"}},
        {"no tactics entries", Made<Team::TacticsData>([](auto& m) { m.GenericTactics = nullptr; }), {}},
        {"start values: absent arrays", Made<PossibleStartTeamValues>([](auto& m) {
             // Null lists give the same four texts as the empty lists of a default section.
             m.Colors = nullptr;
             m.JerseyPatterns = nullptr;
             m.EmblemSymbols = nullptr;
             m.EmblemShapes = nullptr;
         }),
         kStartValueTexts},
        {"start values: one colour", Made<PossibleStartTeamValues>([](auto& m) { FillStartValues(m, 1); }),
         {kStartValueTexts[0]}},
        {"start values: two colours", Made<PossibleStartTeamValues>([](auto& m) { FillStartValues(m, 2); }), {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(TeamGenerationTest, TheAnalysisClassesUseTheMessageKeys) {
    Analysis analysis;
    analysis.FreeAnalysis = true;
    analysis.ForcedSlotsUnlocked = 1;
    analysis.AbilitySpecialData->push_back(New<Ability>(
        [](auto& a) { a.AllowedTypes->push_back(P::SpecialAbilityType::AMBIDEXTROUS); }));
    const std::string text = Written(analysis, true);
    EXPECT_EQ(text, R"({"free":true,"slots":1,"abilities":[{"types":[2]}]})");
    // These are the member names in lower case, the form that keys such as "putonbench" take
    // elsewhere. The two analysis classes use shorter keys, so none of the four may turn up in the
    // text.
    for (const char* name : {"freeanalysis", "forcedslotsunlocked", "abilityspecialdata", "allowedtypes"})
        EXPECT_EQ(text.find(name), std::string::npos) << name;
}

// Flattens the table to its type numbers so that one comparison covers both length and order. A
// null entry becomes -1, which no type from 0 to 7 can match. The table itself must not be null.
std::vector<int> TacticsTypes(const Team::TacticsData& tactics) {
    std::vector<int> types;
    for (const auto& e : *tactics.GenericTactics) types.push_back(e ? static_cast<int>(e->Type) : -1);
    return types;
}

TEST(TeamGenerationTest, TheTacticsTableNewAndRepaired) {
    const Team::TacticsData fresh;
    EXPECT_EQ(TacticsTypes(fresh), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    TeamGenerationValues generation;
    // The repair is called on the section, so it has to reach the table through InitialTactics.
    // The rebuilt table has eight entries, yet all are of type 0, unlike the 0 to 7 of a newly
    // constructed one.
    generation.InitialTactics->GenericTactics = nullptr;
    generation.AssertNoNull();
    EXPECT_EQ(TacticsTypes(*generation.InitialTactics), std::vector<int>(8, 0)) << "eight entries of the first type";
    for (const auto& e : *generation.InitialTactics->GenericTactics) {
        ASSERT_TRUE(e->Unlocked);
        EXPECT_EQ(e->Current, 0u);
    }

    Team::TacticsData present;
    // Shrinking to two keeps the entries of types 0 and 1. Repair fills the null Unlocked list
    // inside the second entry but does not bring the table back to eight.
    present.GenericTactics->resize(2);
    present.GenericTactics->at(1)->Unlocked = nullptr;
    present.AssertNoNull();
    EXPECT_EQ(TacticsTypes(present), (std::vector<int>{0, 1})) << "a present table keeps its length";
    EXPECT_TRUE(present.GenericTactics->at(1)->Unlocked) << "repair goes into the entries";
}

TEST(TeamGenerationTest, RepairCreatesAnAbsentTraitLevel) {
    Weighted weighted;
    weighted.Weight = 3;
    weighted.TraitLevel = nullptr;
    weighted.AssertNoNull();
    // The assertion is fatal because the next two lines dereference the pointer. The level that
    // repair creates has the default type and level 0.
    ASSERT_TRUE(weighted.TraitLevel);
    EXPECT_EQ(weighted.TraitLevel->TraitType, P::PlayerTraitType::DEVELOPMENT);
    EXPECT_EQ(weighted.TraitLevel->TraitLevel, 0);

    TeamGenerationCustomPlayer player;
    // Sets a null list element beside a null member. Repair creates the missing member but leaves
    // the element null, which fits the rule cases, where a null trait set passes validation.
    player.SpecialPlayerTraitList->push_back(nullptr);
    player.SpecialAnalysis = nullptr;
    player.AssertNoNull();
    EXPECT_EQ(player.SpecialPlayerTraitList->at(0), nullptr) << "an absent element stays absent";
    EXPECT_TRUE(player.SpecialAnalysis);
}

}  // namespace
}  // namespace Config

#undef TACTICS
#undef START_VALUES
#undef CUSTOM_PLAYER
#undef GENERATION
