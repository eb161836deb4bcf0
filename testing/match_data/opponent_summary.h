#pragma once
// The opponent of an upcoming match as the loopback services serve it: a real
// team playing a void league of the season, with its record (name,
// nationality, jersey, emblem, trophies, stored streak), an empty squad, its
// void league of one round played, and the
// maker account that names its manager. The caller holds or serves the
// records of the league's other teams and provides the signed-in user's
// league tracker and the league documents (the bot-team fixture does both).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/enums/match.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "network/core/time/server_time.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/team/team.h"
#include "network/messages/team/team_response.h"
#include "network/messages/vkd_account/account.h"
#include "platform/time/date_time.h"
#include "testing/http/service_double.h"
#include "testing/league/tracked_league_makers.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/squad.h"

namespace test_kit::match_data {

inline const std::string GET_TRACKED_VOID_LEAGUE_PATH = "/api/leaguematchmaker/gettrackedvoidleague";
inline const std::string GET_MAKER_ACCOUNT_OF_GAME_ACCOUNT_PATH = "/api/vkdaccount/getvkdaccountbygameaccount/";

struct Opponent {
    std::string id;
    std::string name;
    ::Enum::Services::Player::Nationality nationality = ::Enum::Services::Player::Nationality::ENGLAND;
    std::string leagueId;
    std::uint32_t season = 1;
    // The league's other teams, in the league's order after the opponent.
    std::vector<std::string> leagueMates;
    platform::time::DateTime roundStart;
    std::vector<::Enum::Services::Match::MatchOutcome> streak;
    std::size_t trophies = 0;
    // Its manager, as the maker account names him.
    std::string firstName = "anna";
    std::string lastName = "smith";
};

// The team record the services answer for `opponent`.
inline std::shared_ptr<::Message::Services::Team::TeamResponse> OpponentRecord(const Opponent& opponent) {
    namespace T = ::Message::Services::Team;
    auto team = player_data::Team(opponent.id, opponent.name, opponent.nationality);
    team->Timestamp = network::core::time::ServerTime::UtcNow();
    team->League = std::make_shared<T::TeamLeagueData>();
    team->League->CurrentId = opponent.leagueId;
    team->League->CurrentSeason = opponent.season;
    team->Tactics = player_data::Tactics({});
    team->Records = std::make_shared<T::TeamRecords>();
    team->DesiredMatchCards = std::make_shared<std::vector<std::shared_ptr<T::MatchCardDescription>>>();
    team->Jersey = std::make_shared<T::JerseyData>();
    team->Jersey->Pattern = static_cast<::Enum::Services::Team::JerseyPattern>(2);
    team->Jersey->PrimaryColor = "#112233";
    team->Jersey->SecondaryColor = "#445566";
    team->Jersey->TertiaryColor = "#778899";
    team->Emblem = std::make_shared<T::EmblemData>();
    team->Emblem->Shape = static_cast<::Enum::Services::Team::EmblemShape>(3);
    team->Emblem->Symbol = static_cast<::Enum::Services::Team::EmblemSymbol>(4);
    team->Emblem->MainColor = "#aa0000";
    team->Emblem->BorderColor = "#00bb00";
    team->Trophies = std::make_shared<std::vector<std::shared_ptr<T::TrophyData>>>();
    for (std::size_t i = 0; i < opponent.trophies; ++i) {
        auto trophy = std::make_shared<T::TrophyData>();
        trophy->Identifier = opponent.id + "-trophy" + std::to_string(i);
        team->Trophies->push_back(std::move(trophy));
    }
    team->MatchStreak = std::make_shared<std::vector<std::shared_ptr<T::TeamMatchSummary>>>();
    for (const auto outcome : opponent.streak) {
        auto match = std::make_shared<T::TeamMatchSummary>();
        match->Outcome = outcome;
        team->MatchStreak->push_back(std::move(match));
    }
    return team;
}

// The opponent's void league: the opponent and its mates, one round played in
// which the opponent lost 0 to 2 and the others tied.
inline std::shared_ptr<::Message::Services::LeagueMatchMaker::TrackedVoidLeagueResponse> OpponentLeague(const Opponent& opponent) {
    league::Schedule schedule;
    schedule.users.push_back(league::LeagueUser(opponent.id));
    for (const std::string& mate : opponent.leagueMates) schedule.users.push_back(league::LeagueUser(mate));
    std::vector<league::Fixture> round;
    for (std::size_t m = 0; m < schedule.users.size() / 2; ++m) {
        round.push_back({opponent.id + "-M" + std::to_string(m), opponent.roundStart, false});
    }
    schedule.rounds.push_back(round);
    auto record = league::VoidLeague(opponent.id, static_cast<std::int32_t>(opponent.season), schedule,
                                     opponent.leagueId);
    const auto& matchups = *record->DeterministicRounds->front()->Matchups;
    for (std::size_t m = 0; m < matchups.size(); ++m) {
        const ::Message::Services::LeagueMatchMaker::LeagueGroupMatchup paired(matchups[m], record->Users, 0,
                                                                             static_cast<std::int32_t>(m));
        const bool home = paired.Home == opponent.id;
        const bool away = paired.Away == opponent.id;
        matchups[m]->Result = Score(paired.Home, away ? 2 : home ? 0 : 1, paired.Away, home ? 2 : away ? 0 : 1);
    }
    record->Timestamp = network::core::time::ServerTime::UtcNow();
    return record;
}

// Serves the opponent's record with its squad, its void league and its
// manager's maker account.
inline void ServeOpponent(http::ServiceDouble& service, const Opponent& opponent) {
    const auto record = OpponentRecord(opponent);
    player_data::ServeSquad(service, opponent.id, {}, false, opponent.streak,
                            [&record](::Message::Services::Team::TeamResponse& team) { team = *record; });
    service.Route(GET_TRACKED_VOID_LEAGUE_PATH, player_data::Answer(std::vector{OpponentLeague(opponent)}));
    auto account = std::make_shared<::Message::Services::VKDAccount::VKDAccountResponse>();
    account->Identifier = "maker-" + opponent.id;
    account->FirstName = opponent.firstName;
    account->LastName = opponent.lastName;
    account->Timestamp = network::core::time::ServerTime::UtcNow();
    service.Route(GET_MAKER_ACCOUNT_OF_GAME_ACCOUNT_PATH + opponent.id, player_data::Answer(std::vector{account}));
}

}  // namespace test_kit::match_data
