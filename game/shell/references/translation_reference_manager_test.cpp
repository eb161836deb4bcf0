// Localised names over the localisation manager: the look-up at each call,
// the kinds of text, missing values, and the client's tables against the
// English terms the client ships.

#include "game/shell/references/translation_reference_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/localization/localization_manager.h"
#include "engine/scene/scene_object.h"
#include "testing/engine/headless_engine.h"
#include "testing/logging/log_capture.h"

namespace game::shell::references {
namespace {

using shell::localization::LocalizationManager;
using shell::localization::TermSource;
using ::engine::SystemLanguage;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::IsEmpty;
using SkillType = names::player::SkillType;
using MatchCardType = names::items::MatchCardType;
using Mentality = names::team::StrategyMentality;

// Fixture with one "Managers" object that carries both the localisation manager and the manager
// under test. Tests that read a text for a key add the localisation manager first.
class TranslationReferenceManagerTest : public ::testing::Test {
public:
    // The log capture is one shared instance, so it is emptied here; otherwise warnings from an
    // earlier test would count in the checks for none.
    TranslationReferenceManagerTest() { LogCapture::Instance().Clear(); }

    TranslationReferenceManager& Manager(TranslationTables tables) {
        return *managers.AddComponent<TranslationReferenceManager>(std::move(tables));
    }

