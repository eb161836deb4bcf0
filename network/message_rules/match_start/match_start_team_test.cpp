// One side of the start record built from fetched requests: team and player
// choice, trophy bonuses, bot values, modifiers and the requests it adds;
// the earnings request and its multiplier.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "network/core/requests/request_group.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/match_start/match_start_test_support.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
#include "testing/random/scripted_draws.h"

namespace Message::Services::Match {
namespace {

using namespace test_support;
using ::common::logging::LogLevel;
using ::network::core::requests::RequestGroup;
using ::network::core::time::ServerTime;
using ::platform::time::DateTime;
using ::platform::time::DateTimeKind;
using ::platform::time::TimeSpan;
using ::test_kit::logging::LogCapture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Nationality = ::Enum::Services::Player::Nationality;
using Sided = ::Enum::Services::Player::SidedPlayingPosition;
using U = std::vector<std::uint32_t>;
namespace TE = MatchStartTeamExtensions;

// Each test adjusts the documents, records and counts held by the fixture, calls Side to build one
// team's start record through TE::Create, and checks the result. Team, players and most modifiers
// are there when Create returns, while earnings and recent challenge results come from requests
// placed in the group, so tests that need them call SendGroup after Side. MatchEarningsTest reuses
// the fixture but sends the earnings request directly, and the last test checks the multiplier
// without a fixture. The captured log and the server clock offset are process-wide state, which
// the fixture's constructor and destructor reset.
class MatchStartTeamTest : public ::testing::Test {
protected:
    // Several tests compare the complete list of captured warnings or errors, so a line left
    // behind by an earlier test would make them fail.
    MatchStartTeamTest() { LogCapture::Instance().Clear(); }
    // The inactivity test moves the server clock a day ahead. Left in place, that offset would
    // shift what later tests read from the server clock, such as the partial income interval.
    ~MatchStartTeamTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // The side of `info` against `other`, from these answers; `group`
    // receives its requests.
    std::shared_ptr<MatchStartTeam> Side(const TeamInfo& info, const TeamInfo& other, MatchType type = MatchType::LEAGUE,
                                         bool home = true, std::optional<DateTime> now = kNow) {
        // The configuration, answers and count functions are built anew from the fixture's fields
        // on each call, so a test must edit those fields before calling Side. An unset clubs field
        // passes a null club request, which is a different case from a club request that failed.
        return TE::Create(docs.Config(), docs.Config2(), home, info, other, type, Sent(teams), Sent(players),
                          clubs ? Sent(*clubs, clubStatus) : nullptr, Sent(accounts), *group, counts.Wins(),
                          counts.Partial(), counts.Challenge(), now);
    }
    // The side's requests sent, with their follow-ups.
    void SendGroup() { group->SendAsync().Get(); }

