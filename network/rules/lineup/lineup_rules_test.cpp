// Special duties, random start positions, and the line-up of player records
// with the real rating rule.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "network/rules/lineup/player_formation_utils.h"
#include "network/rules/lineup/player_utils.h"
#include "network/rules/positions/player_utils.h"
#include "testing/logging/log_capture.h"
#include "testing/random/scripted_draws.h"
#include "testing/rules/rule_fixtures.h"

namespace network::rules {
namespace {

using ::Enum::Services::Player::FormationSlot;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SidedPlayingPosition;
using ::Enum::Services::Player::SidePreference;
using ::Enum::Services::Player::SkillType;
using ::Enum::Services::Player::SpecialFormationSlot;
using ::Enum::Services::Team::TeamFormation;
using ::Message::Services::Player::PlayerResponse;
using test_kit::random::ScriptedDraws;
using Slot = FormationSlot;
using Sided = SidedPlayingPosition;
using Duty = SpecialFormationSlot;
using SpecialPlayer = PlayerFormationUtils::SpecialPlayer;

// ---- special duties ----

struct DutySquad {
    // Kept in the order of the Add calls, which decides ties between equal players.
    std::vector<SpecialPlayer> players;
    // What setValue delivered, by player id. A player who was not written has no entry, so
    // comparing the whole map also proves that nobody else received a duty.
    std::map<std::string, std::vector<Duty>> written;

