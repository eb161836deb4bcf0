// The figures over a team's players, as tables of squads served by the
// loopback team and player services: averages of the line-up, skills and
// their average over the best players, the time to full energy, injury and
// academy counts, and the win and match streaks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/player/data/player_manager.h"
#include "client_data/team/data/team_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/team/team.h"
#include "network/core/status/request_status_code.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/request_answers.h"
#include "testing/http/service_double.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/squad.h"
#include "testing/random/scripted_draws.h"

namespace client_data::team::data::test {
namespace {

using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using test_kit::player_data::FIELD;
using test_kit::player_data::Member;
using ::testing::ElementsAre;
using ::testing::Pair;
using Slot = ::Enum::Services::Player::FormationSlot;
using Outcome = ::Enum::Services::Match::MatchOutcome;

// The table rows below name only these two slots; a member with no slot given counts as a field
// player, as the expected averages show.
constexpr auto BENCH = Slot::BENCH;
constexpr auto OUT = Slot::NONE;

// Both numbers are what the tests vary: `bestPlayers` is how many players the average skill may
// count, `streakLength` how many outcomes a bot's streak gets. The skill tests leave the length at
// 0 because they draw no streak.
std::shared_ptr<const ::Config::TeamConfig> TeamConfigWith(std::uint32_t bestPlayers, std::uint32_t streakLength = 0) {
    // The nested skill values are a separate object behind a pointer, so they have to be made
    // before the count can be written into them.
    auto config = std::make_shared<::Config::TeamConfig>();
    config->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    config->AverageSkill->BestPlayers = bestPlayers;
    config->MatchStreakLength = streakLength;
    return config;
}

class TeamFiguresTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        // The seasons have to be answered before the league document is read below, because that
        // read fetches what is set up here.
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        // Held from now on: the validity of every team store reads it at once.
        ASSERT_TRUE(::Config::LeagueConfig::Get().Get().first.IsSuccess());
    }

    // Team `name` with `members`, served and not yet read.
    std::shared_ptr<TeamData> Squad(std::string_view name, const std::vector<Member>& members, bool bot = false,
                                    const std::vector<Outcome>& streak = {}) {
        const std::string id = Id(name);
        // The served players get the ids `id`-p0, `id`-p1 and so on in list order. The expected
        // keys and request paths in the tests are built from that pattern, so a change of it has
        // to be made in both places.
        test_kit::player_data::ServeSquad(service, id, members, bot, streak);
        return TeamManager::Teams()->GetOrCreate(id);
    }

    const TeamData::PlayerConfigs playerConfig{test_kit::player_data::SquadPlayerConfig()};
    // The identity simulator leaves a player's energy as it is. The effective average therefore
    // has to equal the plain one in the rows below, 0.75 and 0.75 for the squad with field
    // players.
    const TeamData::EnergyConfigs energyConfig{test_kit::player_data::SquadPlayerConfig(),
                                               test_kit::player_data::IdentityEnergySimulator()};
};

using test_kit::client_data::Code;

// ---------------------------------------------------------------------------
// Averages of the line-up.

