// The estimated strength: the lean of the weights, the tactics terms, the
// mean skill per side and the whole sum in single precision.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "platform/errors/errors.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/squad.h"

namespace client_data::team::containers::test {
namespace {

using test_kit::player_data::StrengthTactics;
using Mentality = ::Enum::Services::Team::StrategyMentality;
using Slot = ::Enum::Services::Player::FormationSlot;
using Type = ::Enum::Services::Team::TacticsType;
using Strength = EstimatedTeamStrengthDataContainer;

TEST(EstimatedTeamStrengthTest, FormationModifierFollowsTheLeanOfTheWeights) {
    struct Row {
        float attackers, defenders;
        std::pair<float, float> expected;
    };
    // The rows cover no weight at all, each extreme, a partial lean and an even split. For 3 and 1
    // the share is 0.75, which is halfway from even to fully attacking and so earns half of the 5
    // points. These results are exact in binary floating point, so plain equality holds.
    const std::vector<Row> rows{{0, 0, {0, 0}},     {1, 0, {5, -5}},         {0, 2, {-5, 5}},
                                {3, 1, {2.5f, -2.5f}}, {4.5f, 4.5f, {0, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.attackers << " / " << row.defenders);
        EXPECT_EQ(Strength::FormationModifier(row.attackers, row.defenders), row.expected);
    }
}

TEST(EstimatedTeamStrengthTest, TacticsModifierAddsTheFourAttackingAndDefendingTactics) {
    struct Row {
        const char* name;
        std::shared_ptr<::Message::Services::Team::TacticsData> tactics;
        std::pair<float, float> expected;
    };
    // The first number after the mentality is the tackle setting, where 0 lowers defence, 1 leaves
    // it and 2 raises it. "All attacking" adds up as attack 2 + 1 + 1 = 4 and defence -2 - 1 = -3.
    // "Defensive, committed" gives defence 1 + 1 = 2 while attack stays at the mentality's -1.
    const std::vector<Row> rows{
        {"neutral", StrengthTactics(Mentality::BALANCED, 1, 1, 1), {0, 0}},
        {"all attacking", StrengthTactics(Mentality::VERY_OFFENSIVE, 0, 2, 2), {4, -3}},
        {"all defending", StrengthTactics(Mentality::VERY_DEFENSIVE, 2, 0, 0), {-4, 3}},
        {"defensive, committed", StrengthTactics(Mentality::DEFENSIVE, 2, 1, 1), {-1, 2}},
        {"offensive", StrengthTactics(Mentality::OFFENSIVE, 1, 1, 1), {1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Strength::TacticsModifier(row.tactics), row.expected);
    }
}

TEST(EstimatedTeamStrengthTest, AMissingTacticsKindRaisesAnErrorNamingIt) {
    for (const Type missing : {Type::MENTALITY, Type::TACKLE, Type::PASSING_TEMPO, Type::PRESSURE}) {
        // A fresh record each round, since the erase below alters it and exactly one kind may be
        // missing at a time.
        auto tactics = StrengthTactics();
        auto& entries = *tactics->GenericTactics;
        std::erase_if(entries, [missing](const auto& entry) { return entry->Type == missing; });
        try {
            Strength::TacticsModifier(tactics);
            // Reached only if nothing was thrown; without it a silent return would pass the test.
            ADD_FAILURE() << "no error without " << static_cast<int>(missing);
        } catch (const platform::errors::InvalidOperationError& error) {
            // Indexed by the number of the TacticsType, so the positions in use are 1, 2, 4 and 7.
            // Renumbering that enumeration means rearranging this table.
            const char* names[] = {"", "MENTALITY", "TACKLE", "", "PASSING_TEMPO", "", "", "PRESSURE"};
            EXPECT_NE(std::string(error.what()).find(names[static_cast<int>(missing)]), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(Strength::TacticsModifier(nullptr), platform::errors::ArgumentNullError);
}

TEST(EstimatedTeamStrengthTest, ASideWithoutPlayersHasBaseValueZero) {
    EXPECT_EQ(Strength::EnumeratedPlayerValues{}.BaseValue(), 0.0f);
    // A summed skill of 200 over a weight of 4 gives the mean 50.
    EXPECT_EQ((Strength::EnumeratedPlayerValues{4, 200}).BaseValue(), 50.0f);
    auto team = test_kit::player_data::Team("t", "T");
    team->Tactics = StrengthTactics(Mentality::VERY_OFFENSIVE);
    // With no players the means and the lean are all 0, which leaves the very offensive
    // mentality's 2 and -2 as the whole result.
    EXPECT_EQ(Strength::Create({}, *team, {}), Strength(2, -2));
}

TEST(EstimatedTeamStrengthTest, TheCachedFormSumsThePairsInOrder) {
    auto team = test_kit::player_data::Team("t", "T");
    team->Tactics = StrengthTactics();
    using P = ::Enum::Services::Player::PlayingPosition;
    std::vector<std::pair<Slot, float>> players;
    for (const auto& [position, count, skill] : std::vector<std::tuple<P, std::size_t, float>>{
             {P::GOALKEEPER, 1, 60}, {P::CENTER_BACK, 2, 50}, {P::FULL_BACK, 2, 50}, {P::CENTER_MIDFIELDER, 2, 55},
             {P::SIDE_MIDFIELDER, 2, 55}, {P::CENTER_FORWARD, 2, 70}}) {
        // Each position contributes `count` slots of equal skill, so the sums below can be worked
        // out per position.
        for (const Slot slot : test_kit::player_data::SlotsAt(position, count)) players.emplace_back(slot, skill);
    }
    ASSERT_EQ(players.size(), 11u);
    const auto sides = Strength::GetEnumeratedValuesFromPlayers<std::pair<Slot, float>>(
        [&players](const std::function<void(const std::pair<Slot, float>&)>& action) {
            for (const auto& player : players) action(player);
        },
        [](const auto& player) { return player.first; }, [](const auto& player) { return player.second; });
    // Attacking weight is 0.5 from the centre backs, 0.5 from the full backs, 1 from each midfield
    // pair and 2 from the forwards: 5 in all. The goalkeeper adds none. Weighted skill is 25 + 25
    // + 55 + 55 + 140 = 300.
    EXPECT_EQ(sides.first.SumPlayers, 5.0f);
    EXPECT_EQ(sides.first.SumSkills, 300.0f);
    // The defending side takes the remainder of the eleven players, 11 - 5 = 6, with skill 60 + 75
    // + 75 + 55 + 55 = 320.
    EXPECT_EQ(sides.second.SumPlayers, 6.0f);
    EXPECT_EQ(sides.second.SumSkills, 320.0f);
    const Strength strength = Strength::Create({}, *team, players);
    // The attackers' mean is 300 / 5 = 60 and the lean is 5 / 11 - 0.5, about -0.045, which
    // becomes about -0.4545 after doubling and scaling by 5. The defenders get 320 / 6, about
    // 53.3333, plus the same 0.4545. The default tactics add nothing here. The literals are exact
    // float results, so a changed order of additions may show up in these two lines.
    EXPECT_EQ(strength.AttackersValue(), 59.545456f);
    EXPECT_EQ(strength.DefendersValue(), 53.787876f);
}

}  // namespace
}  // namespace client_data::team::containers::test
