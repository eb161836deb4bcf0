// The facility configuration values over the kit's small club document
// (testing/player_data/club_config.h) and a translation map whose every
// description and feature text exists in English and German: which facility
// a value belongs to, what changes at a level, one value with its text, and
// the differences a level brings; positions outside an array raise.

#include "client_data/facilities/values/facility_config_values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client_data/translation/translation_manager.h"
#include "platform/errors/errors.h"
#include "testing/config/translation_samples.h"
#include "testing/player_data/club_config.h"

namespace client_data::facilities::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Language = ::Enum::Shared::TranslationLanguage;
using V = FacilityConfigValue;
using test_kit::player_data::FacilityDescriptionKey;

// Every description key of the kit's document, and the four feature keys.
const std::vector<std::string> kDescriptionKeys{
    FacilityDescriptionKey("training", "efficiency"),
    FacilityDescriptionKey("training/team", "freeslots"),
    FacilityDescriptionKey("training/team", "maxslots"),
    FacilityDescriptionKey("training/academy", "freeslots"),
    FacilityDescriptionKey("training/academy", "maxslots"),
    FacilityDescriptionKey("training/individual", "freeslots"),
    FacilityDescriptionKey("training/individual", "maxslots"),
    FacilityDescriptionKey("academy", "maxacademyplayers"),
    FacilityDescriptionKey("academy", "recruitquality"),
    FacilityDescriptionKey("academy", "recruitslistsize"),
    FacilityDescriptionKey("academy", "unlockedlist"),
    FacilityDescriptionKey("boardroom", "dailyspinnercashboost"),
    FacilityDescriptionKey("boardroom", "inventorycardsmax"),
    FacilityDescriptionKey("transfer", "numberofauctionsmax"),
    FacilityDescriptionKey("transfer", "buynowcoincost"),
    "feature/age", "feature/skill", "feature/buynow", "feature/special"};

// The German text of `key`.
std::string German(const std::string& key) { return "de " + key; }

// Gives each test its own club document, which it may edit, and a translation map with German as
// the current language.
class FacilityConfigValuesTest : public ::testing::Test {
protected:
    // Each key gets a different text in each language, so a read in the wrong language or through
    // the wrong key shows up as a wrong string.
    FacilityConfigValuesTest() {
        std::vector<test_kit::config::TranslationText> texts;
        for (const std::string& key : kDescriptionKeys) {
            texts.push_back({key, Language::ENGLISH, "en " + key});
            texts.push_back({key, Language::GERMAN, German(key)});
        }
        using Feature = TransferUpgradeFeature;
        // Features are linked to their keys separately, because a filter's text is looked up by
        // feature and not through a link in the club document.
        translations = test_kit::config::TranslationMap(texts, {{Feature::ENABLE_AGE_FILTER, "feature/age"},
                                                                {Feature::ENABLE_INDIVIDUAL_SKILL_FILTER, "feature/skill"},
                                                                {Feature::ENABLE_BUY_NOW_FILTER, "feature/buynow"},
                                                                {Feature::ENABLE_SPECIAL_PLAYER_LISTINGS, "feature/special"}});
        // The language is a static setting that outlives the fixture. German is chosen over the
        // English texts, which are also present, so that the tests prove the setting is followed.
        translation::TranslationSettings::SetCurrentLanguage(Language::GERMAN);
    }
    // Resets the setting so that later tests in the same process do not inherit German.
    ~FacilityConfigValuesTest() override { translation::TranslationSettings::SetCurrentLanguage(Language::NONE); }

    // Builds the pair again from `club` on each call. A test that changes the document does so
    // before calling this.
    TranslationsAndClubConfigs Config() const {
        return TranslationsAndClubConfigs(translations, test_kit::player_data::ClubDocument(club));
    }

    // GoogleTest creates a new fixture object for each test, so edits made through this pointer do
    // not reach other tests.
    std::shared_ptr<::Config::ClubConfigResponse> club = test_kit::player_data::ClubWithFacilityValues();
    std::shared_ptr<const ::Config::TranslationMapDataResult> translations;
};