    // Must be declared before useClock, which refers to it: members are built in this order and
    // destroyed in reverse, so the override ends while the clock still exists.
    platform::time::ManualClock clock{kNow};
    platform::time::ScopedClockOverride useClock{clock};
    Documents docs;
    Counts counts;
    std::vector<std::shared_ptr<Team::TeamResponse>> teams{TeamRecord("t1"), TeamRecord("t2")};
    std::vector<std::shared_ptr<Player::PlayerResponse>> players{PlayerRecord("p1", "t1"), PlayerRecord("p2", "t2")};
    // Holds a value by default, so a plain Side call adds an earnings request. Setting it to
    // nullopt stands for no club request at all.
    std::optional<std::vector<std::shared_ptr<Club::ClubResponse>>> clubs =
        std::vector<std::shared_ptr<Club::ClubResponse>>{ClubRecord("t1"), ClubRecord("t2")};
    RequestStatus clubStatus = RequestStatus::SUCCESS;
    // Empty by default, so a side has no inactivity modifier and no cluster identifier unless the
    // test adds an account.
    std::vector<std::shared_ptr<GameAccount::GameAccountResponse>> accounts;
    // Requests collect here across Side calls. Tests that build a side per loop pass install a new
    // group, so that counts and sends cover that pass only.
    std::shared_ptr<RequestGroup> group = std::make_shared<RequestGroup>();
    const std::shared_ptr<TeamInfo> t1 = Info("t1");
    const std::shared_ptr<TeamInfo> t2 = Info("t2");
    // Has the same identifier as t2 and differs by the bot flag, so t2's team and player records
    // serve both the user and the bot variant.
    const std::shared_ptr<TeamInfo> bot = Info("t2", true);
};

// ---- team and players ----

TEST_F(MatchStartTeamTest, TheTeamIsTheFirstAnswerOfItsIdentifierAndMustBeThere) {
    // A second record with the same identifier but a different address. The pointer comparison
    // below then shows which of the two was chosen, which comparing identifiers could not.
    auto second = TeamRecord("t1");
    teams.push_back(second);
    EXPECT_EQ(Side(*t1, *t2)->Team, teams[0]);
    // A try block rather than a plain throw check, because the message is compared too. The
    // ADD_FAILURE is needed, since without it a call that does not throw would pass unnoticed.
    try {
        Side(*Info("t9"), *t2);
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Team t9 is missing from the team responses");
    }
}

TEST_F(MatchStartTeamTest, PlayersOfTheOwnerAndOutsidePlayersWithMatchesLeft) {
    // Builds a player owned by t1 that also carries an external identifier and a number of matches
    // left, the two values that decide whether an outside player may still play.
    const auto outside = [](const std::string& id, std::optional<std::string> external, std::int32_t left) {
        auto player = PlayerRecord(id, "t1");
        player->ExternalId = std::move(external);
        player->MatchesLeft = left;
        return player;
    };
    // p2 falls out because it belongs to t2, and p3 because it is an outside player with 0 matches
    // left, while p4 still has 2. The null entry is skipped. p6 has no external identifier, so its
    // -1 matches left does not matter.
    players = {PlayerRecord("p1", "t1"),          PlayerRecord("p2", "t2"),  outside("p3", "x3", 0),
               outside("p4", "x4", 2),            outside("p5", "", 0),      nullptr,
               outside("p6", std::nullopt, -1)};
    const auto side = Side(*t1, *t2);
    std::vector<std::string> ids;
    for (const auto& player : *side->Players) ids.push_back(*player->Identifier);
    EXPECT_THAT(ids, ElementsAre("p1", "p4", "p5", "p6"));
    EXPECT_EQ((*side->Players)[0], players[0]);  // the fetched records themselves
}

// ---- trophy bonuses ----

TEST_F(MatchStartTeamTest, TrophyBonuses) {
    using ME = ::Message::Services::Team::TrophyEffect;
    struct Case {
        const char* name;
        // Receives the fresh documents and team of its case, so trophies are defined and handed
        // out after the reset in the loop below.
        std::function<void(Documents&, Team::TeamResponse&)> setUp;
        double speed;
        double stamina;
    };
    const auto holding = [](Team::TeamResponse& team, std::vector<std::shared_ptr<Team::TrophyData>> trophies) {
        team.Trophies = Vec(std::move(trophies));
    };
    // Players start with SPEED 50 and STAMINA 40, so the expected numbers are these plus the
    // bonus. Within one trophy the largest effect on a skill counts: 3 and 5 give 55, not 58.
    // Across trophies the bonuses are summed: 3 and 3 give 56.
    const std::vector<Case> cases = {
        {"the largest effect on a skill within a trophy",
         [&](Documents& d, Team::TeamResponse& t) {
             d.Define("a", {Effect(SkillType::SPEED, 3), Effect(SkillType::SPEED, 5)});
             holding(t, {TrophyRecord("a")});
         },
         55, 40},
        {"bonuses of trophies add up",
         [&](Documents& d, Team::TeamResponse& t) {
             d.Define("a", {Effect(SkillType::SPEED, 3)});
             d.Define("b", {Effect(SkillType::SPEED, 3)});
             holding(t, {TrophyRecord("a"), TrophyRecord("b")});
         },
         56, 40},
        {"a negative effect never lowers",
         [&](Documents& d, Team::TeamResponse& t) {
             d.Define("a", {Effect(SkillType::SPEED, -2), Effect(SkillType::STAMINA, 0)});
             holding(t, {TrophyRecord("a")});
         },
         50, 40},
        {"all skills, with a larger effect on one",
         [&](Documents& d, Team::TeamResponse& t) {
             // With AllSkills set the effect is not tied to the skill it names: STAMINA rises by 2
             // to 42. SPEED gets the larger of 2 and 5, not their sum, and ends at 55.
             auto all = Effect(SkillType::SHOOTING, 2);
             all->AllSkills = true;
             d.Define("a", {all, Effect(SkillType::SPEED, 5)});
             holding(t, {TrophyRecord("a")});
         },
         55, 42},
        {"a skill the player lacks",
         [&](Documents& d, Team::TeamResponse& t) {
             d.Define("a", {Effect(SkillType::SHOOTING, 9)});
             holding(t, {TrophyRecord("a")});
         },
         50, 40},
        {"overrides replace the definition's effects",
         [&](Documents& d, Team::TeamResponse& t) {
             d.Define("a", {Effect(SkillType::SPEED, 5)});
             auto trophy = TrophyRecord("a");
             // With an override on STAMINA alone, the definition's 5 on SPEED is dropped rather
             // than merged, so SPEED stays at 50 and STAMINA becomes 41.
             trophy->EffectOverrides = Vec<std::shared_ptr<ME>>({EffectOn<ME>(SkillType::STAMINA, 1)});
             holding(t, {trophy});
         },
         50, 41},
        {"an empty override list keeps the definition's effects",
         [&](Documents& d, Team::TeamResponse& t) {
             d.Define("a", {Effect(SkillType::SPEED, 5)});
             auto trophy = TrophyRecord("a");
             trophy->EffectOverrides = Vec<std::shared_ptr<ME>>({});
             holding(t, {trophy});
         },
         55, 40},
        {"an unknown trophy gives nothing",
         [&](Documents& d, Team::TeamResponse& t) {
             d.Define("a", {Effect(SkillType::SPEED, 5)});
             // Neither a trophy without a definition nor a null entry in the list stops the side
             // from being built.
             holding(t, {TrophyRecord("zz"), nullptr});
         },
         50, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Documents, team and players are all renewed for each case. Side adds the bonuses to the
        // fetched player records themselves, so reused records would carry the bonus of one case
        // into the next.
        docs = Documents();
        teams = {TeamRecord("t1")};
        players = {PlayerRecord("p1", "t1"), PlayerRecord("p2", "t1")};
        c.setUp(docs, *teams[0]);
        const auto side = Side(*t1, *t2);
        // Both players are checked, since a team's trophies must raise each of them by the same
        // amount and not just the first.
        for (const auto& player : *side->Players) {
            EXPECT_EQ(SkillOf(*player, SkillType::SPEED), c.speed);
            EXPECT_EQ(SkillOf(*player, SkillType::STAMINA), c.stamina);
        }
    }
}

TEST_F(MatchStartTeamTest, TrophyFiltersByPositionAndNationalityPerPlayer) {
    using ::test_kit::rules::SkillsForAverages;
    // Under the one-skill document the forward's good positions are the
    // centre forward and the centre attacking midfielder; the defender's
    // are at the back.
    auto forward = PlayerRecord("fw", "t1");
    forward->MainPlayingPosition = ::Enum::Services::Player::PlayingPosition::CENTER_FORWARD;
    forward->Skills = SkillsForAverages({70, 68, 66, 60, 59, 50, 40, 30, 20, 10});
    forward->Nationality = Nationality::ENGLAND;
    forward->PreferredSide = ::Enum::Services::Player::SidePreference::BOTH;
    auto defender = PlayerRecord("df", "t1");
    defender->MainPlayingPosition = ::Enum::Services::Player::PlayingPosition::CENTER_BACK;
    defender->Skills = SkillsForAverages({10, 10, 10, 10, 10, 40, 70, 40, 10, 10});
    defender->Nationality = Nationality::SCOTLAND;
    defender->PreferredSide = ::Enum::Services::Player::SidePreference::BOTH;
    players = {forward, defender};
    auto scots = Effect(SkillType::STRENGTH, 6);
    // UseNationality turns the filter on, so the effect reaches the Scottish defender, 10 + 6 =
    // 16, and leaves the English forward's STRENGTH at 68.
    scots->UseNationality = true;
    scots->Nationality = Nationality::SCOTLAND;
    docs.Define("a", {scots});
    teams[0]->Trophies = Vec<std::shared_ptr<Team::TrophyData>>({TrophyRecord("a")});
    // The returned side is not needed, because the bonuses are written into the forward and
    // defender records that the test still holds.
    Side(*t1, *t2);
    // SkillsForAverages gives skill p (SPEED is 1, STRENGTH 2, ...) at position p.
    EXPECT_EQ(SkillOf(*forward, SkillType::STRENGTH), 68);
    EXPECT_EQ(SkillOf(*defender, SkillType::STRENGTH), 16);
    // A position effect on a skill the forward has.
    docs.Define("b", {[&] {
        // Built by a lambda called on the spot, so the effect's fields can be set inside the
        // initializer list.
        auto e = Effect(SkillType::SPEED, 4);
        e->UsePosition = true;
        e->Position = Sided::CENTER_FORWARD;
        return e;
    }()});
    // Replaces trophy a rather than adding to it. The records keep the STRENGTH bonus from the
    // first call, which is why only SPEED is compared from here on.
    teams[0]->Trophies = Vec<std::shared_ptr<Team::TrophyData>>({TrophyRecord("b")});
    Side(*t1, *t2);
    // Centre forward is among the forward's good positions, so 70 + 4 = 74. The defender's good
    // positions are at the back, so its SPEED stays at 10.
    EXPECT_EQ(SkillOf(*forward, SkillType::SPEED), 74);
    EXPECT_EQ(SkillOf(*defender, SkillType::SPEED), 10);
}

// ---- bots, accounts and modifiers ----

TEST_F(MatchStartTeamTest, BotPlayersGetStartEnergyAndMoraleAndTheBotModifier) {
    players = {PlayerRecord("p1", "t2"), PlayerRecord("p2", "t2")};
    accounts = {AccountRecord("t2", false, kNow - TimeSpan::FromDays(4))};
    // Two draws per player, energy first and then morale, so the order of the values matters.
    // Energy runs from 0.5 up to 1: the draw 0.5 gives 0.75 and the draw 0 gives 0.5. Morale runs
    // from 0.2 up to 0.6: the draw 0.25 gives 0.3.
    test_kit::random::ScriptedDraws draws({0.5, 0.25, 0, 0.999});
    const auto side = Side(*bot, *t1);
    EXPECT_EQ((*side->Players)[0]->Energy, static_cast<float>(0.75));
    EXPECT_EQ((*side->Players)[0]->Morale, static_cast<float>((0.6 - 0.2) * 0.25 + 0.2));
    EXPECT_EQ((*side->Players)[1]->Energy, static_cast<float>(0.5));
    EXPECT_EQ((*side->Players)[1]->Morale, static_cast<float>((0.6 - 0.2) * 0.999 + 0.2));
    // No scripted value may be left over, which shows that both players took an energy and a
    // morale draw.
    EXPECT_TRUE(draws.Exhausted());
    EXPECT_EQ(side->BotSkillModifier, static_cast<float>(0.3));
    // A bot reads no account.
    EXPECT_EQ(side->InactiveUserSkillModifier, 0);
    EXPECT_EQ(side->SimulatorClusterId, std::nullopt);
    EXPECT_EQ(side->TrainingSkillModifier, 0);
}

TEST_F(MatchStartTeamTest, InactivityFromTheAccountOnTheServerClock) {
    // The account of t2 comes first and is not inactive, so the result is right only if the
    // account is looked up by identifier. For t1, 36 hours are 1.5 days, and at 0.5 a day that
    // makes 0.75.
    accounts = {AccountRecord("t2", false, kNow), AccountRecord("t1", true, kNow - TimeSpan::FromHours(36), "eu-2")};
    auto side = Side(*t1, *t2);
    EXPECT_EQ(side->InactiveUserSkillModifier, static_cast<float>(0.75));
    EXPECT_EQ(side->SimulatorClusterId, "eu-2");
    EXPECT_EQ(side->BotSkillModifier, 0);
    // Without a time given: the server clock, here a day ahead of the machine's.
    ServerTime::SetServerOffset(TimeSpan::FromDays(1));
    // The offset makes the account 36 + 24 = 60 hours old, or 2.5 days, hence 1.25.
    side = Side(*t1, *t2, MatchType::LEAGUE, true, std::nullopt);
    EXPECT_EQ(side->InactiveUserSkillModifier, static_cast<float>(1.25));
    // Without an account, or from a failed answer: nothing.
    accounts.clear();
    side = Side(*t1, *t2);
    EXPECT_EQ(side->InactiveUserSkillModifier, 0);
    EXPECT_EQ(side->SimulatorClusterId, std::nullopt);
    // Calls Create directly, because Side has no way to give the accounts answer a failed status.
    // The record in it is two days old and would give a modifier if it were read.
    const auto failed = TE::Create(docs.Config(), docs.Config2(), true, *t1, *t2, MatchType::LEAGUE, Sent(teams),
                                   Sent(players), nullptr,
                                   Sent<GameAccount::GameAccountResponse>(
                                       {AccountRecord("t1", false, kNow - TimeSpan::FromDays(2))}, RequestStatus::FAIL),
                                   *group, counts.Wins(), counts.Partial(), counts.Challenge(), kNow);
    EXPECT_EQ(failed->InactiveUserSkillModifier, 0);
    EXPECT_EQ(failed->SimulatorClusterId, std::nullopt);
}

TEST_F(MatchStartTeamTest, TrainingsOfTheSeniorTeamInTheCurrentCycle) {
    using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;
    // Builds a session that took place the given time before kNow.
    const auto session = [](TimeSpan before, Target target) {
        return New<Club::TrainingSessionSnapshot>([&](auto& s) {
            s.Timestamp = kNow - before;
            s.TargetType = target;
        });
    };
    // Daily cycles: this one began at midnight, 8.5 hours ago. The walk
    // stops at the first older session.
    (*clubs)[0]->TrainingFacility->TrainingHistory = Vec<std::shared_ptr<Club::TrainingSessionSnapshot>>({
        session(TimeSpan::FromHours(1), Target::TEAM_SENIORS),
        session(TimeSpan::FromHours(2), Target::PLAYER),
        session(TimeSpan::FromHours(3), Target::TEAM_JUNIORS),
        session(TimeSpan::FromHours(8), Target::TEAM_SENIORS),
        session(TimeSpan::FromHours(9), Target::TEAM_SENIORS),
        session(TimeSpan::FromHours(1), Target::TEAM_SENIORS),
    });
    // Only the sessions 1 and 8 hours ago count, at 0.01 each. The one 9 hours ago lies before
    // midnight and ends the walk, so the last entry is not reached although it is recent. Walking
    // on past the old session would give 0.03.
    EXPECT_EQ(Side(*t1, *t2)->TrainingSkillModifier, static_cast<float>(0.02));
    // A bot earns from the user's club but trains nothing.
    EXPECT_EQ(Side(*bot, *t1)->TrainingSkillModifier, 0);
    EXPECT_EQ(Side(*t2, *t1)->TrainingSkillModifier, 0);  // no history
}

TEST_F(MatchStartTeamTest, ChallengeResultsOnlyForAUserAgainstABot) {
    struct Case {
        const char* name;
        MatchType type;
        bool userVsBot;
        bool asked;
    };
    for (const Case& c : std::vector<Case>{{"challenge against a bot", MatchType::CHALLENGE, true, true},
                                           {"challenge against a user", MatchType::CHALLENGE, false, false},
                                           {"league against a bot", MatchType::LEAGUE, true, false}}) {
        SCOPED_TRACE(c.name);
        counts.calls.clear();
        group = std::make_shared<RequestGroup>();
        const auto side = Side(*t1, c.userVsBot ? *bot : *t2, c.type);
        SendGroup();
        // The challenge count is asked while the side is being built, so it comes first in the
        // list. The size check guards the index, and in the other cases the first call is the wins
        // count of the earnings request.
        EXPECT_EQ(counts.calls.size() > 0 && counts.calls[0] == "challenge t1 5", c.asked);
        EXPECT_EQ(side->RecentMatchResultsSkillModifier, c.asked ? static_cast<float>(0.4) : 0);
    }
    // The bot itself never asks.
    counts.calls.clear();
    group = std::make_shared<RequestGroup>();
    Side(*bot, *t1, MatchType::CHALLENGE);
    SendGroup();
    // The wins count belongs to the bot's earnings request, so a bot side still sends something,
    // just no challenge question.
    EXPECT_THAT(counts.calls, ElementsAre("wins t2 10"));
}

TEST_F(MatchStartTeamTest, ChallengeResultsFailingKeepTheModifier) {
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed" : "no value");
        // Cleared for each pass, so that exactly one warning is expected in both. A failed answer
        // and a successful one without a value must be treated alike.
        LogCapture::Instance().Clear();
        counts.challengeStatus = failed ? RequestStatus::FAIL : RequestStatus::SUCCESS;
        counts.challenge = std::nullopt;
        group = std::make_shared<RequestGroup>();
        const auto side = Side(*t1, *bot, MatchType::CHALLENGE);
        SendGroup();
        EXPECT_EQ(side->RecentMatchResultsSkillModifier, 0);
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING),
                    ElementsAre("Couldn't get recent challenge results for t1"));
    }
}

