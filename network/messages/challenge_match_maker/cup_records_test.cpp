// The cup rules that need no configuration: a slot's teams, filling and
// closing a round with their log lines, reporting results, and the phases of
// a cup seen through its latest started round.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/messages/challenge_match_maker/cup_records.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::ChallengeMatchMaker {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::messages::Vec;
using Text = std::optional<std::string>;
using Texts = std::vector<Text>;
using Lines = std::vector<std::string>;
using MatchPtr = std::shared_ptr<CupMatch>;
using RoundPtr = std::shared_ptr<CupRound>;

// Stands for an absent id in the tables. An absent id compares equal to another absent id, which
// the home-team cases depend on.
const Text kNone;

// Cases fill this by position, so {"a", "b", "a", "b", "m1"} means first a, second b, home a,
// winner b, match id m1. The trailing defaults let a short list leave the rest absent. All five
// members share one type, so reordering them would still compile and silently change what the
// tables mean.
struct Slot {
    Text first;
    Text second;
    Text home{};
    Text winner{};
    Text matchId{};
};

// Makes a new match on each call, so cases built from the same Slot never change each other's
// state.
MatchPtr MatchOf(const Slot& slot) {
    auto match = std::make_shared<CupMatch>();
    match->TeamFirst = slot.first;
    match->TeamSecond = slot.second;
    match->HomeId = slot.home;
    match->WinnerId = slot.winner;
    match->MatchId = slot.matchId;
    return match;
}

// The index is only stored, not checked against anything, so a caller that builds a cup must pass
// the round's place in Rounds. An empty slot list gives a Matches array that is present with no
// elements, unlike a default-made CupRound.
RoundPtr RoundOf(std::int32_t index, const std::vector<Slot>& slots) {
    auto round = std::make_shared<CupRound>();
    round->RoundIndex = index;
    std::vector<MatchPtr> matches;
    for (const auto& slot : slots) matches.push_back(MatchOf(slot));
    round->Matches = Vec(std::move(matches));
    return round;
}

// n open matches.
RoundPtr OpenRound(std::int32_t index, int n) { return RoundOf(index, std::vector<Slot>(n)); }

// Reads a round back in the member order of Slot. It dereferences the array and every match, so it
// must not be given a round with either one absent.
std::vector<Slot> SlotsOf(const CupRound& round) {
    std::vector<Slot> out;
    for (const auto& m : *round.Matches) out.push_back({m->TeamFirst, m->TeamSecond, m->HomeId, m->WinnerId, m->MatchId});
    return out;
}

// Pairs of teams, for comparing slots.
std::vector<std::pair<Text, Text>> TeamsOf(const CupRound& round) {
    // The return compiles only while CupMatch::Id is the same type as Text, because vectors of
    // different pair types do not convert into each other.
    std::vector<std::pair<Text, CupMatch::Id>> out;
    for (const auto& m : *round.Matches) out.emplace_back(m->TeamFirst, m->TeamSecond);
    return out;
}

// IdsOf({}) gives a list that is present with no ids, whereas the "no ids" case of AddEntries
// passes nullptr for a list that is absent.
CupRound::Ids IdsOf(Texts ids) { return Vec(std::move(ids)); }

// What was logged at each level, with nothing at any other.
struct Logged {
    // Each list defaults to empty, so a case names just the level it expects and still demands
    // silence at the other two.
    Lines errors{};
    Lines warnings{};
    Lines infos{};
};

// Compares the lines of each level exactly and in order, so an extra, missing or reordered line
// fails. The case name is attached to every check because the tables share this one function.
void ExpectLogged(const Logged& expected, const std::string& name) {
    auto& capture = LogCapture::Instance();
    EXPECT_EQ(capture.At(LogLevel::ERROR), expected.errors) << name;
    EXPECT_EQ(capture.At(LogLevel::WARNING), expected.warnings) << name;
    EXPECT_EQ(capture.At(LogLevel::INFORMATION), expected.infos) << name;
    // Catches lines at a fourth level. With one error expected and an additional line at some
    // other level, the three comparisons above would pass, but the sizes would be 2 and 1.
    EXPECT_EQ(capture.All().size(), expected.errors.size() + expected.warnings.size() + expected.infos.size()) << name;
}

