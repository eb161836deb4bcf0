/*
 * Plays whole matches on MatchEngine with two near-identical teams built by Team and MakeSetup,
 * and checks the events, scores, levels and reports that come out. Matches are driven in two ways:
 * by Tick, Play or RunToEnd, which leave the clock alone, or by Update on a ManualClock that the
 * test moves by hand. Play puts commands between ticks, and Flatten turns a finished match into
 * one text so that two runs can be compared. Tests that allow or refuse commands use rows with a
 * name that is printed on failure. The checks lean on the fixture's fixed ids, slots and length,
 * so a change there shifts numbers further down.
 */
#include "tools/local_service/match/match_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tools::local_service::match {
namespace {

using ::Enum::Services::Player::PlayerRecordType;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::ManualClock;
using platform::time::TimeSpan;

// A fixed start in UTC keeps the tests independent of the machine's time and time zone; each
// ManualClock is set at or just before it.
const DateTime kStart = DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc);

// A 4-4-2 as the team screen saves it.
const std::vector<FormationSlot> kSlots{FormationSlot::GOALKEEPER,
                                        FormationSlot::LEFT_FULL_BACK,
                                        FormationSlot::CENTER_BACK_LEFT,
                                        FormationSlot::CENTER_BACK_RIGHT,
                                        FormationSlot::RIGHT_FULL_BACK,
                                        FormationSlot::LEFT_MIDFIELDER,
                                        FormationSlot::CENTER_MIDFIELDER_LEFT,
                                        FormationSlot::CENTER_MIDFIELDER_RIGHT,
                                        FormationSlot::RIGHT_MIDFIELDER,
                                        FormationSlot::CENTER_FORWARD_LEFT,
                                        FormationSlot::CENTER_FORWARD_RIGHT};

// The id prefixes the player and card ids, so a test can name "home-p10" or "away-card-1"
// directly. Players 1 to 11 follow the order of kSlots and 12 to 16 sit on the bench: p1 is the
// goalkeeper, p10 and p11 are the two forwards.
EngineTeam Team(const std::string& id, double skill) {
    EngineTeam team;
    team.id = id;
    team.name = id;
    team.formation = TeamFormation::FORMATION_442;
    for (std::uint32_t type = 1; type <= 7; ++type)
        team.tactics.emplace_back(static_cast<TacticsType>(type), type == 1 ? 2 : 1);
    for (std::size_t i = 0; i < 16; ++i) {
        EnginePlayer player;
        player.id = id + "-p" + std::to_string(i + 1);
        player.name = player.id;
        player.slot = i < kSlots.size() ? kSlots[i] : FormationSlot::BENCH;
        // Below 1 on purpose-made levels: energy has room both to fall during play and to rise
        // from a card's boost.
        player.energy = 0.9;
        player.morale = 0.8;
        // The same skill in each position means that a swap or a new formation does not make a
        // player better or worse by the slot he lands in.
        player.skillByPosition.fill(skill);
        team.players.push_back(player);
    }
    EngineCard card;
    card.id = id + "-card-1";
    card.durationMinutes = 10;
    card.energyBoost = 0.2;
    card.skillBoost = 5;
    // The two slots belong to p10 and p11 at the start, and the card test expects exactly these
    // ids back as the affected players.
    card.affectedSlots = {FormationSlot::CENTER_FORWARD_LEFT, FormationSlot::CENTER_FORWARD_RIGHT};
    team.cards.push_back(card);
    // The second card keeps the default values of EngineCard apart from its id, so it also covers
    // a card for which no slots are named.
    EngineCard second;
    second.id = id + "-card-2";
    team.cards.push_back(second);
    return team;
}

MatchSetup MakeSetup(std::uint32_t seed, double homeSkill = 50, double awaySkill = 50) {
    MatchSetup setup;
    // The seed goes into both the match id and the world seed, and both shape the match. A test
    // that wants to vary one alone has to set it afterwards.
    setup.matchId = "match-" + std::to_string(seed);
    setup.worldSeed = seed;
    setup.startTime = kStart;
    // Three real minutes are 180 seconds, so 1800 ticks of 100 ms. With five minutes of added time
    // in total, a tick covers 95 * 60 / 1800, about 3.17 match seconds; the tick counts in the
    // tests below rest on this length.
    setup.realMinutes = 3;
    setup.home = Team("home", homeSkill);
    setup.away = Team("away", awaySkill);
    return setup;
}

