// Ratings of a player in a sided position, and the player record's two rules.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/config/simulator/simulator_player.h"
#include "network/config/team/team.h"
#include "network/rules/skill/player_formation_data.h"
#include "network/rules/skill/player_response_extensions.h"
#include "testing/rules/rule_fixtures.h"

namespace network::rules {
namespace {

using ::Enum::Services::Player::ComfortLevel;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SidedPlayingPosition;
using ::Enum::Services::Player::SidePreference;
using test_kit::rules::Band;
using test_kit::rules::OneSkillConfig;
using test_kit::rules::SkillsForAverages;
using S = SidedPlayingPosition;
using Side = SidePreference;

// Main CENTER_BACK 75 (GOOD), FULL_BACK 70 (NEUTRAL, penalty 10), the rest BAD (25).
std::shared_ptr<PlayerFormationData> Defender(const std::shared_ptr<const ::Config::PlayerConfig>& config,
                                              std::shared_ptr<PlayingPositionComforts>& comforts) {
    auto player = std::make_shared<PlayerFormationData>();
    player->id = "defender";
    player->skills = SkillsForAverages({10, 10, 10, 10, 10, 10, 75, 70, 10, 10});
    // The comforts read the same skills array as the player and go back through the out parameter,
    // because the rules take them as an argument of their own and not from the player.
    comforts = std::make_shared<PlayingPositionComforts>(config, [] { return PlayingPosition::CENTER_BACK; },
                                                         player->skills);
    return player;
}

// A simulator document whose energy curve is one segment: it starts at startY and climbs by deltaY
// over an energy of 1. With 0.5 and 0.5, energy 0.5 evaluates to 0.5 + 0.5 * 0.5 = 0.75.
std::shared_ptr<::Config::SimulatorConfig> Simulator(double startY, double deltaY) {
    auto simulator = std::make_shared<::Config::SimulatorConfig>();
    // The section is made only when the default document has none, so the assignment below never
    // goes through a null pointer.
    if (!simulator->Player) simulator->Player = std::make_shared<::Config::SimulatorPlayer>();
    auto curve = std::make_shared<::Config::ConfigSegmentedLinear>();
    curve->StartY = startY;
    auto segment = std::make_shared<::Config::ConfigLinearSegment>();
    segment->DeltaX = 1;
    segment->DeltaY = deltaY;
    curve->Segments = std::make_shared<std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>>(
        std::vector<std::shared_ptr<::Config::ConfigLinearSegment>>{segment});
    simulator->Player->EnergyEffect = curve;
    return simulator;
}

// A team document with just the energy multiplier set: the share of the energy loss that reaches
// the rating, so 0 would switch the energy scaling off.
std::shared_ptr<::Config::TeamConfig> Team(double energySkillMultiplier) {
    auto team = std::make_shared<::Config::TeamConfig>();
    if (!team->AutoPick) team->AutoPick = std::make_shared<::Config::TeamAutoPickValues>();
    team->AutoPick->EnergySkillMultiplier = energySkillMultiplier;
    return team;
}

// Rates through CalculateSkill, so it also checks that the stored rule is handed the player it is
// called on. The three parts simply add up: LEFT_FULL_BACK gives 70 - 5 - 10 = 55, and
// LEFT_WING_BACK gives 10 - 5 - 25 = -20, which shows that a rating is not held at zero.
TEST(PlayerFormationDataTest, PositionModifiedSkill) {
    const auto config = OneSkillConfig();
    std::shared_ptr<PlayingPositionComforts> comforts;
    auto player = Defender(config, comforts);
    // Must be set before the first CalculateSkill: a new player has an empty function, and calling
    // that throws std::bad_function_call.
    player->calculateSkillFunc = PlayerFormationData::PositionModifiedSkill(config, Side::RIGHT, comforts);

    struct Case {
        S position;
        double rating;
    };
    const std::vector<Case> cases{
        {S::LEFT_FULL_BACK, 70 - 5 - 10},   // wrong side, NEUTRAL
        {S::RIGHT_FULL_BACK, 70 - 10},      // right side, NEUTRAL
        {S::CENTER_BACK, 75},               // central, GOOD
        {S::LEFT_WING_BACK, 10 - 5 - 25},   // wrong side, BAD
        {S::GOALKEEPER, 10 - 25},           // central, BAD
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        EXPECT_DOUBLE_EQ(player->CalculateSkill(c.position), c.rating);
    }
}

// Central positions cost nothing for any preferred side, and a BOTH player loses nothing on either
// side. DEFAULT agrees with neither side, so it loses 5 on the left and on the right alike.
TEST(PlayerFormationDataTest, WrongFootSkillPenalty) {
    const auto config = OneSkillConfig();
    struct Case {
        Side preferred;
        S position;
        double penalty;
    };
    const std::vector<Case> cases{
        {Side::LEFT, S::CENTER_BACK, 0},       {Side::RIGHT, S::GOALKEEPER, 0},
        {Side::DEFAULT, S::CENTER_FORWARD, 0}, {Side::LEFT, S::RIGHT_WING_BACK, -5},
        {Side::LEFT, S::LEFT_WING_BACK, 0},    {Side::RIGHT, S::LEFT_MIDFIELDER, -5},
        {Side::BOTH, S::RIGHT_WING_BACK, 0},   {Side::DEFAULT, S::LEFT_MIDFIELDER, -5},
        {Side::DEFAULT, S::RIGHT_FULL_BACK, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        EXPECT_EQ(PlayerFormationData::WrongFootSkillPenalty(config, c.preferred)(c.position), c.penalty);
    }
}

TEST(PlayerFormationDataTest, BaseSkillIsMemoisedPerPlayingPosition) {
    const auto config = OneSkillConfig();
    PlayerFormationData player;
    player.skills = SkillsForAverages({10, 10, 10, 10, 10, 10, 10, 10, 64, 10});
    // The function keeps a pointer to `player`, so it may be used only while that local lives.
    const auto base = player.BaseSkill(config);
    // The first read fills the WING_BACK entry with 64. The skill change that follows must come
    // after it, or the memo would hold 20 and the next check would prove nothing.
    EXPECT_EQ(base(S::LEFT_WING_BACK), 64);

    (*player.skills)[8]->Value = 20;
    // The other side shares the entry; another position reads the skills anew.
    EXPECT_EQ(base(S::RIGHT_WING_BACK), 64);
    (*player.skills)[7]->Value = 33;
    // A second function from BaseSkill works on the same memo, since the memo lives in the player
    // and not in the function. FULL_BACK was not rated before its skill changed, so it gives 33.
    EXPECT_EQ(player.BaseSkill(config)(S::LEFT_FULL_BACK), 33);
    // Three sided positions were rated, but left and right wing back share a key, which leaves
    // WING_BACK and FULL_BACK.
    EXPECT_EQ(player.baseSkillByPosition.size(), 2u);
    EXPECT_EQ(player.baseSkillByPosition.at(PlayingPosition::WING_BACK), 64);
}

TEST(PlayerFormationDataTest, EnergyAndInjury) {
    // EnergyEffect rises from 0.5 at energy 0 to 1 at energy 1.
    const auto simulator = Simulator(0.5, 0.5);
    const auto team = Team(0.4);
    // The curve gives 0.5 at energy 0, so half is lost and 0.4 of that half comes off: 1 - 0.2 =
    // 0.8. At energy 0.5 the curve gives 0.75 and the multiplier is 0.9.
    EXPECT_DOUBLE_EQ(PlayerFormationData::EnergySkillMultiplier(*team, *simulator, 0), 1 - 0.4 * 0.5);
    EXPECT_DOUBLE_EQ(PlayerFormationData::EnergySkillMultiplier(*team, *simulator, 0.5), 1 - 0.4 * 0.25);
    EXPECT_DOUBLE_EQ(PlayerFormationData::EnergySkillMultiplier(*team, *simulator, 1), 1);

    const auto config = OneSkillConfig();
    std::shared_ptr<PlayingPositionComforts> comforts;
    auto player = Defender(config, comforts);
    // The unscaled rule to compare with; for LEFT_FULL_BACK it gives 70 - 5 - 10 = 55.
    const auto plain = PlayerFormationData::PositionModifiedSkill(config, Side::RIGHT, comforts);
    struct Case {
        double energy;
        bool injured;
        double factor;
    };
    // Energy and injury multiply: energy 0.5 gives 0.9, an injury 0.1, both together 0.09, so the
    // last case rates 55 * 0.09 = 4.95. The factor covers the penalties too, not just the base
    // rating.
    for (const Case& c : std::vector<Case>{{1, true, 0.1}, {1, false, 1}, {0.5, false, 0.9}, {0.5, true, 0.09}}) {
        SCOPED_TRACE(c.energy);
        const auto rule =
            PlayerFormationData::AllModifiersSkill(config, team, simulator, Side::RIGHT, c.energy, c.injured, comforts);
        EXPECT_DOUBLE_EQ(rule(S::LEFT_FULL_BACK, *player), c.factor * plain(S::LEFT_FULL_BACK, *player));
        EXPECT_DOUBLE_EQ(rule(S::LEFT_FULL_BACK, *player), c.factor * 55);
    }
}

TEST(PlayerFormationDataTest, PenaltyErrors) {
    const auto config = OneSkillConfig();
    std::shared_ptr<PlayingPositionComforts> comforts;
    auto player = Defender(config, comforts);

    // Making the rule looks nothing up; the comfort and the band are searched on each call, so the
    // errors below come from the calls.
    const auto penalty = PlayerFormationData::UncomfortablePositionPenalty(config, comforts);
    try {
        penalty(S::DEFAULT);
        // Reached only when the call did not throw; without it a missing error would pass
        // unnoticed. The try block is there because the message is checked as well as the type.
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "No comfort entry exists for position DEFAULT!");
    }

    // Comforts made with all bands, penalties read from a document without NEUTRAL.
    auto withoutNeutral = OneSkillConfig();
    // Removes the second band, which is NEUTRAL, and leaves the others, so only positions of that
    // comfort level lose their penalty.
    withoutNeutral->Position->ComfortLevelSkillDifferenceThresholds->erase(
        withoutNeutral->Position->ComfortLevelSkillDifferenceThresholds->begin() + 1);
    const auto partial = PlayerFormationData::UncomfortablePositionPenalty(withoutNeutral, comforts);
    // CENTER_BACK is GOOD, and that band is still there with a penalty of 0. The rule returns
    // minus zero, which compares equal to 0.
    EXPECT_EQ(partial(S::CENTER_BACK), 0);
    try {
        partial(S::LEFT_FULL_BACK);
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "No comfort level threshold exists for level NEUTRAL!");
    }