    // Declared before managers, whose initialiser already uses the engine's base scene.
    test_kit::engine::HeadlessEngine engine;
    ::engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
};

TEST_F(TranslationReferenceManagerTest, ATextIsLookedUpWhenAskedSoALanguageChangeShowsAtOnce) {
    // Both languages hold the same key with different texts, so the result shows which language
    // was read.
    LocalizationManager& localization = *managers.AddComponent<LocalizationManager>(std::vector<TermSource>{
        {SystemLanguage::ENGLISH, R"({"skill/speed": "Speed"})"},
        {SystemLanguage::GERMAN, R"({"skill/speed": "Schnelligkeit"})"}});
    TranslationTables tables;
    tables.names.Set(SkillType::SPEED, "skill/speed");
    // The tables are moved into the component, so they have to be filled before this call.
    const TranslationReferenceManager& translations = Manager(std::move(tables));

    EXPECT_EQ(translations.GetString(SkillType::SPEED), "Speed");
    // Nothing tells the translation manager of the change. It stores the key and not the text, so
    // the same call goes from "Speed" to "Schnelligkeit".
    localization.SetCurrentLanguage(SystemLanguage::GERMAN);
    EXPECT_EQ(translations.GetString(SkillType::SPEED), "Schnelligkeit");
}

TEST_F(TranslationReferenceManagerTest, EachKindOfTextReadsItsOwnTableAndAMissingValueIsEmpty) {
    // Each kind of text has its own term and wording, so reading the wrong table would give a
    // wrong text and not pass by chance.
    managers.AddComponent<LocalizationManager>(std::vector<TermSource>{
        {SystemLanguage::ENGLISH, R"({"name": "Golazo", "target": "Team", "description": "Scores", "short": "SPD",
                                      "reaction": "We defend"})"}});
    TranslationTables tables;
    tables.names.Set(MatchCardType::GOLAZO, "name");
    tables.targets.Set(MatchCardType::GOLAZO, "target");
    tables.descriptions.Set(MatchCardType::GOLAZO, "description");
    tables.shortNames.Set(SkillType::SPEED, "short");
    tables.reactions.Set(Mentality::DEFENSIVE, "reaction");
    const TranslationReferenceManager& translations = Manager(std::move(tables));

    EXPECT_EQ(translations.GetString(MatchCardType::GOLAZO), "Golazo");
    EXPECT_EQ(translations.GetTargetString(MatchCardType::GOLAZO), "Team");
    EXPECT_EQ(translations.GetDescriptionString(MatchCardType::GOLAZO), "Scores");
    EXPECT_EQ(translations.GetShortString(SkillType::SPEED), "SPD");
    EXPECT_EQ(translations.GetReactionString(Mentality::DEFENSIVE), "We defend");
    // The same values in the other tables, and other values: none.
    EXPECT_EQ(translations.GetString(SkillType::SPEED), "");
    // DEFENSIVE was set in reactions only; the names table is not filled from the other tables.
    EXPECT_EQ(translations.GetString(Mentality::DEFENSIVE), "");
    EXPECT_EQ(translations.GetString(MatchCardType::TIKI_TAKA), "");
    EXPECT_EQ(translations.GetDescriptionString(names::items::BoosterCardType::ENERGY), "");
    EXPECT_EQ(translations.GetShortString(SkillType::STAMINA), "");
    // A value without a key has to stay silent: Text() returns before it asks the localisation
    // manager, so no warning is logged.
    EXPECT_THAT(LogCapture::Instance().AtLeast(LogLevel::WARNING), IsEmpty());
}

TEST_F(TranslationReferenceManagerTest, TheClientsTablesKeyMembersByEnumerationAndMember) {
    // Checks the keys themselves, straight from the tables, so no localisation manager is needed.
    const TranslationTables tables = TranslationTables::Client();
    struct Case {
        const std::string* key;
        const char* expected;
    };
    // The pointers lead into the maps of `tables`, which has to outlive the rows and stay
    // unchanged. WORK_RATE stands here twice to show the suffix: "skilltype/work_rate" as a name,
    // and the same with "/short" as a short name.
    const Case cases[] = {
        {tables.names.Find(SkillType::WORK_RATE), "skilltype/work_rate"},
        {tables.names.Find(names::ReactionType::GREAT_GOAL), "reactiontype/great_goal"},
        {tables.names.Find(names::club::TransferSorting::LAST_BID_PRICE), "transfersorting/last_bid_price"},
        {tables.shortNames.Find(SkillType::WORK_RATE), "skilltype/work_rate/short"},
        {tables.descriptions.Find(names::InventoryCardType::SPECIALABILITYASSIGN),
         "inventorycardtype/specialabilityassign/description"},
        {tables.targets.Find(MatchCardType::BRICK_WALL), "matchcardtype/brick_wall/target"},
        {tables.reactions.Find(Mentality::VERY_OFFENSIVE), "strategymentality/very_offensive/reaction"},
    };
    for (const Case& c : cases) {
        // Stops the test on a missing key, since the next line dereferences the pointer.
        ASSERT_NE(c.key, nullptr) << c.expected;
        EXPECT_EQ(*c.key, c.expected);
    }
    // SetMembers skips DEFAULT and NONE, so these have no key even though their enumerations are
    // in the list.
    EXPECT_EQ(tables.names.Find(names::club::FacilityType::DEFAULT), nullptr);
    EXPECT_EQ(tables.names.Find(names::player::SpecialFormationSlot::NONE), nullptr);
    // A number that is no member of the enumeration gives null in the same way.
    EXPECT_EQ(tables.names.Find(static_cast<SkillType>(99)), nullptr);
}

// Calls `f` with every member of every enumeration of the list.
template <class E, class F>
void ForMembers(F& f) {
    // The reflected members carry plain numbers, so each is cast back to E to reach the overload
    // for that enumeration.
    for (const auto& member : common::reflection::EnumTraits<E>::Desc().members) f(static_cast<E>(member.value));
}
// The list object is empty and serves only to deduce E. The same `f` is passed by reference for
// each enumeration, so state it holds carries over.
template <class... E, class F>
void ForEachMember(names::EnumList<E...>, F f) {
    (ForMembers<E>(f), ...);
}

TEST_F(TranslationReferenceManagerTest, TheShippedEnglishTermsHoldEveryKeyOfTheClientsTables) {
    managers.AddComponent<LocalizationManager>();
    // The default constructor takes the tables from TranslationTables::Client(), which are the
    // ones under test.
    const TranslationReferenceManager& translations = *managers.AddComponent<TranslationReferenceManager>();
    int texts = 0;
    // A key without a term warns and shows the key.
    const auto check = [&](const std::string& text) {
        ++texts;
        // Every client key contains a slash, so a slash in the text means that the key came back
        // in place of a term. The empty texts of DEFAULT and NONE pass this check and are counted
        // as well.
        EXPECT_EQ(text.find('/'), std::string::npos) << text;
    };
    ForEachMember(names::NamedEnums{}, [&](auto value) { check(translations.GetString(value)); });
    ForEachMember(names::EnumList<SkillType>{}, [&](auto value) { check(translations.GetShortString(value)); });
    ForEachMember(names::DescribedEnums{}, [&](auto value) { check(translations.GetDescriptionString(value)); });
    ForEachMember(names::EnumList<MatchCardType>{}, [&](auto value) { check(translations.GetTargetString(value)); });
    ForEachMember(names::Strategies{}, [&](auto value) { check(translations.GetReactionString(value)); });
    // Guards against a loop that visits few or no members, in which case the checks above would
    // pass without testing much.
    EXPECT_GT(texts, 200);
    EXPECT_THAT(LogCapture::Instance().AtLeast(LogLevel::WARNING), IsEmpty());
    // Empty texts would pass the slash check, so one known term proves that real texts come back.
    EXPECT_EQ(translations.GetString(SkillType::WORK_RATE), "Work rate");
    EXPECT_EQ(translations.GetString(names::club::FacilityType::DEFAULT), "");
}

}  // namespace
}  // namespace game::shell::references