// A command at a tick of the match.
struct Command {
    // Counts the ticks already played when the command runs: 200 means after the 200th tick and
    // before the next, 0 means before the first.
    std::int64_t tick;
    std::function<void(MatchEngine&)> run;
};

// Plays the match to its end and runs the commands due before each tick, in list order when
// several share a number. A command whose number lies past the last tick does not run, and the
// answers of the engine are not looked at here.
void Play(MatchEngine& engine, const std::vector<Command>& commands) {
    std::int64_t tick = 0;
    while (!engine.Ended()) {
        for (const auto& command : commands) {
            if (command.tick == tick)
                command.run(engine);
        }
        engine.Tick();
        ++tick;
    }
}

// The report and the events as one text, so two runs compare whole.
std::string Flatten(const MatchEngine& engine) {
    // The stream keeps its default of six significant digits, so 12.3456789 is written as 12.3457.
    // Two runs that differ by less than that in a possession share or a rating sum still compare
    // equal.
    std::ostringstream out;
    for (const auto& event : engine.Events()) {
        out << static_cast<int>(event.event) << ' ' << event.minute << '+' << event.extraTime << ' '
            << event.firstPlayer << ' ' << event.secondPlayer << ' ' << event.isHomeTeam << '\n';
    }
    // Report gives null before the end, and the result is dereferenced at once, so the engine must
    // have ended.
    const auto report = engine.Report();
    const auto teams = report->Teams();
    for (const auto& team : *teams) {
        out << *team->Identifier << ' ' << static_cast<int>(team->Outcome) << ' '
            << team->Records->BallPossession << ' ' << team->ChangedTactics << '\n';
        // An entry without a value still writes its line, so the number of used cards takes part
        // in the comparison.
        for (const auto& card : *team->UsedCards) out << "card " << card.value_or("") << '\n';
        for (const auto& player : *team->Players) {
            out << *player->Identifier << ' ' << player->EnergyDifference << ' '
                << player->Records->RatingSum << ' '
                << static_cast<int>(player->Records->FinalFormationSlot);
            // Slot times and records are written in the order the report holds them, so a
            // different order counts as a difference even when the totals agree.
            for (const auto& time : *player->Records->FormationSlotTimes)
                out << " s" << static_cast<int>(time->Slot) << '=' << time->Time;
            for (const auto& record : *player->Records->Records)
                out << " r" << static_cast<int>(record->Type) << '=' << record->Count;
            out << '\n';
        }
    }
    return out.str();
}

// Adds up the minutes in real playing slots. A player who moved has one entry for each slot he
// used, so a single entry would not do; NONE is left out because it is the slot of a player who
// has gone off.
double FieldMinutes(const ::Message::Services::Match::MatchReportPlayer& player) {
    double minutes = 0;
    for (const auto& time : *player.Records->FormationSlotTimes) {
        if (time->Slot != FormationSlot::BENCH && time->Slot != FormationSlot::NONE)
            minutes += time->Time;
    }
    return minutes;
}

// The counterpart of FieldMinutes: NONE counts in neither, so for a substituted player the two
// sums do not add up to the whole match.
double BenchMinutes(const ::Message::Services::Match::MatchReportPlayer& player) {
    double minutes = 0;
    for (const auto& time : *player.Records->FormationSlotTimes) {
        if (time->Slot == FormationSlot::BENCH)
            minutes += time->Time;
    }
    return minutes;
}

// Gives null for an id that is not in the team. The callers dereference the result directly, so
// they must ask the right team for one of its own ids.
std::shared_ptr<::Message::Services::Match::MatchReportPlayer> ReportOf(
    const ::Message::Services::Match::RawMatchReportTeam& team, const std::string& id) {
    for (const auto& player : *team.Players) {
        if (player->Identifier == id)
            return player;
    }
    return nullptr;
}

// home and away are the skill given to each player of that team, not scores.
struct SameRow {
    const char* name;
    std::uint32_t seed;
    double home;
    double away;
    std::vector<Command> commands;
};

