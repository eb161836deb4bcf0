// Comfort levels of one player: the sort with the main position first, the
// walk over the bands, and the cached array.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "network/rules/skill/playing_position_comforts.h"
#include "network/rules/skill/player_utils.h"
#include "testing/rules/rule_fixtures.h"

namespace network::rules {
namespace {

using ::Enum::Services::Player::ComfortLevel;
using ::Enum::Services::Player::PlayingPosition;
using test_kit::rules::Band;
using test_kit::rules::OneSkillConfig;
using test_kit::rules::SkillsForAverages;
using P = PlayingPosition;
using L = ComfortLevel;

// Flattens the array into values that compare by content, since its elements are pointers. The
// order is kept, so a comparison checks the ranking as well as the levels.
std::vector<std::pair<P, L>> Pairs(const PlayingPositionComforts::ComfortArray& array) {
    std::vector<std::pair<P, L>> pairs;
    for (const auto& comfort : array) pairs.emplace_back(comfort->Position, comfort->Comfort);
    return pairs;
}

struct ComfortCase {
    const char* name;
    P main;
    // Averages of positions 1 to 10.
    std::array<double, 10> averages;
    // Replaces the size limit of the first band only; the other bands stay as the fixture sets
    // them.
    std::int32_t goodMaxPositions;
    std::vector<std::pair<P, L>> expected;
};

TEST(PlayingPositionComfortsTest, BandWalk) {
    // The walk goes from the front of the ranking and moves to the next band when the current one
    // is full or the gap to the main average is too large. In the first case 70 and 68 fill GOOD,
    // 66 falls to NEUTRAL, and 60, ten points behind, falls to BAD. With DEFAULT as main position
    // nothing is moved to the front, so the highest average leads.
    const std::vector<ComfortCase> cases{
        {"the bands' example", P::CENTER_FORWARD,
         {70, 68, 66, 60, 59, 50, 40, 30, 20, 10}, 2,
         {{P::CENTER_FORWARD, L::GOOD}, {P::CENTER_ATTACKING_MIDFIELDER, L::GOOD},
          {P::SIDE_ATTACKING_MIDFIELDER, L::NEUTRAL}, {P::CENTER_MIDFIELDER, L::BAD}, {P::SIDE_MIDFIELDER, L::BAD},
          {P::DEFENDING_MIDFIELDER, L::BAD}, {P::CENTER_BACK, L::BAD}, {P::FULL_BACK, L::BAD},
          {P::WING_BACK, L::BAD}, {P::GOALKEEPER, L::BAD}}},
        // Ranked after the main one; its distance is negative and fits GOOD.
        {"a higher position than the main one", P::CENTER_BACK,
         {10, 20, 30, 40, 50, 80, 70, 68, 20, 10}, 2,
         {{P::CENTER_BACK, L::GOOD}, {P::DEFENDING_MIDFIELDER, L::GOOD}, {P::FULL_BACK, L::NEUTRAL},
          {P::SIDE_MIDFIELDER, L::BAD}, {P::CENTER_MIDFIELDER, L::BAD}, {P::SIDE_ATTACKING_MIDFIELDER, L::BAD},
          {P::CENTER_ATTACKING_MIDFIELDER, L::BAD}, {P::WING_BACK, L::BAD}, {P::CENTER_FORWARD, L::BAD},
          {P::GOALKEEPER, L::BAD}}},
        {"GOOD holds one position", P::GOALKEEPER,
         {70, 70, 10, 10, 10, 10, 10, 10, 10, 70}, 1,
         {{P::GOALKEEPER, L::GOOD}, {P::CENTER_FORWARD, L::NEUTRAL}, {P::CENTER_ATTACKING_MIDFIELDER, L::NEUTRAL},
          {P::SIDE_ATTACKING_MIDFIELDER, L::BAD}, {P::CENTER_MIDFIELDER, L::BAD}, {P::SIDE_MIDFIELDER, L::BAD},
          {P::DEFENDING_MIDFIELDER, L::BAD}, {P::CENTER_BACK, L::BAD}, {P::FULL_BACK, L::BAD},
          {P::WING_BACK, L::BAD}}},
        // Equal averages keep ascending position order; NEUTRAL fills after
        // three and the rest fall through to BAD.
        {"equal averages", P::WING_BACK,
         {65, 65, 65, 65, 65, 65, 65, 65, 70, 65}, 2,
         {{P::WING_BACK, L::GOOD}, {P::CENTER_FORWARD, L::NEUTRAL}, {P::CENTER_ATTACKING_MIDFIELDER, L::NEUTRAL},
          {P::SIDE_ATTACKING_MIDFIELDER, L::NEUTRAL}, {P::CENTER_MIDFIELDER, L::BAD}, {P::SIDE_MIDFIELDER, L::BAD},
          {P::DEFENDING_MIDFIELDER, L::BAD}, {P::CENTER_BACK, L::BAD}, {P::FULL_BACK, L::BAD},
          {P::GOALKEEPER, L::BAD}}},
        {"main position DEFAULT", P::DEFAULT,
         {10, 20, 30, 40, 50, 60, 80, 79, 72, 0}, 2,
         {{P::CENTER_BACK, L::GOOD}, {P::FULL_BACK, L::GOOD}, {P::WING_BACK, L::NEUTRAL},
          {P::DEFENDING_MIDFIELDER, L::BAD}, {P::SIDE_MIDFIELDER, L::BAD}, {P::CENTER_MIDFIELDER, L::BAD},
          {P::SIDE_ATTACKING_MIDFIELDER, L::BAD}, {P::CENTER_ATTACKING_MIDFIELDER, L::BAD},
          {P::CENTER_FORWARD, L::BAD}, {P::GOALKEEPER, L::BAD}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own config, because the band limit is changed in place on the next
        // line.
        auto config = OneSkillConfig();
        (*config->Position->ComfortLevelSkillDifferenceThresholds)[0]->MaxPositions = c.goodMaxPositions;
        PlayingPositionComforts comforts(config, [main = c.main] { return main; }, SkillsForAverages(c.averages));
        EXPECT_EQ(Pairs(*comforts.Value()), c.expected);
    }
}

TEST(PlayingPositionComfortsTest, PastTheLastBandEveryPairGetsItsLevel) {
    auto config = OneSkillConfig();
    // BAD takes at most two positions and nothing further away than 30.
    *config->Position->ComfortLevelSkillDifferenceThresholds = {
        Band(L::GOOD, 1, 0, 0), Band(L::NEUTRAL, 1, 0, 5), Band(L::BAD, 2, 0, 30)};
    // Ranked, the averages run 70, 69, 68, 67, 66, 65, 60, 50, 10, 0. The main position takes GOOD
    // and WING_BACK, one point behind, takes the only NEUTRAL place. Position 68 would fit NEUTRAL
    // by distance but finds it full, so BAD starts there.
    PlayingPositionComforts comforts(config, [] { return P::CENTER_FORWARD; },
                                     SkillsForAverages({70, 68, 60, 50, 10, 65, 66, 67, 69, 0}));
    // BAD is full after 68 and 67, yet the six positions behind them still get it. The last two
    // are 60 and 70 points away, beyond its limit of 30, and are kept too, so no position is
    // dropped from the array.
    const auto levels = PlayerUtils::GetPlayingPositions(comforts.Value(), L::BAD);
    // CENTER_BACK finds BAD full and no band after it.
    EXPECT_EQ(levels, (std::vector<P>{P::CENTER_ATTACKING_MIDFIELDER, P::FULL_BACK, P::CENTER_BACK,
                                      P::DEFENDING_MIDFIELDER, P::SIDE_ATTACKING_MIDFIELDER, P::CENTER_MIDFIELDER,
                                      P::SIDE_MIDFIELDER, P::GOALKEEPER}));
    EXPECT_EQ(PlayerUtils::GetPlayingPositions(comforts.Value(), L::NEUTRAL), std::vector<P>{P::WING_BACK});
}

TEST(PlayingPositionComfortsTest, ComputedOnceUntilFlaggedDirty) {
    const auto config = OneSkillConfig();
    auto skills = SkillsForAverages({70, 68, 66, 60, 59, 50, 40, 30, 20, 10});
    // Counts calls of the main position callback, which stands for the number of computations. The
    // lambda holds it by reference, so it has to be declared before the comforts object.
    int asked = 0;
    PlayingPositionComforts comforts(config, [&] { ++asked; return P::CENTER_FORWARD; }, skills);
    const auto first = comforts.Value();
    // Pointer equality: a repeated call hands out the same array, not an equal copy.
    EXPECT_EQ(comforts.Value(), first);
    EXPECT_EQ(asked, 1);

    // A change of skills is seen only after FlagDirty; the old array stays as it was.
    (*skills)[9]->Value = 69;  // GOALKEEPER
    EXPECT_EQ(comforts.Value(), first);
    comforts.FlagDirty();
    const auto second = comforts.Value();
    // FlagDirty leads to a new array instead of an update in place, so holders of the first one
    // keep a stable snapshot. The last check below confirms its old second place.
    EXPECT_NE(second, first);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ((*second)[1]->Position, P::GOALKEEPER);
    EXPECT_EQ((*first)[1]->Position, P::CENTER_ATTACKING_MIDFIELDER);
}

TEST(PlayingPositionComfortsTest, FailuresKeepNothing) {
    auto config = OneSkillConfig();
    // Emptied rather than set to null, so the list exists but offers no band to start the walk
    // with.
    config->Position->ComfortLevelSkillDifferenceThresholds->clear();
    PlayingPositionComforts comforts(config, [] { return P::CENTER_FORWARD; },
                                     SkillsForAverages({70, 68, 66, 60, 59, 50, 40, 30, 20, 10}));
    try {
        comforts.Value();
        // Reached only if Value returns normally; an exception of another type would leave the
        // test body and fail it as well.
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "No comfort level thresholds exist!");
    }
    // The document is read again on the next try.
    *config->Position->ComfortLevelSkillDifferenceThresholds = {Band(L::NEUTRAL, 10, 0, 100)};
    EXPECT_EQ(PlayerUtils::GetPlayingPositions(comforts.Value(), L::NEUTRAL).size(), 10u);
}

TEST(PlayingPositionComfortsTest, PositionsByLevel) {
    using ::Enum::Services::Player::SidedPlayingPosition;
    using ::Enum::Services::Player::SidePreference;
    const auto config = OneSkillConfig();
    PlayingPositionComforts comforts(config, [] { return P::FULL_BACK; },
                                     SkillsForAverages({10, 10, 10, 10, 10, 10, 74, 75, 10, 10}));
    // Positions come back in ranking order, so FULL_BACK with 75 precedes CENTER_BACK with 74
    // although its enum number is higher.
    EXPECT_EQ(PlayerUtils::GetPlayingPositions(comforts.Value(), L::GOOD), (std::vector<P>{P::FULL_BACK, P::CENTER_BACK}));
    // FULL_BACK expands to one entry per preferred side, left before right, while CENTER_BACK has
    // no sides and appears once whatever the preference.
    EXPECT_EQ(PlayerUtils::GetSidedPlayingPositions(comforts.Value(), L::GOOD, SidePreference::BOTH),
              (std::vector<SidedPlayingPosition>{SidedPlayingPosition::LEFT_FULL_BACK,
                                                 SidedPlayingPosition::RIGHT_FULL_BACK,
                                                 SidedPlayingPosition::CENTER_BACK}));
    EXPECT_EQ(PlayerUtils::GetSidedPlayingPositions(comforts.Value(), L::GOOD, SidePreference::LEFT),
              (std::vector<SidedPlayingPosition>{SidedPlayingPosition::LEFT_FULL_BACK,
                                                 SidedPlayingPosition::CENTER_BACK}));
    // A null array yields an empty list, so callers need no check of their own.
    EXPECT_TRUE(PlayerUtils::GetPlayingPositions(nullptr, L::GOOD).empty());
}

}  // namespace
}  // namespace network::rules
