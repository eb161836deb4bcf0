// The team rules that read no configuration: the bot test, records, wins and
// streak entries from a finished match and their merge, trophy equality, the
// tactic settings with their typed view, and the feature-unlock sums.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "network/messages/match/report_classes.h"
#include "network/messages/team/team_response.h"
#include "platform/errors/errors.h"
#include "testing/messages/message_checks.h"
#include "testing/random/scripted_draws.h"
#include "testing/records/record_makers.h"

namespace Message::Services::Team {
namespace {

using Match::PlayerMatchRecords;
using Match::ProcessedMatchReportPlayer;
using Match::ProcessedMatchReportTeam;
using test_kit::messages::Vec;
using test_kit::random::ScriptedDraws;
using test_kit::records::Counted;
using Text = std::optional<std::string>;
using Type = Enum::Services::Player::PlayerRecordType;
using Outcome = Enum::Services::Match::MatchOutcome;
using Values = std::vector<std::uint32_t>;

// A processed report whose players hold `players` and whose fake records hold `fake`.
std::shared_ptr<ProcessedMatchReportTeam> Report(std::vector<Counted> players, Counted fake = {},
                                                 Outcome outcome = Outcome::WIN) {
    return test_kit::records::ProcessedReport(players, fake, outcome);
}

// Sets the points directly, so a test can use scores such as 0-4294967295 without building
// reports. The result is a shared pointer because the tests also store it as a BiggestWin and
// compare it by identity.
std::shared_ptr<BigWin> Win(std::uint32_t winner, std::uint32_t loser) {
    auto win = std::make_shared<BigWin>();
    win->GamePointsWinner = winner;
    win->GamePointsLoser = loser;
    return win;
}

// ---- team record ----

TEST(TeamRulesTest, BotTestLooksOnlyAtThePresenceOfBotData) {
    TeamResponse team;
    EXPECT_FALSE(team.IsBot());
    team.Bot = std::make_shared<BotTeamData>();
    EXPECT_TRUE(team.IsBot()) << "a bot record at its defaults";
}

// One pair of reports feeds all three constructors, so the records, the summary and the win have
// to agree on 5-1.
TEST(TeamRulesTest, RecordsAndStreakEntryOfOneMatch) {
    // Home: shots 2 + 1 by players, 1 fake; injuries 1 + 2. Away: one own goal, one shot.
    const auto home = Report({{{Type::SHOT_SUCCESS, 2}, {Type::INJURY, 1}}, {{Type::SHOT_SUCCESS, 1}, {Type::INJURY, 2}}},
                             {{Type::SHOT_SUCCESS, 1}, {Type::INJURY, 5}}, Outcome::LOSS);
    // Home reaches 5 goals by its players' 2 + 1, its fake 1 and the own goal of this side. Away
    // has its one shot and nothing else, as home scored no own goal.
    const auto away = Report({{{Type::OWN_GOAL_SCORED, 1}, {Type::INJURY, 4}}, {{Type::SHOT_SUCCESS, 1}}});
    // A null entry and a default-built player must neither stop the counting nor change it:
    // injuries stay at 1 + 2 = 3 and goals at 5.
    home->Players->push_back(nullptr);
    home->Players->push_back(std::make_shared<ProcessedMatchReportPlayer>());

    const TeamRecords records(*home, 41000, *away);
    EXPECT_EQ(records.BiggestCrowd, 41000u);
    EXPECT_EQ(records.InjuriesReceived, 3u) << "the players' records only, not the fake ones";
    EXPECT_EQ(records.GoalsScored, 5u) << "own goals of the opponent count";
    EXPECT_EQ(records.GoalsConceded, 1u);
    // A 5-1 score still leaves the win unset, since the constructor does not build one.
    EXPECT_FALSE(records.BiggestWin);
    for (const auto counter : {records.BiggestWinStreak, records.HighestLeagueRank, records.ChallengesLost,
                               records.LeagueGamesLost, records.ChallengesWon, records.LeagueGamesWon,
                               records.AchievementsCompleted, records.MissionsCompleted}) {
        EXPECT_EQ(counter, 0u);
    }

    const TeamMatchSummary summary(*home, *away);
    // LOSS beside a 5-1 score shows that the outcome is copied from the report and not worked out
    // from the goals.
    EXPECT_EQ(summary.Outcome, Outcome::LOSS);
    EXPECT_EQ(summary.GoalsScored, 5u);
    EXPECT_EQ(summary.GoalsConceded, 1u);

    const BigWin win(*home, *away);
    EXPECT_EQ(win.GamePointsWinner, 5u);
    EXPECT_EQ(win.GamePointsLoser, 1u);
    EXPECT_EQ(win.Difference(), 4);
}

// Pins the result for both orders of a pair, because swapping the operands does not simply flip
// the sign.
TEST(TeamRulesTest, BigWinOrderingIsAsymmetricOnEqualMargins) {
    struct Case {
        std::uint32_t w1, l1, w2, l2;
        std::int32_t expected;
    };
    // The first two cases are one pair in both orders: 3-0 against 4-1 is -1, yet 4-1 against 3-0
    // is 0. In 1-0 against 9-9 the margin of 1 beats 0, so the nine points do not matter. Winner
    // points are looked at on equal margins only.
    const std::vector<Case> cases = {
        {3, 0, 4, 1, -1}, {4, 1, 3, 0, 0}, {3, 0, 3, 0, 0}, {5, 0, 2, 0, 1}, {2, 0, 5, 0, -1}, {1, 0, 9, 9, 1},
        // A winner that scored fewer has a negative difference.
        {0, 2, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w1 << "-" << c.l1 << " vs " << c.w2 << "-" << c.l2);
        EXPECT_EQ(Win(c.w1, c.l1)->CompareTo(*Win(c.w2, c.l2)), c.expected);
    }
    EXPECT_EQ(Win(1, 3)->Difference(), -2);
    // 0 - 4294967295 is 1 modulo 2^32, so the largest possible loser score reads as a narrow win.
    EXPECT_EQ(Win(0, 4294967295u)->Difference(), 1) << "wraps";
    // 2147483648 is 2^31, one more than the largest signed 32-bit value, so the cast lands on the
    // smallest one.
    EXPECT_EQ(Win(2147483648u, 0)->Difference(), INT32_MIN);
}

// Each case fills a stored and an update record, merges once and checks the stored side. Where the
// win is to be replaced, the check compares pointers, so an equal copy of the update's win would
// fail.
TEST(TeamRulesTest, UpdateWithMergesAMatchIntoTheStoredRecords) {
    struct Case {
        const char* name;
        std::function<void(TeamRecords& stored, TeamRecords& update)> fill;
        std::function<void(const TeamRecords& stored, const TeamRecords& update)> check;
    };
    const std::vector<Case> cases = {
        {"no stored win takes the update's object",
         [](auto&, auto& u) { u.BiggestWin = Win(1, 0); },
         [](const auto& s, const auto& u) { EXPECT_EQ(s.BiggestWin, u.BiggestWin); }},
        {"a better margin replaces",
         [](auto& s, auto& u) { s.BiggestWin = Win(2, 1); u.BiggestWin = Win(3, 0); },
         [](const auto& s, const auto& u) { EXPECT_EQ(s.BiggestWin, u.BiggestWin); }},
        {"a smaller margin stays",
         [](auto& s, auto& u) { s.BiggestWin = Win(3, 0); u.BiggestWin = Win(5, 4); },
         [](const auto& s, const auto&) { EXPECT_EQ(s.BiggestWin->GamePointsWinner, 3u); }},
        {"an equal margin with more winner points replaces",
         [](auto& s, auto& u) { s.BiggestWin = Win(3, 0); u.BiggestWin = Win(4, 1); },
         [](const auto& s, const auto& u) { EXPECT_EQ(s.BiggestWin, u.BiggestWin); }},
        {"an equal margin with fewer winner points stays",
         [](auto& s, auto& u) { s.BiggestWin = Win(4, 1); u.BiggestWin = Win(3, 0); },
         [](const auto& s, const auto&) { EXPECT_EQ(s.BiggestWin->GamePointsWinner, 4u); }},
        {"no update win keeps the stored one",
         [](auto& s, auto&) { s.BiggestWin = Win(1, 0); },
         [](const auto& s, const auto&) { ASSERT_TRUE(s.BiggestWin); EXPECT_EQ(s.BiggestWin->GamePointsWinner, 1u); }},
        {"maxima keep the larger value",
         [](auto& s, auto& u) {
             // The three maxima cover the three possible orders: stored larger, update larger and
             // both equal.
             s.BiggestCrowd = 500; u.BiggestCrowd = 400;
             // The largest unsigned value would be -1 in a signed comparison and lose to 2, so
             // this also fixes the comparison as unsigned.
             s.BiggestWinStreak = 2; u.BiggestWinStreak = 4294967295u;
             s.HighestLeagueRank = 3; u.HighestLeagueRank = 3;
         },
         [](const auto& s, const auto&) {
             EXPECT_EQ(s.BiggestCrowd, 500u);
             EXPECT_EQ(s.BiggestWinStreak, 4294967295u);
             EXPECT_EQ(s.HighestLeagueRank, 3u);
         }},
        {"sums, goals included, wrap",
         [](auto& s, auto& u) {
             // Wrapping is modulo 2^32: 4294967295 + 1 gives 0 here, 11 + 4294967295 gives 10 for
             // the missions, and 4294967294 + 3 gives 1 for the goals conceded. The remaining
             // pairs use different numbers, so most mix-ups between counters would show.
             s.ChallengesLost = 4294967295u; u.ChallengesLost = 1;
             s.LeagueGamesLost = 1; u.LeagueGamesLost = 2;
             s.ChallengesWon = 3; u.ChallengesWon = 4;
             s.LeagueGamesWon = 5; u.LeagueGamesWon = 6;
             s.InjuriesReceived = 7; u.InjuriesReceived = 8;
             s.AchievementsCompleted = 9; u.AchievementsCompleted = 10;
             s.MissionsCompleted = 11; u.MissionsCompleted = 4294967295u;
             s.GoalsScored = 20; u.GoalsScored = 3;
             s.GoalsConceded = 4294967294u; u.GoalsConceded = 3;
         },
         [](const auto& s, const auto&) {
             EXPECT_EQ(s.ChallengesLost, 0u);
             EXPECT_EQ(s.LeagueGamesLost, 3u);
             EXPECT_EQ(s.ChallengesWon, 7u);
             EXPECT_EQ(s.LeagueGamesWon, 11u);
             EXPECT_EQ(s.InjuriesReceived, 15u);
             EXPECT_EQ(s.AchievementsCompleted, 19u);
             EXPECT_EQ(s.MissionsCompleted, 10u);
             EXPECT_EQ(s.GoalsScored, 23u);
             EXPECT_EQ(s.GoalsConceded, 1u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh records for each case, so a field that fill leaves alone is at its default on both
        // sides.
        TeamRecords stored;
        TeamRecords update;
        c.fill(stored, update);
        stored.UpdateWith(update);
        c.check(stored, update);
    }
}

TEST(TeamRulesTest, TrophiesAreEqualByIdentifierAndDeduplicateInASet) {
    // The season gives trophies with the same identifier different content, so a comparison that
    // looked beyond the identifier would fail.
    const auto trophy = [](Text id, std::uint32_t season) {
        auto t = std::make_shared<TrophyData>();
        t->Identifier = std::move(id);
        t->League = std::make_shared<TrophyLeagueData>();
        t->League->SeasonNumber = season;
        return t;
    };
    const auto a1 = trophy("a", 1);
    EXPECT_TRUE(a1->Equals(trophy("a", 2))) << "only the identifier counts";
    EXPECT_FALSE(a1->Equals(trophy("A", 1)));
    EXPECT_FALSE(a1->Equals(trophy(std::nullopt, 1)));
    EXPECT_FALSE(a1->Equals(nullptr));
    // Two absent identifiers count as equal, although an absent one differs from "a" above.
    EXPECT_TRUE(trophy(std::nullopt, 1)->Equals(trophy(std::nullopt, 2)));
    // Equal trophies must hash alike, absent identifiers included; otherwise the set below could
    // put them in different buckets and keep both.
    EXPECT_EQ(a1->GetHashCode(), trophy("a", 9)->GetHashCode());
    EXPECT_EQ(trophy(std::nullopt, 1)->GetHashCode(), trophy(std::nullopt, 2)->GetHashCode());

    const std::vector<std::shared_ptr<TrophyData>> all = {a1, trophy("b", 1), trophy("a", 3), trophy(std::nullopt, 1),
                                                          trophy(std::nullopt, 2), trophy("b", 5)};
    // The two functors make the set compare trophies by identifier. The standard hash and equality
    // of shared_ptr go by address and would keep all six.
    std::unordered_set<std::shared_ptr<TrophyData>, TrophyData::Hash, TrophyData::Equal> seen;
    std::vector<std::shared_ptr<TrophyData>> kept;
    for (const auto& t : all) {
        // insert reports false in second for a trophy that is already present, so kept holds first
        // appearances in input order. The repeats are entries 2, 4 and 5, which leaves 0, 1 and 3.
        if (seen.insert(t).second) kept.push_back(t);
    }
    EXPECT_EQ(kept, (std::vector<std::shared_ptr<TrophyData>>{all[0], all[1], all[3]})) << "the first of each kept";
}

// ---- tactics ----

std::shared_ptr<GenericTacticsData> Setting(std::uint32_t current, std::optional<Values> unlocked,
                                            Enum::Services::Team::TacticsType type = {}) {
    // With nullopt the setting has no list at all, which differs from an empty one: Unlock accepts
    // an empty list but raises on an absent one.
    auto setting = std::make_shared<GenericTacticsData>();
    setting->Type = type;
    setting->Current = current;
    if (unlocked) setting->Unlocked = Vec(*unlocked);
    return setting;
}

TEST(TacticsRulesTest, UnlockAddsNewValuesAndKeepsTheListSortedAndDistinct) {
    struct Case {
        const char* name;
        Values mine;
        Values other;
        std::int32_t added;
        Values after;
    };
    // In the first case 2 is offered twice but added once and 7 is already held, so the count is
    // 2. In the second the list has three entries before and after, yet the result is 1: it counts
    // added values, not the change in length.
    const std::vector<Case> cases = {
        {"new values once, in order of first appearance", {7, 1}, {2, 5, 2, 7}, 2, {1, 2, 5, 7}},
        {"duplicates of this list are dropped with the new ones", {3, 3, 1}, {2}, 1, {1, 2, 3}},
        {"into an empty list", {}, {4, 0}, 2, {0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mine = Setting(9, c.mine);
        // The two settings have different types, and the values are still merged: the caller has
        // to pair settings that belong together.
        mine->Type = Enum::Services::Team::TacticsType::PASS;
        const auto other = Setting(1, c.other, Enum::Services::Team::TacticsType::TACKLE);
        EXPECT_EQ(mine->Unlock(*other), c.added);
        EXPECT_EQ(*mine->Unlocked, c.after);
        EXPECT_EQ(mine->Current, 9u) << "Current never changes";
        EXPECT_EQ(mine->Unlock(*other), 0) << "a second call finds nothing new";
    }

    // Nothing new: the very list object stays.
    for (const Values& other : {Values{}, Values{7, 1, 1}}) {
        // The list 7, 1 is out of order, so a call that sorted it without adding anything would
        // show in the contents, and one that replaced it would show in the pointer.
        auto mine = Setting(0, Values{7, 1});
        const auto list = mine->Unlocked;
        EXPECT_EQ(mine->Unlock(*Setting(0, other)), 0);
        EXPECT_EQ(mine->Unlocked, list);
        EXPECT_EQ(*list, (Values{7, 1}));
    }

    // Settings that shared a list stay independent.
    auto first = Setting(0, Values{1});
    auto second = Setting(0, std::nullopt);
    // Both settings now point at one list. Unlock has to give the first a new list instead of
    // changing this one in place, or the second would gain the value 2 as well.
    second->Unlocked = first->Unlocked;
    const auto shared = first->Unlocked;
    EXPECT_EQ(first->Unlock(*Setting(0, Values{2})), 1);
    EXPECT_EQ(*second->Unlocked, Values{1});
    EXPECT_EQ(*shared, Values{1});
    EXPECT_EQ(*first->Unlocked, (Values{1, 2}));

    // An absent list on either side raises before anything changes.
    auto present = Setting(0, Values{1});
    // The pointer is kept so that the checks after the throw cover both the list object and its
    // contents.
    const auto before = present->Unlocked;
    EXPECT_THROW(present->Unlock(*Setting(0, std::nullopt)), platform::errors::ArgumentNullError);
    EXPECT_EQ(present->Unlocked, before);
    EXPECT_EQ(*before, Values{1});
    auto absent = Setting(0, std::nullopt);
    EXPECT_THROW(absent->Unlock(*Setting(0, Values{1})), platform::errors::ArgumentNullError);
    EXPECT_FALSE(absent->Unlocked);
}

// The return value tells whether the value was accepted; the changed flag tells whether it differs
// from the Current held before the call. The two are independent, so a caller must not take the
// flag as proof that anything was stored.
TEST(TacticsRulesTest, TrySetTacticReportsAChangeEvenWhenRefused) {
    struct Case {
        std::uint32_t value;
        std::optional<Values> unlocked;
        bool set;
        bool changed;
        std::uint32_t current;
    };
    // Current starts at 1 in each case. Asking for 3 with 1 and 2 unlocked is refused and leaves
    // 1, but still reports a change. Without a list even the present value 1 is refused, and
    // unlike Unlock the call does not raise.
    const std::vector<Case> cases = {
        {3, Values{1, 2}, false, true, 1},
        {1, Values{1, 2}, true, false, 1},
        {2, Values{1, 2}, true, true, 2},
        {1, std::nullopt, false, false, 1},
        {4, std::nullopt, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        auto setting = Setting(1, c.unlocked);
        // Starts as the opposite of the expected value, so a call that failed to write the flag
        // would be caught.
        bool changed = !c.changed;
        EXPECT_EQ(setting->TrySetTactic(c.value, changed), c.set);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(setting->Current, c.current);
    }
}

// The draw picks a position in the list, not a distinct value, so a value that is listed twice is
// twice as likely: 7 holds two of the three positions here.
TEST(TacticsRulesTest, SelectRandomUnlockedDrawsByIndex) {
    auto setting = Setting(0, Values{4, 7, 7});
    {
        // The scripted draws 2, 0 and 1 are used as positions in 4, 7, 7 and so select 7, 4 and 7.
        ScriptedDraws draws({}, {2, 0, 1});
        setting->SelectRandomUnlocked();
        EXPECT_EQ(setting->Current, 7u);
        setting->SelectRandomUnlocked();
        EXPECT_EQ(setting->Current, 4u);
        setting->SelectRandomUnlocked();
        EXPECT_EQ(setting->Current, 7u);
        // Three identical draws are expected, each starting at 0 and bounded by 3, the length of
        // the list with its duplicate.
        EXPECT_EQ(draws.Ranges(), (std::vector<std::pair<std::int64_t, std::int64_t>>(3, {0, 3})));
    }
    auto empty = Setting(5, Values{});
    {
        // No draws are scripted, because an empty list has to raise before a number is asked for.
        ScriptedDraws draws;
        EXPECT_THROW(empty->SelectRandomUnlocked(), platform::errors::IndexOutOfRangeError);
        EXPECT_TRUE(draws.Ranges().empty()) << "nothing to draw from";
    }
    EXPECT_EQ(empty->Current, 5u);
    auto absent = Setting(5, std::nullopt);
    // An absent list raises a different error than an empty one; in both cases Current keeps its
    // 5.
    EXPECT_THROW(absent->SelectRandomUnlocked(), platform::errors::ArgumentNullError);
    EXPECT_EQ(absent->Current, 5u);
}

TEST(TacticsRulesTest, TypedViewReadsAndWritesCurrentInEnumerationTerms) {
    using Mentality = Enum::Services::Team::StrategyMentality;
    // Current is 3 while the list holds 0 and 1, so reading through the view does not depend on
    // the value being unlocked either.
    auto setting = Setting(3, Values{0, 1}, Enum::Services::Team::TacticsType::MENTALITY);
    GenericTacticsData::SpecificTacticsData<Mentality> view(setting);
    EXPECT_EQ(view.GenericTactics(), setting);
    EXPECT_EQ(view.Current(), Mentality::OFFENSIVE);
    view.SetCurrent(Mentality::VERY_OFFENSIVE);
    EXPECT_EQ(setting->Current, 4u) << "not checked against Unlocked";
    // Written to the setting behind the view's back: the view has to read through to the shared
    // setting and not keep a value of its own.
    setting->Current = 1;
    EXPECT_EQ(view.Current(), Mentality::DEFENSIVE);
}

// The two copies differ in depth. Copying a setting duplicates its list, while copying the tactics
// makes new settings that go on sharing the lists of the originals.
TEST(TacticsRulesTest, CopiesOfSettingsAndTactics) {
    const auto original = Setting(2, Values{1, 2}, Enum::Services::Team::TacticsType::PRESSURE);
    const GenericTacticsData copy(*original);
    EXPECT_EQ(copy.Type, Enum::Services::Team::TacticsType::PRESSURE);
    EXPECT_EQ(copy.Current, 2u);
    ASSERT_TRUE(copy.Unlocked);
    EXPECT_NE(copy.Unlocked, original->Unlocked) << "a new list";
    EXPECT_EQ(*copy.Unlocked, *original->Unlocked);
    EXPECT_FALSE(GenericTacticsData(*Setting(0, std::nullopt)).Unlocked);
    // Assignment has to follow the copy constructor and make its own list.
    GenericTacticsData assigned;
    assigned = *original;
    EXPECT_NE(assigned.Unlocked, original->Unlocked);
    EXPECT_EQ(*assigned.Unlocked, *original->Unlocked);

    TacticsData tactics;
    // Holds a full setting, a null entry and a setting without a list, so the copy must keep
    // positions and pass over both kinds of absence.
    tactics.GenericTactics = Vec<std::shared_ptr<GenericTacticsData>>({original, nullptr, Setting(1, std::nullopt)});
    const TacticsData tacticsCopy(tactics);
    ASSERT_TRUE(tacticsCopy.GenericTactics);
    EXPECT_NE(tacticsCopy.GenericTactics, tactics.GenericTactics);
    ASSERT_EQ(tacticsCopy.GenericTactics->size(), 3u);
    const auto& first = (*tacticsCopy.GenericTactics)[0];
    EXPECT_NE(first, original) << "a new setting";
    EXPECT_EQ(first->Type, original->Type);
    EXPECT_EQ(first->Current, 2u);
    EXPECT_EQ(first->Unlocked, original->Unlocked) << "the same list";
    EXPECT_EQ((*tacticsCopy.GenericTactics)[1], nullptr);
    EXPECT_FALSE((*tacticsCopy.GenericTactics)[2]->Unlocked);
    EXPECT_FALSE(TacticsData(TacticsData()).GenericTactics);

    // The shared list does not tie the copy to the original.
    EXPECT_EQ(first->Unlock(*Setting(0, Values{5})), 1);
    // Holds because Unlock gave the copied setting a new list with 5 in it and left the shared one
    // as it was.
    EXPECT_EQ(*original->Unlocked, (Values{1, 2}));
}

// Adding feature unlocks joins lists of settings by object identity, while match card slots are
// plain unsigned sums.
TEST(TacticsRulesTest, FeatureUnlockSums) {
    const auto a = Setting(0, Values{1});
    const auto b = Setting(0, Values{1});
    const auto c = Setting(0, Values{2});
    TacticsFeatureUnlockData mine;
    // a and b have equal content but are separate objects, so a comparison by content would drop
    // one of them.
    mine.GenericTactics = Vec<std::shared_ptr<GenericTacticsData>>({a, b});
    TacticsFeatureUnlockData other;
    // Adding b, c, a to a, b appends just c; the order of the receiving list comes first.
    other.GenericTactics = Vec<std::shared_ptr<GenericTacticsData>>({b, c, a});
    mine.Add(other);
    EXPECT_EQ(*mine.GenericTactics, (std::vector<std::shared_ptr<GenericTacticsData>>{a, b, c}))
        << "the same object once, equal content kept apart";

    TacticsFeatureUnlockData none;
    // Adding nothing to nothing leaves the list absent instead of creating an empty one.
    none.Add(TacticsFeatureUnlockData());
    EXPECT_FALSE(none.GenericTactics);
    none.Add(other);
    EXPECT_EQ(*none.GenericTactics, *other.GenericTactics);
    // The receiver gets a list of its own, so later additions to it do not reach the source.
    EXPECT_NE(none.GenericTactics, other.GenericTactics);

    MatchCardFeatureUnlockData slots;
    slots.AdditionalMatchCardSlots = 2;
    MatchCardFeatureUnlockData one;
    one.AdditionalMatchCardSlots = 1;
    slots.Add(one);
    EXPECT_EQ(slots.AdditionalMatchCardSlots, 3u);
    MatchCardFeatureUnlockData many;
    many.AdditionalMatchCardSlots = 4294967295u;
    // 3 + 4294967295 is 2 modulo 2^32, so a huge addend lowers the total by one.
    slots.Add(many);
    EXPECT_EQ(slots.AdditionalMatchCardSlots, 2u) << "wraps";
}

}  // namespace
}  // namespace Message::Services::Team