TEST(MatchEngineTest, SameInputsGiveTheSameEventsScoreAndReport) {
    const std::vector<SameRow> rows{
        {"even teams, no commands", 1, 50, 50, {}},
        {"strong home, no commands", 7, 70, 40, {}},
        {"commands of every kind",
         12,
         55,
         50,
         {{200,
           [](MatchEngine& e) {
               // The answers of these commands are dropped. The row asks that two runs agree, and
               // a refusal would have to be the same in both; which commands are allowed is
               // checked in other tests.
               e.ChangeTactics(true, {{TacticsType::MENTALITY, 4}});
           }},
          {400,
           [](MatchEngine& e) {
               e.ChangePlayers(true, {{"home-p10", "home-p12"}});
           }},
          {500, [](MatchEngine& e) { e.PlayCard(false, "away-card-1"); }},
          {900, [](MatchEngine& e) { e.ChangeFormation(false, TeamFormation::FORMATION_433); }}}},
    };
    for (const auto& row : rows) {
        ManualClock clock(kStart);
        MatchEngine first(MakeSetup(row.seed, row.home, row.away), clock);
        MatchEngine second(MakeSetup(row.seed, row.home, row.away), clock);
        // Play uses Tick, which does not ask the clock, so both engines can share one that stands
        // still.
        Play(first, row.commands);
        Play(second, row.commands);
        EXPECT_EQ(first.Goals(true), second.Goals(true)) << row.name;
        EXPECT_EQ(first.Goals(false), second.Goals(false)) << row.name;
        EXPECT_EQ(Flatten(first), Flatten(second)) << row.name;
        // Guards against a hollow match: two engines that did nothing would also agree.
        EXPECT_GT(first.Events().size(), 100u) << row.name;
    }
    // Another match id of the same world plays another match.
    ManualClock clock(kStart);
    auto other = MakeSetup(1);
    // The world seed stays 1 here, so the match id is the one thing that differs between a and b.
    other.matchId = "match-other";
    MatchEngine a(MakeSetup(1), clock);
    MatchEngine b(other, clock);
    Play(a, {});
    Play(b, {});
    EXPECT_NE(Flatten(a), Flatten(b));
}

TEST(MatchEngineTest, HowOftenTheClockIsReadDoesNotChangeTheMatch) {
    ManualClock clock(kStart);
    MatchEngine alone(MakeSetup(11), clock);
    alone.RunToEnd();
    MatchEngine updated(MakeSetup(11), clock);
    // Uneven steps of 0.05 to 25 seconds, as a busy owner thread reads the clock.
    const std::vector<double> steps{0.05, 0.3, 25, 1, 0.1, 7.77, 0.01, 12};
    for (std::size_t i = 0; !updated.Ended(); ++i) {
        // The clock must move in each round, or the loop would not end. One pass through the steps
        // adds 46.23 seconds; after three passes and seven more steps the sum is 172.92, and the
        // next step of 12 brings it to 184.92, past the 180 of the match, so the 32nd update ends
        // it. A step of 0.05 may bring no tick at all, while one of 25 brings about 250 at once.
        clock.Advance(TimeSpan::FromSeconds(steps[i % steps.size()]));
        updated.Update();
    }
    EXPECT_EQ(Flatten(updated), Flatten(alone));
}

TEST(MatchEngineTest, TheStrongerTeamWinsTheLargerShare) {
    struct Row {
        const char* name;
        double home;
        double away;
    };
    // Each pair is played both ways round, so an advantage of the home side by itself could not
    // pass both rows.
    for (const Row& row : {Row{"strong home", 70, 45}, Row{"strong away", 45, 70}}) {
        int strongWins = 0;
        int weakWins = 0;
        int strongGoals = 0;
        int weakGoals = 0;
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            ManualClock clock(kStart);
            MatchEngine engine(MakeSetup(seed, row.home, row.away), clock);
            engine.RunToEnd();
            const bool strongHome = row.home > row.away;
            const int strong = engine.Goals(strongHome);
            const int weak = engine.Goals(!strongHome);
            strongGoals += strong;
            weakGoals += weak;
            if (strong > weak)
                ++strongWins;
            if (weak > strong)
                ++weakWins;
        }
        // Draws count for neither side. The bound is strict: 18 wins against 9 fail, 19 against 9
        // pass. Thirty seeds make the sample, so a change of the engine's chances can move these
        // counts without any rule being broken.
        EXPECT_GT(strongWins, 2 * weakWins) << row.name;
        EXPECT_GT(strongGoals, weakGoals) << row.name;
    }
}