// ---- the requests a side adds ----

TEST_F(MatchStartTeamTest, EarningsThenChallengeResultsAreAddedAndTheirFollowUpsFillTheSide) {
    const auto side = Side(*t1, *bot, MatchType::CHALLENGE);
    // One request for the earnings, as t1's club is in the answer, and one for the challenge
    // results, as a user meets a bot in a challenge.
    ASSERT_EQ(group->Count(), 2);
    EXPECT_THAT(counts.calls, ElementsAre("challenge t1 5"));  // the earnings ask when sent
    // The side is handed out before its requests are sent. Their follow-ups later write into this
    // same object, so callers must not read the earnings before the group has finished.
    EXPECT_EQ(side->Earnings, nullptr);
    SendGroup();
    EXPECT_THAT(counts.calls, ElementsAre("challenge t1 5", "wins t1 10"));
    ASSERT_NE(side->Earnings, nullptr);
    EXPECT_EQ(side->Earnings->TotalTicketsSold, 300u);  // ATTENDANCE_ONLY at home
    EXPECT_EQ(side->Earnings->TotalEarnedCash, 0u);
    EXPECT_EQ(side->RecentMatchResultsSkillModifier, static_cast<float>(0.4));
}

TEST_F(MatchStartTeamTest, WithoutAUsableClubAnswerNoEarnings) {
    // A failed club answer, or none: nothing is added.
    for (const bool failed : {true, false}) {
        group = std::make_shared<RequestGroup>();
        clubStatus = failed ? RequestStatus::FAIL : RequestStatus::SUCCESS;
        // The second pass removes the club request altogether, while the first keeps the records
        // but marks the answer as failed.
        if (!failed) clubs = std::nullopt;
        Side(*t1, *t2);
        EXPECT_EQ(group->Count(), 0);
    }
    // A user's club missing from a successful answer: a request without
    // earnings, the warning, no training modifier.
    clubs = std::vector<std::shared_ptr<Club::ClubResponse>>{ClubRecord("t2")};
    clubStatus = RequestStatus::SUCCESS;
    group = std::make_shared<RequestGroup>();
    const auto side = Side(*t1, *t2);
    // A request is added even though the club is missing, unlike with a failed answer. It
    // completes without earnings and never asks for the wins count.
    ASSERT_EQ(group->Count(), 1);
    SendGroup();
    EXPECT_EQ(side->Earnings, nullptr);
    EXPECT_EQ(side->TrainingSkillModifier, 0);
    EXPECT_THAT(counts.calls, IsEmpty());
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING),
                ElementsAre("Club of team t1 is missing when starting match simulation"));
}