    // Ratings at CENTER_FORWARD, CENTER_MIDFIELDER and the better of the two
    // attacking side positions; leadership < 0 leaves the skill out.
    void Add(const std::string& id, Slot slot, double leadership, double forward, double midfield, double corner) {
        auto player = std::make_shared<SpecialPlayerFormationData>();
        player->id = id;
        player->key = slot;
        // The left-out case still carries another skill with a high value. A lookup that ignored
        // the skill type would read 99 as leadership and pick the wrong captain.
        player->skills = leadership < 0 ? test_kit::rules::Skills({{SkillType::SPEED, 99}})
                                        : test_kit::rules::Skills({{SkillType::LEADERSHIP, leadership}});
        // The two corner sides differ by one, so a test can tell the better side from the other.
        // The return type is deduced, which is why the default is written as -100.0 and not as an
        // integer.
        player->calculateSkillFunc = [=](Sided position, PlayerFormationData&) {
            switch (position) {
                case Sided::CENTER_FORWARD: return forward;
                case Sided::CENTER_MIDFIELDER: return midfield;
                case Sided::LEFT_ATTACKING_MIDFIELDER: return corner - 1;
                case Sided::RIGHT_ATTACKING_MIDFIELDER: return corner;
                default: return -100.0;
            }
        };
        // The callback holds a pointer to this squad, so the squad must stay in place and outlive
        // its players' last setValue call. A second write for one id fails the test.
        player->setValue = [this, id](std::vector<Duty> duties) {
            EXPECT_FALSE(written.count(id)) << id << " written twice";
            written[id] = std::move(duties);
        };
        players.push_back(std::move(player));
    }
};

TEST(SpecialDutiesTest, CaptainAndSetPieceTakers) {
    struct Case {
        const char* name;
        std::vector<Duty> slots;
        std::map<std::string, std::vector<Duty>> expected;
    };
    // The last case ends with a corner when all four field players hold a duty. Their corner
    // ratings are 50, 70, 80 and 10, so the winger with 80 gets his second one.
    const std::vector<Case> cases{
        // The goalkeeper leads; the set pieces skip him; the striker takes
        // the penalty, so the free kick goes to the next best without a duty.
        {"all duties",
         PlayerFormationUtils::ALL_SPECIAL_FORMATION_SLOTS,
         {{"keeper", {Duty::TEAM_CAPTAIN}},
          {"striker", {Duty::PENALTY_TAKER}},
          {"playmaker", {Duty::FREE_KICK_TAKER}},
          {"winger", {Duty::CORNER_TAKER}}}},
        {"the captain twice", {Duty::TEAM_CAPTAIN, Duty::PENALTY_TAKER, Duty::TEAM_CAPTAIN},
         {{"keeper", {Duty::TEAM_CAPTAIN, Duty::TEAM_CAPTAIN}}, {"striker", {Duty::PENALTY_TAKER}}}},
        // The second penalty goes to the one field player still without a
        // duty; once all hold one, the best rating decides again.
        {"several duties for one player",
         {Duty::PENALTY_TAKER, Duty::FREE_KICK_TAKER, Duty::CORNER_TAKER, Duty::PENALTY_TAKER, Duty::CORNER_TAKER},
         {{"striker", {Duty::PENALTY_TAKER}},
          {"playmaker", {Duty::FREE_KICK_TAKER}},
          {"winger", {Duty::CORNER_TAKER, Duty::CORNER_TAKER}},
          {"defender", {Duty::PENALTY_TAKER}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new squad, because entries left in written would make the next case
        // fail as a double write.
        DutySquad squad;
        squad.Add("striker", Slot::CENTER_FORWARD_CENTER, 40, 90, 60, 50);
        // Rated 99 everywhere, so he would take each set piece if rating were compared before the
        // goalkeeper test.
        squad.Add("keeper", Slot::GOALKEEPER, 90, 99, 99, 99);
        squad.Add("playmaker", Slot::CENTER_MIDFIELDER_CENTER, 60, 70, 85, 70);
        squad.Add("winger", Slot::RIGHT_MIDFIELDER, 20, 60, 70, 80);
        // The weakest at each set piece, so he can get one only by being the last field player
        // without a duty.
        squad.Add("defender", Slot::CENTER_BACK_CENTER, 70, 10, 10, 10);
        PlayerFormationUtils::SetSpecialFormationSlots(squad.players, c.slots);
        EXPECT_EQ(squad.written, c.expected);
    }
}

TEST(SpecialDutiesTest, TiesMissingSkillsAndTheKeeperAlone) {
    DutySquad squad;
    squad.Add("first", Slot::CENTER_BACK_LEFT, 50, 10, 10, 10);
    // The missing leadership reads as 0, so this player loses the captaincy to both players with
    // 50.
    squad.Add("noSkill", Slot::CENTER_BACK_RIGHT, -1, 10, 10, 10);
    squad.Add("second", Slot::CENTER_BACK_CENTER, 50, 10, 10, 10);
    PlayerFormationUtils::SetSpecialFormationSlots(squad.players, {Duty::TEAM_CAPTAIN, Duty::PENALTY_TAKER});
    // Equal leadership and equal ratings go to the earlier player; being
    // captain does not count against a set piece.
    EXPECT_EQ(squad.written, (std::map<std::string, std::vector<Duty>>{{"first", {Duty::TEAM_CAPTAIN, Duty::PENALTY_TAKER}}}));

    DutySquad keeperOnly;
    // With one player and no leadership skill, the captaincy still goes to him, because the first
    // player is taken whatever his value. Goalkeepers rank behind field players but are not
    // excluded, so he also takes the set pieces.
    keeperOnly.Add("keeper", Slot::GOALKEEPER, -1, 1, 1, 1);
    PlayerFormationUtils::SetSpecialFormationSlots(keeperOnly.players);
    // If nothing had been written, the index operator would add an empty list and the comparison
    // would fail.
    EXPECT_EQ(keeperOnly.written["keeper"], PlayerFormationUtils::ALL_SPECIAL_FORMATION_SLOTS);

    EXPECT_EQ(PlayerFormationUtils::SelectOptimalPlayerForSpecialSlot({}, {}, Duty::TEAM_CAPTAIN), nullptr);
    // The choice for the first slot throws before any setValue call. Otherwise these players,
    // already written above, would be reported as written twice.
    EXPECT_THROW(PlayerFormationUtils::SetSpecialFormationSlots(squad.players, {static_cast<Duty>(7)}),
                 platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW(PlayerFormationUtils::SelectOptimalPlayerForSpecialSlot({}, squad.players, Duty::NONE),
                 platform::errors::ArgumentOutOfRangeError);
}

// ---- random start positions ----

TEST(FillRandomPlayingPositionsTest, RoundsFromOneWorkArray) {
    // Eleven entries with different positions, 0 to 10. The later comparisons are between shared
    // pointers, so they check which entry was drawn and not just equal contents.
    auto team = std::make_shared<::Config::TeamConfig>();
    team->Generation = std::make_shared<::Config::TeamGenerationValues>();
    team->Generation->Start11 = std::make_shared<std::vector<std::shared_ptr<::Config::PlayingPositionSidePreference>>>();
    for (int p = 0; p < 11; ++p) {
        auto entry = std::make_shared<::Config::PlayingPositionSidePreference>();
        entry->Position = static_cast<PlayingPosition>(p);
        entry->Side = SidePreference::BOTH;
        team->Generation->Start11->push_back(entry);
    }
    const auto& start11 = *team->Generation->Start11;

    // Round 1 swaps 0 and 10, round 2 changes nothing, round 3 swaps 0 and 2.
    ScriptedDraws draws;
    // 25 positions from 11 entries need rounds of 11, 11 and 3, with one draw per position taken.
    // Each draw names the index to swap into the current place, so a draw equal to its own place
    // changes nothing.
    draws.Ints({10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).Ints({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).Ints({2, 1, 2});
    std::vector<std::shared_ptr<::Config::PlayingPositionSidePreference>> positions;
    PlayerFormationUtils::FillRandomPlayingPositions(*team, 25, positions);
    EXPECT_TRUE(draws.Exhausted());

    // The work array after round 1: entry 10 in front, entries 1 to 9 unmoved, entry 0 last. Round
    // 2 repeats it, and round 3 starts from it, which is why entry 10 ends up in third place.
    std::vector<std::shared_ptr<::Config::PlayingPositionSidePreference>> round{start11[10]};
    round.insert(round.end(), start11.begin() + 1, start11.begin() + 10);
    round.push_back(start11[0]);
    auto expected = round;
    expected.insert(expected.end(), round.begin(), round.end());
    expected.insert(expected.end(), {start11[2], start11[1], start11[10]});
    EXPECT_EQ(positions, expected);
    // The last round takes three entries, yet its third draw ranges from 2 up to 11 exclusive. A
    // short round can thus pick from the whole list and not just from its first three places.
    EXPECT_EQ(draws.Ranges().back(), std::make_pair(std::int64_t{2}, std::int64_t{11}));
    // The document's list is not shuffled.
    EXPECT_EQ(start11[0]->Position, PlayingPosition::DEFAULT);

    // The leftover null entry shows that the output is cleared even when no positions are asked
    // for.
    positions.push_back(nullptr);
    PlayerFormationUtils::FillRandomPlayingPositions(*team, 0, positions);
    EXPECT_TRUE(positions.empty());
    // An empty start list must end the call at once, since rounds of zero entries would never use
    // up the 25.
    team->Generation->Start11->clear();
    PlayerFormationUtils::FillRandomPlayingPositions(*team, 25, positions);
    EXPECT_TRUE(positions.empty());
}

// ---- records ----

std::shared_ptr<PlayerResponse> Record(const std::string& id, PlayingPosition main, SidePreference side, double best,
                                       double rest) {
    auto record = std::make_shared<PlayerResponse>();
    record->Identifier = id;
    record->MainPlayingPosition = main;
    record->PreferredSide = side;
    std::array<double, 10> averages;
    averages.fill(rest);
    // The averages start at position 1, so main must be between 1 and 10. DEFAULT is 0 and would
    // index outside the array.
    averages[static_cast<std::size_t>(main) - 1] = best;
    record->Skills = test_kit::rules::SkillsForAverages(averages);
    return record;
}

// One specialist per slot of the formation, then `extra` weaker players.
std::vector<std::shared_ptr<PlayerResponse>> Squad(TeamFormation formation, int extra) {
    std::vector<std::shared_ptr<PlayerResponse>> squad;
    int n = 0;
    // Ids follow the slot order of the formation, so "s0" is the specialist for the first slot. He
    // has 80 at his own position and 30 elsewhere, on the foot that the slot asks for.
    for (Slot slot : PlayerUtils::GetFormationSlots(formation)) {
        const auto sided = PlayerUtils::ToSidedPlayingPosition(slot);
        squad.push_back(Record("s" + std::to_string(n++), PlayerUtils::ToPlayingPosition(sided),
                               PlayerUtils::ToFoot(sided), 80, 30));
    }
    for (int i = 0; i < extra; ++i) {
        // The extras reach 60 at best and prefer both sides, so they stay behind the specialists'
        // 80 even in central midfield.
        squad.push_back(Record("x" + std::to_string(i), PlayingPosition::CENTER_MIDFIELDER, SidePreference::BOTH, 60, 20));
    }
    return squad;
}

TEST(AutopickedFormationSlotsTest, ARealisticSquad) {
    const auto config = test_kit::rules::OneSkillConfig();
    const auto squad = Squad(TeamFormation::FORMATION_442, 7);
    const auto slots = PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_442);
    std::vector<PlayerFormationUtils::LineupPlayer> data;
    const auto picked = PlayerUtils::GetAutopickedPlayerFormationSlots(config, nullptr, squad, slots, data);

    // Eleven slots and one further entry, NONE, which collects the players left over. The size is
    // asserted because the lookups below need these keys.
    ASSERT_EQ(picked.size(), 12u);
    for (Slot slot : slots) {
        ASSERT_EQ(picked.count(slot), 1u);
        ASSERT_EQ(picked.at(slot).size(), 1u);
        EXPECT_EQ(picked.at(slot)[0]->MainPlayingPosition, PlayerUtils::ToPlayingPosition(slot));
        EXPECT_EQ(picked.at(slot)[0]->Identifier->front(), 's');
    }
    // Of 11 + 7 = 18 players, 11 are placed and 7 remain.
    EXPECT_EQ(picked.at(Slot::NONE).size(), 7u);

    ASSERT_EQ(data.size(), 18u);
    // The ratings the transfer recommendations read: the base plus both penalties.
    EXPECT_EQ(data[0]->id, "s0");
    // The rating data keeps the order of the squad, so index 0 is still the specialist for the
    // first slot.
    EXPECT_EQ(data[0]->key, std::vector<PlayingPosition>{PlayingPosition::CENTER_FORWARD});
    EXPECT_EQ(data[0]->CalculateSkill(Sided::CENTER_FORWARD), 80);
    EXPECT_EQ(data[0]->CalculateSkill(Sided::LEFT_FULL_BACK), 30 - 25);
    const auto leftBack = data[6];
    EXPECT_EQ(*leftBack->id.begin(), 's');
    // Only the side is wrong here, so he keeps his 80 and loses 5, while the forward at left full
    // back above starts from 30 and loses 25.
    EXPECT_EQ(leftBack->CalculateSkill(Sided::RIGHT_FULL_BACK), 80 - 5);
    EXPECT_EQ(data[0]->baseSkillByPosition.at(PlayingPosition::CENTER_FORWARD), 80);
}

TEST(AutopickedFormationSlotsTest, EmptyWhenSlotsStayUnfilled) {
    const auto config = test_kit::rules::OneSkillConfig();
    auto squad = Squad(TeamFormation::FORMATION_442, 0);
    // Drops the specialist for the last slot, leaving 10 players for 11 slots.
    squad.resize(10);
    std::vector<PlayerFormationUtils::LineupPlayer> data;
    const auto picked = PlayerUtils::GetAutopickedPlayerFormationSlots(
        config, nullptr, squad, PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_442), data);
    // The line-up is all or nothing: ten slots could be filled, yet none is reported. The rating
    // data is still returned for the ten players.
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(data.size(), 10u);
}

TEST(UpgradablePositionTest, DrawsFromTheFormationsSlotsOfInterest) {
    const auto config = test_kit::rules::OneSkillConfig();
    const auto few = Squad(TeamFormation::FORMATION_442, 0);
    const std::vector<std::shared_ptr<PlayerResponse>> three(few.begin(), few.begin() + 3);
    struct Case {
        const char* name;
        std::vector<PlayingPosition> ofInterest;
        std::int64_t draw;
        // The exclusive upper bound expected for the draw, which equals the number of candidate
        // positions. Two centre back slots and the goalkeeper make 3, so draw 2 yields the
        // goalkeeper and draw 0 a centre back.
        std::int64_t count;
        Sided expected;
    };
    const std::vector<Case> cases{
        // 4-4-2 has CENTER_BACK_LEFT and CENTER_BACK_RIGHT, then GOALKEEPER; the
        // repeated CENTER_BACK adds nothing.
        {"kept once in order of interest", {PlayingPosition::CENTER_BACK, PlayingPosition::GOALKEEPER,
                                            PlayingPosition::CENTER_BACK}, 2, 3, Sided::GOALKEEPER},
        {"kept first", {PlayingPosition::CENTER_BACK, PlayingPosition::GOALKEEPER}, 0, 3, Sided::CENTER_BACK},
        // No wing back in a 4-4-2: all slots of interest.
        {"fallback", {PlayingPosition::WING_BACK}, 1, 2, Sided::RIGHT_WING_BACK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws({}, {c.draw});
        EXPECT_EQ(PlayerUtils::GetUpgradablePosition(config, nullptr, TeamFormation::FORMATION_442, three, c.ofInterest),
                  c.expected);
        // Compares the complete list of ranges, so a second draw would fail the test as well.
        EXPECT_EQ(draws.Ranges(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, c.count}}));
    }
    // Without positions of interest the fallback has no candidates either, and the pick from the
    // empty list throws.
    EXPECT_THROW(PlayerUtils::GetUpgradablePosition(config, nullptr, TeamFormation::FORMATION_442, three, {}),
                 platform::errors::IndexOutOfRangeError);
}

}  // namespace
}  // namespace network::rules
