// The summary requests end to end: on the headless loop with its manual
// clock, the server clock three hours ahead, through the request frame
// against the loopback match service and the real match routing, the
// documents served by the configuration double. This run's "home" beat
// "away" in each finished match; the user plays home unless a test signs in
// otherwise.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/requests/match_request_fixture.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_sections.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/squad.h"
#include "testing/records/record_makers.h"

namespace client_data::match::requests::test {
namespace {

namespace md = test_kit::match_data;
namespace M = ::Message::Services::Match;
namespace P = ::Message::Services::Player;
using cache::MatchManager;
using cache::MatchResponse;
using network::core::status::RequestStatus;
using platform::time::TimeSpan;
using records::MatchResultDataContainer;
using records::MatchResultTeamDataContainer;
using records::MatchSummaryEventDataContainer;
using team::containers::TeamJerseyDataContainer;
using test_kit::client_data::CallbackRecorder;
using test_kit::client_data::Code;
using test_kit::client_data::Listed;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::records::Slot;
using test_kit::records::SlotTime;
using ::testing::ElementsAre;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using RecordType = ::Enum::Services::Player::PlayerRecordType;
using S = MatchSummaryRequests;
using Guid = S::Id;

std::shared_ptr<::Message::Services::Team::JerseyData> Jersey(std::string primary, std::string secondary,
                                                             std::string tertiary) {
    auto jersey = std::make_shared<::Message::Services::Team::JerseyData>();
    jersey->PrimaryColor = std::move(primary);
    jersey->SecondaryColor = std::move(secondary);
    jersey->TertiaryColor = std::move(tertiary);
    return jersey;
}

std::vector<std::string> Colours(const TeamJerseyDataContainer& jersey) {
    return {jersey.PrimaryColor.value_or("-"), jersey.SecondaryColor.value_or("-"), jersey.TertiaryColor.value_or("-")};
}

class MatchSummaryRequestsTest : public MatchRequestTest {
protected:
    void SetUp() override {
        MatchRequestTest::SetUp();
        ClearDocuments();
        callbacks::MyIdentifier::Set(Id("home"));
    }
    void TearDown() override {
        MatchRequestTest::TearDown();
        ClearDocuments();
    }
    static void ClearDocuments() {
        ::Config::PlayerConfig::Clear();
        ::Config::TeamConfig::Clear();
        ::Config::ChallengeConfig::Clear();
        ::Config::SimulatorSharedConfig::Clear();
    }