TEST_F(TeamFiguresTest, AveragesCountTheFieldSlotsAndMoraleTheBenchToo) {
    // Energy and effective energy are expected over the field players alone, morale over the field
    // and the bench together.
    struct Row {
        const char* name;
        std::vector<Member> members;
        float energy;
        float effective;
        float morale;
    };
    // In the last row energy is (0.5 + 0.75 + 1.0) / 3 = 0.75, without the bench's 0.1, and morale
    // is (3 * 0.5 + 1.0) / 4 = 0.625. With nobody to count an average is 1.0, not 0: the first row
    // has no field player, so its energy is 1.0, while its morale is the bench's 0.4 and the 0.9
    // of the player who is out is left aside.
    const std::vector<Row> rows{
        {"all on the bench or out", {{.slot = BENCH, .energy = 0.2, .morale = 0.4}, {.slot = OUT, .energy = 0.3, .morale = 0.9}},
         1.0f, 1.0f, 0.4f},
        {"no players", {}, 1.0f, 1.0f, 1.0f},
        {"three in the field and one on the bench",
         {{.energy = 0.5, .morale = 0.5}, {.energy = 0.75, .morale = 0.5}, {.energy = 1.0, .morale = 0.5},
          {.slot = BENCH, .energy = 0.1, .morale = 1.0}},
         0.75f, 0.75f, 0.625f},
    };
    // The counter gives each row a team id of its own, so that no row reads the squad cached for
    // an earlier one. It also fixes that the third row is `t2`, which the check after the loop
    // needs.
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto team = Squad("t" + std::to_string(index++), row.members);
        const auto [energyStatus, energy] = team->GetAverageEnergy(playerConfig).Get();
        EXPECT_TRUE(energyStatus.IsSuccess());
        EXPECT_FLOAT_EQ(energy, row.energy);
        const auto [effectiveStatus, effective] = team->GetAverageEffectiveEnergy(energyConfig).Get();
        EXPECT_TRUE(effectiveStatus.IsSuccess());
        EXPECT_FLOAT_EQ(effective, row.effective);
        const auto [moraleStatus, morale] = team->GetAverageMorale().Get();
        EXPECT_TRUE(moraleStatus.IsSuccess());
        EXPECT_FLOAT_EQ(morale, row.morale);
    }
    // A bulk read of the third row's records would ask for these four ids in this order. No such
    // call means that all three averages worked on the records that came with the list.
    EXPECT_EQ(Calls(test_kit::player_data::GetPlayerPath({Id("t2") + "-p0", Id("t2") + "-p1", Id("t2") + "-p2",
                                                           Id("t2") + "-p3"})),
              0u)
        << "the owner's list brought the records";
}

TEST_F(TeamFiguresTest, AFailedPlayerListGivesItsStatusAndZeroValues) {
    const std::string id = Id("t1");
    // Only the list of the owner's players fails here. Each figure has to pass on that 503 and
    // must not treat the unread list as an empty squad.
    service.Route(test_kit::player_data::GetPlayerByOwnerPath(id), Reply{.status = 503});
    const auto team = TeamManager::Teams()->GetOrCreate(id);
    const TeamData::SkillConfigs skillConfig(test_kit::player_data::SquadPlayerConfig(), TeamConfigWith(3));

    // The value is 0.0 on a failure, whereas a squad without players gives 1.0 with success, so
    // the two cases stay apart in the value as well as in the status.
    EXPECT_EQ(team->GetAverageEnergy(playerConfig).Get(), std::pair(RequestStatus::FromCode(RequestStatusCode(503)), 0.0f));
    EXPECT_EQ(Code(team->GetAverageMorale().Get().first), 503);
    EXPECT_EQ(team->GetAverageMorale().Get().second, 0.0f);
    const auto [skillsStatus, skills] = team->GetPlayerSkills(skillConfig).Get();
    EXPECT_EQ(Code(skillsStatus), 503);
    // A failed read gives no skill list at all, while an empty squad gives an empty one. Code that
    // uses the list has to look at the status or the pointer first.
    EXPECT_EQ(skills, nullptr);
    const auto [averageStatus, average] = team->GetAverageSkill(skillConfig).Get();
    EXPECT_EQ(Code(averageStatus), 503);
    EXPECT_EQ(average.AchievedSkill(), 0);
    EXPECT_EQ(team->GetAverageFloatSkill(skillConfig).Get().second, 0.0f);
    const auto [toFullStatus, toFull] = team->GetTimeToMaxEnergy(playerConfig).Get();
    EXPECT_EQ(Code(toFullStatus), 503);
    // The duration is zero on a failure and the smallest one for an empty squad, so neither may be
    // read as a squad at full energy without a look at the status.
    EXPECT_EQ(toFull, TimeSpan::Zero());
}

// ---------------------------------------------------------------------------
// Skills.