TEST_F(MatchStartTeamTest, ABotEarnsFromItsOpponentsClubWithItsOwnTeam) {
    clubs = std::vector<std::shared_ptr<Club::ClubResponse>>{ClubRecord("t1")};  // only the user's
    const auto side = Side(*bot, *t1);
    SendGroup();
    // The wins are counted for t2, the bot's own team, although the club supplying arena and
    // prices is that of t1.
    EXPECT_THAT(counts.calls, ElementsAre("wins t2 10"));
    ASSERT_NE(side->Earnings, nullptr);
    EXPECT_EQ(side->Earnings->TotalEarnedCash, 3000u);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), IsEmpty());
}

TEST_F(MatchStartTeamTest, AFailingEarningsRequestIsLoggedAndLeavesNoEarnings) {
    // Must be set before Side, which reads the documents when it builds the configuration.
    docs.match->MatchFinish->PartialIncome->IntervalMinutes = 0;
    const auto side = Side(*t1, *t2, MatchType::CHALLENGE, false);  // PARTIAL_INCOME away
    SendGroup();
    EXPECT_EQ(side->Earnings, nullptr);
    EXPECT_EQ(group->Code(), RequestStatus::FAIL);
    const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
    // Two lines in this order: first the cause, raised inside the request, then the follow-up's
    // line naming the team and the status.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("Interval must be > 0 seconds"));
    EXPECT_EQ(errors[1], "Failed to calculate match earnings for team 't1': " + RequestStatus::FAIL.ToString());
}