TEST(MatchEngineTest, TheMatchRunsOnTheClockOverTheRealLength) {
    ManualClock clock(kStart - TimeSpan::FromSeconds(5));
    MatchEngine engine(MakeSetup(3), clock);
    EXPECT_TRUE(engine.Update().empty());  // before the start
    clock.SetUtcNow(kStart + TimeSpan::FromSeconds(1));
    const auto first = engine.Update();
    // One real second is ten ticks, the last of them due at exactly the clock's time, so a tick
    // that falls on the present moment is run.
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first.front().events.front().event, MatchEvent::KICKOFF);
    EXPECT_TRUE(first.front().events.front().isHomeTeam);
    EXPECT_EQ(first.back().positions.size(), 22u);
    // After ten ticks one real second has been played, so the match time equals the scale itself.
    EXPECT_NEAR(first.back().matchSeconds, engine.TimeScale(), 1e-6);
    // The match time with both added times fits the real length.
    EXPECT_NEAR(engine.TimeScale() * 180,
                (90 + engine.AddedMinutes(1) + engine.AddedMinutes(2)) * 60.0, 1e-6);

    // One second past the end: the single update has to play the 1790 ticks left and stop there,
    // not add ten more for the extra second.
    clock.SetUtcNow(kStart + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(1));
    const auto rest = engine.Update();
    ASSERT_FALSE(rest.empty());
    EXPECT_TRUE(engine.Ended());
    ASSERT_TRUE(rest.back().ended.has_value());
    EXPECT_TRUE(engine.Update().empty());
    std::vector<std::int32_t> announced;
    for (const auto& tick : rest) {
        if (tick.additionalMinutes)
            announced.push_back(*tick.additionalMinutes);
        for (const auto& position : tick.positions) {
            // Half the pitch's length and width, measured from its centre, so these bounds hold on
            // both sides.
            EXPECT_LE(std::abs(position.position.x), 52.5F);
            EXPECT_LE(std::abs(position.position.y), 34.0F);
        }
    }
    const auto secondHalf =
        std::find_if(engine.Events().begin(), engine.Events().end(), [](const EngineEvent& event) {
            // Minute 46 belongs to the second half alone, since added time of the first keeps
            // minute 45 and counts in extraTime. The search takes the earliest match, so a later
            // kickoff in that minute would not matter.
            return event.event == MatchEvent::KICKOFF && event.minute == 46;
        });
    ASSERT_NE(secondHalf, engine.Events().end());
    EXPECT_FALSE(secondHalf->isHomeTeam);  // the away team starts the second half
    EXPECT_EQ(announced,
              (std::vector<std::int32_t>{engine.AddedMinutes(1), engine.AddedMinutes(2)}));
    const auto last = engine.Events().back();
    EXPECT_LE(last.minute, 90);
    EXPECT_LE(last.extraTime, engine.AddedMinutes(2));
    // The outcome is told from the home team's side, so more away goals mean LOSS.
    const auto outcome = *rest.back().ended;
    EXPECT_EQ(outcome, engine.Goals(true) > engine.Goals(false)   ? MatchOutcome::WIN
                       : engine.Goals(true) < engine.Goals(false) ? MatchOutcome::LOSS
                                                                  : MatchOutcome::TIE);
}

TEST(MatchEngineTest, TheReportIsWhatTheCompletionProcesses) {
    ManualClock clock(kStart);
    MatchEngine engine(MakeSetup(5, 60, 50), clock);
    EXPECT_EQ(engine.Report(), nullptr);
    engine.RunToEnd();
    const auto report = engine.Report();
    ASSERT_NE(report, nullptr);
    std::string text;
    EXPECT_TRUE(report->Validate(text)) << text;
    EXPECT_EQ(report->TeamHome->Players->size(), 16u);
    // The report holds possession as shares of 1, while HomePossessionPercent runs from 0 to 100.
    EXPECT_NEAR(
        report->TeamHome->Records->BallPossession + report->TeamAway->Records->BallPossession, 1,
        1e-9);
    std::uint32_t homeGoals = 0;
    for (const auto& player : *report->TeamHome->Players)
        homeGoals += player->Records->CountRecord(PlayerRecordType::SHOT_SUCCESS);
    EXPECT_EQ(homeGoals, static_cast<std::uint32_t>(engine.Goals(true)));
    // GamesActiveIn is read after Process, and the loop takes in the bench players too: they count
    // as active in the game without having played.
    report->Process();
    for (const auto& player : *report->TeamHome->Players)
        EXPECT_EQ(player->Records->GamesActiveIn, 1u);
    const auto processed =
        ::Message::Services::Match::ProcessedMatchReportTeam::CreateFrom(*report->TeamHome, {});
    EXPECT_EQ(processed->Players->size(), 16u);
    EXPECT_EQ(processed->Outcome, engine.Goals(true) > engine.Goals(false)   ? MatchOutcome::WIN
                                  : engine.Goals(true) < engine.Goals(false) ? MatchOutcome::LOSS
                                                                             : MatchOutcome::TIE);
}