// Fixture for the tests that check log lines. The capture is a single shared instance, so lines
// left by an earlier test would otherwise be counted in this one. Tests that don't look at the log
// use plain TEST.
class CupRulesTest : public ::testing::Test {
protected:
    void SetUp() override { LogCapture::Instance().Clear(); }
};

// Away is the second entry when home equals the first, and the first entry in every other case.
// Loser follows the same pattern from the winner, but stays absent until the match is reported.
TEST(CupMatchTest, PropertiesOfASlot) {
    struct Case {
        const char* name;
        Slot slot;
        bool reported;
        Text away;
        Text loser;
    };
    // In "no home, no first" the absent home equals the absent first entry, so away is b. In "home
    // neither entry", c is not equal to a, so away falls to a. "winner neither entry" gives loser
    // a in the same way.
    const std::vector<Case> cases = {
        {"open", {kNone, kNone}, false, kNone, kNone},
        {"home first, unreported", {"a", "b", "a"}, false, "b", kNone},
        {"home second", {"a", "b", "b"}, false, "a", kNone},
        {"home neither entry", {"a", "b", "c"}, false, "a", kNone},
        {"no home, no first", {kNone, "b"}, false, "b", kNone},
        {"first won", {"a", "b", "a", "a"}, true, "b", "b"},
        {"second won", {"a", "b", "a", "b"}, true, "b", "a"},
        {"winner neither entry", {"a", "b", "a", "c"}, true, "b", "a"},
        {"empty winner", {"a", "b", "a", ""}, false, "b", kNone},
    };
    for (const auto& c : cases) {
        const auto match = MatchOf(c.slot);
        EXPECT_EQ(match->Reported(), c.reported) << c.name;
        EXPECT_EQ(match->AwayId(), c.away) << c.name;
        EXPECT_EQ(match->LoserId(), c.loser) << c.name;
    }
}

// One match with an id is enough to start a round, while reported needs a winner in every match. A
// round without matches therefore counts as reported but not as started, so callers can't infer
// one from the other. Entries are counted by filled slot: two half-filled matches give 2.
TEST(CupRoundTest, StartedReportedAndEntries) {
    struct Case {
        const char* name;
        RoundPtr round;
        bool started;
        bool reported;
        std::int32_t entries;
    };
    // Kept outside the table because it is used again below, where ContainsEntry must return false
    // for a round whose Matches was never set.
    auto absent = std::make_shared<CupRound>();
    const std::vector<Case> cases = {
        {"no matches", absent, false, true, 0},
        {"empty", RoundOf(0, {}), false, true, 0},
        {"open", OpenRound(0, 2), false, false, 0},
        {"half filled", RoundOf(0, {{"a", kNone}, {kNone, "d"}}), false, false, 2},
        {"one match started", RoundOf(0, {{"a", "b"}, {"c", "d", kNone, kNone, "m2"}}), true, false, 4},
        {"an empty id starts", RoundOf(0, {{"a", "b", kNone, kNone, ""}}), true, false, 2},
        {"all reported, one empty", RoundOf(0, {{"a", "b", kNone, "a", "m1"}, {"c", "d", kNone, "", "m2"}}), true, true,
         4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.round->Started(), c.started) << c.name;
        EXPECT_EQ(c.round->Reported(), c.reported) << c.name;
        EXPECT_EQ(c.round->CountEntries(), c.entries) << c.name;
    }
    // One entry sits in a first slot and the other in a second slot, so both sides of a match have
    // to be searched. The lookup for "A" shows that ids are compared with case.
    const auto round = RoundOf(0, {{"a", kNone}, {kNone, "d"}});
    EXPECT_TRUE(round->ContainsEntry("a"));
    EXPECT_TRUE(round->ContainsEntry("d"));
    EXPECT_FALSE(round->ContainsEntry("A"));
    EXPECT_FALSE(absent->ContainsEntry("a"));
}