// ---- earnings ----

class MatchEarningsTest : public MatchStartTeamTest {
protected:
    // The earnings of t1 by its club t1 and the answer of the request.
    std::pair<RequestStatus, std::shared_ptr<Club::MatchEarnings>> Earnings(MatchType type, bool home) {
        // Built on each call, so a test can change the documents between two calls. The local
        // stays alive until Get returns, so it outlasts the request that was given it.
        const EarningsConfig config = docs.Config();
        return TE::CalculateMatchEarnings(config, home, team, club, type, counts.Wins(), counts.Partial())
            ->SendUnwrapAsync()
            .Get();
    }

    // Handed to the calculation directly rather than looked up in answers, so tests can set either
    // to null or edit it in place.
    std::shared_ptr<Team::TeamResponse> team = TeamRecord("t1");
    std::shared_ptr<Club::ClubResponse> club = ClubRecord("t1");
};

TEST_F(MatchEarningsTest, EachIncomeType) {
    struct Case {
        const char* name;
        MatchType type;
        bool home;
        std::vector<std::string> calls;
        std::uint32_t tickets;
        std::uint32_t cash;
    };
    // 3 wins of 10 sell 300 tickets; 5 of 10 matches in the interval make
    // the multiplier 1, none make it 2.
    const std::vector<Case> cases = {
        {"full income", MatchType::LEAGUE, true, {"wins t1 10"}, 300, 3000},
        {"attendance only", MatchType::CHALLENGE, true, {"wins t1 10"}, 300, 0},
        {"partial income", MatchType::CHALLENGE, false, {"wins t1 10", "partial t1"}, 300, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counts.calls.clear();
        const auto [status, earnings] = Earnings(c.type, c.home);
        EXPECT_EQ(status, RequestStatus::SUCCESS);
        EXPECT_EQ(counts.calls, c.calls);
        ASSERT_NE(earnings, nullptr);
        EXPECT_EQ(earnings->TotalTicketsSold, c.tickets);
        EXPECT_EQ(earnings->TotalTicketsMax, 1000u);
        // Tickets and cash are split over three capacity groups, of which only the first has seats
        // here.
        EXPECT_EQ(*earnings->TicketsSold, (U{c.tickets, 0, 0}));
        EXPECT_EQ(earnings->TotalEarnedCash, c.cash);
        EXPECT_EQ(*earnings->CapacityEarnedCash, (U{c.cash, 0, 0}));
        EXPECT_EQ(*earnings->RevenueEarnedCash, (U{0, 0, 0, 0, 0}));
    }
    // The interval is the current hour on the server clock.
    EXPECT_EQ(counts.partialFrom, DateTime::FromCivil(2025, 6, 1, 8, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(counts.partialTo, DateTime::FromCivil(2025, 6, 1, 9, 0, 0, 0, DateTimeKind::Utc));
    // No matches in the interval double the income: 3000 x 2 = 6000.
    counts.partial = 0;
    EXPECT_EQ(Earnings(MatchType::CHALLENGE, false).second->TotalEarnedCash, 6000u);
}

TEST_F(MatchEarningsTest, NoIncomeEntryTeamOrClubGivesNoneAtOnce) {
    // A league match away has no income entry. That is a success with a null record, not a
    // failure, and the same holds for a match type outside the known values and for a null club or
    // team. No count is asked in any of these cases.
    const auto [status, earnings] = Earnings(MatchType::LEAGUE, false);
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    EXPECT_EQ(earnings, nullptr);
    EXPECT_EQ(Earnings(static_cast<MatchType>(7), true).second, nullptr);
    club = nullptr;
    EXPECT_EQ(Earnings(MatchType::LEAGUE, true).second, nullptr);
    club = ClubRecord("t1");
    team = nullptr;
    EXPECT_EQ(Earnings(MatchType::LEAGUE, true).second, nullptr);
    EXPECT_THAT(counts.calls, IsEmpty());
}

TEST_F(MatchEarningsTest, TheWinsCount) {
    struct Case {
        const char* name;
        std::uint32_t matchCount;
        RequestStatus status;
        std::optional<std::int32_t> wins;
        std::string call;
        std::uint32_t tickets;
    };
    // The wins are divided by the match count asked for, so a count of 0 is raised to 1, and 1 win
    // of 1 fills all 1000 seats. When the answer is unusable half the seats are sold: the failed
    // answer carries 3 wins, but 500 are expected rather than 300.
    const std::vector<Case> cases = {
        {"a match count of 0 asks for 1", 0, RequestStatus::SUCCESS, 1, "wins t1 1", 1000},
        {"a failed count is half", 10, RequestStatus::FAIL, 3, "wins t1 10", 500},
        {"a count without value is half", 10, RequestStatus::SUCCESS, std::nullopt, "wins t1 10", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counts.calls.clear();
        docs.club->ArenaFacility->Happiness->MatchCount = c.matchCount;
        counts.winsStatus = c.status;
        counts.wins = c.wins;
        const auto [status, earnings] = Earnings(MatchType::LEAGUE, true);
        EXPECT_THAT(counts.calls, ElementsAre(c.call));
        ASSERT_NE(earnings, nullptr);
        EXPECT_EQ(earnings->TotalTicketsSold, c.tickets);
    }
}

TEST_F(MatchEarningsTest, APartialCountFailingCountsHalfTheMaximum) {
    counts.partialStatus = RequestStatus::FAIL;
    // If the value of the failed answer were used, 0 matches would double the income to 6000. The
    // fallback of half the maximum keeps the multiplier at 1.
    counts.partial = 0;
    EXPECT_EQ(Earnings(MatchType::CHALLENGE, false).second->TotalEarnedCash, 3000u);  // 5 of 10: x 1
    // The exponent is applied to the remaining share: 2 x 0.5^2 = 0.5, so 3000 becomes 1500.
    docs.match->MatchFinish->PartialIncome->ExpFuncExp = 2;                            // x 0.5
    EXPECT_EQ(Earnings(MatchType::CHALLENGE, false).second->TotalEarnedCash, 1500u);
}

TEST_F(MatchEarningsTest, AZeroIntervalFailsTheRequestOnly) {
    docs.match->MatchFinish->PartialIncome->IntervalMinutes = 0;
    const auto [status, earnings] = Earnings(MatchType::CHALLENGE, false);
    // The error surfaces as a status instead of being thrown out of Get. It arises after the wins
    // count and before the partial count, which is therefore never asked.
    EXPECT_EQ(status, RequestStatus::FAIL);
    EXPECT_EQ(earnings, nullptr);
    EXPECT_THAT(counts.calls, ElementsAre("wins t1 10"));
    // Other income types never build the interval.
    EXPECT_EQ(Earnings(MatchType::LEAGUE, true).first, RequestStatus::SUCCESS);
}

TEST_F(MatchEarningsTest, ATeamWithoutLeagueEarnsTheZeroRecord) {
    // Unlike a missing team or club, a missing league still yields a record, filled with zeros, so
    // callers cannot take a non-null record as a sign that something was earned.
    team->League = nullptr;
    const auto [status, earnings] = Earnings(MatchType::LEAGUE, true);
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    ASSERT_NE(earnings, nullptr);
    EXPECT_EQ(earnings->TotalEarnedCash, 0u);
    EXPECT_EQ(*earnings->TicketsSold, (U{0, 0, 0}));
}

TEST(MatchCountMultiplier, OverTheRange) {
    struct Case {
        std::uint32_t max;
        double exponent;
        std::int64_t count;
        double expected;
    };
    // The values follow 2 x (1 - count / max)^exponent with the share kept between 0 and 1. So 12
    // of 10 gives 0, -3 counts as 0 and gives 2, and the largest 64-bit count must not overflow.
    // With max 0 and exponent 0 the power 0^0 is 1, which leaves the base 2.
    const std::vector<Case> cases = {
        {10, 1, 0, 2},  {10, 1, 5, 1}, {10, 1, 12, 0}, {10, 1, -3, 2},   {10, 2, 5, 0.5},
        {10, 1, std::numeric_limits<std::int64_t>::max(), 0},
        // MatchCountMax 0: the share is 1, so 0 for a positive exponent.
        {0, 1, 0, 0},   {0, 1, 4, 0},  {0, 0, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " of " << c.max << " ^" << c.exponent);
        ::Config::ExponentialMatchCountInterval config;
        config.MatchCountMax = c.max;
        config.ExpFuncBase = 2;
        config.ExpFuncExp = c.exponent;
        EXPECT_DOUBLE_EQ(TE::CalculateExponentialMatchCountIntervalMultiplier(config, c.count), c.expected);
    }
}

}  // namespace
}  // namespace Message::Services::Match