// ---------------------------------------------------------------------------
// Facilities of values, features to values.

TEST(FacilityDataBaseExtensionsTest, EachValueBelongsToItsFacilityAndOtherNumbersToNone) {
    using T = FacilityType;
    // The position in this list is the number of the value. Entries 7 and 8 and the last three are
    // ACADEMY, matching its split numbering.
    const std::vector<T> expected{T::TRAINING,  T::TRAINING,  T::TRAINING,  T::TRAINING,  T::TRAINING,  T::TRAINING,
                                  T::TRAINING,  T::ACADEMY,   T::ACADEMY,   T::BOARDROOM, T::BOARDROOM, T::BOARDROOM,
                                  T::TRANSFER,  T::TRANSFER,  T::TRANSFER,  T::TRANSFER,  T::TRANSFER,  T::TRANSFER,
                                  T::ACADEMY,   T::ACADEMY,   T::ACADEMY};
    // The bound has to match the length of `expected`, which holds 21 entries, because operator[]
    // does not check it.
    for (std::int32_t value = 0; value <= 20; ++value) {
        EXPECT_EQ(FacilityDataBaseExtensions::GetFacilityType(static_cast<V>(value)), expected[value]) << value;
    }
    // Covers the first number past the end and, with the negative ones, the conversion to unsigned
    // inside GetFacilityType.
    for (const std::int32_t outside : {21, -1, 1000, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(FacilityDataBaseExtensions::GetFacilityType(static_cast<V>(outside)), T::DEFAULT) << outside;
    }
}

TEST(FacilityDataBaseExtensionsTest, FeaturesGiveTheirFiltersAndEveryOtherValueTheAgeFilter) {
    using F = TransferUpgradeFeature;
    // NONE and the number 9 have no filter of their own and show the fallback, next to
    // ENABLE_AGE_FILTER, which reaches the same result.
    const std::vector<std::pair<F, V>> rows{{F::NONE, V::TRANSFER_FILTER_AGE},
                                            {F::ENABLE_AGE_FILTER, V::TRANSFER_FILTER_AGE},
                                            {F::ENABLE_INDIVIDUAL_SKILL_FILTER, V::TRANSFER_FILTER_INDIVIDUAL_SKILL},
                                            {F::ENABLE_BUY_NOW_FILTER, V::TRANSFER_FILTER_BUY_NOW},
                                            {F::ENABLE_SPECIAL_PLAYER_LISTINGS, V::TRANSFER_FILTER_SPECIAL_PLAYERS},
                                            {static_cast<F>(9), V::TRANSFER_FILTER_AGE}};
    for (const auto& [feature, value] : rows) {
        // The feature is printed as a number on failure, since a value such as 9 has no name to
        // show.
        EXPECT_EQ(FacilityDataBaseExtensions::TransferUpgradeFeatureToConfigValue(feature), value)
            << static_cast<int>(feature);
    }
}

// ---------------------------------------------------------------------------
// What changes at a level index.

TEST_F(FacilityConfigValuesTest, UpgradedConfigsListTheChangedMembersInSectionOrder) {
    // The expected list is compared with its order, so a row fails if the right values come back
    // in a different sequence.
    struct Row {
        const char* name;
        FacilityType type;
        std::int32_t levelIndex;
        FacilityConfigValueList expected;
    };
    // The kit's training section changes two members at index 1 and all seven at index 2, which
    // together fix the full order. Academy index 2 lists ACADEMY_MAX_SLOTS although its number
    // stays at 8, because its position moved. The last three rows have no section to compare and
    // give empty lists.
    const std::vector<Row> rows{
        {"training at index 0", FacilityType::TRAINING, 0, {}},
        {"training: efficiency before the team's free slots", FacilityType::TRAINING, 1,
         {V::TRAINING_EFFICIENCY, V::TRAINING_TEAM_FREE_SLOTS}},
        {"training: every member", FacilityType::TRAINING, 2,
         {V::TRAINING_EFFICIENCY, V::TRAINING_TEAM_MAX_SLOTS, V::TRAINING_TEAM_FREE_SLOTS, V::TRAINING_ACADEMY_MAX_SLOTS,
          V::TRAINING_ACADEMY_FREE_SLOTS, V::TRAINING_INDIVIDUAL_MAX_SLOTS, V::TRAINING_INDIVIDUAL_FREE_SLOTS}},
        {"academy: quality and lists", FacilityType::ACADEMY, 1,
         {V::ACADEMY_MAX_SLOTS, V::ACADEMY_SCOUTING_QUALITY, V::ACADEMY_UNLOCKED_LISTS}},
        {"academy: a new position naming an equal value still counts", FacilityType::ACADEMY, 2,
         {V::ACADEMY_MAX_SLOTS, V::ACADEMY_MAX_PICKS, V::ACADEMY_LISTS_SIZE, V::ACADEMY_UNLOCKED_LISTS}},
        {"boardroom: never the coach option", FacilityType::BOARDROOM, 1,
         {V::BOARDROOM_DAILY_SPINNER_CASH_BOOST, V::BOARDROOM_INVENTORY_MAX_CARDS}},
        {"transfer: the feature through the section's list", FacilityType::TRANSFER, 1,
         {V::TRANSFER_MAX_AUCTIONS, V::TRANSFER_FILTER_BUY_NOW}},
        {"transfer: cost and the next feature", FacilityType::TRANSFER, 2,
         {V::TRANSFER_BUY_NOW_COIN_COST, V::TRANSFER_FILTER_SPECIAL_PLAYERS}},
        {"the arena", FacilityType::ARENA, 1, {}},
        {"DEFAULT", FacilityType::DEFAULT, 1, {}},
        {"no facility", static_cast<FacilityType>(9), 1, {}},
    };
    for (const Row& row : rows) {
        // Config() also carries the translations, while the function takes only the club document,
        // so this call relies on the conversion between the two Swizzle types.
        EXPECT_EQ(UpgradedFacilityConfigs(Config(), row.type, row.levelIndex), row.expected) << row.name;
    }
    // Calls the section form directly with a null section. The form that takes a facility type
    // could not show this, since it needs the document before it looks at the index.
    EXPECT_THAT(FacilityDataBaseExtensions::UpgradedFacilityConfigs(
                    std::shared_ptr<const ::Config::TrainingFacilityValues>(), 0),
                IsEmpty())
        << "index 0 reads nothing";
}

// ---------------------------------------------------------------------------
// One value at a level index.

TEST_F(FacilityConfigValuesTest, EachValueReadsItsEntryAndItsDescriptionInTheCurrentLanguage) {
    // The expected text is stored as a key and turned into German in the loop; an empty key stands
    // for an empty description.
    struct Row {
        V value;
        std::int32_t levelIndex;
        double expected;
        std::string descriptionKey;  // empty: no text
    };
    // For array values the expected number is the element found through the level entry, such as
    // 1.25 for the efficiency at index 1. The academy counts are one above what is stored: a
    // quality of 2 gives 3, and a highest list index of 0 gives 1. Filters give 0 at whichever
    // index they are read. The last two rows use numbers that name no value, one past the end and
    // one negative.
    const std::vector<Row> rows{
        {V::TRAINING_TEAM_FREE_SLOTS, 2, 3, FacilityDescriptionKey("training/team", "freeslots")},
        {V::TRAINING_TEAM_MAX_SLOTS, 2, 4, FacilityDescriptionKey("training/team", "maxslots")},
        {V::TRAINING_ACADEMY_MAX_SLOTS, 2, 2, FacilityDescriptionKey("training/academy", "maxslots")},
        {V::TRAINING_ACADEMY_FREE_SLOTS, 2, 1, FacilityDescriptionKey("training/academy", "freeslots")},
        {V::TRAINING_EFFICIENCY, 1, 1.25, FacilityDescriptionKey("training", "efficiency")},
        {V::TRAINING_INDIVIDUAL_MAX_SLOTS, 2, 5, FacilityDescriptionKey("training/individual", "maxslots")},
        {V::TRAINING_INDIVIDUAL_FREE_SLOTS, 2, 2, FacilityDescriptionKey("training/individual", "freeslots")},
        {V::ACADEMY_MAX_SLOTS, 1, 8, FacilityDescriptionKey("academy", "maxacademyplayers")},
        {V::ACADEMY_SCOUTING_QUALITY, 1, 3, FacilityDescriptionKey("academy", "recruitquality")},
        {V::BOARDROOM_DAILY_SPINNER_CASH_BOOST, 1, 0.1, FacilityDescriptionKey("boardroom", "dailyspinnercashboost")},
        {V::BOARDROOM_COACH_OPTION, 1, 0, ""},
        {V::BOARDROOM_INVENTORY_MAX_CARDS, 1, 75, FacilityDescriptionKey("boardroom", "inventorycardsmax")},
        {V::TRANSFER_MAX_AUCTIONS, 1, 5, FacilityDescriptionKey("transfer", "numberofauctionsmax")},
        {V::TRANSFER_BUY_NOW_COIN_COST, 2, 15, FacilityDescriptionKey("transfer", "buynowcoincost")},
        {V::TRANSFER_FILTER_AGE, 0, 0, "feature/age"},
        {V::TRANSFER_FILTER_INDIVIDUAL_SKILL, 1, 0, "feature/skill"},
        {V::TRANSFER_FILTER_BUY_NOW, 2, 0, "feature/buynow"},
        {V::TRANSFER_FILTER_SPECIAL_PLAYERS, 2, 0, "feature/special"},
        {V::ACADEMY_MAX_PICKS, 2, 2, FacilityDescriptionKey("academy", "maxacademyplayers")},
        {V::ACADEMY_UNLOCKED_LISTS, 0, 1, FacilityDescriptionKey("academy", "unlockedlist")},
        {V::ACADEMY_UNLOCKED_LISTS, 2, 3, FacilityDescriptionKey("academy", "unlockedlist")},
        {V::ACADEMY_LISTS_SIZE, 2, 15, FacilityDescriptionKey("academy", "recruitslistsize")},
        {static_cast<V>(21), 1, 0, ""},
        {static_cast<V>(-3), 1, 0, ""},
    };
    for (const Row& row : rows) {
        // Many rows share the checks below, so the trace names the value whose row failed.
        SCOPED_TRACE(static_cast<int>(row.value));
        const FacilityConfigValueDataContainer read = GetFacilityConfigValue(Config(), row.value, row.levelIndex);
        EXPECT_EQ(read.Type(), row.value);
        EXPECT_DOUBLE_EQ(read.Value(), row.expected);
        // German() is applied only to a real key; otherwise an empty key would become the prefix
        // alone and not the empty text that is expected.
        EXPECT_EQ(read.Description(), row.descriptionKey.empty() ? "" : German(row.descriptionKey));
        // The index comes back unchanged even for rows that read no level entry.
        EXPECT_EQ(read.Level(), row.levelIndex);
    }
}

// Only the link is removed, so the number must still be read through the level entry while the
// text stays empty.
TEST_F(FacilityConfigValuesTest, AnAbsentLinkGivesTheEmptyText) {
    club->TrainingFacility->EfficiencyDescription = nullptr;
    const auto read = GetFacilityConfigValue(Config(), V::TRAINING_EFFICIENCY, 2);
    EXPECT_DOUBLE_EQ(read.Value(), 1.5);
    EXPECT_EQ(read.Description(), "");
}

// Adding 1 to the largest 32-bit value gives 4294967296, which a double holds exactly; in 32 bits
// the sum would wrap to 0. The largest index is placed in the middle of the list, so taking the
// first or last element instead would give 4 or 8.
TEST_F(FacilityConfigValuesTest, TheAcademyCountsRiseInSixtyFourBits) {
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    (*club->AcademyFacility->FacilityLevels)[1]->RecruitQuality = kMax;
    (*club->AcademyFacility->UnlockedListUpgrades)[1]->UnlockedListIndices =
        std::make_shared<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{3, kMax, 7});
    EXPECT_DOUBLE_EQ(GetFacilityConfigValue(Config(), V::ACADEMY_SCOUTING_QUALITY, 1).Value(), 4294967296.0);
    EXPECT_DOUBLE_EQ(GetFacilityConfigValue(Config(), V::ACADEMY_UNLOCKED_LISTS, 1).Value(), 4294967296.0);
}