TEST_F(TeamFiguresTest, TheAverageSkillCountsTheBestPlayersWholeSkills) {
    // `achieved` and `progress` are the quotient and the remainder of the best players' summed
    // whole skills divided by `steps`. `steps` is the number of players counted: `bestPlayers`, or
    // the squad's size when that is smaller, and 1 for an empty squad.
    struct Row {
        const char* name;
        std::uint32_t bestPlayers;
        std::vector<double> skills;
        std::vector<std::int32_t> wholeSkills;
        std::int32_t achieved;
        std::int32_t progress;
        std::int32_t steps;
        float floatSkill;
    };
    // The parentheses matter: they make ten elements of 50.0, where braces would make the two
    // elements 10 and 50. With the 61 the sum is 561, which is 11 * 51 with nothing left over.
    std::vector<double> eleven(10, 50.0);
    eleven.push_back(61);
    // For 81, 70 and 90 the sum is 241, so 80 is achieved with 1 of 3 steps done, and the float
    // average keeps 241 / 3. In the tie both players count as 70, so the first in the list is
    // taken and the float is its 70.9. In the last row the sum stops at 2147483647, which halves
    // to 1073741823 with 1 left over, while the float average is not cut and stays 3e9.
    const std::vector<Row> rows{
        {"the best three of four", 3, {80, 70, 90, 60}, {80, 70, 90, 60}, 80, 0, 3, 80.0f},
        {"a remainder of one", 3, {81, 70, 90}, {81, 70, 90}, 80, 1, 3, 241.0f / 3},
        {"eighteen best of eleven", 18, eleven, std::vector<std::int32_t>(eleven.begin(), eleven.end()), 51, 0, 11,
         561.0f / 11},
        {"no players", 3, {}, {}, 0, 0, 1, 0.0f},
        {"a fraction counts whole, and in full as a float", 1, {79.9}, {79}, 79, 0, 1, 79.9f},
        {"whole skills choose the best, in list order on a tie", 1, {70.9, 70.2}, {70, 70}, 70, 0, 1, 70.9f},
        // Each whole skill and their sum held at the top of the range.
        {"skills beyond the 32-bit range saturate", 2, {3e9, 3e9}, {INT32_MAX, INT32_MAX}, INT32_MAX / 2, 1, 2, 3e9f},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Member> members;
        for (const double skill : row.skills) members.push_back({.skill = skill});
        const auto team = Squad("t" + std::to_string(index++), members);
        // The limit of best players differs from row to row, so the configuration is built inside
        // the loop.
        const TeamData::SkillConfigs config(test_kit::player_data::SquadPlayerConfig(), TeamConfigWith(row.bestPlayers));

        const auto [skillsStatus, skills] = team->GetPlayerSkills(config).Get();
        EXPECT_TRUE(skillsStatus.IsSuccess());
        ASSERT_NE(skills, nullptr);
        // The sizes have to agree before the loop below indexes the expected skills by the
        // position in the returned list. A failed ASSERT leaves the whole test, so the rows after
        // it do not run.
        ASSERT_EQ(skills->size(), row.wholeSkills.size());
        for (std::size_t i = 0; i < skills->size(); ++i) {
            // The list holds every player in list order, not just the best: the first row counts
            // three players and still expects four entries.
            EXPECT_EQ((*skills)[i], (TeamData::PlayerSkill{team->Key() + "-p" + std::to_string(i), row.wholeSkills[i]}));
        }
        const auto [averageStatus, average] = team->GetAverageSkill(config).Get();
        EXPECT_TRUE(averageStatus.IsSuccess());
        EXPECT_EQ(average.AchievedSkill(), row.achieved);
        EXPECT_EQ(average.ProgressToNextSkill(), row.progress);
        EXPECT_EQ(average.StepsRequiredForSkillup(), row.steps);
        // The float average keeps the fractions, yet it covers the players chosen by their whole
        // skills. That is why 79.9 stays 79.9 here while the average above gives 79.
        const auto [floatStatus, floatSkill] = team->GetAverageFloatSkill(config).Get();
        EXPECT_TRUE(floatStatus.IsSuccess());
        EXPECT_FLOAT_EQ(floatSkill, row.floatSkill);
    }
}

// ---------------------------------------------------------------------------
// Full energy.

TEST_F(TeamFiguresTest, TheTimeToFullEnergyIsTheLongestOfAnyPlayer) {
    // The player at 0.5 lacks the most energy and sets the 12 hours although he is out of the
    // line-up, so no slot is left out of this figure. The player at 1.0 adds nothing.
    const auto team = Squad("t1", {{.energy = 0.75}, {.slot = OUT, .energy = 0.5}, {.energy = 1.0}});
    EXPECT_EQ(team->GetTimeToMaxEnergy(playerConfig).Get(), std::pair(RequestStatus::SUCCESS, TimeSpan::FromHours(12)));
    // An empty squad is a success, and its result is neither zero nor a failure. Code that shows
    // the duration has to allow for this value.
    EXPECT_EQ(Squad("t2", {})->GetTimeToMaxEnergy(playerConfig).Get(),
              std::pair(RequestStatus::SUCCESS, TimeSpan::MinValue()))
        << "no players: the smallest duration";
}

