/*
 * Pins down how a bracket matchup resolves its two teams and how a bracket turns lists of matchups
 * into fixed-size rounds, placements and rewards. The matchup tests build single records from ids,
 * from match reports and from lobby slots, and read both sides back. The bracket tests feed
 * matchups through the differing constructors and compare padded rounds, fee, player limit and
 * rewards with values worked out by hand. The builders at the top supply emblems, cups and
 * rewards, so each case spells out only the values it is about.
 */
#include "client_data/challenge/records/challenge_bracket_data_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/messages/match/report_classes.h"
#include "platform/errors/errors.h"
#include "testing/records/record_makers.h"

namespace client_data::challenge::records {
namespace {

using rewards::ChallengeRewardData;
using rewards::ChallengeRewardType;
using Matchup = ChallengeBracketMatchupDataContainer;
using MatchupList = ChallengeBracketDataContainer::MatchupList;
using Emblem = team::containers::TeamEmblemDataContainer;
using Shape = ::Enum::Services::Team::EmblemShape;
using Symbol = ::Enum::Services::Team::EmblemSymbol;
using test_kit::records::RecordType;

// Only shape and first colour vary, so an emblem comparison that fails means that another triple
// was picked.
Emblem EmblemOf(Shape shape, const std::string& color) {
    return Emblem(shape, Symbol::SYMBOL_1, color, "#000000");
}

// The id "a" stands twice with different emblems and names, which shows whether an earlier or a
// later triple wins. "b" stands once, as the plain case between them.
const Matchup::TeamData kTeams = {
    {"a", EmblemOf(Shape::SHAPE_1, "#aa0000"), "Alpha"},
    {"b", EmblemOf(Shape::SHAPE_2, "#bb0000"), "Beta"},
    {"a", EmblemOf(Shape::SHAPE_3, "#cc0000"), "Alpha Renamed"},
};

// The defaults serve tests that look at neither rounds nor fee.
std::shared_ptr<const ::Config::CupChallenge> Cup(std::int32_t rounds = 3, std::uint32_t fee = 50) {
    auto cup = std::make_shared<::Config::CupChallenge>();
    cup->Rounds = rounds;
    cup->ParticipationCostCoins = fee;
    return cup;
}

// The order of the amounts is kept and matters, because a placement picks its reward by position:
// in {100, 50, 25} the second place gets 50.
std::vector<ChallengeRewardData> Rewards(const std::vector<std::int32_t>& amounts,
                                         ChallengeRewardType type = ChallengeRewardType::COINS) {
    std::vector<ChallengeRewardData> rewards;
    for (std::int32_t amount : amounts) rewards.push_back({type, amount, {}});
    return rewards;
}

// A fixed UTC instant keeps the timer comparisons independent of the clock and of the local time
// zone.
const platform::time::DateTime kEnd =
    platform::time::DateTime::FromCivil(2026, 5, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);

TEST(ChallengeBracketMatchupTest, LooksTeamsUpByEitherIdWithLaterTriplesWinning) {
    // Neither points nor a winner are passed, so the match counts as open; its points still read
    // as 0 instead of being absent.
    const Matchup open("a", "b", kTeams);
    EXPECT_FALSE(open.IsFinished());
    EXPECT_FALSE(open.WinnerGUID());
    EXPECT_TRUE(open.FirstTeamOccupied());
    EXPECT_TRUE(open.SecondTeamOccupied());
    EXPECT_EQ(open.FirstTeamGUID(), "a");
    // Index 2, not 0: both triples carry the id "a", and the later one replaces the earlier.
    EXPECT_EQ(open.FirstTeamEmblem(), kTeams[2].Emblem);
    EXPECT_EQ(open.FirstTeamName(), "Alpha Renamed");
    EXPECT_EQ(open.SecondTeamGUID(), "b");
    EXPECT_EQ(open.SecondTeamEmblem(), kTeams[1].Emblem);
    EXPECT_EQ(open.SecondTeamName(), "Beta");
    EXPECT_EQ(open.FirstTeamGamePoints(), 0);
    EXPECT_EQ(open.SecondTeamGamePoints(), 0);

    // An id that the table lacks still occupies its side. The id is kept, while the emblem falls
    // back to the default one and the name is absent.
    const Matchup unknown("b", "zz", kTeams);
    EXPECT_EQ(unknown.FirstTeamName(), "Beta");
    EXPECT_TRUE(unknown.SecondTeamOccupied());
    EXPECT_EQ(unknown.SecondTeamGUID(), "zz");
    EXPECT_EQ(unknown.SecondTeamEmblem(), Emblem{});
    EXPECT_FALSE(unknown.SecondTeamName());
}

TEST(ChallengeBracketMatchupTest, FinishedMatchCarriesGoalsAndWinner) {
    // The numbers are the first and the second team's points, followed by the winner's id. The
    // teams are looked up in the table just as for an open match.
    const Matchup finished("a", "b", 2, 3, "b", kTeams);
    EXPECT_TRUE(finished.IsFinished());
    EXPECT_EQ(finished.WinnerGUID(), "b");
    EXPECT_EQ(finished.FirstTeamGamePoints(), 2);
    EXPECT_EQ(finished.SecondTeamGamePoints(), 3);
    EXPECT_EQ(finished.FirstTeamName(), "Alpha Renamed");
}

TEST(ChallengeBracketMatchupTest, ReportsCountGoalsFromBothSidesFirstTeamFirst) {
    // First: 2 goals and an own goal the second team profits from; second: 1 goal.
    auto first = test_kit::records::ProcessedReport(
        {{{RecordType::SHOT_SUCCESS, 2}}, {{RecordType::OWN_GOAL_SCORED, 1}}});
    auto second = test_kit::records::ProcessedReport({{{RecordType::SHOT_SUCCESS, 1}}}, {},
                                                     ::Enum::Services::Match::MatchOutcome::LOSS);
    // The reports' identifiers become the team ids. Putting "b" first shows that the sides follow
    // the order of the arguments and not the order of the table.
    first->Identifier = "b";
    second->Identifier = "a";
    const Matchup matchup(*first, *second, "b", kTeams);
    EXPECT_TRUE(matchup.IsFinished());
    EXPECT_EQ(matchup.FirstTeamGUID(), "b");
    EXPECT_EQ(matchup.FirstTeamName(), "Beta");
    EXPECT_EQ(matchup.SecondTeamName(), "Alpha Renamed");
    EXPECT_EQ(matchup.FirstTeamGamePoints(), 2);
    // The second team has 1 goal of its own plus the own goal recorded in the first report, which
    // makes 2.
    EXPECT_EQ(matchup.SecondTeamGamePoints(), 2);
    // The points are level at 2:2, so the winner can only come from the id passed in.
    EXPECT_EQ(matchup.WinnerGUID(), "b");
}

TEST(ChallengeBracketMatchupTest, LobbySlotTakesTeamsAsPassed) {
    // Each side gets an occupied flag and its own triple, with no lookup by id. The name therefore
    // stays "Alpha" although a later triple in the table renames that team.
    const Matchup lobby(true, false, kTeams[0], {});
    EXPECT_FALSE(lobby.IsFinished());
    EXPECT_TRUE(lobby.FirstTeamOccupied());
    EXPECT_EQ(lobby.FirstTeamGUID(), "a");
    EXPECT_EQ(lobby.FirstTeamName(), "Alpha");
    EXPECT_EQ(lobby.FirstTeamEmblem(), kTeams[0].Emblem);
    // For the free slot the empty triple yields no id and the default emblem.
    EXPECT_FALSE(lobby.SecondTeamOccupied());
    EXPECT_FALSE(lobby.SecondTeamGUID());
    EXPECT_EQ(lobby.SecondTeamEmblem(), Emblem{});
}

TEST(ChallengeBracketDataTest, FillsFeePlayersRewardsAndTimer) {
    const ChallengeBracketDataContainer bracket(
        MatchupList{}, Cup(3, 75), Rewards({100, 50, 25}, ChallengeRewardType::CARDS), 5, kEnd);
    EXPECT_EQ(bracket.EntryFeeCoins(), 75);
    EXPECT_EQ(bracket.PlayerCount(), 5);
    // The limit follows from the rounds and not from the 5 players present: 3 rounds halve the
    // field three times, so 2 * 2 * 2 = 8.
    EXPECT_EQ(bracket.MaxPlayerCount(), 8);
    EXPECT_EQ(bracket.RewardType(), ChallengeRewardType::CARDS);
    EXPECT_EQ(bracket.RewardAmounts(), (std::vector<std::int32_t>{100, 50, 25}));
    EXPECT_EQ(bracket.TimerEndTime(), kEnd);
    // No matchups were passed, yet the semi-finals hold two empty ones and the final is a default
    // matchup, so readers can rely on the sizes.
    EXPECT_EQ(bracket.SemiFinalBracket(), MatchupList(2));
    EXPECT_EQ(bracket.FinalBracket(), Matchup{});

    // The cup is required, whereas rewards may be missing, as the next record shows.
    EXPECT_THROW(ChallengeBracketDataContainer(MatchupList{}, nullptr, {}, 0, kEnd),
                 platform::errors::ArgumentNullError);
    const ChallengeBracketDataContainer unrewarded(MatchupList{}, Cup(), {}, 0, kEnd);
    EXPECT_EQ(unrewarded.RewardType(), ChallengeRewardType::DEFAULT);
    EXPECT_TRUE(unrewarded.RewardAmounts().empty());
}

TEST(ChallengeBracketDataTest, PadsAndCutsRoundsOnCopies) {
    // One matchup is used throughout, so the cases differ only in how many entries go in and come
    // out.
    const Matchup ab("a", "b", kTeams);
    const MatchupList two{ab, ab};
    const MatchupList five(5, ab);
    struct Case {
        const char* name;
        std::optional<MatchupList> quarterFinals;
        std::optional<MatchupList> semiFinals;
        MatchupList expectedQuarterFinals;
        MatchupList expectedSemiFinals;
    };
    // Quarter-finals come out with 4 entries and semi-finals with 2, whatever goes in. Short or
    // missing lists are filled up with empty matchups and longer ones are cut: 2 become 4 with two
    // empty at the end, 5 become 4, and 3 semi-finals become 2.
    const std::vector<Case> cases = {
        {"two padded, semi-finals missing", two, std::nullopt, {ab, ab, {}, {}}, {{}, {}}},
        {"five cut, three semi-finals cut", five, MatchupList(3, ab), MatchupList(4, ab), {ab, ab}},
        {"both missing", std::nullopt, MatchupList{ab}, MatchupList(4), {ab, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChallengeBracketDataContainer bracket(c.quarterFinals, c.semiFinals, ab, Cup(), {}, 0,
                                                    kEnd);
        EXPECT_EQ(bracket.QuarterFinalBracket(), c.expectedQuarterFinals);
        EXPECT_EQ(bracket.SemiFinalBracket(), c.expectedSemiFinals);
        EXPECT_EQ(bracket.FinalBracket(), ab);
    }
    EXPECT_EQ(two.size(), 2u);  // the caller's list is untouched
}

TEST(ChallengeBracketDataTest, TakesRoundsFromTheBracketArray) {
    const Matchup ab("a", "b", kTeams);
    // Differs from the other matchup in team order and in being finished, so the final shows which
    // entry of its round was taken.
    const Matchup ba("b", "a", 1, 0, "b", kTeams);
    using Rounds = std::vector<std::optional<MatchupList>>;
    struct Case {
        const char* name;
        Rounds rounds;
        Matchup expectedFinal;
    };
    // The array is read by position: quarter-finals, semi-finals, final. The final is the first
    // entry of the third round, so {ba, ab} gives ba; an empty, missing or absent third round
    // gives an empty matchup.
    const std::vector<Case> cases = {
        {"final present", {MatchupList{ab}, MatchupList{ab}, MatchupList{ba, ab}}, ba},
        {"final empty", {MatchupList{ab}, MatchupList{ab}, MatchupList{}}, {}},
        {"final missing", {MatchupList{ab}, MatchupList{ab}, std::nullopt}, {}},
        {"array short", {MatchupList{ab}, MatchupList{ab}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChallengeBracketDataContainer bracket(c.rounds, Cup(), {}, 3, kEnd);
        // The single entry of each round is padded in the same way as with separate lists.
        EXPECT_EQ(bracket.QuarterFinalBracket(), (MatchupList{ab, {}, {}, {}}));
        EXPECT_EQ(bracket.SemiFinalBracket(), (MatchupList{ab, {}}));
        EXPECT_EQ(bracket.FinalBracket(), c.expectedFinal);
        EXPECT_EQ(bracket.TimerEndTime(), kEnd);
    }
}

TEST(ChallengeBracketDataTest, PlacementAndRewardOfATeam) {
    // Placement works on ids alone, so no team table is needed.
    const Matchup::TeamData none;
    // Final c-d won by c; semi-finals c-e and d-f; quarter-finals c-g, e-h, d-i, f-j.
    const MatchupList quarterFinals{Matchup("c", "g", none), Matchup("e", "h", none),
                                    Matchup("d", "i", none), Matchup("f", "j", none)};
    const MatchupList semiFinals{Matchup("c", "e", none), Matchup("d", "f", none)};
    const Matchup decided("c", "d", 2, 1, "c", none);
    const Matchup undecided("c", "d", none);
    struct Case {
        const char* team;
        // A reference, so the matchups it names have to be declared before the cases and outlive
        // them.
        const Matchup& final;
        std::vector<std::int32_t> amounts;
        std::int32_t placement;
        std::int32_t amount;
    };
    // A team's best round decides: 1 for winning the final, 2 for being in it, 3 for a semi-final,
    // 4 for a quarter-final and 0 when it is nowhere. The amount sits at placement minus one and
    // is 0 past the end of the list: "e" with {100, 50} is placed 3 but gets 0.
    const std::vector<Case> cases = {
        {"c", decided, {100, 50, 25, 10}, 1, 100},
        {"d", decided, {100, 50, 25, 10}, 2, 50},
        {"c", undecided, {100, 50, 25, 10}, 2, 50},  // in the final and in a semi-final
        {"e", decided, {100, 50, 25, 10}, 3, 25},
        {"f", decided, {100, 50, 25, 10}, 3, 25},
        {"g", decided, {100, 50, 25, 10}, 4, 10},
        {"zz", decided, {100, 50, 25, 10}, 0, 0},
        {"e", decided, {100, 50}, 3, 0},
        {"g", decided, {100, 50}, 4, 0},
        {"d", decided, {100, 50}, 2, 50},
    };
    for (const Case& c : cases) {
        // The number of rewards is part of the trace because "d", "e" and "g" occur with four
        // amounts as well as with two.
        SCOPED_TRACE(std::string(c.team) + " of " + std::to_string(c.amounts.size()) + " rewards");
        const ChallengeBracketDataContainer bracket(quarterFinals, semiFinals, c.final, Cup(),
                                                    Rewards(c.amounts, ChallengeRewardType::CUSTOM),
                                                    8, kEnd);
        // The reward type is reported in each case, even for a team without placement or amount.
        EXPECT_EQ(bracket.GetRewardsAndPlacement(c.team),
                  (ChallengeBracketPlacement{c.placement, ChallengeRewardType::CUSTOM, c.amount}));
    }
}

}  // namespace
}  // namespace client_data::challenge::records