TEST(MatchEngineTest, ASubstitutionShowsInTheMinutesPerPlayer) {
    ManualClock clock(kStart);
    MatchEngine engine(MakeSetup(9), clock);
    // A third of the real length: the 30th minute or so.
    for (int i = 0; i < 600; ++i) engine.Tick();
    // Taken before the change, because it is the border between the two players: up to here the
    // minutes go to p10, from here to p12. With five added minutes it is 95 / 3, about 31.7.
    const double minute = engine.MatchSecondsElapsed() / 60;
    ASSERT_TRUE(engine.ChangePlayers(true, {{"home-p10", "home-p12"}}));
    EXPECT_EQ(engine.Substitutions(true), 1u);
    const auto& event = engine.Events().back();
    EXPECT_EQ(event.event, MatchEvent::SUBSTITUTION);
    EXPECT_EQ(event.firstPlayer, "home-p10");
    EXPECT_EQ(event.secondPlayer, "home-p12");
    engine.RunToEnd();
    const auto report = engine.Report();
    const auto out = ReportOf(*report->TeamHome, "home-p10");
    const auto in = ReportOf(*report->TeamHome, "home-p12");
    const auto stayed = ReportOf(*report->TeamHome, "home-p13");
    const double total = 90 + engine.AddedMinutes(1) + engine.AddedMinutes(2);
    // A tenth of a minute is six match seconds, about two ticks, which leaves room for rounding at
    // the border but not for a lost stretch of play.
    EXPECT_NEAR(FieldMinutes(*out), minute, 0.1);
    EXPECT_NEAR(BenchMinutes(*in), minute, 0.1);
    EXPECT_NEAR(FieldMinutes(*in), total - minute, 0.1);
    EXPECT_NEAR(FieldMinutes(*ReportOf(*report->TeamHome, "home-p1")), total, 0.1);
    EXPECT_NEAR(BenchMinutes(*stayed), total, 0.1);
    EXPECT_EQ(FieldMinutes(*stayed), 0);
    EXPECT_EQ(out->Records->FinalFormationSlot, FormationSlot::NONE);
    // The player coming in takes over the slot of the one he replaces, here the tenth of kSlots.
    EXPECT_EQ(in->Records->FinalFormationSlot, FormationSlot::CENTER_FORWARD_LEFT);
    // Both tire at the same rate on the field; the one who stayed on the bench not at all.
    EXPECT_NEAR(out->EnergyDifference / FieldMinutes(*out),
                in->EnergyDifference / FieldMinutes(*in), 1e-6);
    EXPECT_LT(in->EnergyDifference, 0);
    EXPECT_EQ(stayed->EnergyDifference, 0);
}