    // A finished match of `type` won 2:1 by home, its start with both team
    // records (the away jersey red like the home one) and a result of two
    // events.
    std::shared_ptr<MatchResponse> Finished(std::string_view name, MatchType type = MatchType::LEAGUE) {
        auto match = Between(name, "home", "away", MatchState::RECEIVED_RESULT, -TimeSpan::FromHours(1), type);
        auto home = test_kit::player_data::Team(Id("home"), "Home FC");
        home->Jersey = Jersey("ff0000", "ffffff", "000000");
        auto away = test_kit::player_data::Team(Id("away"), "Away FC");
        away->Jersey = Jersey("fe0000", "000000", "0000ff");
        match->MatchStart = md::Start(home, away);
        match->MatchResult = md::Score(Id("home"), 2, Id("away"), 1);
        match->MatchResult->Events = test_kit::messages::Vec(std::vector<md::EventPtr>{
            md::Event(MatchEvent::GOAL, 12, "p1", true), md::Event(MatchEvent::YELLOW_CARD, 40, "q1", false)});
        return match;
    }
    std::shared_ptr<M::ChallengeData> ChallengeOf(std::string id, ChallengeType type) {
        auto data = std::make_shared<M::ChallengeData>();
        data->Challenge = std::make_shared<M::Challenge>();
        data->Challenge->Identifier = std::move(id);
        data->Challenge->Type = type;
        return data;
    }
};

// ---------------------------------------------------------------------------
// Match-level facts.

TEST_F(MatchSummaryRequestsTest, TypeChallengeAndCupFactsOverLeagueChallengeCupFakeAndFailedMatches) {
    Serve({Finished("league")});
    auto blitz = Finished("blitz", MatchType::CHALLENGE);
    blitz->Challenge = ChallengeOf("b1", ChallengeType::BLITZ);
    Serve({blitz});
    auto cup = Finished("cup", MatchType::CHALLENGE);
    cup->Challenge = ChallengeOf("c1", ChallengeType::CUP);
    cup->Challenge->Cup = std::make_shared<M::CupChallengeData>();
    cup->Challenge->Cup->CupRoundIndex = 0;
    Serve({cup});
    // Not a well-formed fake id: read as a plain match id.
    Serve({Finished("FAKEMATCH")});
    const Guid failed = Failing("failed");

    struct Case {
        Guid match;
        int typeCode;
        MatchType type;
        int challengeTypeCode;
        ChallengeType challengeType;
        int cupCode;
        std::int32_t cupRound;
        int idCode;
        Guid challengeId;
    };
    const std::vector<Case> cases = {
        {Id("league"), 200, MatchType::LEAGUE, 800, ChallengeType::BLITZ, 800, 0, 800, std::nullopt},
        {Id("blitz"), 200, MatchType::CHALLENGE, 200, ChallengeType::BLITZ, 800, 0, 200, "b1"},
        {Id("cup"), 200, MatchType::CHALLENGE, 200, ChallengeType::CUP, 200, 1, 200, "c1"},
        {Id("FAKEMATCH"), 200, MatchType::LEAGUE, 800, ChallengeType::BLITZ, 800, 0, 800, std::nullopt},
        {failed, FAILED, MatchType::LEAGUE, FAILED, ChallengeType::BLITZ, FAILED, 0, 800, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match.value_or("-"));
        const auto [typeStatus, type] =
            Ask<MatchType>("RequestGetMatchType", [&](auto callback) { S::RequestGetMatchType(c.match, callback); });
        EXPECT_EQ(Code(typeStatus), c.typeCode);
        EXPECT_EQ(type, c.type);
        const auto [challengeStatus, challengeType] = Ask<ChallengeType>(
            "RequestGetChallengeTypeOfMatch", [&](auto callback) { S::RequestGetChallengeTypeOfMatch(c.match, callback); });
        EXPECT_EQ(Code(challengeStatus), c.challengeTypeCode);
        EXPECT_EQ(challengeType, c.challengeType);
        const auto [cupStatus, round] = Ask<std::int32_t>(
            "RequestGetCupRoundOfMatch", [&](auto callback) { S::RequestGetCupRoundOfMatch(c.match, callback); });
        EXPECT_EQ(Code(cupStatus), c.cupCode);
        EXPECT_EQ(round, c.cupRound);
        const auto [idStatus, challengeId] =
            Ask<Guid>("RequestMatchChallengeID", [&](auto callback) { S::RequestMatchChallengeID(c.match, callback); });
        EXPECT_EQ(Code(idStatus), c.idCode);
        EXPECT_EQ(challengeId, c.challengeId);
    }
}

// ---------------------------------------------------------------------------
// Results.

TEST_F(MatchSummaryRequestsTest, TheResultsComeFromTheStartAndResultWithEachTeamByIdHomeFirst) {
    Serve({Finished("league")});
    Serve({Finished("FAKEMATCH")});
    auto quiet = Finished("quiet");
    quiet->MatchResult->Events = nullptr;
    Serve({quiet});

    for (const std::string_view name : {"league", "FAKEMATCH"}) {
        SCOPED_TRACE(name);
        const auto [status, result] = Ask<MatchResultDataContainer>(
            "RequestGetMatchResult", [&](auto callback) { S::RequestGetMatchResult(Id(name), callback); });
        EXPECT_EQ(Code(status), 200);
        EXPECT_EQ(result.IsFakeMatch(), name == "FAKEMATCH");
        EXPECT_EQ(result.TeamHome().Name(), "Home FC");
        EXPECT_EQ(result.TeamAway().Identifier(), Id("away"));
        EXPECT_EQ(result.Events().size(), 2u);
    }

    struct Case {
        Guid team;
        int code;
        Guid identifier;
        Guid name;
    };
    for (const Case& c : std::vector<Case>{{Id("home"), 200, Id("home"), "Home FC"},
                                           {Id("away"), 200, Id("away"), "Away FC"},
                                           {Id("stranger"), 704, std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.team.value_or("-"));
        const auto [status, result] = Ask<MatchResultTeamDataContainer>(
            "RequestGetTeamResult", [&](auto callback) { S::RequestGetTeamResult(c.team, Id("league"), callback); });
        EXPECT_EQ(Code(status), c.code);
        EXPECT_EQ(result.Identifier(), c.identifier);
        EXPECT_EQ(result.Name(), c.name);
    }

    // The user playing away still gets home first; My is the user's own side.
    callbacks::MyIdentifier::Set(Id("away"));
    const auto [bothStatus, both] = Ask<S::TeamResults>(
        "RequestGetTeamResults", [&](auto callback) { S::RequestGetTeamResults(Id("league"), callback); });
    EXPECT_EQ(Code(bothStatus), 200);
    ASSERT_EQ(Listed(both).size(), 2u);
    EXPECT_EQ((*both)[0].Identifier(), Id("home"));
    EXPECT_EQ((*both)[1].Identifier(), Id("away"));
    const auto [myStatus, mine] = Ask<MatchResultTeamDataContainer>(
        "RequestGetTeamResult", [&](auto callback) { S::RequestGetMyResult(Id("league"), callback); });
    EXPECT_EQ(Code(myStatus), 200);
    EXPECT_EQ(mine.Identifier(), Id("away"));

    const auto [eventsStatus, events] =
        Ask<S::Events>("RequestGetMatchEvents", [&](auto callback) { S::RequestGetMatchEvents(Id("league"), callback); });
    EXPECT_EQ(Code(eventsStatus), 200);
    ASSERT_EQ(Listed(events).size(), 2u);
    EXPECT_EQ((*events)[0].MatchEvent(), MatchEvent::GOAL);
    EXPECT_EQ((*events)[0].TimeStamp(), 12);
    EXPECT_TRUE((*events)[0].IsHomeTeam());
    EXPECT_EQ((*events)[1].EventPlayer(), "q1");
    const auto [quietStatus, none] =
        Ask<S::Events>("RequestGetMatchEvents", [&](auto callback) { S::RequestGetMatchEvents(Id("quiet"), callback); });
    EXPECT_EQ(Code(quietStatus), 200);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

TEST_F(MatchSummaryRequestsTest, TheResultRequestsAnswer401WithDefaultsWhileNobodyIsSignedIn) {
    callbacks::MyIdentifier::Clear();
    const Guid match = Id("league");
    const auto [result, resultValue] =
        Ask<MatchResultDataContainer>("RequestGetMatchResult", [&](auto cb) { S::RequestGetMatchResult(match, cb); });
    EXPECT_EQ(Code(result), 401);
    EXPECT_FALSE(resultValue.IsFakeMatch());
    const auto [team, teamValue] = Ask<MatchResultTeamDataContainer>(
        "RequestGetTeamResult", [&](auto cb) { S::RequestGetTeamResult(Id("home"), match, cb); });
    EXPECT_EQ(Code(team), 401);
    EXPECT_EQ(teamValue.Identifier(), std::nullopt);
    const auto [both, bothValue] =
        Ask<S::TeamResults>("RequestGetTeamResults", [&](auto cb) { S::RequestGetTeamResults(match, cb); });
    EXPECT_EQ(Code(both), 401);
    EXPECT_EQ(bothValue, nullptr);
    const auto [events, eventsValue] =
        Ask<S::Events>("RequestGetMatchEvents", [&](auto cb) { S::RequestGetMatchEvents(match, cb); });
    EXPECT_EQ(Code(events), 401);
    EXPECT_EQ(eventsValue, nullptr);
    const auto [mine, mineValue] =
        Ask<MatchResultTeamDataContainer>("My", [&](auto cb) { S::RequestGetMyResult(match, cb); });
    EXPECT_EQ(Code(mine), 401);
    EXPECT_EQ(service.RequestCount(), 0u) << "nothing read";
}

// ---------------------------------------------------------------------------
// Jerseys and the regularity of the ball updates.

TEST_F(MatchSummaryRequestsTest, TheJerseysAreTheHomeOneThenWhatTheAwayTeamWearsAgainstIt) {
    auto clash = Finished("clash");
    Serve({clash});
    auto apart = Finished("apart");
    apart->MatchStart->TeamAway->Team->Jersey = Jersey("0000ff", "ffff00", "00ff00");
    Serve({apart});

    const auto [status, jerseys] =
        Ask<S::Jerseys>("RequestGetMatchJerseys", [&](auto callback) { S::RequestGetMatchJerseys(Id("clash"), callback); });
    EXPECT_EQ(Code(status), 200);
    ASSERT_EQ(Listed(jerseys).size(), 2u);
    EXPECT_THAT(Colours((*jerseys)[0]), ElementsAre("ff0000", "ffffff", "000000"));
    EXPECT_THAT(Colours((*jerseys)[1]), ElementsAre("0000ff", "000000", "fe0000")) << "the alternative";

    const auto [apartStatus, own] =
        Ask<S::Jerseys>("RequestGetMatchJerseys", [&](auto callback) { S::RequestGetMatchJerseys(Id("apart"), callback); });
    EXPECT_EQ(Code(apartStatus), 200);
    ASSERT_EQ(Listed(own).size(), 2u);
    EXPECT_THAT(Colours((*own)[1]), ElementsAre("0000ff", "ffff00", "00ff00")) << "its own";

    const auto [failedStatus, none] = Ask<S::Jerseys>(
        "RequestGetMatchJerseys", [&](auto callback) { S::RequestGetMatchJerseys(Failing("failed"), callback); });
    EXPECT_EQ(Code(failedStatus), FAILED);
    EXPECT_EQ(none, nullptr);
}

TEST_F(MatchSummaryRequestsTest, TheRegularityIsCompiledFromTrackedArrivalsAnd704ForAMatchNotWatched) {
    auto shared = std::make_shared<::Config::SimulatorSharedConfigResponse>();
    shared->Tickrate->SimulatorManagerTickrate = 50;
    shared->Tickrate->TicksUntilPositionUpdate = 5;
    config.Answer<::Config::SimulatorSharedConfig>(shared);
    // Ten updates a second: two on time, then one a second late.
    const auto watched = MatchManager::Matches()->GetOrCreate(Id("watched"));
    for (const double gap : {0.0, 0.1, 0.1, 1.3}) {
        Clock().Advance(TimeSpan::FromSeconds(gap));
        watched->GetPositionUpdateTracker().Add();
    }
    using Figures = records::PositionUpdatesResultDataContainer;
    const auto [status, figures] = Ask<Figures>(
        "RequestPositionUpdatesResult", [&](auto callback) { S::RequestPositionUpdatesResult(Id("watched"), callback); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(figures.SumNormalUpdates(), 2);
    EXPECT_EQ(figures.SumAbnormalUpdates(), 1);

    const auto [unwatched, empty] = Ask<Figures>(
        "RequestPositionUpdatesResult", [&](auto callback) { S::RequestPositionUpdatesResult(Id("unwatched"), callback); });
    EXPECT_EQ(Code(unwatched), 704);
    EXPECT_EQ(empty.SumNormalUpdates(), 0);
    EXPECT_EQ(service.RequestCount(), 0u) << "no match read";
}

// ---------------------------------------------------------------------------
// Team outcomes.

class TeamOutcomeRequestsTest : public MatchSummaryRequestsTest {
protected:
    // Home's report: three players, the first two on the pitch and one left
    // on the bench; energy -0.05, -0.064 and 0, morale 0.1, 0.2 and 0; injury
    // records of 1, 1 and 2; MVP "p1"; two cards; tactics changed.
    std::shared_ptr<MatchResponse> Reported(std::string_view name) {
        auto match = Finished(name);
        auto report = test_kit::records::ProcessedReport(
            {{{RecordType::INJURY, 1}}, {{RecordType::INJURY, 1}, {RecordType::INJURY, 2}}, {}}, {}, MatchOutcome::WIN);
        report->Identifier = Id("home");
        report->MostValuablePlayer = Id("p1");
        report->UsedCards = test_kit::messages::Vec(std::vector<std::optional<std::string>>{"card-1", "card-2"});
        report->ChangedTactics = true;
        const double energies[] = {-0.05, -0.064, 0};
        const double morales[] = {0.1, 0.2, 0};
        const std::vector<std::vector<std::pair<Slot, double>>> times = {
            {{Slot::GOALKEEPER, 90}}, {{Slot::BENCH, 80}, {Slot::CENTER_BACK_LEFT, 10}}, {{Slot::BENCH, 90}}};
        const char* ids[] = {"p1", "p2", "p3"};
        for (std::size_t i = 0; i < 3; ++i) {
            auto& player = (*report->Players)[i];
            player->Identifier = Id(ids[i]);
            player->EnergyDifference = energies[i];
            player->MoraleDifference = morales[i];
            player->Records->FormationSlotTimes =
                std::make_shared<std::vector<std::shared_ptr<P::FormationSlotTime>>>();
            for (const auto& [slot, time] : times[i]) player->Records->FormationSlotTimes->push_back(SlotTime(slot, time));
        }
        match->MatchResult->TeamHome = report;
        return match;
    }
    // A started match: no result yet.
    std::shared_ptr<MatchResponse> Unfinished(std::string_view name) {
        auto match = Finished(name);
        match->State = MatchState::STARTED;
        match->MatchResult = nullptr;
        return match;
    }
};

TEST_F(TeamOutcomeRequestsTest, EachRequestAnswersTheStatusItsRuleGivesOverAResultNoResultAndAFailedRead) {
    const md::PointDocuments points;
    config.Answer<::Config::ChallengeConfig>(::Config::ChallengeConfig::GetResponseFromValue(points.challenge));
    config.Answer<::Config::LeagueConfig>(::Config::LeagueConfig::GetResponseFromValue(points.league));
    Serve({Reported("result")});
    Serve({Unfinished("running")});
    const Guid failed = Failing("failed");

    struct Row {
        std::string request;
        std::function<std::string(const Guid&)> ask;
        std::string result, running, failedRead;
    };
    const auto show = [](const RequestStatus& status, const std::string& value) {
        return std::to_string(Code(status)) + " " + value;
    };
    const Guid home = Id("home");
    const std::vector<Row> rows = {
        {"mvp",
         [&](const Guid& m) {
             const auto [s, v] = Ask<Guid>("RequestGetMostValuablePlayerInTeam",
                                         [&](auto cb) { S::RequestGetMostValuablePlayerInTeam(m, home, cb); });
             return show(s, v.value_or("-"));
         },
         "200 " + Id("p1"), "400 -", "503 -"},
        {"points",
         [&](const Guid& m) {
             const auto [s, v] = Ask<records::MatchPointsDataContainer>(
                 "RequestGetMatchPointsInTeam", [&](auto cb) { S::RequestGetMatchPointsInTeam(m, home, cb); });
             return show(s, std::to_string(v.PointsFromOutcome().Value()));
         },
         // A league WIN.
         "200 5", "400 0", "503 0"},
        {"energy",
         [&](const Guid& m) {
             const auto [s, v] = Ask<std::int32_t>("RequestGetEnergyChangeInTeam",
                                                   [&](auto cb) { S::RequestGetEnergyChangeInTeam(m, home, cb); });
             return show(s, std::to_string(v));
         },
         // (-0.05 - 0.064 + 0) / 3 = -0.038: -3, cut toward zero.
         "200 -3", "400 0", "503 0"},
        {"morale",
         [&](const Guid& m) {
             const auto [s, v] = Ask<std::int32_t>("RequestGetMoraleChangeInTeam",
                                                   [&](auto cb) { S::RequestGetMoraleChangeInTeam(m, home, cb); });
             return show(s, std::to_string(v));
         },
         "200 10", "400 0", "503 0"},
        {"injuries",
         [&](const Guid& m) {
             const auto [s, v] = Ask<std::int32_t>("RequestGetInjuryChangeInTeam",
                                                   [&](auto cb) { S::RequestGetInjuryChangeInTeam(m, home, cb); });
             return show(s, std::to_string(v));
         },
         "200 4", "400 0", "503 0"},
        {"outcome",
         [&](const Guid& m) {
             const auto [s, v] =
                 Ask<MatchOutcome>("RequestGetMatchOutcome", [&](auto cb) { S::RequestGetMatchOutcome(m, cb); });
             return show(s, std::to_string(static_cast<int>(v)));
         },
         "200 0", "400 2", "503 2"},
        {"records",
         [&](const Guid& m) {
             const auto [s, v] = Ask<S::TeamRecords>("RequestGetMatchTeamRecords",
                                                     [&](auto cb) { S::RequestGetMatchTeamRecords(m, cb); });
             return show(s, v ? "set" : "none");
         },
         "200 set", "400 none", "503 none"},
        {"cards",
         [&](const Guid& m) {
             const auto [s, v] = Ask<std::int32_t>("RequestGetMatchTeamCardsPlayed",
                                                   [&](auto cb) { S::RequestGetMatchTeamCardsPlayed(m, cb); });
             return show(s, std::to_string(v));
         },
         "200 2", "400 0", "503 0"},
        {"tactics",
         [&](const Guid& m) {
             const auto [s, v] = Ask<bool>("RequestGetMatchTeamChangedTactics",
                                           [&](auto cb) { S::RequestGetMatchTeamChangedTactics(m, cb); });
             return show(s, v ? "true" : "false");
         },
         "200 true", "400 false", "503 false"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        EXPECT_EQ(row.ask(Id("result")), row.result);
        EXPECT_EQ(row.ask(Id("running")), row.running);
        EXPECT_EQ(row.ask(failed), row.failedRead);
    }
}

TEST_F(TeamOutcomeRequestsTest, AveragesAreCutTowardZeroAndTheInjuryCountIsLoggedOnce) {
    auto match = Reported("two");
    auto& players = *match->MatchResult->TeamHome->Players;
    players.pop_back();
    Serve({match});
    LogCapture::Instance().Clear();
    // (-0.05 - 0.064) / 2 = -0.057: -5, not -6.
    const auto [energy, change] = Ask<std::int32_t>(
        "RequestGetEnergyChangeInTeam", [&](auto cb) { S::RequestGetEnergyChange(Id("two"), cb); });
    EXPECT_EQ(Code(energy), 200);
    EXPECT_EQ(change, -5);
    const auto [morale, moraleChange] = Ask<std::int32_t>(
        "RequestGetMoraleChangeInTeam", [&](auto cb) { S::RequestGetMoraleChange(Id("two"), cb); });
    EXPECT_EQ(Code(morale), 200);
    EXPECT_EQ(moraleChange, 15);
    const auto [injury, injuries] = Ask<std::int32_t>(
        "RequestGetInjuryChangeInTeam", [&](auto cb) { S::RequestGetInjuryChange(Id("two"), cb); });
    EXPECT_EQ(Code(injury), 200);
    EXPECT_EQ(injuries, 4);
    EXPECT_EQ(Lines(LogLevel::INFORMATION, "Match Summary - Team has 4 injuries"), 1u);

    // No players at all: 0 with success.
    auto empty = Reported("empty");
    empty->MatchResult->TeamHome->Players->clear();
    Serve({empty});
    const auto [emptyStatus, none] = Ask<std::int32_t>(
        "RequestGetEnergyChangeInTeam", [&](auto cb) { S::RequestGetEnergyChange(Id("empty"), cb); });
    EXPECT_EQ(Code(emptyStatus), 200);
    EXPECT_EQ(none, 0);
}

TEST_F(TeamOutcomeRequestsTest, ThePlayersAreThoseWhoStoodOnThePitchInReportOrder) {
    config.Answer<::Config::PlayerConfig>(
        ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::ContainerPlayerConfig()));
    auto match = Reported("match");
    match->MatchStart->TeamHome->Players = test_kit::messages::Vec(std::vector<md::PlayerPtr>{
        Player("p3", Id("home")), Player("p2", Id("home")), Player("p1", Id("home"))});
    Serve({match});
    auto missing = Reported("missing");
    missing->MatchStart->TeamHome->Players =
        test_kit::messages::Vec(std::vector<md::PlayerPtr>{Player("p1", Id("home"))});
    Serve({missing});

    const auto [status, players] =
        Ask<S::Players>("RequestGetPlayersInTeam", [&](auto cb) { S::RequestGetPlayers(Id("match"), cb); });
    EXPECT_EQ(Code(status), 200);
    std::vector<std::optional<std::string>> ids;
    for (const auto& player : Listed(players)) ids.push_back(player.GUID());
    EXPECT_THAT(ids, ElementsAre(Id("p1"), Id("p2"))) << "the substitute who came on kept, the one left out dropped";

    const auto [failed, none] =
        Ask<S::Players>("RequestGetPlayersInTeam", [&](auto cb) { S::RequestGetPlayers(Id("missing"), cb); });
    EXPECT_EQ(Code(failed), 800) << "a player who played without his start record";
    EXPECT_EQ(none, nullptr);
}

TEST_F(TeamOutcomeRequestsTest, TheDevelopmentIsBuiltFromThePlayersWhoChangedASkillAnd704WithoutAny) {
    const auto playerConfig = test_kit::player_data::SquadPlayerConfig();
    config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(playerConfig));
    auto teamConfig = std::make_shared<::Config::TeamConfigResponse>();
    teamConfig->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    teamConfig->AverageSkill->BestPlayers = 2;
    config.Answer<::Config::TeamConfig>(teamConfig);
    const std::string home = Id("home");
    test_kit::player_data::ServeSquad(service, home, {{.skill = 60}, {.skill = 40}});
    // The first player trained a skill in the match; the second did not.
    auto developed = Reported("developed");
    auto& players = *developed->MatchResult->TeamHome->Players;
    players.pop_back();
    players[0]->Identifier = home + "-p0";
    players[0]->SkillChanges = test_kit::player_data::SkillChanges(
        {{test_kit::rules::ProfileSkill(::Enum::Services::Player::PlayingPosition::CENTER_FORWARD), 0.5}});
    players[1]->Identifier = home + "-p1";
    Serve({developed});
    auto unchanged = Reported("unchanged");
    Serve({unchanged});

    using Development = facilities::TeamDevelopmentDataContainer;
    const auto [status, development] =
        Ask<Development>("RequestGetTeamDevelopment", [&](auto cb) { S::RequestGetTeamDevelopment(Id("developed"), cb); });
    ASSERT_EQ(Code(status), 200) << ::testing::PrintToString(LogCapture::Instance().At(LogLevel::ERROR));
    ASSERT_NE(development.PlayerDevelopments(), nullptr);
    std::vector<std::string> guids;
    for (const auto& entry : *development.PlayerDevelopments()) guids.push_back(entry.GUID());
    EXPECT_THAT(guids, ElementsAre(home + "-p0"));
    // As the container's own factory makes it from the same report and skills.
    const auto skills = std::make_shared<const std::vector<facilities::DevelopmentPlayerSkill>>(
        std::vector<facilities::DevelopmentPlayerSkill>{{home + "-p0", 60}, {home + "-p1", 40}});
    const auto [expectedStatus, made] = Wait(Development::FromMatchDevelopmentAsync(
        facilities::DevelopmentConfigs(playerConfig, ::Config::TeamConfig::GetValueFromResponse(teamConfig)),
        test_kit::messages::Vec(std::vector<std::shared_ptr<M::ProcessedMatchReportPlayer>>{players[0]}), skills));
    EXPECT_EQ(Code(expectedStatus), 200);
    EXPECT_FLOAT_EQ(development.NewAverageSkill().FloatValue(), made.NewAverageSkill().FloatValue());
    EXPECT_FLOAT_EQ(development.PreviousAverageSkill().FloatValue(), made.PreviousAverageSkill().FloatValue());

    const auto [none, empty] =
        Ask<Development>("RequestGetTeamDevelopment", [&](auto cb) { S::RequestGetTeamDevelopment(Id("unchanged"), cb); });
    EXPECT_EQ(Code(none), 704) << "no skill changed";
    EXPECT_TRUE(empty.PlayerDevelopments() == nullptr || empty.PlayerDevelopments()->empty());

    callbacks::MyIdentifier::Clear();
    const auto [signedOut, nothing] =
        Ask<Development>("RequestGetTeamDevelopment", [&](auto cb) { S::RequestGetTeamDevelopment(Id("developed"), cb); });
    EXPECT_EQ(Code(signedOut), 800);
}

TEST_F(TeamOutcomeRequestsTest, EarningsAreMappedFromTheMatchStartAndEmptyWithoutThem) {
    auto match = Reported("match");
    auto earnings = std::make_shared<::Message::Services::Club::MatchEarnings>();
    earnings->TotalTicketsSold = 900;
    earnings->TotalTicketsMax = 1000;
    earnings->TotalEarnedCash = 5000;
    earnings->TicketsSold = test_kit::messages::Vec(std::vector<std::uint32_t>{500, 300, 100});
    earnings->CapacityEarnedCash = test_kit::messages::Vec(std::vector<std::uint32_t>{1000, 1200, 800});
    earnings->RevenueEarnedCash = test_kit::messages::Vec(std::vector<std::uint32_t>{100, 200, 300, 400, 500});
    match->MatchStart->TeamHome->Earnings = earnings;
    Serve({match});

    using Earnings = records::MatchEarningsDataContainer;
    const auto [status, home] = Ask<Earnings>(
        "RequestGetMatchEarnings", [&](auto cb) { S::RequestGetMatchEarnings(Id("match"), Id("home"), cb); });
    EXPECT_EQ(Code(status), 200);
    EXPECT_EQ(home, Earnings(900, 1000, 500, 300, 100, 1000, 1200, 800, 1500, 5000));

    const auto [awayStatus, away] = Ask<Earnings>(
        "RequestGetMatchEarnings", [&](auto cb) { S::RequestGetMatchEarnings(Id("match"), Id("away"), cb); });
    EXPECT_EQ(Code(awayStatus), 200);
    EXPECT_FALSE(away.HasContent());
}

TEST_F(TeamOutcomeRequestsTest, TheCommentsGroupCallsBackOnceEachAlsoWhenTheReportCannotBeRead) {
    config.Answer<::Config::PlayerConfig>(
        ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::ContainerPlayerConfig()));
    auto match = Reported("match");
    match->MatchStart->TeamHome->Players = test_kit::messages::Vec(
        std::vector<md::PlayerPtr>{Player("p1", Id("home")), Player("p2", Id("home")), Player("p3", Id("home"))});
    Serve({match});
    Serve({Unfinished("running")});
    const Guid failed = Failing("failed");

    for (const Guid& id : std::vector<Guid>{Id("match"), Id("running"), failed}) {
        SCOPED_TRACE(id.value_or("-"));
        CallbackRecorder<RequestStatus, S::Players> players;
        CallbackRecorder<RequestStatus, Guid> mvp;
        CallbackRecorder<RequestStatus, std::int32_t> cards;
        CallbackRecorder<RequestStatus, bool> tactics;
        S::RequestGetPlayers(id, players.Callback());
        S::RequestGetMostValuablePlayer(id, mvp.Callback());
        S::RequestGetMatchTeamCardsPlayed(id, cards.Callback());
        S::RequestGetMatchTeamChangedTactics(id, tactics.Callback());
        const auto all = [&] { return players.Count() + mvp.Count() + cards.Count() + tactics.Count(); };
        EXPECT_TRUE(loop.WaitUntil([&] { return all() == 4u; }));
        loop.RunWorkers();
        loop.Frame();
        EXPECT_EQ(players.Count(), 1u);
        EXPECT_EQ(mvp.Count(), 1u);
        EXPECT_EQ(cards.Count(), 1u);
        EXPECT_EQ(tactics.Count(), 1u);
        const bool read = id == Id("match");
        EXPECT_EQ(std::get<0>(cards.Calls()[0].arguments).IsSuccess(), read);
    }
}

}  // namespace
}  // namespace client_data::match::requests::test