// ---------------------------------------------------------------------------
// Counts.

TEST_F(TeamFiguresTest, InjuriesCountBySlotAndTheDaysLeftRoundUp) {
    // The players differ in slot, time left and academy mark, so that each count below gets a
    // different part of the squad. The fourth one is healthy and in the field and must not raise
    // any injury count.
    const auto team = Squad("t1", {
                                      {.slot = BENCH, .injuryLeft = TimeSpan::FromHours(36)},
                                      {.injuryLeft = TimeSpan::FromHours(36)},
                                      {.injuryLeft = TimeSpan::FromHours(24)},
                                      {},
                                      {.slot = OUT, .injuryLeft = TimeSpan::FromHours(1), .academy = true},
                                      {.slot = BENCH, .academy = true},
                                  });
    // Four players are injured in all. Without the one who is out three remain, and without the
    // one on the bench two, so each count is a part of the one before it.
    EXPECT_EQ(team->GetInjuryCount().Get(), std::pair(RequestStatus::SUCCESS, 4));
    EXPECT_EQ(team->GetInjuryCountInLineupWithBench().Get(), std::pair(RequestStatus::SUCCESS, 3));
    EXPECT_EQ(team->GetInjuryCountInActiveLineup().Get(), std::pair(RequestStatus::SUCCESS, 2));
    // Each player's days are rounded up before they are added: 2 + 1 = 3. Rounding the sum of 60
    // hours would give 3 as well, so this row does not tell the two ways apart.
    EXPECT_EQ(team->GetInjuryAndInjuryDaysCount().Get(), TeamData::InjuriesAndDays(RequestStatus::SUCCESS, 2, 3))
        << "36 hours count 2 days, 24 hours 1; the bench and the players out count none";
    // The academy count looks at neither slot nor health: one of the two is injured and out, the
    // other healthy and on the bench.
    EXPECT_EQ(team->GetAcademyPlayerCount().Get(), std::pair(RequestStatus::SUCCESS, 2));
}

TEST_F(TeamFiguresTest, AListThatCannotBeReadCountsNothingWithItsStatus) {
    struct Row {
        const char* name;
        bool listFails;  // else the bulk read of the records fails
    };
    int index = 0;
    // Both rows have to end alike: the same status and zero counts, whichever of the two reads
    // fails.
    for (const Row row : {Row{"the owner's list fails", true}, Row{"the records' bulk read fails", false}}) {
        SCOPED_TRACE(row.name);
        const std::string id = Id("t" + std::to_string(index++));
        const std::vector<std::string> players{id + "-p0"};
        if (row.listFails) {
            service.Route(test_kit::player_data::GetPlayerByOwnerPath(id), Reply{.status = 503});
        } else {
            // Listed without records' validity: the ids only, then a failing read of the records.
            auto listed = test_kit::player_data::MemberRecord(players[0], id, {.injuryLeft = TimeSpan::FromHours(1)});
            // The player in the list has an hour of injury left, so a count taken from this record
            // would give 1 and not the expected 0.
            service.Route(test_kit::player_data::GetPlayerByOwnerPath(id), test_kit::player_data::Answer(std::vector{listed}));
            service.Route(test_kit::player_data::GetPlayerPath(players), Reply{.status = 503});
        }
        const auto team = TeamManager::Teams()->GetOrCreate(id);
        if (!row.listFails) {
            // The list has to be read with success before the record is dropped; otherwise the
            // counts would fail on the list and the second row would repeat the first.
            ASSERT_TRUE(team->Players()->GetItemsAsync(false, false).Get().first.IsSuccess());
            // Dropping the record that came with the list forces the counts to ask for it again,
            // and that request meets the 503 set up above.
            player::data::PlayerManager::Players()->GetOrCreate(players[0])->ClearCache();
        }
        EXPECT_EQ(team->GetInjuryCount().Get(), std::pair(RequestStatus::FromCode(RequestStatusCode(503)), 0));
        EXPECT_EQ(team->GetInjuryCountInLineupWithBench().Get().second, 0);
        EXPECT_EQ(team->GetInjuryCountInActiveLineup().Get().second, 0);
        EXPECT_EQ(team->GetAcademyPlayerCount().Get().second, 0);
        const auto [status, injured, days] = team->GetInjuryAndInjuryDaysCount().Get();
        EXPECT_EQ(Code(status), 503);
        EXPECT_EQ(injured, 0);
        EXPECT_EQ(days, 0);
    }
}