// The number of ids must be exactly two per match, and it is checked before anything is placed, so
// a wrong count leaves the teams as they were. Id k goes to match k / 2, first slot when k is
// even: c has k = 2 and lands first in match 1.
TEST_F(CupRulesTest, AddEntries) {
    struct Case {
        const char* name;
        RoundPtr round;
        CupRound::Ids ids;
        bool result;
        std::vector<std::pair<Text, Text>> teams;
        Logged logged;
    };
    // In the last case a meets x and d meets y, while b and c find open slots. The teams become x,
    // b and c, y, the result is false and both refusals are logged, so one failure doesn't stop
    // the ids after it. An id already in its slot is logged as information and counts as success.
    const std::vector<Case> cases = {
        {"pairs in order", OpenRound(1, 2), IdsOf({"a", "b", "c", "d"}), true, {{"a", "b"}, {"c", "d"}}, {}},
        {"too many", OpenRound(1, 2), IdsOf({"a", "b", "c", "d", "e"}), false, {{kNone, kNone}, {kNone, kNone}},
         {.errors = {"Cannot add 5 entries to round, expected 4 entries"}}},
        {"too few", RoundOf(1, {{"x", kNone}}), IdsOf({"a"}), false, {{"x", kNone}},
         {.errors = {"Cannot add 1 entries to round, expected 2 entries"}}},
        {"no ids", OpenRound(1, 1), nullptr, false, {{kNone, kNone}},
         {.errors = {"Cannot add 0 entries to round, expected 2 entries"}}},
        {"empty round", RoundOf(1, {}), IdsOf({}), true, {}, {}},
        {"entry already there", RoundOf(1, {{"a", kNone}}), IdsOf({"a", "b"}), true, {{"a", "b"}},
         {.infos = {"Entry a already added to cup round"}}},
        {"every id attempted after failures", RoundOf(1, {{"x", kNone}, {kNone, "y"}}), IdsOf({"a", "b", "c", "d"}),
         false, {{"x", "b"}, {"c", "y"}},
         {.errors = {"Cannot add entry a at match 0 first True: slot already taken by x",
                     "Cannot add entry d at match 1 second False: slot already taken by y"}}},
    };
    for (const auto& c : cases) {
        // SetUp clears the capture once per test, not once per case, so without this the lines of
        // earlier cases would add up.
        LogCapture::Instance().Clear();
        // This changes the round held by the table, so each case needs a round of its own.
        EXPECT_EQ(c.round->AddEntries(c.ids), c.result) << c.name;
        EXPECT_EQ(TeamsOf(*c.round), c.teams) << c.name;
        ExpectLogged(c.logged, c.name);
    }
}

// Valid match indexes run from 0 to one below the count. An index outside that range, or a slot
// held by another team, gives false, one error line and unchanged teams. The error for a taken
// slot names the match, the slot flag as True or False, and the team that holds it.
TEST_F(CupRulesTest, AddEntry) {
    struct Case {
        const char* name;
        std::vector<Slot> slots;
        Text id;
        std::int32_t matchIndex;
        bool isFirst;
        bool result;
        std::vector<std::pair<Text, Text>> teams;
        Logged logged;
    };
    // Shared by several cases. That works because RoundOf builds new matches from it for each one.
    const std::vector<Slot> twoOpen(2);
    const std::vector<std::pair<Text, Text>> untouched = {{kNone, kNone}, {kNone, kNone}};
    // With two matches, -1 and 2 are the nearest indexes on either side of the valid range. "the
    // other slot is free" shows that the two slots of a match are judged separately: A holds the
    // first and B still gets the second.
    const std::vector<Case> cases = {
        {"open first", twoOpen, "a", 1, true, true, {{kNone, kNone}, {"a", kNone}}, {}},
        {"open second", twoOpen, "a", 0, false, true, {{kNone, "a"}, {kNone, kNone}}, {}},
        {"negative", twoOpen, "a", -1, true, false, untouched,
         {.errors = {"Cannot add entry a at match -1: out of range"}}},
        {"equal to the count", twoOpen, "a", 2, false, false, untouched,
         {.errors = {"Cannot add entry a at match 2: out of range"}}},
        {"no matches", {}, "a", 0, true, false, {}, {.errors = {"Cannot add entry a at match 0: out of range"}}},
        {"already there", {{"a", kNone}, {}}, "a", 0, true, true, {{"a", kNone}, {kNone, kNone}},
         {.infos = {"Entry a already added to cup round"}}},
        {"taken first", {{"A", kNone}, {}}, "B", 0, true, false, {{"A", kNone}, {kNone, kNone}},
         {.errors = {"Cannot add entry B at match 0 first True: slot already taken by A"}}},
        {"taken second", {{}, {kNone, "A"}}, "B", 1, false, false, {{kNone, kNone}, {kNone, "A"}},
         {.errors = {"Cannot add entry B at match 1 second False: slot already taken by A"}}},
        {"the other slot is free", {{"A", kNone}, {}}, "B", 0, false, true, {{"A", "B"}, {kNone, kNone}}, {}},
    };
    for (const auto& c : cases) {
        LogCapture::Instance().Clear();
        const auto round = RoundOf(1, c.slots);
        EXPECT_EQ(round->AddEntry(c.id, c.matchIndex, c.isFirst), c.result) << c.name;
        EXPECT_EQ(TeamsOf(*round), c.teams) << c.name;
        ExpectLogged(c.logged, c.name);
    }
}