TEST(MatchEngineTest, PlayerChangesAreAllowedWithinTheLimit) {
    using Swaps = std::vector<std::pair<std::string, std::string>>;
    struct Row {
        const char* name;
        std::vector<Swaps> before;  // allowed first
        Swaps swaps;
        bool allowed;
    };
    // A pair is (player leaving, player coming in), and the order decides: a bench player in first
    // place is refused. The five-substitution rows use the default limit of the setup and split
    // the changes over several calls, 2 + 2 + 1 and 3 + 2, so the count has to carry over from
    // call to call.
    const std::vector<Row> rows{
        {"bench for field", {}, {{"home-p2", "home-p12"}}, true},
        {"two field players swap slots", {}, {{"home-p2", "home-p3"}}, true},
        {"field for bench is the wrong way round", {}, {{"home-p12", "home-p2"}}, false},
        {"unknown player", {}, {{"home-p2", "nobody"}}, false},
        {"a player of the other team", {}, {{"home-p2", "away-p12"}}, false},
        {"the same player twice in one change",
         {},
         {{"home-p2", "home-p12"}, {"home-p3", "home-p12"}},
         false},
        {"a substituted player cannot come back",
         {{{"home-p2", "home-p12"}}},
         {{"home-p3", "home-p2"}},
         false},
        {"five substitutions",
         {{{"home-p2", "home-p12"}, {"home-p3", "home-p13"}},
          {{"home-p4", "home-p14"}, {"home-p5", "home-p15"}}},
         {{"home-p6", "home-p16"}},
         true},
        {"after five substitutions field players still swap",
         {{{"home-p2", "home-p12"}, {"home-p3", "home-p13"}, {"home-p4", "home-p14"}},
          {{"home-p5", "home-p15"}, {"home-p6", "home-p16"}}},
         {{"home-p7", "home-p1"}},
         true},
        {"none", {}, {}, false},
    };
    for (const auto& row : rows) {
        ManualClock clock(kStart);
        MatchEngine engine(MakeSetup(2), clock);
        engine.Tick();
        for (const auto& swaps : row.before)
            ASSERT_TRUE(engine.ChangePlayers(true, swaps)) << row.name;
        // Taken after the earlier changes of the row, so the comparison below is about the tested
        // change alone.
        const auto slots = engine.Slots(true);
        EXPECT_EQ(engine.ChangePlayers(true, row.swaps), row.allowed) << row.name;
        if (!row.allowed) {
            EXPECT_EQ(engine.Slots(true), slots)
                << row.name << ": a refused change changes nothing";
        }
    }
    // The limit of the match.
    auto setup = MakeSetup(2);
    setup.maxSubstitutions = 1;
    ManualClock clock(kStart);
    MatchEngine limited(setup, clock);
    // Both swaps would be fine by themselves, but two exceed the limit of one, so the whole call
    // is refused. The next call then succeeds, which shows that the refused one used up no
    // substitution. Changes before the first tick are allowed.
    EXPECT_FALSE(limited.ChangePlayers(true, {{"home-p2", "home-p12"}, {"home-p3", "home-p13"}}));
    EXPECT_TRUE(limited.ChangePlayers(true, {{"home-p2", "home-p12"}}));
    EXPECT_FALSE(limited.ChangePlayers(true, {{"home-p3", "home-p13"}}));
    limited.RunToEnd();
    // Two field players would need no substitution, so the refusal comes from the end of the match
    // and not from the limit.
    EXPECT_FALSE(limited.ChangePlayers(true, {{"home-p3", "home-p4"}}));
}

// Home's share of possession between two ticks, summed over seeds.
double WindowPossession(const std::vector<std::pair<TacticsType, std::uint32_t>>& change) {
    double home = 0;
    double all = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        ManualClock clock(kStart);
        MatchEngine engine(MakeSetup(seed), clock);
        // Roughly minutes 15 to 45 of the first half.
        for (int i = 0; i < 300; ++i) engine.Tick();
        // ChangeTactics refuses an empty list, so the unchanged run has to skip the call.
        if (!change.empty()) {
            // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which does
            // not compile in a function that returns double.
            EXPECT_TRUE(engine.ChangeTactics(true, change));
        }
        // The engine's percentage covers the match so far, so the window is found from home
        // seconds at its two borders. For example, 50 % of 900 seconds is 450 and 53 % of 2400 is
        // 1272; the window then has 822 of 1500 seconds, or 54.8 %. The raw percentage at the end
        // would dilute the effect with the time before the change.
        const double startShare =
            engine.HomePossessionPercent() / 100 * engine.MatchSecondsElapsed();
        const double startTime = engine.MatchSecondsElapsed();
        for (int i = 0; i < 500; ++i) engine.Tick();
        home += engine.HomePossessionPercent() / 100 * engine.MatchSecondsElapsed() - startShare;
        all += engine.MatchSecondsElapsed() - startTime;
    }
    // Dividing the sums weighs each seed by its match time and evens out single matches.
    return home / all;
}

TEST(MatchEngineTest, ATacticChangeShowsInTheNextMinutesPossession) {
    // The same twelve seeds serve the changed runs, so both sides play the same first 300 ticks
    // and differ from the change on.
    const double unchanged = WindowPossession({});
    struct Row {
        const char* name;
        std::vector<std::pair<TacticsType, std::uint32_t>> change;
        bool more;
    };
    const std::vector<Row> rows{
        {"fast and long loses the ball",
         {{TacticsType::PASSING_TEMPO, 2}, {TacticsType::LONG_PASS, 2}},
         false},
        {"slow and short keeps it",
         {{TacticsType::PASSING_TEMPO, 0}, {TacticsType::LONG_PASS, 0}, {TacticsType::PRESSURE, 2}},
         true},
    };
    for (const auto& row : rows) {
        const double changed = WindowPossession(row.change);
        if (row.more) {
            // The margin is two percentage points: with 0.50 unchanged, the changed run must be
            // above 0.52, or below 0.48 in the other direction.
            EXPECT_GT(changed, unchanged + 0.02) << row.name;
        } else {
            EXPECT_LT(changed, unchanged - 0.02) << row.name;
        }
    }
}