// ---------------------------------------------------------------------------
// Streaks.

TEST_F(TeamFiguresTest, ABotsStreakIsDrawnOnEveryCallAndARealTeamsIsStored) {
    // A streak length of 3 means three draws for each call on the bot, so the two calls below use
    // up the six scripted numbers.
    const TeamData::TeamConfigs config(TeamConfigWith(3, 3));
    // The bot's stored streak is a single LOSS, so a result of three outcomes cannot be mistaken
    // for it.
    const auto bot = Squad("bot", {}, true, {Outcome::LOSS});
    const auto real = Squad("real", {}, false, {Outcome::LOSS, Outcome::WIN, Outcome::LOSS});
    // Stored first and their validity computed (on the pool), so the streak
    // reads answer on this thread, where the scripted draws are.
    ASSERT_TRUE(bot->HasResponseAsync().Get().IsSuccess());
    ASSERT_TRUE(real->HasResponseAsync().Get().IsSuccess());
    test_kit::cache::DrainDefaultPool();
    {
        // The draws map 0 to WIN, 1 to LOSS and 2 to TIE. The first call takes 0, 2, 1 and the
        // second 1, 1, 0, which gives the two streaks expected below.
        test_kit::random::ScriptedDraws draws({}, {0, 2, 1, 1, 1, 0});
        const auto [first, drawn] = bot->GetMatchStreak(config).Get();
        EXPECT_TRUE(first.IsSuccess());
        EXPECT_THAT(*drawn, ElementsAre(Outcome::WIN, Outcome::TIE, Outcome::LOSS)) << "not the stored streak";
        EXPECT_THAT(*bot->GetMatchStreak(config).Get().second, ElementsAre(Outcome::LOSS, Outcome::LOSS, Outcome::WIN))
            << "drawn anew";
        // With no number left over, the two calls made six draws together; a streak kept from the
        // first call would leave three.
        EXPECT_TRUE(draws.Exhausted());
        using Range = std::pair<std::int64_t, std::int64_t>;
        // Each draw has to ask for the range that covers the three outcomes. The scripted numbers
        // alone would not show a wrong range.
        for (const Range& range : draws.Ranges()) EXPECT_EQ(range, Range(0, 3));
    }
    // The real team gives back its stored outcomes in their stored order, with no scripted draws
    // in place any more.
    EXPECT_THAT(*real->GetMatchStreak(config).Get().second, ElementsAre(Outcome::LOSS, Outcome::WIN, Outcome::LOSS));

    service.Route(test_kit::player_data::GetTeamPath({Id("failing")}), Reply{.status = 503});
    const auto [status, none] = TeamManager::Teams()->GetOrCreate(Id("failing"))->GetMatchStreak(config).Get();
    EXPECT_EQ(Code(status), 503);
    // On a failed read the streak is an empty list and not null, unlike the skill list, so it can
    // be walked without a check of the pointer.
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

TEST_F(TeamFiguresTest, TheWinStreakIsTheStoredOneAndZeroOnAFailedRead) {
    auto record = test_kit::player_data::Team(Id("t1"), "One");
    record->Timestamp = network::core::time::ServerTime::UtcNow();
    // A value other than zero keeps the stored streak apart from the 0 that a failed read gives.
    record->WinStreak = 4;
    service.Route(test_kit::player_data::GetTeamPath({Id("t1")}), test_kit::player_data::Answer(std::vector{record}));
    EXPECT_EQ(TeamManager::Teams()->GetOrCreate(Id("t1"))->GetWinStreak().Get(), std::pair(RequestStatus::SUCCESS, 4));
    service.Route(test_kit::player_data::GetTeamPath({Id("t2")}), Reply{.status = 503});
    const auto [status, streak] = TeamManager::Teams()->GetOrCreate(Id("t2"))->GetWinStreak().Get();
    EXPECT_EQ(Code(status), 503);
    EXPECT_EQ(streak, 0);
}

}  // namespace
}  // namespace client_data::team::data::test