// This overload takes the index of the match that was won in the previous round. It halves the
// index to find the match here and uses the first slot for an even one: 3 gives match 1 second, 2
// gives match 1 first, 0 gives match 0 first. The order of the calls doesn't matter to the
// placing.
TEST_F(CupRulesTest, AddEntryOfAPreviousMatch) {
    const auto round = OpenRound(1, 2);
    EXPECT_TRUE(round->AddEntry("w3", 3));
    EXPECT_TRUE(round->AddEntry("w2", 2));
    EXPECT_TRUE(round->AddEntry("w0", 0));
    EXPECT_EQ(TeamsOf(*round), (std::vector<std::pair<Text, Text>>{{"w0", kNone}, {"w2", "w3"}}));
    // 4 / 2 is match 2, one past the end, so the log line below names the derived index 2 and not
    // the 4 passed in.
    EXPECT_FALSE(round->AddEntry("w4", 4));
    // The capture still covers all four calls, so this also proves that the three successful ones
    // logged nothing.
    ExpectLogged({.errors = {"Cannot add entry w4 at match 2: out of range"}}, "beyond");
}

// The array has one element, so index 0 passes the range check and the absent match itself is
// reached. That raises, unlike a bad index, which returns false and logs.
TEST(CupRoundTest, PlacingIntoAnAbsentMatchRaises) {
    const auto round = OpenRound(1, 1);
    (*round->Matches)[0] = nullptr;
    EXPECT_THROW(round->AddEntry("a", 0, true), platform::errors::ArgumentNullError);
}

