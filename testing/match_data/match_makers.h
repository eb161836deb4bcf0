#pragma once
// Makers of the match records, results and league fixtures that match-data
// tests build, with the few fields each test sets. Times are server times,
// as the services send them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/swizzle/swizzle.h"
#include "network/config/challenge/challenge_definitions.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/challenge/social_league_challenge.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/core/enums/match.h"
#include "network/link/packet/binary_end_point.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/match/match_response.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"
#include "testing/records/record_makers.h"

namespace test_kit::match_data {

namespace M = ::Message::Services::Match;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using BonusScoreContribution = ::Enum::Services::Match::BonusScoreContribution;
using TeamPtr = std::shared_ptr<::Message::Services::Team::TeamResponse>;
using PlayerPtr = std::shared_ptr<::Message::Services::Player::PlayerResponse>;
using ReportPtr = std::shared_ptr<M::ProcessedMatchReportTeam>;
using ResultPtr = std::shared_ptr<M::MatchResult>;
using EventPtr = std::shared_ptr<M::MatchEventData>;
using MatchupPtr = std::shared_ptr<::Message::Services::LeagueMatchMaker::LeagueGroupMatchup>;
using Matchups = std::shared_ptr<std::vector<MatchupPtr>>;

// ---- match records ----

// A match record of `type` in `state`, planned at `start` for `durationMinutes`.
inline std::shared_ptr<M::MatchResponse> MatchRecord(std::optional<std::string> id, MatchState state,
                                                     platform::time::DateTime start, double durationMinutes = 90,
                                                     MatchType type = MatchType::LEAGUE) {
    auto match = std::make_shared<M::MatchResponse>();
    match->Identifier = std::move(id);
    match->State = state;
    match->StartTime = start;
    match->DurationMinutes = durationMinutes;
    match->Type = type;
    return match;
}

// The record's simulator addresses become `at`.
inline std::shared_ptr<M::MatchResponse> PlayedOn(std::shared_ptr<M::MatchResponse> match,
                                                  const ::network::link::packet::BinaryEndPoint& at) {
    match->Simulator = std::make_shared<::Message::Services::Simulator::SimulatorData>();
    match->Simulator->AddressTcp = at.hostnameTcp;
    match->Simulator->PortTcp = at.portTcp;
    match->Simulator->AddressUdp = at.hostnameUdp;
    match->Simulator->PortUdp = at.portUdp;
    return match;
}

// The sides of the record (TeamInfo with the team ids).
inline void SetSides(M::MatchResponse& match, std::optional<std::string> home, std::optional<std::string> away) {
    match.TeamHome = messages::New<M::TeamInfo>([&](auto& t) { t.Identifier = std::move(home); });
    match.TeamAway = messages::New<M::TeamInfo>([&](auto& t) { t.Identifier = std::move(away); });
}

inline std::shared_ptr<M::SpecialMatchParameters> Special(bool clientControlledStart, bool allowSimulationPause) {
    return messages::New<M::SpecialMatchParameters>([&](auto& s) {
        s.ClientControlledStart = clientControlledStart;
        s.AllowSimulationPause = allowSimulationPause;
    });
}

// The league part of a league match: its round in the season.
inline std::shared_ptr<M::LeagueData> LeagueRound(std::uint32_t roundInSeason, std::optional<std::string> leagueId = {}) {
    return messages::New<M::LeagueData>([&](auto& l) {
        l.RoundInSeason = roundInSeason;
        l.LeagueIdentifier = std::move(leagueId);
    });
}

inline std::shared_ptr<M::MatchStartTeam> StartTeam(TeamPtr team, std::vector<PlayerPtr> players = {}) {
    return messages::New<M::MatchStartTeam>([&](auto& s) {
        s.Team = std::move(team);
        s.Players = messages::Vec(std::move(players));
    });
}

// A match start with the two team records (either may be absent) and their players.
inline std::shared_ptr<M::MatchStart> Start(TeamPtr home, TeamPtr away, std::vector<PlayerPtr> homePlayers = {},
                                            std::vector<PlayerPtr> awayPlayers = {}) {
    return messages::New<M::MatchStart>([&](auto& s) {
        s.TeamHome = StartTeam(std::move(home), std::move(homePlayers));
        s.TeamAway = StartTeam(std::move(away), std::move(awayPlayers));
    });
}

// ---- results ----

// A processed report of team `id`: one player scoring `goals` (SHOT_SUCCESS)
// and `ownGoals` (OWN_GOAL_SCORED), with the outcome and bonus contributions.
inline ReportPtr Report(std::optional<std::string> id, MatchOutcome outcome, std::uint32_t goals,
                        std::uint32_t ownGoals = 0, std::vector<BonusScoreContribution> bonuses = {}) {
    using RecordType = records::RecordType;
    auto report = records::ProcessedReport({{{RecordType::SHOT_SUCCESS, goals}, {RecordType::OWN_GOAL_SCORED, ownGoals}}},
                                           {}, outcome);
    report->Identifier = std::move(id);
    report->BonusScoreContributions = messages::Vec(std::move(bonuses));
    return report;
}

inline EventPtr Event(MatchEvent kind, std::int32_t timeStamp, std::optional<std::string> player, bool isHomeTeam) {
    return messages::New<M::MatchEventData>([&](auto& e) {
        e.MatchEvent = kind;
        e.TimeStamp = timeStamp;
        e.EventPlayer = std::move(player);
        e.IsHomeTeam = isHomeTeam;
    });
}

// A result of the two reports; no events leaves the event list absent.
inline ResultPtr Result(ReportPtr home, ReportPtr away, std::optional<std::vector<EventPtr>> events = std::nullopt) {
    auto result = std::make_shared<M::MatchResult>();
    result->TeamHome = std::move(home);
    result->TeamAway = std::move(away);
    if (events) result->Events = messages::Vec(std::move(*events));
    return result;
}

// A result of `home` scoring homeGoals against `away` scoring awayGoals, the
// outcomes following the score.
inline ResultPtr Score(std::optional<std::string> home, std::uint32_t homeGoals, std::optional<std::string> away,
                       std::uint32_t awayGoals) {
    const MatchOutcome homeOutcome = homeGoals > awayGoals   ? MatchOutcome::WIN
                                     : homeGoals < awayGoals ? MatchOutcome::LOSS
                                                             : MatchOutcome::TIE;
    const MatchOutcome awayOutcome = homeOutcome == MatchOutcome::WIN    ? MatchOutcome::LOSS
                                     : homeOutcome == MatchOutcome::LOSS ? MatchOutcome::WIN
                                                                         : MatchOutcome::TIE;
    return Result(Report(std::move(home), homeOutcome, homeGoals), Report(std::move(away), awayOutcome, awayGoals));
}

// ---- league fixtures ----

// One matchup of a round; no result for one not yet played.
inline MatchupPtr Matchup(std::optional<std::string> matchId, std::optional<std::string> home,
                          std::optional<std::string> away, platform::time::DateTime start, ResultPtr result = nullptr) {
    auto matchup = std::make_shared<::Message::Services::LeagueMatchMaker::LeagueGroupMatchup>();
    matchup->MatchId = std::move(matchId);
    matchup->Home = std::move(home);
    matchup->Away = std::move(away);
    matchup->StartTime = start;
    matchup->Result = std::move(result);
    return matchup;
}

inline Matchups Round(std::vector<MatchupPtr> matchups) { return messages::Vec(std::move(matchups)); }

// ---- point values ----

// A league-style table: the outcome points in the order given.
inline std::shared_ptr<::Config::MatchPointValues> OutcomeTable(
    const std::vector<std::pair<MatchOutcome, std::int32_t>>& outcomes) {
    auto table = std::make_shared<::Config::MatchPointValues>();
    table->OutcomePoints = messages::Vec<std::shared_ptr<::Config::OutcomePoints>>({});
    for (const auto& entry : outcomes) {
        table->OutcomePoints->push_back(messages::New<::Config::OutcomePoints>([&](auto& o) {
            o.Outcome = entry.first;
            o.Points = entry.second;
        }));
    }
    return table;
}

// A challenge-style table: outcome points and bonus points in the order given.
inline std::shared_ptr<::Config::BonusMatchPointValues> BonusTable(
    const std::vector<std::pair<MatchOutcome, std::int32_t>>& outcomes,
    const std::vector<std::pair<BonusScoreContribution, std::int32_t>>& bonuses) {
    auto table = std::make_shared<::Config::BonusMatchPointValues>();
    table->OutcomePoints = OutcomeTable(outcomes)->OutcomePoints;
    table->BonusPoints = messages::Vec<std::shared_ptr<::Config::BonusPoints>>({});
    for (const auto& entry : bonuses) {
        table->BonusPoints->push_back(messages::New<::Config::BonusPoints>([&](auto& b) {
            b.BonusScoreContribution = entry.first;
            b.Points = entry.second;
        }));
    }
    return table;
}

// The challenge and league documents with point values: challenge WIN 3, TIE
// 1, LOSS 0 with CLEAN_SHEET 2 and BIG_WIN 0 bonuses and the social-league
// challenge "social"; league WIN 5, TIE 2, LOSS 1.
struct PointDocuments {
    PointDocuments() {
        challenge->Points = BonusTable({{MatchOutcome::WIN, 3}, {MatchOutcome::TIE, 1}, {MatchOutcome::LOSS, 0}},
                                       {{BonusScoreContribution::CLEAN_SHEET, 2}, {BonusScoreContribution::BIG_WIN, 0}});
        challenge->SocialLeagueChallenge = std::make_shared<::Config::SocialLeagueChallenge>();
        challenge->SocialLeagueChallenge->Identifier = "social";
        league->Points = OutcomeTable({{MatchOutcome::WIN, 5}, {MatchOutcome::TIE, 2}, {MatchOutcome::LOSS, 1}});
    }
    // As the request frame hands them over.
    common::swizzle::Swizzle<std::shared_ptr<const ::Config::ChallengeConfig>, std::shared_ptr<const ::Config::LeagueConfig>>
    Configs() const {
        return {challenge, league};
    }

    std::shared_ptr<::Config::ChallengeConfig> challenge = std::make_shared<::Config::ChallengeConfig>();
    std::shared_ptr<::Config::LeagueConfig> league = std::make_shared<::Config::LeagueConfig>();
};

}  // namespace test_kit::match_data
