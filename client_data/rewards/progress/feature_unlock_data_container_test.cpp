// The feature a reward unlocks: the precedence of the kinds, the tactic's
// first entry and value, and absent parts of the unlock data.

#include "client_data/rewards/progress/feature_unlock_data_container.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "network/config/reward_track/feature_unlock.h"
#include "network/config/values/shared_values.h"
#include "platform/errors/errors.h"
#include "testing/reward_data/reward_documents.h"

namespace client_data::rewards::progress {
namespace {

using ::Enum::Services::Club::FacilityType;
using ::Enum::Services::Team::StrategyMentality;
using ::Enum::Services::Team::TacticsType;
using test_kit::reward_data::FeatureUnlocks;
using test_kit::reward_data::UnlockData;
using Kind = FeatureUnlockDataContainer::FeatureUnlockType;
using Data = std::shared_ptr<::Config::FeatureUnlockData>;

// The unlock data of `unlocks`, then changed by `change`.
Data With(const FeatureUnlocks& unlocks, const std::function<void(::Config::FeatureUnlockData&)>& change) {
    // The sections are built first and then altered in place, which lets a case null a pointer
    // that FeatureUnlocks itself cannot leave out.
    auto data = UnlockData(unlocks);
    change(*data);
    return data;
}

// Each case checks all fields, not just the kind, so a value leaking from a section that lost the
// precedence would show up.
TEST(FeatureUnlockTest, KindsByPrecedence) {
    // Every kind at once, with two facilities and two tactic values, so that taking any but the
    // first gives a different result.
    const FeatureUnlocks everything{{FacilityType::ACADEMY, FacilityType::ARENA},
                                    {{TacticsType::MENTALITY, {3, 1}}},
                                    2};
    // Two entries with different types and values: PRESSURE with 2 must win over MENTALITY with 4.
    const FeatureUnlocks tacticsAndCards{{}, {{TacticsType::PRESSURE, {2}}, {TacticsType::MENTALITY, {4}}}, 2};
    struct Case {
        const char* name;
        Data data;
        Kind kind;
        FacilityType facility;
        std::uint32_t cards;
        TacticsType tacticType;
        std::uint32_t tacticValue;
    };
    // Fields of the kinds not chosen are expected at their defaults. With `everything`, for
    // instance, the card count is 0 although the data grants 2 slots.
    const std::vector<Case> cases = {
        {"a facility before the rest: the first facility", UnlockData(everything), Kind::FACILITY,
         FacilityType::ACADEMY, 0, TacticsType::TEAM_FORMATION, 0},
        {"a tactic before match cards: the first entry's first value", UnlockData(tacticsAndCards), Kind::TACTIC,
         FacilityType::DEFAULT, 0, TacticsType::PRESSURE, 2},
        {"match-card slots alone", UnlockData({.matchCardSlots = 3}), Kind::MATCH_CARD_AMOUNT, FacilityType::DEFAULT,
         3, TacticsType::TEAM_FORMATION, 0},
        {"nothing unlocked", UnlockData({}), Kind::DEFAULT, FacilityType::DEFAULT, 0, TacticsType::TEAM_FORMATION, 0},
        {"absent unlock data", nullptr, Kind::DEFAULT, FacilityType::DEFAULT, 0, TacticsType::TEAM_FORMATION, 0},
        {"absent sections", With(everything,
                                 [](auto& d) {
                                     d.UnlockedFacilities = nullptr;
                                     d.UnlockedTactics = nullptr;
                                     d.UnlockedMatchCards = nullptr;
                                 }),
         Kind::DEFAULT, FacilityType::DEFAULT, 0, TacticsType::TEAM_FORMATION, 0},
        {"absent lists in the sections", With(everything,
                                              [](auto& d) {
                                                  // The sections exist but their lists do not. Both
                                                  // must be passed over without being dereferenced,
                                                  // leaving the 2 match-card slots as the result.
                                                  d.UnlockedFacilities->UnlockedFacilities = nullptr;
                                                  d.UnlockedTactics->GenericTactics = nullptr;
                                              }),
         Kind::MATCH_CARD_AMOUNT, FacilityType::DEFAULT, 2, TacticsType::TEAM_FORMATION, 0},
        {"no facility section: the tactic", With(everything, [](auto& d) { d.UnlockedFacilities = nullptr; }),
         Kind::TACTIC, FacilityType::DEFAULT, 0, TacticsType::MENTALITY, 3},
    };
    for (const Case& c : cases) {
        // For the absent-data case this is a null pointer, which has to give the default record
        // and not raise.
        const FeatureUnlockDataContainer feature(c.data);
        EXPECT_EQ(feature.UnlockType(), c.kind) << c.name;
        EXPECT_EQ(feature.Facility(), c.facility) << c.name;
        EXPECT_EQ(feature.MatchCardAmount(), c.cards) << c.name;
        EXPECT_EQ(feature.Tactic().Type(), c.tacticType) << c.name;
        EXPECT_EQ(feature.Tactic().Value(), c.tacticValue) << c.name;
    }
}

// GetEnumValue is a plain cast of the stored number, so the caller has to pick the enumeration
// that fits the tactic's type.
TEST(FeatureUnlockTest, TacticValueAsItsEnumeration) {
    // The first of {3, 1} is stored, and 3 is OFFENSIVE.
    const FeatureUnlockDataContainer feature(UnlockData({.tactics = {{TacticsType::MENTALITY, {3, 1}}}}));
    EXPECT_EQ(feature.Tactic().GetEnumValue<StrategyMentality>(), StrategyMentality::OFFENSIVE);
    // A default record holds 0, which is itself a real member of the enumeration. The value alone
    // therefore cannot tell whether a tactic is unlocked; UnlockType has to be asked first.
    EXPECT_EQ(FeatureUnlockDataContainer().Tactic().GetEnumValue<StrategyMentality>(),
              StrategyMentality::VERY_DEFENSIVE);
}

// A malformed first tactic entry is an error, unlike an absent section or list, which merely
// unlocks nothing.
TEST(FeatureUnlockTest, TacticWithoutValuesRaises) {
    // The 2 slots are there to show that the constructor raises and does not fall back to
    // MATCH_CARD_AMOUNT.
    const FeatureUnlocks empty{.tactics = {{TacticsType::PASS, {}}}, .matchCardSlots = 2};
    EXPECT_THROW(FeatureUnlockDataContainer{UnlockData(empty)}, platform::errors::IndexOutOfRangeError);
    // A missing value list is treated like an empty one and raises the same error.
    const auto absentValues =
        With(empty, [](auto& d) { d.UnlockedTactics->GenericTactics->front()->Unlocked = nullptr; });
    // The braces matter: with parentheses around a plain name, the statement would declare a new
    // default-made variable called absentValues and raise nothing.
    EXPECT_THROW(FeatureUnlockDataContainer{absentValues}, platform::errors::IndexOutOfRangeError);
    // Here the list has an element, but the element is null. That is a different error from an
    // entry without values.
    const auto absentEntry = With(empty, [](auto& d) { d.UnlockedTactics->GenericTactics->front() = nullptr; });
    EXPECT_THROW(FeatureUnlockDataContainer{absentEntry}, platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace client_data::rewards::progress
