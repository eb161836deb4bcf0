// The choice of remarks on its own: the number of positive remarks from the
// result and the opponent's strength, and the selection over facts made by
// hand, with scripted draws (the subjects kept in their order, the first
// text of each list) and texts that name their subject and sign.

#include "game/screens/match/comments/match_comment_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "testing/random/scripted_draws.h"

namespace game::screens::match::comments {
namespace {

using client_data::match::live::LivePlayerDataContainer;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using Subject = MatchCommentSubject;

// The cases sit on both sides of the limits: skills 5 and 6 apart, and goal differences of 2 and
// 3.
TEST(PositiveRemarksTest, FollowTheOutcomeAndTheOpponentsStrength) {
    struct Case {
        const char* name;
        std::int32_t goals, against, userSkill, opponentSkill;
        MatchOutcomeType outcome;
        OpponentType opponent;
        std::int32_t remarks;
    };
    const Case cases[] = {
        {"1-0 against one 6 higher", 1, 0, 50, 56, MatchOutcomeType::CloseWin, OpponentType::Better, 3},
        {"1-0 against one 5 higher", 1, 0, 50, 55, MatchOutcomeType::CloseWin, OpponentType::Equal, 2},
        {"3-0 against one 5 lower", 3, 0, 55, 50, MatchOutcomeType::SquashWin, OpponentType::Equal, 2},
        {"3-0 against one 6 lower", 3, 0, 56, 50, MatchOutcomeType::SquashWin, OpponentType::Worse, 2},
        {"4-2 against one 6 higher", 4, 2, 50, 56, MatchOutcomeType::CloseWin, OpponentType::Better, 3},
        {"a draw against one 6 lower", 1, 1, 56, 50, MatchOutcomeType::Tie, OpponentType::Worse, 1},
        {"a draw against an equal", 0, 0, 50, 50, MatchOutcomeType::Tie, OpponentType::Equal, 2},
        {"a draw against one 6 higher", 2, 2, 50, 56, MatchOutcomeType::Tie, OpponentType::Better, 2},
        {"1-2 against an equal", 1, 2, 50, 50, MatchOutcomeType::CloseLoss, OpponentType::Equal, 1},
        {"1-2 against one 6 lower", 1, 2, 56, 50, MatchOutcomeType::CloseLoss, OpponentType::Worse, 0},
        {"0-2 against one 6 higher", 0, 2, 50, 56, MatchOutcomeType::CloseLoss, OpponentType::Better, 1},
        {"0-3 against one 6 higher", 0, 3, 50, 56, MatchOutcomeType::SquashLoss, OpponentType::Better, 0},
        {"1-5 against an equal", 1, 5, 50, 50, MatchOutcomeType::SquashLoss, OpponentType::Equal, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The computed values, not the expected ones, go into PositiveRemarks below, so the chain
        // from goals and skills to the count is checked as a whole.
        const MatchOutcomeType outcome = OutcomeTypeOf(c.goals - c.against);
        const OpponentType opponent = OpponentTypeOf(c.userSkill, c.opponentSkill);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(opponent, c.opponent);
        EXPECT_EQ(PositiveRemarks(outcome, opponent), c.remarks);
    }
}

// A written row: its sign and the subject its text names.
struct Row {
    // Sign and subject identify a row; the text is kept for checks of the wording and for failure
    // messages.
    bool positive;
    Subject subject;
    std::string text;
};

// Leaves the text out on purpose of comparison by sign and subject, so that expected rows from
// Plus and Minus, which have no text, can equal written ones.
bool operator==(const Row& a, const Row& b) { return a.positive == b.positive && a.subject == b.subject; }
// GoogleTest prints rows through this operator when a comparison fails, for example "+5" followed
// by the text in brackets.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << (row.positive ? "+" : "-") << static_cast<int>(row.subject) << " (" << row.text << ")";
}

// Expected rows, with the text left empty because equality ignores it.
Row Plus(Subject subject) { return {true, subject, {}}; }
Row Minus(Subject subject) { return {false, subject, {}}; }

// Texts "<subject><sign><index> {[p]}", so a row names its subject and shows its parameter.
TermLists Texts() {
    TermLists texts;
    const TermLists& keys = TermLists::Keys();
    for (std::size_t s = 0; s < SUBJECT_COUNT; ++s) {
        for (std::size_t i = 0; i < keys.positive[s].size(); ++i) {
            // The subject number must come first and be followed by a non-digit: Select reads it
            // back with std::stoi, which stops at the sign. "12+3" is subject 12, positive, fourth
            // text.
            texts.positive[s].push_back(std::to_string(s) + "+" + std::to_string(i) + " {[p]}");
        }
        for (std::size_t i = 0; i < keys.negative[s].size(); ++i) {
            texts.negative[s].push_back(std::to_string(s) + "-" + std::to_string(i) + " {[p]}");
        }
    }
    return texts;
}

// The last name is derived from the GUID, so a test can tell from the text whose name was
// inserted.
LivePlayerDataContainer Player(const std::string& guid, FormationSlot slot, float rating) {
    LivePlayerDataContainer player;
    player.SetGUID(guid);
    player.SetLastName("Last" + guid);
    player.SetTeamFormationSlot(slot);
    player.SetRating(rating);
    return player;
}

// A 1-0 win where only the most valuable player's rating and the clean
// sheet speak for the team and only the lost tackles against it: a forward
// (the most valuable player, 9.0) and a defender (6.0) only.
MatchFacts Base() {
    MatchFacts facts;
    facts.user.goals = 1;
    // One tackle won out of ten is a rate of 0.1, below the 0.3 limit, which gives the single
    // negative remark.
    facts.user.tacklesWon = 1;
    facts.user.tacklesLost = 9;
    // Between the two possession limits, so neither sign holds.
    facts.user.ballPossession = 0.5;
    // A win with fewer than 3 opposing free kicks would add a positive remark; 4 prevents it.
    facts.opponent.freeKicks = 4;
    // The forward's 9.0 passes the group limit, but one goal is short of the two that the remark
    // needs. The defender's 6.0 lies between 5.5 and 6.5 and so speaks for neither sign.
    facts.players = {Player("mvp", FormationSlot::CENTER_FORWARD_LEFT, 9.0F),
                     Player("back", FormationSlot::LEFT_FULL_BACK, 6.0F)};
    facts.mostValuablePlayer = "mvp";
    return facts;
}

// Runs a selection with a fixed order and fixed picks, and returns the rows in the order they were
// written.
std::vector<Row> Select(const MatchFacts& facts, std::int32_t positiveRemarks, std::size_t rows) {
    // The subjects stay in their order: each swap takes the last place.
    test_kit::random::ScriptedDraws draws({}, {18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    // Index 0 picks the first text of a list. The picks are queued after the shuffle's draws
    // because they are made later.
    for (int pick = 0; pick < 60; ++pick) draws.Ints({0});
    std::vector<Row> written;
    const TermLists texts = Texts();
    SelectComments(facts, texts, positiveRemarks, rows,
                   [&](bool positive, const std::vector<std::string>& terms, const std::string& parameter) {
                       const auto text = PickComment(terms, parameter);
                       // Refusing when full matters for the first pass, which is bounded by the
                       // positive target and not by `rows`. The text is picked before this check,
                       // so a refused row uses up a draw too.
                       if (!text || written.size() >= rows) return false;
                       // Recovers the subject from the number at the start of the text, which also
                       // shows that the right list was passed in.
                       written.push_back({positive, static_cast<Subject>(std::stoi(*text)), *text});
                       return true;
                   });
    return written;
}

// Every remark that holds: as many positive ones as there are subjects.
std::vector<Row> Holding(const MatchFacts& facts) { return Select(facts, 19, 60); }
// Compares by sign and subject, whatever text was written.
bool Has(const std::vector<Row>& rows, const Row& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); }

// Compares complete lists, so a missing, extra or misplaced row fails the case.
TEST(CommentSelectionTest, RowsComeFromThePassesInOrder) {
    struct Case {
        const char* name;
        MatchFacts facts;
        std::int32_t positiveRemarks;
        std::vector<Row> rows;
    };
    // A goalless draw: with no most valuable player and both ratings at 6.0, DefensivePlay is the
    // one positive left. Having no goal adds the negative OffensivePlay.
    MatchFacts draw = Base();
    draw.user.goals = 0;
    draw.mostValuablePlayer.clear();
    draw.players[0].SetRating(6.0F);
    // Copied from the draw, so the opponent's goal is the sole change. It removes the clean sheet
    // and makes the match a loss, in which the absence of cards, swaps and tactic changes counts
    // as negative Tactics.
    MatchFacts loss = draw;
    loss.opponent.goals = 1;
    const Case cases[] = {
        {"a win: two positives that hold, one negative, then Default", Base(), 2,
         {Plus(Subject::PlayerRating), Plus(Subject::DefensivePlay), Minus(Subject::Tackles), Plus(Subject::Default)}},
        {"a win aiming at one positive", Base(), 1,
         {Plus(Subject::PlayerRating), Minus(Subject::Tackles), Plus(Subject::DefensivePlay), Plus(Subject::Default)}},
        {"a draw adds no Default", draw, 1, {Plus(Subject::DefensivePlay), Minus(Subject::OffensivePlay), Minus(Subject::Tackles)}},
        {"no positive holds: the negatives start in the first row, Default after a loss", loss, 1,
         {Minus(Subject::OffensivePlay), Minus(Subject::Tackles), Minus(Subject::Tactics), Minus(Subject::Default)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four rows leave room for Default in the win and loss cases. In the draw three rows are
        // written and the fourth stays free, which shows that Default was not added.
        EXPECT_EQ(Select(c.facts, c.positiveRemarks, 4), c.rows);
    }
}

TEST(CommentSelectionTest, TheRowsBoundTheRemarksAndNamedPlayersFillThePlaceholder) {
    // The two positives use up both rows, so the negative Tackles remark and Default, which would
    // otherwise follow, are missing.
    const std::vector<Row> two = Select(Base(), 2, 2);
    // Stops the test on a mismatch, so the indexing below cannot run past the end.
    ASSERT_EQ(two, (std::vector<Row>{Plus(Subject::PlayerRating), Plus(Subject::DefensivePlay)}));
    // Subject 0, positive, first text, with the placeholder replaced by the last name of the
    // player "mvp".
    EXPECT_EQ(two[0].text, "0+0 Lastmvp");
    EXPECT_EQ(two[1].text, "5+0 {[p]}") << "a subject without a player leaves the text as it is";
    // With no rows the first pass still tries its positives, since its target is 2. The writer
    // refuses each of them, and the later passes have a bound of 0.
    EXPECT_TRUE(Select(Base(), 2, 0).empty());
}

// Each case changes a few facts of the base match and asks whether one particular row appears;
// other rows are ignored.
TEST(CommentSelectionTest, SubjectRules) {
    struct Case {
        const char* name;
        MatchFacts facts;
        Row row;
        bool holds;
    };
    MatchFacts noForwards = Base();
    // Two goals meet the goal half of the positive forwards rule, so the rating half decides.
    noForwards.user.goals = 2;
    // Copied before the forward is erased from `noForwards`; the next two lines depend on this
    // order, as weakForward needs that player at index 0.
    MatchFacts weakForward = noForwards;
    noForwards.players.erase(noForwards.players.begin());
    weakForward.players[0].SetRating(6.0F);
    MatchFacts noTackles = Base();
    // Both counts are zero, so there is no rate and neither sign may speak.
    noTackles.user.tacklesWon = noTackles.user.tacklesLost = 0;
    MatchFacts allWon = Base();
    allWon.user.tacklesLost = 0;
    MatchFacts captainMissing = Base();
    // A GUID that no player in the list has, so the lookup finds nobody.
    captainMissing.captain = "captain";
    MatchFacts captainPlays = captainMissing;
    // Rated 7.5, above the captain's limit of 7.0, so being found is enough for the remark.
    captainPlays.players.push_back(Player("captain", FormationSlot::BENCH, 7.5F));
    MatchFacts mvpMissing = Base();
    mvpMissing.mostValuablePlayer = "somebody else";
    MatchFacts redCardUnknown = Base();
    // The team's count says one card, but no player is flagged yet; the copy below flags the
    // defender.
    redCardUnknown.user.redCards = 1;
    MatchFacts redCardKnown = redCardUnknown;
    redCardKnown.players[1].SetRedCard(true);
    MatchFacts keeper = Base();
    keeper.players.push_back(Player("keeper", FormationSlot::GOALKEEPER, 6.0F));
    keeper.players.back().SetIsGoalkeeper(true);
    // Exactly the limit, which counts as enough time; the copy below drops to 0.4 and just misses
    // it.
    keeper.players.back().SetTotalMatchTime(0.5F);
    MatchFacts briefKeeper = keeper;
    briefKeeper.players.back().SetTotalMatchTime(0.4F);
    MatchFacts penaltiesScored = Base();
    // Two out of two is a full score; the copy below scores one of two, which turns the remark
    // negative.
    penaltiesScored.user.penaltiesTaken = penaltiesScored.user.penaltiesScored = 2;
    MatchFacts penaltyMissed = penaltiesScored;
    penaltyMissed.user.penaltiesScored = 1;
    MatchFacts possession = Base();
    possession.user.ballPossession = 0.61;
    // Just past 0.6 and 0.4 in double, short of the single-precision limits.
    MatchFacts possessionAtLimit = Base();
    possessionAtLimit.user.ballPossession = 0.6000000001;
    // The low possession limit is read only in a loss, so the score becomes 0-1.
    MatchFacts lossAtLowLimit = Base();
    lossAtLowLimit.user.goals = 0;
    lossAtLowLimit.opponent.goals = 1;
    // 0.4F widens to about 0.4000000060, so this share is still below it.
    lossAtLowLimit.user.ballPossession = 0.4000000001;
    const Case cases[] = {
        {"no forward: an empty group meets the rating test", noForwards, Plus(Subject::ForwardsRating), true},
        {"a forward rated 6.0 does not", weakForward, Plus(Subject::ForwardsRating), false},
        {"no defender holds the negative test too, but it needs two against", noForwards, Minus(Subject::DefendersRating), false},
        {"no tackle records: no positive tackle remark", noTackles, Plus(Subject::Tackles), false},
        {"no tackle records: no negative tackle remark", noTackles, Minus(Subject::Tackles), false},
        {"every tackle won", allWon, Plus(Subject::Tackles), true},
        {"the captain missing from the players", captainMissing, Plus(Subject::TeamCaptainRating), false},
        {"the captain among the players", captainPlays, Plus(Subject::TeamCaptainRating), true},
        {"the most valuable player missing from the players", mvpMissing, Plus(Subject::PlayerRating), false},
        {"a red card counted but no player with it", redCardUnknown, Minus(Subject::RedCards), false},
        {"a red card of a player", redCardKnown, Minus(Subject::RedCards), true},
        {"a keeper half the match without a goal against", keeper, Plus(Subject::GoalKeeperPerformance), true},
        {"a keeper for less than half", briefKeeper, Plus(Subject::GoalKeeperPerformance), false},
        {"every penalty scored", penaltiesScored, Plus(Subject::PenaltyKicks), true},
        {"a penalty missed", penaltyMissed, Minus(Subject::PenaltyKicks), true},
        {"no penalty", Base(), Minus(Subject::PenaltyKicks), false},
        {"more than 0.6 of the ball in a win", possession, Plus(Subject::BallPossession), true},
        {"just past 0.6 of the ball is short of the single-precision limit", possessionAtLimit,
         Plus(Subject::BallPossession), false},
        {"just past 0.4 of the ball in a loss is below the single-precision limit", lossAtLowLimit,
         Minus(Subject::BallPossession), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holding aims at 19 positives in 60 rows, so nothing is cut off: 19 subjects with two
        // signs and one Default make 39 rows at most.
        EXPECT_EQ(Has(Holding(c.facts), c.row), c.holds);
    }
}

TEST(CommentSelectionTest, ThePositivePenaltyRemarkHasASingleText) {
    MatchFacts facts = Base();
    // One scored out of one taken makes the positive rule hold, so the remark is written and its
    // text can be checked.
    facts.user.penaltiesTaken = facts.user.penaltiesScored = 1;
    EXPECT_EQ(TermLists::Keys().positive[static_cast<std::size_t>(Subject::PenaltyKicks)],
              std::vector<std::string>{"match/summary/comments/set_pieces_positive_1"});
    EXPECT_EQ(TermLists::Keys().negative[static_cast<std::size_t>(Subject::PenaltyKicks)].size(), 2U);
    // Two activity keys followed by two card play keys.
    EXPECT_EQ(TermLists::Keys().positive[static_cast<std::size_t>(Subject::Tactics)].size(), 4U);
    const std::vector<Row> rows = Holding(facts);
    const auto penalty = std::find(rows.begin(), rows.end(), Plus(Subject::PenaltyKicks));
    // Ends the test if the remark is missing, since the end iterator must not be read below.
    ASSERT_NE(penalty, rows.end());
    // Subject 18 with text 0; the placeholder stays because this remark names no player.
    EXPECT_EQ(penalty->text, "18+0 {[p]}");
}

}  // namespace
}  // namespace game::screens::match::comments
