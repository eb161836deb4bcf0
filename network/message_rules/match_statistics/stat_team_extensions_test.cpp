// A team's part of a statistics record from its raw report: flags, the
// players who took the field, main slots and their warnings, the averages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/message_rules/match_statistics/stat_team_extensions.h"
#include "testing/logging/log_capture.h"
#include "testing/records/record_makers.h"

namespace Message::Services::MatchStatistics {
namespace {

using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Player::FormationSlot;
using ::Message::Services::Match::MatchReportPlayer;
using ::Message::Services::Match::PlayerMatchRecords;
using ::Message::Services::Match::RawMatchReportTeam;
using ::Message::Services::Match::TeamMatchRecords;
using ::test_kit::logging::LogCapture;
using ::test_kit::logging::LogLevel;
using ::test_kit::records::SlotTime;
using ::testing::HasSubstr;
using Slots = std::vector<std::pair<FormationSlot, double>>;

// An empty document is enough, as neither Create() reads it.
const PlayerDocument kNoDocument{};

// Builds a report player from (slot, time) pairs. A null id leaves the identifier absent, and an
// empty slot list gives a present but empty list, not a missing one.
std::shared_ptr<MatchReportPlayer> Player(const char* id, const Slots& slots, double rating = 0,
                                          double energyDifference = 0) {
    auto player = std::make_shared<MatchReportPlayer>();
    if (id != nullptr) player->Identifier = id;
    player->EnergyDifference = energyDifference;
    player->Records = std::make_shared<PlayerMatchRecords>();
    player->Records->FormationSlotTimes =
        std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::FormationSlotTime>>>();
    for (const auto& [slot, time] : slots) player->Records->FormationSlotTimes->push_back(SlotTime(slot, time));
    if (rating != 0) {
        // With one active game the average equals the sum, so the rating passed in is the average
        // that comes out. A rating of 0 leaves both fields untouched.
        player->Records->RatingSum = rating;
        player->Records->GamesActiveIn = 1;
    }
    return player;
}

RawMatchReportTeam Team(MatchOutcome outcome, std::vector<std::shared_ptr<MatchReportPlayer>> players) {
    RawMatchReportTeam team;
    team.Identifier = "team-1";
    team.Outcome = outcome;
    team.Records = std::make_shared<TeamMatchRecords>();
    // Gives the team records some content, so that the comparison of the fake records has
    // something to compare.
    team.Records->AddFakeRecord(::Enum::Services::Player::PlayerRecordType::SHOT_SUCCESS, 2);
    team.Players = std::make_shared<std::vector<std::shared_ptr<MatchReportPlayer>>>(std::move(players));
    return team;
}

class StatTeamTest : public ::testing::Test {
protected:
    // The log capture is a single shared instance; without the clearing, warnings of an earlier
    // test would show up in the exact lists checked here.
    StatTeamTest() { LogCapture::Instance().Clear(); }
    static std::vector<std::string> Warnings() { return LogCapture::Instance().At(LogLevel::WARNING); }
};

TEST_F(StatTeamTest, OutcomeAndSideFlags) {
    struct Case {
        MatchOutcome outcome;
        bool home;
        std::uint32_t victory, loss, tie;
    };
    // The last case casts a number that is none of the three outcomes: it must be passed through
    // unchanged while all three counts stay 0.
    for (const Case& c : {Case{MatchOutcome::WIN, true, 1, 0, 0}, Case{MatchOutcome::LOSS, false, 0, 1, 0},
                          Case{MatchOutcome::TIE, true, 0, 0, 1}, Case{static_cast<MatchOutcome>(7), false, 0, 0, 0}}) {
        const RawMatchReportTeam report = Team(c.outcome, {Player("p", {{FormationSlot::CENTER_FORWARD_LEFT, 90}})});
        const auto team = StatTeamExtensions::Create(kNoDocument, report, c.home);
        ASSERT_TRUE(team);
        EXPECT_EQ(team->Outcome, c.outcome);
        EXPECT_EQ(team->Victory, c.victory);
        EXPECT_EQ(team->Loss, c.loss);
        EXPECT_EQ(team->Tie, c.tie);
        EXPECT_EQ(team->IsHome, c.home);
        EXPECT_EQ(team->Home, c.home ? 1u : 0u);
        EXPECT_EQ(team->Away, c.home ? 0u : 1u);
        EXPECT_EQ(team->RealTeam->Identifier, "team-1");
        // Copied member by member, sharing the report's lists.
        ASSERT_TRUE(team->Records);
        // The records must be a new object, while the lists inside are the same ones as in the
        // report.
        EXPECT_NE(static_cast<const void*>(team->Records.get()), static_cast<const void*>(report.Records.get()));
        EXPECT_EQ(team->Records->FakeRecords, report.Records->FakeRecords);
        // Comparing the shared pointers compares addresses, so an equal copy of the list would
        // fail here.
        EXPECT_EQ(team->Players->front()->Records->FormationSlotTimes, report.Players->front()->Records->FormationSlotTimes);
    }
}

TEST_F(StatTeamTest, PlayersOnTheFieldWithTheirMainSlots) {
    // The first three players and the null entry in the list must be left out, each for a
    // different reason: bench only, no slot entries, no records.
    const auto onlyBench = Player("bench", {{FormationSlot::BENCH, 90}});
    const auto none = Player("none", {});
    const auto noRecords = Player("norecords", {});
    noRecords->Records = nullptr;
    const auto tie = Player("tie", {{FormationSlot::CENTER_FORWARD_LEFT, 45}, {FormationSlot::LEFT_MIDFIELDER, 45}});
    // The NONE entry lets this player in, yet the longer 60 on the bench makes BENCH the main
    // slot.
    const auto benched = Player("benched", {{FormationSlot::BENCH, 60}, {FormationSlot::NONE, 30}});
    // Has no id either, so its warning shows how an unnamed player is logged.
    const auto low = Player(nullptr, {{FormationSlot::LEFT_MIDFIELDER, 0.4}});
    // Exactly 0.5 is not below the bound and must give no warning.
    const auto atBound = Player("bound", {{FormationSlot::LEFT_MIDFIELDER, 0.5}});
    const auto team = StatTeamExtensions::Create(
        kNoDocument, Team(MatchOutcome::WIN, {onlyBench, nullptr, none, noRecords, tie, benched, low, atBound}), true);
    ASSERT_TRUE(team);
    // Eight entries go in and four stay, in report order: tie, benched, low, bound. The indexes
    // below rely on that order.
    ASSERT_EQ(team->NOPlayers, 4u);
    const auto& players = *team->Players;
    EXPECT_EQ(players[0]->RealPlayer->Identifier, "tie");
    EXPECT_EQ(players[0]->MainFormationSlot, FormationSlot::CENTER_FORWARD_LEFT);  // the first of equal times
    EXPECT_EQ(players[1]->MainFormationSlot, FormationSlot::BENCH);  // NONE counts as on the field
    EXPECT_FALSE(players[2]->RealPlayer);
    EXPECT_EQ(players[3]->MainFormationSlot, FormationSlot::LEFT_MIDFIELDER);
    // The two spaces come from the empty name. The list is exact, so it also proves that players
    // left out cause no warnings: they are dropped before they are converted.
    EXPECT_THAT(Warnings(), ::testing::ElementsAre(HasSubstr("Player  has low formation slot time 0.4")));
}

TEST_F(StatTeamTest, APlayerWithoutSlotTimes) {
    // Calls the player's Create() directly, because the team's Create() drops a player without
    // slot entries before reaching it.
    const auto withRecords = StatPlayerExtensions::Create(kNoDocument, *Player("p9", {}));
    EXPECT_EQ(withRecords->MainFormationSlot, FormationSlot::NONE);
    auto bare = Player("p10", {});
    // Missing records must end in the same warning and slot as an empty list, with Records left
    // absent rather than created.
    bare->Records = nullptr;
    const auto withoutRecords = StatPlayerExtensions::Create(kNoDocument, *bare);
    EXPECT_FALSE(withoutRecords->Records);
    EXPECT_EQ(withoutRecords->MainFormationSlot, FormationSlot::NONE);
    EXPECT_THAT(Warnings(), ::testing::ElementsAre(HasSubstr("Player p9 has no formation slot time"),
                                                   HasSubstr("Player p10 has no formation slot time")));
}

TEST_F(StatTeamTest, AveragesUseTheSingleReciprocal) {
    std::vector<std::shared_ptr<MatchReportPlayer>> players;
    // Eleven players, because 1/11 has no exact binary form and the rounding to single precision
    // shows in the average. With 4 or 8 players the reciprocal is exact and the test would prove
    // nothing.
    for (int i = 0; i < 11; ++i) players.push_back(Player("p", {{FormationSlot::LEFT_MIDFIELDER, 90}}, 7, 0.25));
    const auto team = StatTeamExtensions::Create(kNoDocument, Team(MatchOutcome::WIN, players), true);
    ASSERT_TRUE(team);
    // Compared exactly on purpose: 77 times the float nearest to 1/11 gives this value, while a
    // division in double gives 7.
    EXPECT_EQ(team->RatingAvg, 7.000000208616257);
    // 11 x -0.25 = -2.75 exactly, so no tolerance is needed. An average would have been about
    // -0.25.
    EXPECT_EQ(team->EnergyUsedSum, -2.75);  // a sum, with the sign turned
    EXPECT_EQ(team->Players->front()->EnergyUsed, -0.25);
    // The report player made here carries no skill values, so average and difference stay 0, but
    // the SkillsAvg object must still exist.
    EXPECT_EQ(team->SkillAvg, 0);
    EXPECT_EQ(team->Players->front()->SkillAvgDiff, 0);
    EXPECT_TRUE(team->SkillsAvg);
}

TEST_F(StatTeamTest, NoPlayerOnTheFieldGivesNoTeam) {
    // Here the list has a player who is filtered out; below the list itself is absent. Both end in
    // an empty selection.
    EXPECT_FALSE(StatTeamExtensions::Create(kNoDocument, Team(MatchOutcome::WIN, {Player("b", {{FormationSlot::BENCH, 90}})}),
                                            true));
    RawMatchReportTeam absent = Team(MatchOutcome::WIN, {});
    absent.Players = nullptr;
    EXPECT_FALSE(StatTeamExtensions::Create(kNoDocument, absent, false));
    // One warning per call, and none from the players themselves.
    EXPECT_THAT(Warnings(), ::testing::ElementsAre(HasSubstr("StatTeam.SetPlayers received no players"),
                                                   HasSubstr("StatTeam.SetPlayers received no players")));
}

}  // namespace
}  // namespace Message::Services::MatchStatistics