// Winners and losers get one element per match, in match order, and the "new" lists get only the
// matches decided here by default. The result is true when no match needed a default. With m2
// unreported and home d, the winner becomes d and the loser c, d and c also go into the new lists,
// and a warning is logged.
TEST_F(CupRulesTest, FinishRound) {
    struct Case {
        const char* name;
        std::vector<Slot> slots;
        bool result;
        Texts winners;
        Texts losers;
        Texts newWinners;
        Texts newLosers;
        Lines warnings;
    };
    const std::vector<Case> cases = {
        {"every match reported", {{"a", "b", "a", "b", "m1"}, {"c", "d", "c", "c", "m2"}}, true, {"b", "c"}, {"a", "d"},
         {}, {}, {}},
        {"second match unreported", {{"a", "b", "a", "a", "m1"}, {"c", "d", "d", kNone, "m2"}}, false, {"a", "d"},
         {"b", "c"}, {"d"}, {"c"}, {"Cup match m2 has no reported winner: defaulting to home team d"}},
        {"empty winner counts as reported", {{"a", "b", "a", "", "m1"}}, true, {""}, {kNone}, {}, {}, {}},
        {"no home team", {{"a", "b", kNone, kNone, "m1"}}, false, {kNone}, {kNone}, {kNone}, {"a"},
         {"Cup match m1 has no reported winner: defaulting to home team "}},
        {"empty round", {}, true, {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        LogCapture::Instance().Clear();
        const auto round = RoundOf(0, c.slots);
        // All four start null, and FinishRound has to create each list even when there is nothing
        // to put in it, as the empty round requires.
        CupRound::Ids winners, losers, newWinners, newLosers;
        EXPECT_EQ(round->FinishRound(winners, losers, newWinners, newLosers), c.result) << c.name;
        // Fatal because the lines below dereference the lists. It ends the whole test, so the
        // cases after a failing one don't run.
        ASSERT_TRUE(winners && losers && newWinners && newLosers) << c.name;
        EXPECT_EQ(*winners, c.winners) << c.name;
        EXPECT_EQ(*losers, c.losers) << c.name;
        EXPECT_EQ(*newWinners, c.newWinners) << c.name;
        EXPECT_EQ(*newLosers, c.newLosers) << c.name;
        // A defaulted winner must also be stored in the match itself, so the round is read again
        // and compared with the returned list.
        for (std::size_t k = 0; k < c.slots.size(); ++k) EXPECT_EQ(SlotsOf(*round)[k].winner, c.winners[k]) << c.name;
        ExpectLogged({.warnings = c.warnings}, c.name);
    }
}

// Three rounds of 4, 2 and 1 matches: round 0 played (m0 to m3), the others
// waiting for their matches.
std::shared_ptr<CupTrackerData> EightTeamCup() {
    auto cup = std::make_shared<CupTrackerData>();
    // Home of m1 is its second team, which separates a default to home (d) from a default to the
    // first team (c). m2 has no home, so it is the match that falls back to its first team, e.
    cup->Rounds = Vec<RoundPtr>({RoundOf(0, {{"a", "b", "a", kNone, "m0"},
                                             {"c", "d", "d", kNone, "m1"},
                                             {"e", "f", kNone, kNone, "m2"},
                                             {"g", "h", "g", kNone, "m3"}}),
                                 OpenRound(1, 2), OpenRound(2, 1)});
    return cup;
}

// A report finds its match by id within the given round only, stores the winner and places it in
// the next round by the position of the match. m3 is match 3, so h goes to match 1, second slot.
// The result says whether the match was found: a winner refused by a taken slot is logged, yet the
// call returns true.
TEST_F(CupRulesTest, ReportMatch) {
    struct Report {
        Text matchId;
        Text winner;
        std::int32_t round;
        bool result;
    };
    struct Case {
        const char* name;
        // Applied in order to one cup, so a later report sees what the earlier ones changed.
        std::vector<Report> reports;
        std::vector<Text> winners0;  // the winners of round 0 afterwards
        std::vector<std::pair<Text, Text>> round1;
        Logged logged;
    };
    const std::vector<Text> none(4);
    const std::vector<std::pair<Text, Text>> open1 = {{kNone, kNone}, {kNone, kNone}};
    // A missing match or a round index outside 0 to 2 gives false without a log line and without
    // changes. An absent winner is replaced by the home team, or by the first team when there is
    // no home, and the replacement advances like a reported winner.
    const std::vector<Case> cases = {
        {"match 3 to the second slot of match 1", {{"m3", "h", 0, true}}, {kNone, kNone, kNone, "h"},
         {{kNone, kNone}, {kNone, "h"}}, {}},
        {"matches 2 and 3 fill match 1",
         {{"m3", "h", 0, true}, {"m2", "e", 0, true}},
         {kNone, kNone, "e", "h"},
         {{kNone, kNone}, {"e", "h"}},
         {}},
        {"unknown match", {{"m9", "a", 0, false}}, none, open1, {}},
        {"match of another round", {{"m0", "a", 1, false}}, none, open1, {}},
        {"round index negative", {{"m0", "a", -1, false}}, none, open1, {}},
        {"round index equal to the count", {{"m0", "a", 3, false}}, none, open1, {}},
        {"reported again with another winner",
         {{"m1", "c", 0, true}, {"m1", "d", 0, true}},
         {kNone, "d", kNone, kNone},
         {{kNone, "c"}, {kNone, kNone}},
         {.errors = {"Cannot add entry d at match 0 second False: slot already taken by c"}}},
        {"reported again with the same winner",
         {{"m0", "a", 0, true}, {"m0", "a", 0, true}},
         {"a", kNone, kNone, kNone},
         {{"a", kNone}, {kNone, kNone}},
         {.infos = {"Entry a already added to cup round"}}},
        {"no winner: the home team",
         {{"m1", kNone, 0, true}},
         {kNone, "d", kNone, kNone},
         {{kNone, "d"}, {kNone, kNone}},
         {.warnings = {"Cup match m1 reported without winner: defaulting to home team d"}}},
        {"no winner and no home team: the first team",
         {{"m2", kNone, 0, true}},
         {kNone, kNone, "e", kNone},
         {{kNone, kNone}, {"e", kNone}},
         {.warnings = {"Cup match m2 reported without winner: defaulting to home team e"}}},
    };
    for (const auto& c : cases) {
        LogCapture::Instance().Clear();
        const auto cup = EightTeamCup();
        for (const auto& r : c.reports) EXPECT_EQ(cup->ReportMatch(r.matchId, r.winner, r.round), r.result) << c.name;
        std::vector<Text> winners0;
        for (const auto& slot : SlotsOf(*(*cup->Rounds)[0])) winners0.push_back(slot.winner);
        EXPECT_EQ(winners0, c.winners0) << c.name;
        EXPECT_EQ(TeamsOf(*(*cup->Rounds)[1]), c.round1) << c.name;
        // A report moves a winner up by one round at most, so the third round must stay open in
        // every case.
        EXPECT_EQ(TeamsOf(*(*cup->Rounds)[2]), (std::vector<std::pair<Text, Text>>{{kNone, kNone}})) << c.name;
        ExpectLogged(c.logged, c.name);
    }
}

// The match is in the last round, so there is no round to advance to. The winner is stored, the
// teams stay as they were, and the empty log shows that no placement was refused.
TEST_F(CupRulesTest, ReportingTheFinalMovesNothing) {
    auto cup = std::make_shared<CupTrackerData>();
    cup->Rounds = Vec<RoundPtr>({RoundOf(0, {{"a", "b", "a", "a", "m0"}, {"c", "d", "c", "d", "m1"}}),
                                 RoundOf(1, {{"a", "d", "a", kNone, "f"}})});
    EXPECT_TRUE(cup->ReportMatch("f", "d", 1));
    EXPECT_EQ((*(*cup->Rounds)[1]->Matches)[0]->WinnerId, "d");
    EXPECT_EQ(TeamsOf(*(*cup->Rounds)[1]), (std::vector<std::pair<Text, Text>>{{"a", "d"}}));
    ExpectLogged({}, "final");
}

// The phases of one cup of two rounds: a lobby, round 0 in play and
// reported, the final in play and decided.
TEST(CupTrackerDataTest, Phases) {
    // Ids are passed as literals and only the identifier is set, as nothing else of an entry
    // matters to the activity checks.
    auto entry = [](const char* id) {
        auto e = std::make_shared<CupEntryData>();
        e->Identifier = id;
        return e;
    };
    struct Phase {
        const char* name;
        // Every change acts on the same cup and builds on the ones before it, so phases can't be
        // reordered or run alone.
        std::function<void(CupTrackerData&)> change;
        std::int32_t current;
        bool finalWinner;
        std::vector<std::pair<const char*, bool>> active;
    };
    // Activity is read from a different place as the cup advances. Until a round has started it
    // comes from Entries, so c is inactive in "set up" although it already has a slot. After that
    // it comes from the latest started round: its teams while matches are open, then only the
    // winners. Once the final is decided nobody is active, not even the winner d.
    const std::vector<Phase> phases = {
        {"no rounds, no entries", [](CupTrackerData&) {}, -1, false, {{"a", false}}},
        {"lobby",
         [&](CupTrackerData& cup) {
             // The absent entry stands before b, so the search has to step over it to find b.
             cup.Entries = Vec<std::shared_ptr<CupEntryData>>({entry("a"), nullptr, entry("b")});
             cup.Rounds = Vec<RoundPtr>({OpenRound(0, 2), OpenRound(1, 1)});
         },
         -1,
         false,
         {{"a", true}, {"b", true}, {"c", false}, {"A", false}}},
        {"set up",
         [](CupTrackerData& cup) { (*cup.Rounds)[0]->AddEntries(IdsOf({"a", "b", "c", "d"})); },
         -1,
         false,
         {{"a", true}, {"c", false}}},
        {"round 0 in play",
         [](CupTrackerData& cup) { (*(*cup.Rounds)[0]->Matches)[1]->MatchId = "m1"; },
         0,
         false,
         {{"a", true}, {"b", true}, {"c", true}, {"d", true}, {"e", false}}},
        {"round 0 reported",
         [](CupTrackerData& cup) {
             (*(*cup.Rounds)[0]->Matches)[0]->MatchId = "m0";
             // Reports look matches up by id, so m0 needed its id first. The two reports place a
             // and d in the final, but the current round stays 0 because the final has no match id
             // yet.
             cup.ReportMatch("m0", "a", 0);
             cup.ReportMatch("m1", "d", 0);
         },
         0,
         false,
         {{"a", true}, {"b", false}, {"c", false}, {"d", true}}},
        {"final in play",
         [](CupTrackerData& cup) { (*(*cup.Rounds)[1]->Matches)[0]->MatchId = "f"; },
         1,
         false,
         {{"a", true}, {"d", true}, {"b", false}, {"c", false}}},
        {"decided",
         [](CupTrackerData& cup) { cup.ReportMatch("f", "d", 1); },
         1,
         true,
         {{"a", false}, {"d", false}, {"b", false}}},
    };
    CupTrackerData cup;
    for (const auto& phase : phases) {
        phase.change(cup);
        // No phase expects 7, so the check below fails if LatestStartedRound leaves the argument
        // unwritten. It has to store -1 when no round has started.
        std::int32_t index = 7;
        const auto latest = cup.LatestStartedRound(index);
        EXPECT_EQ(cup.CurrentRoundIndex(), phase.current) << phase.name;
        EXPECT_EQ(index, phase.current) << phase.name;
        EXPECT_EQ(cup.LatestStartedRound(), latest) << phase.name;
        // Split because -1 can't be used as a position in Rounds; no started round means a null
        // result.
        if (phase.current < 0) {
            EXPECT_EQ(latest, nullptr) << phase.name;
        } else {
            EXPECT_EQ(latest, (*cup.Rounds)[static_cast<std::size_t>(phase.current)]) << phase.name;
        }
        EXPECT_EQ(cup.HasFinalWinner(), phase.finalWinner) << phase.name;
        for (const auto& [user, active] : phase.active) EXPECT_EQ(cup.IsEntryActive(user), active) << phase.name << user;
    }
}

TEST(CupTrackerDataTest, RoundsAtTheEdges) {
    CupTrackerData cup;
    // A list that is present but has no rounds must behave like the absent list in the first phase
    // above.
    cup.Rounds = Vec<RoundPtr>({});
    EXPECT_EQ(cup.CurrentRoundIndex(), -1);
    EXPECT_FALSE(cup.HasFinalWinner());
    // Every match of the latest round reported, but a later round exists.
    cup.Rounds = Vec<RoundPtr>({RoundOf(0, {{"a", "b", "a", "a", "m0"}}), OpenRound(1, 1)});
    EXPECT_EQ(cup.CurrentRoundIndex(), 0);
    // The final is the last round of the list, not the latest one started, so a fully reported
    // round 0 decides nothing while round 1 exists.
    EXPECT_FALSE(cup.HasFinalWinner());
    // An absent round counts as not started.
    cup.Rounds = Vec<RoundPtr>({RoundOf(0, {{"a", "b", "a", kNone, "m0"}}), nullptr});
    EXPECT_EQ(cup.CurrentRoundIndex(), 0);
    // Reporting into the absent round is a plain refusal and doesn't raise.
    EXPECT_FALSE(cup.ReportMatch("x", "a", 1));
    // The next round is absent here, so there is nowhere to place the winner, and the report still
    // succeeds.
    EXPECT_TRUE(cup.ReportMatch("m0", "a", 0));
    // An empty winner counts as a winner of the final.
    cup.Rounds = Vec<RoundPtr>({RoundOf(0, {{"a", "b", "a", "", "m0"}})});
    EXPECT_TRUE(cup.HasFinalWinner());
    EXPECT_FALSE(cup.IsEntryActive("a"));
}

}  // namespace
}  // namespace Message::Services::ChallengeMatchMaker