TEST(MatchEngineTest, TacticValuesOutsideTheirRangeAreRefused) {
    struct Row {
        const char* name;
        std::vector<std::pair<TacticsType, std::uint32_t>> tactics;
        bool allowed;
    };
    // The ranges differ by tactic: 4 is still good for MENTALITY, 3 is too much for PRESSURE. In
    // the mixed row TACKLE 0 is valid by itself but must not be applied either.
    const std::vector<Row> rows{
        {"mentality 4", {{TacticsType::MENTALITY, 4}}, true},
        {"mentality 5", {{TacticsType::MENTALITY, 5}}, false},
        {"pressure 3", {{TacticsType::PRESSURE, 3}}, false},
        {"one bad value refuses all",
         {{TacticsType::TACKLE, 0}, {TacticsType::LONG_SHOOT, 9}},
         false},
        {"a formation among them",
         {{TacticsType::TEAM_FORMATION, 2}, {TacticsType::TACKLE, 2}},
         true},
        {"none", {}, false},
    };
    for (const auto& row : rows) {
        ManualClock clock(kStart);
        MatchEngine engine(MakeSetup(4), clock);
        const auto before = engine.Tactics(true);
        EXPECT_EQ(engine.ChangeTactics(true, row.tactics), row.allowed) << row.name;
        if (!row.allowed) {
            EXPECT_EQ(engine.Tactics(true), before) << row.name;
        }
    }
    ManualClock clock(kStart);
    MatchEngine engine(MakeSetup(4), clock);
    // Within a tactics list the formation comes as a plain number, and 2 selects FORMATION_433,
    // which then shows in Formation as if ChangeFormation had been called.
    ASSERT_TRUE(engine.ChangeTactics(true, {{TacticsType::TEAM_FORMATION, 2}}));
    EXPECT_EQ(engine.Formation(true), TeamFormation::FORMATION_433);
    engine.RunToEnd();
    EXPECT_TRUE(engine.Report()->TeamHome->ChangedTactics);
    EXPECT_FALSE(engine.Report()->TeamAway->ChangedTactics);
}

TEST(MatchEngineTest, AFormationPreviewLeavesTheEngineAsItIs) {
    ManualClock clock(kStart);
    MatchEngine engine(MakeSetup(6), clock);
    for (int i = 0; i < 50; ++i) engine.Tick();
    const auto slots = engine.Slots(true);
    const auto preview = engine.PreviewFormation(true, TeamFormation::FORMATION_352);
    ASSERT_TRUE(preview.allowed);
    EXPECT_EQ(engine.Slots(true), slots);
    EXPECT_EQ(engine.Formation(true), TeamFormation::FORMATION_442);
    // Only the eleven on the field are placed; the bench has no part in the answer.
    EXPECT_EQ(preview.positions.size(), 11u);
    const auto changed = engine.ChangeFormation(true, TeamFormation::FORMATION_352);
    ASSERT_TRUE(changed.allowed);
    // No tick runs between the preview and the change, so both start from the same players and
    // slots and must give the same placing.
    EXPECT_EQ(changed.positions, preview.positions);
    EXPECT_EQ(engine.Formation(true), TeamFormation::FORMATION_352);
    std::set<FormationSlot> given;
    for (const auto& [id, slot] : changed.positions) given.insert(slot);
    // A set drops duplicates, so eleven entries mean that no two players share a slot.
    EXPECT_EQ(given.size(), 11u);
    // The goalkeeper keeps his slot, which the new formation has too.
    EXPECT_EQ(changed.positions.front(),
              (std::pair<std::string, FormationSlot>{"home-p1", FormationSlot::GOALKEEPER}));
    // A number that names no formation is answered with a refusal, not an exception.
    EXPECT_FALSE(engine.ChangeFormation(true, static_cast<TeamFormation>(999)).allowed);
}