    // A position without a profile fails every rating of it.
    player->calculateSkillFunc = PlayerFormationData::PositionModifiedSkill(config, Side::BOTH, comforts);
    // The base rating is worked out before the comfort penalty, so the failure comes from the
    // profile lookup. That is why the general Error is expected here and not KeyNotFoundError.
    EXPECT_THROW(player->CalculateSkill(S::DEFAULT), platform::errors::Error);
}

TEST(PlayerResponseExtensionsTest, RecordRules) {
    namespace X = ::Message::Services::Player::PlayerResponseExtensions;
    const auto config = OneSkillConfig();
    auto record = std::make_shared<::Message::Services::Player::PlayerResponse>();
    record->MainPlayingPosition = PlayingPosition::FULL_BACK;
    record->Skills = SkillsForAverages({10, 10, 10, 10, 10, 10, 75, 70, 10, 10});
    // Only the main position counts: FULL_BACK averages 70, though the same skills give 75 at
    // CENTER_BACK.
    EXPECT_EQ(X::CurrentRoleAverageSkill(*record, *config), 70);

    const auto comforts = X::PlayingPositionComforts(*record, config);
    ASSERT_TRUE(comforts);
    // Compares pointers: the second call must hand back the kept object, not an equal new one.
    EXPECT_EQ(X::PlayingPositionComforts(*record, config), comforts);
    // The main position comes first even though CENTER_BACK rates higher.
    EXPECT_EQ((*comforts->Value())[0]->Position, PlayingPosition::FULL_BACK);
    EXPECT_EQ((*comforts->Value())[1]->Position, PlayingPosition::CENTER_BACK);
    // A copy of the record starts without comforts.
    const auto copy = std::make_shared<::Message::Services::Player::PlayerResponse>(*record);
    EXPECT_NE(X::PlayingPositionComforts(*copy, config), comforts);

    // The comforts made above are not affected, as they captured FULL_BACK by value.
    // CurrentRoleAverageSkill reads the record's position on each call, so it sees DEFAULT and
    // fails.
    record->MainPlayingPosition = PlayingPosition::DEFAULT;
    try {
        X::CurrentRoleAverageSkill(*record, *config);
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::Error& e) {
        EXPECT_STREQ(e.what(), "No skill map exists for position DEFAULT!");
    }
}

}  // namespace
}  // namespace network::rules
