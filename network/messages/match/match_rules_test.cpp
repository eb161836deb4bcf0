// The match record rules that read no configuration: special parameters,
// the sides of the start record and the completion, played time and bench
// state, processed reports with the most valuable player, the clean-up of a
// completion, fake records, the outcome queries, the league result and the
// season sums.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/match_start.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/match/season_matches_result.h"
#include "network/messages/player/record_counting.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"
#include "testing/records/record_makers.h"

namespace Message::Services::Match {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::messages::Vec;
using test_kit::records::Counted;
using test_kit::records::Counts;
using test_kit::records::Record;
using test_kit::records::SlotTime;
using Text = std::optional<std::string>;
using Type = Enum::Services::Player::PlayerRecordType;
using Slot = Enum::Services::Player::FormationSlot;
using Outcome = Enum::Services::Match::MatchOutcome;
using Contribution = Enum::Services::Match::BonusScoreContribution;
using Player::IPlayerRecordCollectionExtensions;
using Player::PlayerDevelopResponse;
using Player::PlayerRecord;
using Player::SkillChange;
using SlotTimes = std::vector<std::pair<Slot, double>>;
using BonusList = std::vector<std::pair<Contribution, std::int32_t>>;
using Bonuses = std::optional<BonusList>;
// A nullable handle to a shared vector. Comparing two handles asks whether they are the same
// array, while comparing what they point at asks for equal contents; the tests use the first to
// tell a shared array from a copy.
template <class T>
using Array = common::reflection::Array<T>;
using Changes = std::vector<std::shared_ptr<SkillChange>>;

// The average rating of such a player is ratingSum / games, so (14, 2) stands for 7. Slot times
// are not set here; tests about playing time fill them in themselves.
std::shared_ptr<PlayerMatchRecords> PlayerRecs(Slot finalSlot, double ratingSum, std::uint32_t games,
                                               const Counted& records = {}) {
    auto recs = std::make_shared<PlayerMatchRecords>();
    recs->FinalFormationSlot = finalSlot;
    recs->RatingSum = ratingSum;
    recs->GamesActiveIn = games;
    recs->Records = test_kit::records::Records(records);
    return recs;
}

// P chooses between the raw player, the default, and the processed one. The records may be null,
// which gives a player that has an id but no records.
template <class P = MatchReportPlayer>
std::shared_ptr<P> ReportPlayer(Text id, std::shared_ptr<PlayerMatchRecords> records) {
    auto player = std::make_shared<P>();
    player->Identifier = std::move(id);
    player->Records = std::move(records);
    return player;
}

// Keeps three states apart: no value gives a null list, an empty value an empty list, and
// otherwise there is one entry per pair in the given order. The id p7 is fixed because the log
// lines checked later contain it.
std::shared_ptr<ProcessedMatchReportPlayer> WithSlotTimes(const std::optional<SlotTimes>& times) {
    auto records = PlayerRecs(Slot::NONE, 0, 0);
    if (times) {
        records->FormationSlotTimes = Vec<std::shared_ptr<Player::FormationSlotTime>>({});
        for (const auto& [slot, time] : *times) records->FormationSlotTimes->push_back(SlotTime(slot, time));
    } else {
        records->FormationSlotTimes = nullptr;
    }
    return ReportPlayer<ProcessedMatchReportPlayer>("p7", records);
}

// Players is an array here even for {}, so a test that wants an absent array has to null it
// afterwards.
std::shared_ptr<RawMatchReportTeam> RawTeam(Text id, std::vector<std::shared_ptr<MatchReportPlayer>> players,
                                            const Counted& fakeRecords = {}) {
    auto team = std::make_shared<RawMatchReportTeam>();
    team->Identifier = std::move(id);
    team->Records = std::make_shared<TeamMatchRecords>();
    team->Records->FakeRecords = test_kit::records::Records(fakeRecords);
    team->Players = Vec(std::move(players));
    return team;
}

// Sets the id, the outcome and a records object only; players, cards and the most valuable player
// are left to the test.
std::shared_ptr<ProcessedMatchReportTeam> ProcessedTeam(Text id, Outcome outcome) {
    auto team = std::make_shared<ProcessedMatchReportTeam>();
    team->Identifier = std::move(id);
    team->Outcome = outcome;
    team->Records = std::make_shared<TeamMatchRecords>();
    return team;
}

// The ids "home" and "away" are what the outcome tests ask for, so changing them here breaks those
// queries.
std::shared_ptr<MatchResult> Result(Outcome home, Outcome away) {
    auto result = std::make_shared<MatchResult>();
    result->TeamHome = ProcessedTeam("home", home);
    result->TeamAway = ProcessedTeam("away", away);
    return result;
}

// Gives a new object at each call. It can stay unfilled, since the tests compare which array of
// changes arrives and not what a change holds.
std::shared_ptr<SkillChange> Change() { return std::make_shared<SkillChange>(); }

std::shared_ptr<PlayerDevelopResponse> Develop(Text id, Array<std::shared_ptr<SkillChange>> changes) {
    auto develop = std::make_shared<PlayerDevelopResponse>();
    develop->Identifier = std::move(id);
    develop->SkillChanges = std::move(changes);
    return develop;
}

// ---- special parameters ----

struct Wanted {
    // The test loops over the values directly and does not use this type.
    bool clientControlledStart;
    bool allowSimulationPause;
    Text forcedWinner;
};

// Runs the 12 combinations of two flags and three winners. Two of them ask for nothing, both flags
// false with the winner absent or empty, and must give null; the other ten must give an object.
TEST(SpecialMatchParametersTest, BuildersSetOnlyWhatIsAskedFor) {
    const std::vector<Text> winners = {std::nullopt, "", "t1"};
    for (const bool start : {false, true}) {
        for (const bool pause : {false, true}) {
            for (const auto& winner : winners) {
                SCOPED_TRACE(testing::Message() << start << pause << winner.value_or("<absent>"));
                // Worked out here independently of the builders: an empty winner alone is not
                // enough to need parameters.
                const bool needed = start || pause || (winner && !winner->empty());
                const auto created = SpecialMatchParameters::CreateIfNeeded(start, pause, winner);
                const auto added = SpecialMatchParameters::Add(nullptr, start, pause, winner);
                // Both entry points go through the same checks, because creating from nothing has
                // to agree with adding to a null pointer.
                for (const auto& p : {created, added}) {
                    ASSERT_EQ(p != nullptr, needed);
                    if (!p) continue;
                    EXPECT_EQ(p->ClientControlledStart, start);
                    EXPECT_EQ(p->AllowSimulationPause, pause);
                    // With (true, false, "") an object exists because of the flag, yet its winner
                    // must be absent and not an empty text.
                    EXPECT_EQ(p->ForcedWinner, needed && winner && !winner->empty() ? winner : std::nullopt);
                    EXPECT_FALSE(p->DisabledBonusScoreContributions);
                }

                // On present parameters: flags only ever become true, the winner
                // is replaced only by a non-empty one, the disabled list stays.
                auto present = std::make_shared<SpecialMatchParameters>();
                // Starts at true so that the runs with start == false show that a false argument
                // does not clear a flag. The pause flag is left at its default, so after Add it
                // must equal the argument.
                present->ClientControlledStart = true;
                present->ForcedWinner = "old";
                present->DisabledBonusScoreContributions = Vec<Contribution>({Contribution::BIG_WIN});
                // Keeps the handle, so that the checks after Add can ask both for the same array
                // and for unchanged contents.
                const auto disabled = present->DisabledBonusScoreContributions;
                // Compares pointers: Add must work on the object passed in and return it, not a
                // copy.
                EXPECT_EQ(SpecialMatchParameters::Add(present, start, pause, winner), present);
                EXPECT_TRUE(present->ClientControlledStart);
                EXPECT_EQ(present->AllowSimulationPause, pause);
                EXPECT_EQ(present->ForcedWinner, winner && !winner->empty() ? winner : Text("old"));
                EXPECT_EQ(present->DisabledBonusScoreContributions, disabled);
                EXPECT_EQ(*disabled, std::vector<Contribution>{Contribution::BIG_WIN});
            }
        }
    }
}

TEST(SpecialMatchParametersTest, ReturnIfNeededAndTheGettersWithTheirTwins) {
    struct Case {
        const char* name;
        std::function<void(SpecialMatchParameters&)> fill;
        bool needed;
    };
    // The cases pair an empty value with a filled one. An empty winner or an empty disabled list
    // is present but says nothing special, so both must count like the defaults.
    const std::vector<Case> cases = {
        {"defaults", [](auto&) {}, false},
        {"an empty winner", [](auto& p) { p.ForcedWinner = ""; }, false},
        {"an empty disabled list", [](auto& p) { p.DisabledBonusScoreContributions = Vec<Contribution>({}); }, false},
        {"client start", [](auto& p) { p.ClientControlledStart = true; }, true},
        {"pause", [](auto& p) { p.AllowSimulationPause = true; }, true},
        {"a winner", [](auto& p) { p.ForcedWinner = "t1"; }, true},
        {"one disabled contribution",
         [](auto& p) { p.DisabledBonusScoreContributions = Vec<Contribution>({Contribution::CLEAN_SHEET}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be owned by a shared_ptr, since ReturnIfNeeded asks the object for a share of
        // itself.
        auto p = std::make_shared<SpecialMatchParameters>();
        c.fill(*p);
        // The same instance is expected, not an equal one; the pointers are compared.
        EXPECT_EQ(p->ReturnIfNeeded(), c.needed ? p : nullptr);
        EXPECT_EQ(SpecialMatchParameters::GetClientControlledStart(p), p->ClientControlledStart);
        EXPECT_EQ(SpecialMatchParameters::GetAllowSimulationPause(p), p->AllowSimulationPause);
        EXPECT_EQ(SpecialMatchParameters::HasForcedWinner(p), p->ForcedWinner && !p->ForcedWinner->empty());
        EXPECT_EQ(SpecialMatchParameters::GetForcedWinner(p), p->ForcedWinner);
        // Holds only because the one non-empty list among the cases contains CLEAN_SHEET. A new
        // case that disables another contribution would need a different expectation here.
        const bool cleanSheetDisabled = p->DisabledBonusScoreContributions &&
                                        !p->DisabledBonusScoreContributions->empty();
        EXPECT_EQ(SpecialMatchParameters::IsBonusScoreContributionEnabled(p, Contribution::CLEAN_SHEET),
                  !cleanSheetDisabled);
        // No case lists BIG_WIN, so it must stay enabled even while CLEAN_SHEET is disabled: the
        // list is searched for the value and not just tested for being filled.
        EXPECT_TRUE(SpecialMatchParameters::IsBonusScoreContributionEnabled(p, Contribution::BIG_WIN));
    }

    const std::shared_ptr<SpecialMatchParameters> absent;
    EXPECT_FALSE(SpecialMatchParameters::GetClientControlledStart(absent));
    EXPECT_FALSE(SpecialMatchParameters::GetAllowSimulationPause(absent));
    EXPECT_FALSE(SpecialMatchParameters::HasForcedWinner(absent));
    EXPECT_EQ(SpecialMatchParameters::GetForcedWinner(absent), std::nullopt);
    // With no parameters the answer is given before the kind is looked at, so the cast 9 is
    // treated like the named kinds.
    for (const auto kind : {Contribution::CLEAN_SHEET, Contribution::BIG_WIN, static_cast<Contribution>(9)}) {
        EXPECT_TRUE(SpecialMatchParameters::IsBonusScoreContributionEnabled(absent, kind));
    }
}

// ---- the sides as arrays ----

TEST(MatchSidesTest, TeamsAreNewArraysHomeFirstWithAbsentSidesKept) {
    // Only the home side is set here and only the away side in the request below. A swapped order
    // or a dropped absent side would therefore show in one of the two.
    MatchStart start;
    start.TeamHome = std::make_shared<MatchStartTeam>();
    const auto teams = start.Teams();
    ASSERT_EQ(teams->size(), 2u);
    EXPECT_EQ((*teams)[0], start.TeamHome);
    EXPECT_EQ((*teams)[1], nullptr);
    (*teams)[1] = std::make_shared<MatchStartTeam>();
    EXPECT_EQ(start.TeamAway, nullptr) << "changing the array leaves the record";
    EXPECT_NE(start.Teams(), teams) << "a new array on every read";

    CompleteMatchRequest request;
    request.TeamAway = RawTeam("a", {});
    const auto sides = request.Teams();
    ASSERT_EQ(sides->size(), 2u);
    EXPECT_EQ((*sides)[0], nullptr);
    // The away side keeps index 1 even though home is absent, so callers can rely on the index to
    // know the side.
    EXPECT_EQ((*sides)[1], request.TeamAway);
    EXPECT_NE(request.Teams(), sides);
}

// ---- played time and bench ----

TEST(ProcessedPlayerTest, PlayedTimePlayedAndBenchedOverSlotTimes) {
    // total is the time on the field alone, and played says whether there was any. benched is
    // independent of it: a player can be both, or neither.
    struct Case {
        const char* name;
        std::optional<SlotTimes> times;
        double total;
        bool played;
        bool benched;
    };
    // Time at BENCH and at NONE counts as benched and stays out of the total. In the mixed case 30
    // on the bench and 60 on the field give a total of 60, with played and benched both true; two
    // field slots add up, 20 + 25.5 = 45.5.
    const std::vector<Case> cases = {
        {"absent list", std::nullopt, 0, false, false},
        {"empty list", SlotTimes{}, 0, false, false},
        {"bench only", SlotTimes{{Slot::BENCH, 90}}, 0, false, true},
        {"NONE only", SlotTimes{{Slot::NONE, 95}}, 0, false, true},
        {"field only", SlotTimes{{Slot::GOALKEEPER, 95}}, 95, true, false},
        {"mixed", SlotTimes{{Slot::BENCH, 30}, {Slot::CENTER_BACK_CENTER, 60}}, 60, true, true},
        {"two field slots", SlotTimes{{Slot::GOALKEEPER, 20}, {Slot::CENTER_BACK_CENTER, 25.5}}, 45.5, true, false},
        {"a slot that is no member is on the field", SlotTimes{{static_cast<Slot>(999), 5}}, 5, true, false},
    };
    // One capture is shared by the tests, so lines of earlier calls stay in it until Clear.
    auto& log = LogCapture::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto player = WithSlotTimes(c.times);
        EXPECT_DOUBLE_EQ(player->GetTotalMatchTime(), c.total);
        EXPECT_EQ(player->HasPlayed(), c.played);
        // Cleared right before the one call whose output is checked. HasBeenBenched writes a line
        // on each call, so a second call between here and the check would make the comparison
        // fail.
        log.Clear();
        EXPECT_EQ(player->HasBeenBenched(), c.benched);
        const std::string line =
            c.benched ? "Match Summary Requests - ID: p7 was benched" : "Match Summary Requests - ID: p7 was never benched";
        EXPECT_EQ(log.At(LogLevel::INFORMATION), std::vector<std::string>{line});
    }

    // Nothing is set on this player. Missing records must act like an absent slot-time list, and
    // the missing id prints as nothing, which leaves the two spaces in the expected line.
    ProcessedMatchReportPlayer noRecords;
    EXPECT_DOUBLE_EQ(noRecords.GetTotalMatchTime(), 0);
    EXPECT_FALSE(noRecords.HasPlayed());
    log.Clear();
    EXPECT_FALSE(noRecords.HasBeenBenched());
    EXPECT_EQ(log.At(LogLevel::INFORMATION),
              std::vector<std::string>{"Match Summary Requests - ID:  was never benched"});
}

// ---- processed reports ----

TEST(ProcessedReportTest, MostValuablePlayerPrefersTheFieldThenTheFirstBestRating) {
    // finalSlot decides whether the player counts as on the field at the end; the rating compared
    // is the average ratingSum / games.
    struct Entry {
        const char* id;
        Slot finalSlot;
        double ratingSum;
        std::uint32_t games;
    };
    struct Case {
        const char* name;
        std::vector<Entry> players;
        Text mvp;
    };
    const auto field = Slot::GOALKEEPER;
    // Averages are compared, not sums: 14 / 2 = 7 beats 6 / 1 = 6, while 12 / 2 = 6 only equals 6
    // / 1 and so keeps the earlier player. In the first case P1 has 9 but ends on the bench, so P2
    // with 6 takes over, and P3 with the same 6 comes too late.
    const std::vector<Case> cases = {
        {"on the field beats a better rating off it",
         {{"P1", Slot::BENCH, 9, 1}, {"P2", field, 6, 1}, {"P3", Slot::CENTER_BACK_CENTER, 6, 1}}, "P2"},
        {"a better rating on the field replaces", {{"P1", field, 6, 1}, {"P2", field, 14, 2}}, "P2"},
        {"equal averages keep the earlier", {{"P1", field, 12, 2}, {"P2", field, 6, 1}}, "P1"},
        {"off the field never replaces one on it", {{"P1", field, 1, 1}, {"P2", Slot::NONE, 10, 1}}, "P1"},
        {"nobody on the field: the best of all",
         {{"P1", Slot::BENCH, 5, 1}, {"P2", Slot::NONE, 8, 1}, {"P3", Slot::BENCH, 8, 1}}, "P2"},
        {"no games count as average 0", {{"P1", field, 0, 0}, {"P2", field, 9, 0}}, "P1"},
        {"no players", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<MatchReportPlayer>> players;
        // The players keep the order of the case, which matters because ties go to the earlier
        // one.
        for (const auto& p : c.players) players.push_back(ReportPlayer(p.id, PlayerRecs(p.finalSlot, p.ratingSum, p.games)));
        // Null stands for no skill developments at all; the choice of the most valuable player
        // does not depend on them.
        const auto team = ProcessedMatchReportTeam::CreateFrom(*RawTeam("t", players), nullptr);
        EXPECT_EQ(team->MostValuablePlayer, c.mvp);
        ASSERT_TRUE(team->Players);
        EXPECT_EQ(team->Players->size(), c.players.size());
    }

    // With no players the earlier choice stays.
    auto team = ProcessedTeam("t", Outcome::WIN);
    // A marker value. Populate sets the choice only when there is a player to choose, so the
    // marker must survive both an empty array and an absent one.
    team->MostValuablePlayer = "before";
    team->Populate(*RawTeam("t", {}), nullptr);
    EXPECT_EQ(team->MostValuablePlayer, "before");
    auto noArray = RawTeam("t", {});
    noArray->Players = nullptr;
    team->Populate(*noArray, nullptr);
    EXPECT_EQ(team->MostValuablePlayer, "before");
    // Even when the raw team has no array, the processed team ends with an empty one, so readers
    // need not expect null after Populate.
    ASSERT_TRUE(team->Players);
    EXPECT_TRUE(team->Players->empty());
}

TEST(ProcessedReportTest, CreateFromTakesTheRawMembersAsTheSameObjects) {
    auto p1 = ReportPlayer("p1", PlayerRecs(Slot::GOALKEEPER, 7, 1, {{Type::SHOT_SUCCESS, 1}}));
    p1->EnergyDifference = -12.5;
    p1->MatchAbilityTriggerDataUpdates = Vec<std::shared_ptr<Player::MatchAbilityTriggerData>>({});
    auto p2 = ReportPlayer("p2", PlayerRecs(Slot::BENCH, 0, 0));
    // The null in the middle must not end the walk: p2 behind it still has to arrive, at index 1.
    auto raw = RawTeam("t", {p1, nullptr, p2});
    raw->Outcome = Outcome::TIE;
    raw->UsedCards = Vec<Text>({"c1"});
    raw->ChangedTactics = true;
    const auto first = Vec(Changes{Change()});
    // Has two changes where first has one and belongs to the same id, so taking the last entry
    // instead of the first would be noticed.
    const auto later = Vec(Changes{Change(), Change()});
    // The leading null has to be passed over in the search by id, and the entry for "x" belongs to
    // no player and must be left unused.
    const auto changes = Vec<std::shared_ptr<PlayerDevelopResponse>>(
        {nullptr, Develop("p1", first), Develop("p1", later), Develop("x", later)});

    const auto team = ProcessedMatchReportTeam::CreateFrom(*raw, changes);
    EXPECT_EQ(team->Identifier, "t");
    EXPECT_EQ(team->Outcome, Outcome::TIE);
    // Handles are compared here, so raw and processed team share one records object, and a later
    // change to it shows in both. The same goes for the cards and the player members checked
    // below.
    EXPECT_EQ(team->Records, raw->Records);
    EXPECT_EQ(team->UsedCards, raw->UsedCards);
    EXPECT_TRUE(team->ChangedTactics);
    ASSERT_TRUE(team->BonusScoreContributions);
    EXPECT_TRUE(team->BonusScoreContributions->empty());
    // p1 ends on the field with 7 / 1 = 7, while p2 ends on the bench.
    EXPECT_EQ(team->MostValuablePlayer, "p1");
    ASSERT_EQ(team->Players->size(), 2u) << "an absent raw player is skipped";
    const auto& q1 = (*team->Players)[0];
    EXPECT_EQ(q1->Identifier, "p1");
    EXPECT_DOUBLE_EQ(q1->EnergyDifference, -12.5);
    EXPECT_EQ(q1->Records, p1->Records);
    EXPECT_EQ(q1->MatchAbilityTriggerDataUpdates, p1->MatchAbilityTriggerDataUpdates);
    EXPECT_EQ(q1->SkillChanges, first) << "the first entry of the id";
    // The raw player supplies no value for this member, so it starts at zero.
    EXPECT_DOUBLE_EQ(q1->MoraleDifference, 0);
    EXPECT_EQ((*team->Players)[1]->SkillChanges, nullptr) << "no entry of the id";

    // For a single player the array is taken as given, with no look-up by id; that search belongs
    // to the team.
    const auto processed = ProcessedMatchReportPlayer::CreateFrom(*p2, later);
    EXPECT_EQ(processed->SkillChanges, later);
    // Populate overwrites: passing null clears earlier changes and does not keep them.
    processed->Populate(nullptr);
    EXPECT_EQ(processed->SkillChanges, nullptr);
}

TEST(ProcessedReportTest, AllRecordsArePlayersInOrderThenFakeRecordsAsTheSameObjects) {
    auto team = ProcessedTeam("t", Outcome::WIN);
    team->Records->FakeRecords = test_kit::records::Records({{Type::OWN_GOAL_SCORED, 1}});
    auto a = ReportPlayer<ProcessedMatchReportPlayer>("a", PlayerRecs(Slot::GOALKEEPER, 0, 0,
                                                                      {{Type::SHOT_SUCCESS, 2}, {Type::PASS_SUCCESS, 5}}));
    auto b = ReportPlayer<ProcessedMatchReportPlayer>("b", PlayerRecs(Slot::GOALKEEPER, 0, 0, {{Type::SHOT_SUCCESS, 1}}));
    auto noRecords = ReportPlayer<ProcessedMatchReportPlayer>("c", nullptr);
    // The null player and the one without records sit between a and b, so b's record is found only
    // if both are skipped.
    team->Players = Vec<std::shared_ptr<ProcessedMatchReportPlayer>>({a, nullptr, noRecords, b});

    const auto all = team->AllRecords();
    // Two records of a, one of b and one fake record make 4.
    ASSERT_EQ(all->size(), 4u);
    // Pointers are compared, so the result lists the very records the players hold; a change
    // through the list reaches the player.
    EXPECT_EQ((*all)[0], (*a->Records->Records)[0]);
    EXPECT_EQ((*all)[1], (*a->Records->Records)[1]);
    EXPECT_EQ((*all)[2], (*b->Records->Records)[0]);
    EXPECT_EQ((*all)[3], (*team->Records->FakeRecords)[0]);

    auto other = ProcessedTeam("o", Outcome::LOSS);
    other->Records->FakeRecords = test_kit::records::Records({{Type::OWN_GOAL_SCORED, 2}, {Type::SHOT_SUCCESS, 1}});
    // Own goals of the other side count for this one: shots 2 + 1 = 3 plus 2 own goals by the
    // other team give 5. Conceded are the other team's 1 shot and this team's 1 own goal, so 2.
    EXPECT_EQ(IPlayerRecordCollectionExtensions::CountGamePointsVs(*team, *other), 5);
    EXPECT_EQ(IPlayerRecordCollectionExtensions::CountGamePointsConcededVs(*team, *other), 2);

    // A team with nothing set gives an empty array and not null.
    ProcessedMatchReportTeam empty;
    EXPECT_TRUE(empty.AllRecords()->empty());
}

// ---- completion clean-up ----

TEST(CompleteMatchRequestTest, ProcessDropsBadRecordsAndSetsGamesOrRating) {
    // Each player starts with a rating sum of 7 and 3 games. games and rating are the values
    // Process must leave, so 3 and 0 mean no active time, 1 and 7 some active time.
    struct Case {
        const char* name;
        Counted records;
        SlotTimes times;
        Counted kept;
        std::vector<std::string> errors;
        std::uint32_t games;
        double rating;
    };
    const std::string prefix = "FinishMatch received bad record of type(s): ";
    // Counts from 2147483648 upwards are bad, and 2147483647 is the highest that stays. Active
    // time includes the bench: BENCH 90 sets the games to 1 and keeps the rating 7. An empty list
    // and a slot with 0 minutes both sum to 0, which keeps the 3 games and clears the rating.
    const std::vector<Case> cases = {
        {"bad counts named in list order and removed",
         {{Type::SHOT_SUCCESS, 1}, {Type::PASS_SUCCESS, 4294967295u}, {Type::YELLOW_CARD, 2147483648u}},
         {{Slot::GOALKEEPER, 90}},
         {{Type::SHOT_SUCCESS, 1}},
         {prefix + "PASS_SUCCESS, YELLOW_CARD"},
         1, 7},
        {"just below the boundary stays", {{Type::PASS_SUCCESS, 2147483647u}}, {{Slot::BENCH, 90}},
         {{Type::PASS_SUCCESS, 2147483647u}}, {}, 1, 7},
        {"a type twice is named twice, the others keep their order",
         {{Type::PASS_SUCCESS, 2147483648u}, {Type::ASSIST_MADE, 1}, {Type::PASS_SUCCESS, 3000000000u},
          {Type::SHOT_SUCCESS, 2}},
         {},
         {{Type::ASSIST_MADE, 1}, {Type::SHOT_SUCCESS, 2}},
         {prefix + "PASS_SUCCESS, PASS_SUCCESS"},
         3, 0},
        {"a type that is no member by its number", {{static_cast<Type>(4242), 2147483648u}}, {{Slot::NONE, 1}},
         {}, {prefix + "4242"}, 1, 7},
        {"no slot time keeps the games and clears the rating", {}, {}, {}, {}, 3, 0},
        {"zero slot time is no active time", {}, {{Slot::GOALKEEPER, 0}}, {}, {}, 3, 0},
    };
    auto& log = LogCapture::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments 7 and 3 are the start values the expected games and rating in the cases
        // refer to.
        auto records = PlayerRecs(Slot::GOALKEEPER, 7, 3, c.records);
        records->FormationSlotTimes = Vec<std::shared_ptr<Player::FormationSlotTime>>({});
        for (const auto& [slot, time] : c.times) records->FormationSlotTimes->push_back(SlotTime(slot, time));
        // Only the home side is filled; the away side stays absent and must be skipped.
        CompleteMatchRequest request;
        request.TeamHome = RawTeam("h", {ReportPlayer("p", records)});
        log.Clear();
        request.Process();
        // Read from the object built above, since Process edits the records of the request in
        // place and returns nothing to compare.
        EXPECT_EQ(Counts(records->Records), c.kept);
        // One line names all bad types of a player, and none is written when nothing was dropped,
        // so cases with an empty errors list also check for silence.
        EXPECT_EQ(log.At(LogLevel::ERROR), c.errors);
        EXPECT_EQ(records->GamesActiveIn, c.games);
        EXPECT_DOUBLE_EQ(records->RatingSum, c.rating);
    }
}

TEST(CompleteMatchRequestTest, ProcessRunsHomeThenAwayAndSkipsWhatIsAbsent) {
    // The two bad players carry different types, so the order of the error lines shows which side
    // ran first.
    auto badHome = PlayerRecs(Slot::GOALKEEPER, 5, 0, {{Type::SHOT_SUCCESS, 2147483648u}});
    auto badAway = PlayerRecs(Slot::GOALKEEPER, 5, 0, {{Type::ASSIST_MADE, 2147483648u}});
    // Lacks both the record list and the slot times. Its rating starts at 5, so the 0 expected
    // later shows that the player was still processed.
    auto noList = PlayerRecs(Slot::GOALKEEPER, 5, 0);
    noList->Records = nullptr;
    noList->FormationSlotTimes = nullptr;
    CompleteMatchRequest request;
    // A null player and one without records follow the bad one; Process has to get past both to
    // reach the away team.
    request.TeamHome = RawTeam("h", {ReportPlayer("p1", badHome), nullptr, ReportPlayer("p2", nullptr)});
    // p3 has no lists and stands before p4, so the ASSIST_MADE line appears only if an absent list
    // does not stop the walk.
    request.TeamAway = RawTeam("a", {ReportPlayer("p3", noList), ReportPlayer("p4", badAway)});
    auto& log = LogCapture::Instance();
    log.Clear();
    request.Process();
    EXPECT_EQ(log.At(LogLevel::ERROR),
              (std::vector<std::string>{"FinishMatch received bad record of type(s): SHOT_SUCCESS",
                                        "FinishMatch received bad record of type(s): ASSIST_MADE"}));
    EXPECT_FALSE(noList->Records) << "an absent record list stays absent";
    EXPECT_DOUBLE_EQ(noList->RatingSum, 0) << "an absent slot-time list sums to 0";

    // No home team, and an away team without a player array. There is no expectation after the
    // call: the point is that Process returns normally.
    CompleteMatchRequest partial;
    partial.TeamAway = RawTeam("a", {});
    partial.TeamAway->Players = nullptr;
    partial.Process();
}

// ---- fake records ----

TEST(TeamMatchRecordsTest, AddFakeRecordAddsToTheFirstOfItsType) {
    // The adds run one after another on the same list, so a later one can meet a record an earlier
    // one appended.
    struct Case {
        const char* name;
        Counted before;
        std::vector<std::pair<Type, std::uint32_t>> adds;
        Counted after;
    };
    // The count is an unsigned 32-bit number, so 4294967295 + 2 comes out as 1. A new type is
    // appended even with count 0, so the call can lengthen the list without changing any sum.
    const std::vector<Case> cases = {
        {"twice on an empty list", {}, {{Type::SHOT_SUCCESS, 2}, {Type::SHOT_SUCCESS, 2}}, {{Type::SHOT_SUCCESS, 4}}},
        {"only the first of duplicates grows", {{Type::SHOT_SUCCESS, 1}, {Type::SHOT_SUCCESS, 1}},
         {{Type::SHOT_SUCCESS, 3}}, {{Type::SHOT_SUCCESS, 4}, {Type::SHOT_SUCCESS, 1}}},
        {"a new type is appended at the end", {{Type::SHOT_SUCCESS, 1}}, {{Type::ASSIST_MADE, 0}},
         {{Type::SHOT_SUCCESS, 1}, {Type::ASSIST_MADE, 0}}},
        {"the count wraps", {{Type::PASS_SUCCESS, 4294967295u}}, {{Type::PASS_SUCCESS, 2}}, {{Type::PASS_SUCCESS, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TeamMatchRecords records;
        records.FakeRecords = test_kit::records::Records(c.before);
        for (const auto& [type, count] : c.adds) records.AddFakeRecord(type, count);
        EXPECT_EQ(Counts(records.FakeRecords), c.after);
    }

    TeamMatchRecords absent;
    // The list holds one null element. The search must step over it and append, which gives 2
    // elements.
    absent.FakeRecords = Vec<std::shared_ptr<PlayerRecord>>({nullptr});
    absent.AddFakeRecord(Type::SHOT_SUCCESS, 1);
    EXPECT_EQ(absent.FakeRecords->size(), 2u) << "an absent element is passed over, not filled";
    // With no list at all, AddFakeRecord creates one before appending.
    absent.FakeRecords = nullptr;
    absent.AddFakeRecord(Type::SHOT_SUCCESS, 1);
    EXPECT_EQ(Counts(absent.FakeRecords), (Counted{{Type::SHOT_SUCCESS, 1}}));
}

// ---- the result ----

TEST(MatchResultTest, ConstructorsBuildEmptyOrProcessedTeams) {
    const auto empty = MatchResult::Create();
    // Stops the test if a side is null, as the lines below read through both pointers.
    ASSERT_TRUE(empty->TeamHome && empty->TeamAway);
    // Each side needs an object of its own; if they were shared, filling one would change the
    // other.
    EXPECT_NE(empty->TeamHome, empty->TeamAway);
    EXPECT_TRUE(empty->TeamHome->BonusScoreContributions && empty->TeamHome->BonusScoreContributions->empty());
    // Events stay absent, not empty, with both ways of building a result.
    EXPECT_FALSE(empty->Events);

    const auto changes = Vec(Changes{Change()});
    // One list of developments is passed for the whole match. Its only entry is for p2, who plays
    // away, so the changes have to turn up on that side.
    const MatchResult result(*RawTeam("h", {ReportPlayer("p1", PlayerRecs(Slot::GOALKEEPER, 1, 1))}),
                             *RawTeam("a", {ReportPlayer("p2", PlayerRecs(Slot::GOALKEEPER, 1, 1))}),
                             Vec<std::shared_ptr<PlayerDevelopResponse>>({Develop("p2", changes)}));
    EXPECT_EQ(result.TeamHome->Identifier, "h");
    EXPECT_EQ(result.TeamHome->MostValuablePlayer, "p1");
    EXPECT_EQ(result.TeamAway->Identifier, "a");
    EXPECT_EQ((*result.TeamAway->Players)[0]->SkillChanges, changes);
    EXPECT_FALSE(result.Events);
}

// Covers three questions over the same pair of teams: the outcome by id, whether an id has won,
// and which team won.
TEST(MatchResultTest, OutcomeQueriesTryTheHomeTeamFirst) {
    struct Case {
        const char* name;
        Outcome home;
        Outcome away;
        Outcome homeOutcome;
        Outcome awayOutcome;
        bool homeWins;
        bool awayWins;
        const char* winner;
    };
    // Two sides at WIN pins the order of the search: each id answers true for itself, but the
    // winner reported is the home team. The null winner of the tie means that none may be
    // reported.
    const std::vector<Case> cases = {
        {"home wins", Outcome::WIN, Outcome::LOSS, Outcome::WIN, Outcome::LOSS, true, false, "home"},
        {"away wins", Outcome::LOSS, Outcome::WIN, Outcome::LOSS, Outcome::WIN, false, true, "away"},
        {"both at WIN", Outcome::WIN, Outcome::WIN, Outcome::WIN, Outcome::WIN, true, true, "home"},
        {"a tie", Outcome::TIE, Outcome::TIE, Outcome::TIE, Outcome::TIE, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = Result(c.home, c.away);
        EXPECT_EQ(result->GetTeamMatchOutcome("home"), c.homeOutcome);
        EXPECT_EQ(result->GetTeamMatchOutcome("away"), c.awayOutcome);
        // An unknown id is answered with WIN, whereas IsTeamWinner answers false for it. Ask
        // IsTeamWinner when the id may belong to neither side.
        EXPECT_EQ(result->GetTeamMatchOutcome("neither"), Outcome::WIN);
        EXPECT_EQ(result->GetTeamMatchOutcome("HOME"), Outcome::WIN) << "ids are case-sensitive";
        EXPECT_EQ(result->IsTeamWinner("home"), c.homeWins);
        EXPECT_EQ(result->IsTeamWinner("away"), c.awayWins);
        EXPECT_FALSE(result->IsTeamWinner("neither"));
        // Filled beforehand on purpose: in the tie the call must reset the argument to null and
        // not leave the old team in it.
        std::shared_ptr<ProcessedMatchReportTeam> winner = ProcessedTeam("stale", Outcome::WIN);
        EXPECT_EQ(result->TryGetWinnerTeam(winner), c.winner != nullptr);
        if (c.winner) {
            // The same object as in the result is handed out, so changes made through it reach the
            // result.
            EXPECT_EQ(winner, std::string(c.winner) == "home" ? result->TeamHome : result->TeamAway);
        } else {
            EXPECT_EQ(winner, nullptr);
        }
    }

    // The same id on both sides answers for the home team.
    const auto same = Result(Outcome::LOSS, Outcome::WIN);
    // Both sides now carry the id "home", and only the away one has won. The search ends at the
    // first match, so the home team's LOSS is the answer and IsTeamWinner is false.
    same->TeamAway->Identifier = "home";
    EXPECT_EQ(same->GetTeamMatchOutcome("home"), Outcome::LOSS);
    EXPECT_FALSE(same->IsTeamWinner("home"));
}

// Folding means that the counts of the players are summed by type into the team's fake records,
// after which the league copy no longer needs its players.
TEST(MatchResultTest, LeagueResultFoldsPlayersIntoFakeRecordsAndLeavesTheSourceAlone) {
    const auto result = Result(Outcome::WIN, Outcome::LOSS);
    result->Events = Vec<std::shared_ptr<MatchEventData>>({std::make_shared<MatchEventData>()});
    auto& home = *result->TeamHome;
    home.UsedCards = Vec<Text>({"c1"});
    home.MostValuablePlayer = "p1";
    home.ChangedTactics = true;
    home.BonusScoreContributions->push_back(Contribution::CLEAN_SHEET);
    home.Records->BallPossession = 0.6;
    home.Records->FakeRecords = test_kit::records::Records({{Type::SHOT_SUCCESS, 1}});
    // p1 and p3 share two types, so sums across players are tested, while the null player and p2
    // without records must add nothing.
    home.Players = Vec<std::shared_ptr<ProcessedMatchReportPlayer>>(
        {ReportPlayer<ProcessedMatchReportPlayer>(
             "p1", PlayerRecs(Slot::GOALKEEPER, 0, 0, {{Type::PASS_SUCCESS, 4294967295u}, {Type::SHOT_SUCCESS, 2}})),
         nullptr, ReportPlayer<ProcessedMatchReportPlayer>("p2", nullptr),
         ReportPlayer<ProcessedMatchReportPlayer>(
             "p3", PlayerRecs(Slot::GOALKEEPER, 0, 0,
                              {{Type::OWN_GOAL_SCORED, 1}, {Type::SHOT_SUCCESS, 1}, {Type::PASS_SUCCESS, 3}}))});
    auto& away = *result->TeamAway;
    // The away team has no records object, so the conversion must create one to have a place for
    // q1's shot.
    away.Records = nullptr;
    away.Players = Vec<std::shared_ptr<ProcessedMatchReportPlayer>>(
        {ReportPlayer<ProcessedMatchReportPlayer>("q1", PlayerRecs(Slot::GOALKEEPER, 0, 0, {{Type::SHOT_SUCCESS, 1}}))});
    // Handles to the source's player array and first fake record, kept so that the checks after
    // the conversion can tell the originals from copies.
    const auto homePlayers = home.Players;
    const auto fakeBefore = (*home.Records->FakeRecords)[0];
    using Ext = IPlayerRecordCollectionExtensions;
    // Counted before the conversion, as the baseline for the goals of the league copy at the end.
    const auto goalsHome = Ext::CountGamePointsVs(home, away);
    const auto goalsAway = Ext::CountGamePointsVs(away, home);

    const auto league = result->ToLeagueResult();
    ASSERT_NE(league, result);
    EXPECT_EQ(league->Events, result->Events) << "carried over as it is";

    const auto& lh = *league->TeamHome;
    EXPECT_NE(league->TeamHome, result->TeamHome);
    EXPECT_EQ(lh.Identifier, "home");
    EXPECT_EQ(lh.Outcome, Outcome::WIN);
    // The same array, not a copy: source and league result share the used cards.
    EXPECT_EQ(lh.UsedCards, home.UsedCards);
    EXPECT_EQ(lh.MostValuablePlayer, "p1");
    EXPECT_TRUE(lh.ChangedTactics);
    // Present but empty, as the players' counts now sit in the fake records; keeping the players
    // as well would count them twice.
    EXPECT_TRUE(lh.Players && lh.Players->empty());
    EXPECT_TRUE(lh.BonusScoreContributions && lh.BonusScoreContributions->empty());
    // New records are required because the sums are written into them; in a shared object they
    // would alter the source team.
    ASSERT_NE(lh.Records, home.Records);
    EXPECT_DOUBLE_EQ(lh.Records->BallPossession, 0.6);
    // Shots are 1 fake + 2 of p1 + 1 of p3 = 4, and passes are 4294967295 + 3, which wraps to 2.
    // Shots come first through the fake record, then passes from p1 and the own goal from p3.
    EXPECT_EQ(Counts(lh.Records->FakeRecords), (Counted{{Type::SHOT_SUCCESS, 4},
                                                        {Type::PASS_SUCCESS, 2},
                                                        {Type::OWN_GOAL_SCORED, 1}}))
        << "fake records first, then the player sums in order of first occurrence, wrapping";
    // Copying the list alone would not do: its elements are pointers, so adding to a shared record
    // would raise the count in the source too.
    EXPECT_NE((*lh.Records->FakeRecords)[0], fakeBefore);

    const auto& la = *league->TeamAway;
    ASSERT_TRUE(la.Records) << "a team without records gets a new records object";
    EXPECT_DOUBLE_EQ(la.Records->BallPossession, 0);
    EXPECT_EQ(Counts(la.Records->FakeRecords), (Counted{{Type::SHOT_SUCCESS, 1}}));

    // The source keeps its players, contributions and fake counts.
    EXPECT_EQ(home.Players, homePlayers);
    // All four entries remain, the null one included.
    EXPECT_EQ(home.Players->size(), 4u);
    EXPECT_EQ(*home.BonusScoreContributions, std::vector<Contribution>{Contribution::CLEAN_SHEET});
    EXPECT_EQ(Counts(home.Records->FakeRecords), (Counted{{Type::SHOT_SUCCESS, 1}}));
    EXPECT_EQ(Counts((*home.Players)[0]->Records->Records), (Counted{{Type::PASS_SUCCESS, 4294967295u},
                                                                    {Type::SHOT_SUCCESS, 2}}));
    EXPECT_FALSE(away.Records);

    // Goals over both are equal.
    EXPECT_EQ(Ext::CountGamePointsVs(lh, la), goalsHome);
    EXPECT_EQ(Ext::CountGamePointsVs(la, lh), goalsAway);
    // Home has 1 + 2 + 1 shots and away no own goal, so 4. Away has 1 shot plus home's own goal,
    // so 2.
    EXPECT_EQ(goalsHome, 4);
    EXPECT_EQ(goalsAway, 2);

    // Sides that are absent stay absent in the league copy; no empty team is made for them.
    MatchResult noTeams;
    const auto copy = noTeams.ToLeagueResult();
    EXPECT_FALSE(copy->TeamHome);
    EXPECT_FALSE(copy->TeamAway);
}

// ---- season sums ----

std::shared_ptr<SeasonMatchesResult> Season(std::uint32_t wins, std::uint32_t losses, std::uint32_t draws,
                                            std::uint32_t errors,
                                            Bonuses bonuses) {
    // Builds tallies and, if asked, a bonus list in the given order. A bonuses argument without a
    // value leaves the list as a new result has it, while an empty one gives an empty list; the
    // merge treats the two differently.
    auto result = std::make_shared<SeasonMatchesResult>();
    result->Wins = wins;
    result->Losses = losses;
    result->Draws = draws;
    result->Errors = errors;
    if (bonuses) {
        result->Bonuses = Vec<std::shared_ptr<BonusScoreContributionCount>>({});
        for (const auto& [type, count] : *bonuses) {
            auto bonus = std::make_shared<BonusScoreContributionCount>();
            bonus->Type = type;
            bonus->Count = count;
            result->Bonuses->push_back(bonus);
        }
    }
    return result;
}

// Turns the list back into plain pairs for comparison. Absent and empty stay apart, and null
// entries are left out.
Bonuses BonusesOf(const SeasonMatchesResult& result) {
    if (!result.Bonuses) return std::nullopt;
    BonusList bonuses;
    for (const auto& bonus : *result.Bonuses) {
        if (bonus) bonuses.emplace_back(bonus->Type, bonus->Count);
    }
    return bonuses;
}

TEST(SeasonMatchesResultTest, AddSumsTalliesAndMergesBonusesInOrder) {
    // The others are added to mine in turn, and after is the bonus list at the end.
    struct Case {
        const char* name;
        Bonuses mine;
        std::vector<Bonuses> others;
        Bonuses after;
    };
    const auto CS = Contribution::CLEAN_SHEET;
    const auto BW = Contribution::BIG_WIN;
    using V = BonusList;
    // Counts merge by type: CS 2 and then CS 3 give 5, and BW follows because it appeared later.
    // With CS listed twice in mine, 1 + 2 = 3 goes to the first entry and the second stays 1. The
    // signed count wraps from INT32_MAX to INT32_MIN.
    const std::vector<Case> cases = {
        {"a list is created", std::nullopt, {V{{BW, 1}}}, V{{BW, 1}}},
        {"merged in order of first appearance", V{}, {V{{CS, 2}}, V{{CS, 3}, {BW, 1}}}, V{{CS, 5}, {BW, 1}}},
        {"an empty other list leaves an absent list absent", std::nullopt, {V{}}, std::nullopt},
        {"an absent other list changes nothing", V{{CS, 1}}, {std::nullopt}, V{{CS, 1}}},
        {"only the first entry of a type grows", V{{CS, 1}, {CS, 1}}, {V{{CS, 2}}}, V{{CS, 3}, {CS, 1}}},
        {"a count wraps", V{{BW, INT32_MAX}}, {V{{BW, 1}}}, V{{BW, INT32_MIN}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mine = Season(1, 2, 3, 4, c.mine);
        // Follows the expected wins: 1 at the start and 10 more for each result added, so 21 after
        // two.
        std::uint32_t wins = 1;
        for (const auto& other : c.others) {
            // The added result is a temporary that ends with this statement, so Add may not keep
            // the raw pointer. Equal addresses show that it returns a reference to the object it
            // was called on.
            EXPECT_EQ(&mine->Add(Season(10, 20, 30, 40, other).get()), mine.get()) << "returns itself";
            wins += 10;
        }
        EXPECT_EQ(mine->Wins, wins);
        EXPECT_EQ(BonusesOf(*mine), c.after);
    }

    // The tallies are unsigned and wrap without an error: 4294967295 + 2 gives 1, and 4294967294 +
    // 2 gives 0. The other two stay in range, 1 + 3 = 4 and 0 + 5 = 5.
    auto wrap = Season(4294967295u, 1, 4294967294u, 0, std::nullopt);
    wrap->Add(Season(2, 3, 2, 5, std::nullopt).get());
    EXPECT_EQ(wrap->Wins, 1u);
    EXPECT_EQ(wrap->Losses, 4u);
    EXPECT_EQ(wrap->Draws, 0u);
    EXPECT_EQ(wrap->Errors, 5u);

    auto self = Season(1, 1, 1, 1, V{{CS, 2}});
    // Source and target are the same object, so the bonus list is read while it is being changed.
    // The entry must end at 2 + 2 = 4, still as a single entry.
    self->Add(self.get());
    EXPECT_EQ(self->Wins, 2u);
    EXPECT_EQ(BonusesOf(*self), (Bonuses{V{{CS, 4}}})) << "adding itself adds what it held";
}

TEST(SeasonMatchesResultTest, OtherAddablesAndTheIncrementSum) {
    auto result = Season(1, 2, 3, 4, std::nullopt);
    // Something addable that is no season result changes nothing, and neither does null; both
    // calls still return the object itself.
    EXPECT_EQ(&result->Add(Player::PlayerRecords::Create().get()), result.get());
    EXPECT_EQ(&result->Add(nullptr), result.get());
    EXPECT_EQ(result->Wins, 1u);
    EXPECT_EQ(result->Errors, 4u);
    EXPECT_FALSE(result->Bonuses);

    const auto mine = Season(1, 0, 0, 0, BonusList{{Contribution::BIG_WIN, 1}});
    // Through the const interface Add takes a reference and returns a new object, unlike the
    // pointer form above, which changes the object it is called on.
    const network::core::message::IAddable& addable = *mine;
    const auto sum = std::dynamic_pointer_cast<SeasonMatchesResult>(
        addable.Add(*Season(2, 0, 0, 0, BonusList{{Contribution::BIG_WIN, 2}})));
    // The cast gives null if the sum is of another type, so the test stops here before reading it.
    ASSERT_TRUE(sum);
    // 1 + 2 = 3 wins, and the BIG_WIN counts add up the same way, while mine must still hold 1 of
    // each.
    EXPECT_EQ(sum->Wins, 3u);
    EXPECT_EQ(BonusesOf(*sum), (Bonuses{BonusList{{Contribution::BIG_WIN, 3}}}));
    EXPECT_EQ(mine->Wins, 1u);
    EXPECT_EQ(BonusesOf(*mine), (Bonuses{BonusList{{Contribution::BIG_WIN, 1}}})) << "the operand stays as it was";
}

}  // namespace
}  // namespace Message::Services::Match