// ---------------------------------------------------------------------------
// The changes a level number brings.

TEST_F(FacilityConfigValuesTest, UpgradedValuesHoldTheDifferencesFromTheLevelBelow) {
    // Holds the change from the level below, not the value itself, unlike the rows of the
    // single-value test above.
    struct Expected {
        V value;
        double difference;
    };
    // Uses level numbers, which are one above the level indexes of the earlier tables: training
    // level 2 here is training index 1 there.
    struct Row {
        const char* name;
        FacilityType type;
        std::uint32_t levelNumber;
        std::vector<Expected> expected;
    };
    // Training level 2 reads an efficiency of 1.25 at index 1 and 1 at index 0, giving 0.25. The
    // scouting quality goes from 1 to 3, giving 2. Differences may also be 0, when a new position
    // leads to an equal number, or negative, as with the coin cost that falls from 20 to 15. Level
    // numbers 0 and 1 both give an empty list, by different paths.
    const std::vector<Row> rows{
        {"level number 0", FacilityType::TRAINING, 0, {}},
        {"level number 1 has no level below", FacilityType::TRAINING, 1, {}},
        {"training level 2", FacilityType::TRAINING, 2, {{V::TRAINING_EFFICIENCY, 0.25}, {V::TRAINING_TEAM_FREE_SLOTS, 1}}},
        {"training level 3", FacilityType::TRAINING, 3,
         {{V::TRAINING_EFFICIENCY, 0.25},
          {V::TRAINING_TEAM_MAX_SLOTS, 2},
          {V::TRAINING_TEAM_FREE_SLOTS, 1},
          {V::TRAINING_ACADEMY_MAX_SLOTS, 1},
          {V::TRAINING_ACADEMY_FREE_SLOTS, 1},
          {V::TRAINING_INDIVIDUAL_MAX_SLOTS, 2},
          {V::TRAINING_INDIVIDUAL_FREE_SLOTS, 1}}},
        {"academy level 2: the counts rise", FacilityType::ACADEMY, 2,
         {{V::ACADEMY_MAX_SLOTS, 3}, {V::ACADEMY_SCOUTING_QUALITY, 2}, {V::ACADEMY_UNLOCKED_LISTS, 1}}},
        {"academy level 3: an equal value differs by 0", FacilityType::ACADEMY, 3,
         {{V::ACADEMY_MAX_SLOTS, 0}, {V::ACADEMY_MAX_PICKS, 1}, {V::ACADEMY_LISTS_SIZE, 5}, {V::ACADEMY_UNLOCKED_LISTS, 1}}},
        {"boardroom level 2", FacilityType::BOARDROOM, 2,
         {{V::BOARDROOM_DAILY_SPINNER_CASH_BOOST, 0.1}, {V::BOARDROOM_INVENTORY_MAX_CARDS, 25}}},
        {"transfer level 3: a filter shows 0", FacilityType::TRANSFER, 3,
         {{V::TRANSFER_BUY_NOW_COIN_COST, -5}, {V::TRANSFER_FILTER_SPECIAL_PLAYERS, 0}}},
        {"the arena", FacilityType::ARENA, 2, {}},
        {"DEFAULT", FacilityType::DEFAULT, 5, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The two halves of the returned pair are checked separately: the status has to report
        // success for the empty lists as well.
        const auto [status, values] = GetUpgradedFacilityConfigValues(Config(), row.type, row.levelNumber);
        EXPECT_TRUE(status.IsSuccess());
        // ASSERT stops the test on a wrong size, because the loop below indexes both lists with
        // the same counter.
        ASSERT_EQ(values.size(), row.expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(values[i].Type(), row.expected[i].value) << i;
            // The difference of two doubles may carry a rounding error, so a small tolerance is
            // used in place of exact equality.
            EXPECT_NEAR(values[i].Value(), row.expected[i].difference, 1e-12) << i;
            // The cast comes before the subtraction, so the comparison is made between signed
            // numbers.
            EXPECT_EQ(values[i].Level(), static_cast<std::int32_t>(row.levelNumber) - 1) << i;
            // The expected text is read again at the new level, which shows that SetValue replaced
            // the number without disturbing the description.
            EXPECT_EQ(values[i].Description(),
                      GetFacilityConfigValue(Config(), row.expected[i].value, values[i].Level()).Description())
                << "the new level's text";
        }
    }
}

// ---------------------------------------------------------------------------
// Faults of the document.

TEST_F(FacilityConfigValuesTest, NothingIsReadOutsideAnArrayOrThroughAnAbsentSection) {
    using platform::errors::ArgumentNullError;
    using platform::errors::IndexOutOfRangeError;
    using platform::errors::InvalidOperationError;
    // EXPECT_THROW needs the exception type written in the source, so a row stores this marker and
    // the switch at the end maps it to the type.
    enum class Raises { INDEX, NULL_ARGUMENT, INVALID };
    // `shape` damages a fresh document and `call` then runs against it, so each row describes one
    // fault and the read that should meet it.
    struct Row {
        const char* name;
        std::function<void(::Config::ClubConfigResponse&)> shape;
        std::function<void(const TranslationsAndClubConfigs&)> call;
        Raises raises;
    };
    // Builds a call for later use. The inner lambda captures by copy because `v` and `index` are
    // gone once this function has returned.
    const auto value = [](V v, std::int32_t index) {
        return [=](const TranslationsAndClubConfigs& c) { (void)GetFacilityConfigValue(c, v, index); };
    };
    // Lists changes by level index, which allows negative indexes that a level number cannot
    // express.
    const auto upgraded = [](FacilityType type, std::int32_t index) {
        return [=](const TranslationsAndClubConfigs& c) { (void)UpgradedFacilityConfigs(c, type, index); };
    };
    // Goes through the level number, so the conversion to an index and its range check are covered
    // too.
    const auto levelNumber = [](FacilityType type, std::uint32_t number) {
        return [=](const TranslationsAndClubConfigs& c) { (void)GetUpgradedFacilityConfigValues(c, type, number); };
    };
    // For rows where the request alone is out of range and the document stays whole.
    const auto unchanged = [](::Config::ClubConfigResponse&) {};
    // The kit has three training levels, so index 3 and level number 4 are the first ones past the
    // end, while the boardroom already ends at index 2. The largest level number is stopped by the
    // range check, before any array is reached. Index -1 shows that only 0 takes the early return.
    // The absent entries are placed where the call has to pass through them, such as Individual
    // for an individual slot count.
    const std::vector<Row> rows{
        {"a level index past the levels", unchanged, value(V::TRAINING_TEAM_FREE_SLOTS, 3), Raises::INDEX},
        {"a negative level index", unchanged, value(V::TRANSFER_MAX_AUCTIONS, -1), Raises::INDEX},
        {"the academy count past the levels", unchanged, value(V::ACADEMY_UNLOCKED_LISTS, 3), Raises::INDEX},
        {"a position past its value array",
         [](auto& c) { (*c.TrainingFacility->FacilityLevels)[2]->TeamMaxSlots = 2; },
         value(V::TRAINING_TEAM_MAX_SLOTS, 2), Raises::INDEX},
        {"a changed level past the levels", unchanged, upgraded(FacilityType::BOARDROOM, 2), Raises::INDEX},
        {"a changed level below 0", unchanged, upgraded(FacilityType::ACADEMY, -1), Raises::INDEX},
        {"a feature position past the feature list",
         [](auto& c) { (*c.TransferFacility->FacilityLevels)[2]->UpgradeFeatures = 3; },
         upgraded(FacilityType::TRANSFER, 2), Raises::INDEX},
        {"a level number past the levels", unchanged, levelNumber(FacilityType::TRAINING, 4), Raises::INDEX},
        {"the largest level number", unchanged,
         levelNumber(FacilityType::TRAINING, std::numeric_limits<std::uint32_t>::max()), Raises::INDEX},
        {"an absent section", [](auto& c) { c.TrainingFacility = nullptr; }, value(V::TRAINING_EFFICIENCY, 1),
         Raises::NULL_ARGUMENT},
        {"an absent section's changes", [](auto& c) { c.BoardroomFacility = nullptr; },
         upgraded(FacilityType::BOARDROOM, 1), Raises::NULL_ARGUMENT},
        {"an absent category", [](auto& c) { c.TrainingFacility->Individual = nullptr; },
         value(V::TRAINING_INDIVIDUAL_MAX_SLOTS, 1), Raises::NULL_ARGUMENT},
        {"an absent level entry", [](auto& c) { (*c.AcademyFacility->FacilityLevels)[1] = nullptr; },
         value(V::ACADEMY_MAX_SLOTS, 1), Raises::NULL_ARGUMENT},
        {"no unlocked list",
         [](auto& c) { (*c.AcademyFacility->UnlockedListUpgrades)[2]->UnlockedListIndices->clear(); },
         value(V::ACADEMY_UNLOCKED_LISTS, 2), Raises::INVALID},
        {"a level naming no unlocked-list entry",
         [](auto& c) { (*c.AcademyFacility->FacilityLevels)[2]->UnlockedRecruitLists = 9; },
         value(V::ACADEMY_UNLOCKED_LISTS, 2), Raises::INVALID},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a new document. Otherwise a section removed by one row would make
        // the following rows raise for the wrong reason.
        club = test_kit::player_data::ClubWithFacilityValues();
        // Runs before Config(), so the pair handed to the call is built from the document with its
        // fault already in place.
        row.shape(*club);
        const TranslationsAndClubConfigs config = Config();
        // The expected type matters, not just that something is thrown: a position outside its
        // array, an absent record and an empty list are reported as three different errors.
        switch (row.raises) {
            case Raises::INDEX: EXPECT_THROW(row.call(config), IndexOutOfRangeError); break;
            case Raises::NULL_ARGUMENT: EXPECT_THROW(row.call(config), ArgumentNullError); break;
            case Raises::INVALID: EXPECT_THROW(row.call(config), InvalidOperationError); break;
        }
    }
}

TEST_F(FacilityConfigValuesTest, AnAbsentDocumentOrTranslationMapRaises) {
    // The translation map is present here, so the error can only come from the missing club
    // document.
    const TranslationsAndClubConfigs noDocument(translations, nullptr);
    EXPECT_THROW((void)GetFacilityConfigValue(noDocument, V::TRAINING_EFFICIENCY, 1), platform::errors::ArgumentNullError);
    EXPECT_THROW((void)UpgradedFacilityConfigs(noDocument, FacilityType::TRAINING, 1), platform::errors::ArgumentNullError);
    // The reverse case: the efficiency itself can be read, and the call fails when its link needs
    // the translation map. The filter fails without reading the club document at all.
    const TranslationsAndClubConfigs noTexts(nullptr, test_kit::player_data::ClubDocument(club));
    EXPECT_THROW((void)GetFacilityConfigValue(noTexts, V::TRAINING_EFFICIENCY, 1), platform::errors::ArgumentNullError);
    EXPECT_THROW((void)GetFacilityConfigValue(noTexts, V::TRANSFER_FILTER_AGE, 1), platform::errors::ArgumentNullError);
    // Equality covers the type, number, text and level index together. The coach option returns
    // before any translation is requested, so the absent map does not matter.
    EXPECT_EQ(GetFacilityConfigValue(noTexts, V::BOARDROOM_COACH_OPTION, 1),
              FacilityConfigValueDataContainer(V::BOARDROOM_COACH_OPTION, 0, "", 1))
        << "reads nothing";
}

}  // namespace
}  // namespace client_data::facilities::test