TEST(MatchEngineTest, APlayedCardIsUsedUp) {
    ManualClock clock(kStart);
    MatchEngine engine(MakeSetup(8), clock);
    for (int i = 0; i < 100; ++i) engine.Tick();
    // Levels follow the input order, so index 9 is p10, whom the card affects, and index 0 is the
    // goalkeeper, whom it does not. No tick runs until the second reading, so tiring does not blur
    // the difference.
    const auto before = engine.Levels(true);
    const auto played = engine.PlayCard(true, "home-card-1");
    ASSERT_TRUE(played.allowed);
    EXPECT_EQ(played.affectedPlayers, (std::vector<std::string>{"home-p10", "home-p11"}));
    EXPECT_EQ(played.remainingMinutes, 10);
    EXPECT_EQ(engine.Events().back().event, MatchEvent::MATCH_CARD);
    EXPECT_EQ(engine.Events().back().firstPlayer, "home-card-1");
    const auto after = engine.Levels(true);
    // Energy stops at 1: from 0.85 the boost of 0.2 gives 1, not 1.05.
    EXPECT_NEAR(after[9].energy, std::min(1.0F, before[9].energy + 0.2F), 1e-5);
    EXPECT_EQ(after[0].energy, before[0].energy);
    EXPECT_FALSE(engine.PlayCard(true, "home-card-1").allowed) << "a second play of the same card";
    EXPECT_FALSE(engine.PlayCard(true, "away-card-1").allowed) << "another team's card";
    EXPECT_FALSE(engine.PlayCard(true, "no-card").allowed);
    EXPECT_TRUE(engine.PlayCard(false, "away-card-2").allowed);
    ASSERT_EQ(engine.PlayedCards(true).size(), 1u);
    EXPECT_EQ(engine.PlayedCards(true)[0].first, "home-card-1");
    engine.RunToEnd();
    // This card has not been played yet, so it is the end of the match that refuses it.
    EXPECT_FALSE(engine.PlayCard(true, "home-card-2").allowed) << "after the end";
    const auto report = engine.Report();
    ASSERT_EQ(report->TeamHome->UsedCards->size(), 1u);
    // The refused plays above leave no trace in the report; one entry remains for the one card
    // that was accepted.
    EXPECT_EQ(report->TeamHome->UsedCards->at(0), "home-card-1");
    ASSERT_EQ(report->TeamAway->UsedCards->size(), 1u);
}

TEST(MatchEngineTest, PausesOnlyWhenTheMatchAllowsThem) {
    ManualClock clock(kStart);
    MatchEngine strict(MakeSetup(10), clock);
    EXPECT_FALSE(strict.Pause());
    EXPECT_FALSE(strict.Unpause());

    auto setup = MakeSetup(10);
    setup.allowPause = true;
    MatchEngine engine(setup, clock);
    for (int i = 0; i < 20; ++i) engine.Tick();
    const double matchTime = engine.MatchSecondsElapsed();
    const auto events = engine.Events().size();
    // Unpausing a running match and pausing a paused one are both refused, so a true answer means
    // that the state really changed.
    EXPECT_FALSE(engine.Unpause());
    ASSERT_TRUE(engine.Pause());
    EXPECT_FALSE(engine.Pause());
    for (int i = 0; i < 50; ++i) engine.Tick();
    EXPECT_EQ(engine.MatchSecondsElapsed(), matchTime);
    EXPECT_EQ(engine.Events().size(), events);
    // Paused ticks still count as real time: 20 + 50 ticks of 0.1 seconds make 7, while match time
    // and events stand still.
    EXPECT_NEAR(engine.RealSecondsElapsed(), 7, 1e-9);
    ASSERT_TRUE(engine.Unpause());
    engine.Tick();
    EXPECT_GT(engine.MatchSecondsElapsed(), matchTime);
}

TEST(MatchEngineTest, ASetupWithoutElevenOnTheFieldIsRefused) {
    ManualClock clock(kStart);
    auto setup = MakeSetup(1);
    // One defender on the bench leaves ten on the field; the home team is complete, so the away
    // team is checked too.
    setup.away.players[3].slot = FormationSlot::BENCH;
    EXPECT_THROW(MatchEngine(setup, clock), std::invalid_argument);
    // A fresh setup with both teams complete, so the length of 0 is the one reason left to refuse
    // it.
    auto timeless = MakeSetup(1);
    timeless.realMinutes = 0;
    EXPECT_THROW(MatchEngine(timeless, clock), std::invalid_argument);
}

}  // namespace
}  // namespace tools::local_service::match
