#pragma once
// The league face of the data layer towards the screens: static requests
// that answer once, on the main thread, with a status first. Each runs its
// body as a tracked task under its own name, after the configuration
// documents it needs (a failed fetch answers that failure and reads
// nothing); an error inside a body answers FAIL with default results.
//
// The ladder is the signed-in user's tracker's (CurrentLeague()), highest
// league first, also when a request asks about another team. No tracker
// (nobody signed in since start) answers HttpUnauthorized.
//
// Default results: the empty LeagueDataContainer, a null list, 0, false,
// the default time, 0.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "client_data/league/records/league_stats_data_container.h"
#include "client_data/league/records/league_top_player_data_container.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status.h"
#include "platform/time/date_time.h"

namespace client_data::team::data {
class TeamData;
}  // namespace client_data::team::data

namespace client_data::league {

class LeagueRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Id = std::optional<std::string>;
    using Leagues = std::shared_ptr<std::vector<LeagueDataContainer>>;
    using LeagueCallback = std::function<void(RequestStatus, LeagueDataContainer)>;
    using LeaguesCallback = std::function<void(RequestStatus, Leagues)>;
    using PromotionCallback = std::function<void(RequestStatus, LeaguePromotionDataContainer)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;
    using IntCallback = std::function<void(RequestStatus, std::int32_t)>;
    using DateTimeCallback = std::function<void(RequestStatus, platform::time::DateTime)>;
    using FloatCallback = std::function<void(RequestStatus, float)>;
    using SeasonSummaryCallback = std::function<void(RequestStatus, LeagueSeasonSummaryDataContainer)>;
    // Never absent when read (empty on failure); absent as the default result.
    using SeasonSummaries = std::shared_ptr<const std::vector<LeagueSeasonSummaryDataContainer>>;
    using SeasonSummariesCallback = std::function<void(RequestStatus, SeasonSummaries)>;
    using LeaderboardCallback = std::function<void(RequestStatus, LeagueLeaderboardDataContainer)>;
    using TopPlayersCallback = std::function<void(RequestStatus, LeagueTopPlayerCategoryDataContainer)>;
    using StatsCallback = std::function<void(RequestStatus, LeagueStatsDataContainer)>;
    using Category = ::Enum::Services::Player::SeasonRecordsLeaderboardType;

    LeagueRequests() = delete;

    // ---- leagues of the ladder ----

    // The ladder league with that id (the qualification league included);
    // NotFound when the ladder or the configuration lacks it.
    static void RequestGetLeague(Id leagueGUID, LeagueCallback callback);
    // Every configured league of the ladder, lowest first, each with the
    // signed-in team's cash bonus of reaching it.
    static void RequestGetAllMyLeagues(LeaguesCallback callback);
    static void RequestGetOnboardingLeague(LeagueCallback callback);

    // ---- the league of a team ----

    // The team's current league through RequestGetLeague, which answers
    // under its own tag and is never discrete; a bot team (other than the
    // signed-in one) gets the signed-in team's league.
    static void RequestGetLeagueInTeam(Id teamGUID, LeagueCallback callback);
    static void RequestGetLeagueInMyTeam(LeagueCallback callback);
    // Discrete in its first stage only.
    static void RequestGetLeagueInMyTeamAsync(LeagueCallback callback);
    // The league one step above the team's; NotFound in the top league, for
    // a league outside the ladder and for one without configured values.
    static void RequestGetHigherLeagueInTeam(Id teamGUID, LeagueCallback callback);
    static void RequestGetHigherLeagueInMyTeam(LeagueCallback callback);
    // The league the signed-in team plays next season by its placement;
    // NotFound when its league is outside the ladder.
    static void RequestGetMyNextLeague(LeagueCallback callback);
    // The promotion state of the last season change and the new season's
    // bonus cash; FAIL with nobody signed in.
    static void RequestGetLastLeaguePromotionState(PromotionCallback callback);
    // The read's status and value.
    static void RequestGetIsInQualification(BoolCallback callback);
    static void RequestGetIsInQualificationAsync(BoolCallback callback);

    // ---- configuration values ----

    static void RequestGetConfigMaxSeasonGameNumber(IntCallback callback);
    // The fewest and most points of a season (held within the int range);
    // FAIL with an empty points table.
    static void RequestGetConfigMinSeasonPoints(IntCallback callback);
    static void RequestGetConfigMaxSeasonPoints(IntCallback callback);
    // The end of the current season on the device clock.
    static void RequestGetConfigLeagueEndTime(DateTimeCallback callback);
    static void RequestGetConfigEndOfSeasonPaddingSeconds(FloatCallback callback);
    // The longest blitz challenge match plus the upcoming-match margin, in
    // seconds.
    static void RequestGetConfigNearLeagueChallengeBlockTime(FloatCallback callback);

    // ---- season and round, each read's status and value ----

    static void RequestGetCurrentSeasonNumber(IntCallback callback);
    static void RequestGetCurrentSeasonNumberAsync(IntCallback callback);
    static void RequestGetCurrentSeasonGameNumber(IntCallback callback);
    static void RequestGetSeasonGameNumberOfMatch(Id matchGUID, IntCallback callback);

    // ---- season summaries ----
    // The seasons are the configuration's (the season clock), not the
    // tracker's. Nobody signed in answers HttpUnauthorized and a default
    // record before any read, except through the "My" form.

    // The signed-in team's summary of the current and of the last season
    // (season 0 in the first one), the read's status and record.
    static void RequestGetCurrentLeagueSeasonSummary(SeasonSummaryCallback callback);
    static void RequestGetLastLeagueSeasonSummary(SeasonSummaryCallback callback);
    static void RequestGetLastLeagueSeasonSummaryAsync(SeasonSummaryCallback callback);
    // The signed-in team's summary in that league, the season in progress
    // included; else in the nearest higher league of the ladder that has
    // one, else in the nearest lower one. NotFound for a league outside the
    // ladder and when no league of the ladder has one.
    static void RequestGetClosestLeagueSeasonSummary(Id leagueId, SeasonSummaryCallback callback);
    // The team's finished seasons (the one in progress left out); a bot
    // team's are made up on the client and read no summary.
    static void RequestGetLeagueSeasonSummaryHistoryInTeam(Id teamGUID, SeasonSummariesCallback callback);
    static void RequestGetLeagueSeasonSummaryHistoryInMyTeam(SeasonSummariesCallback callback);

    // ---- league tables, ranks, top players and statistics ----
    // Each answers the status of the read it passes on (IsOnboarding for a
    // team in the qualification league, NotFound for a missing row), with
    // the empty record or 0.

    // The table of the league the team plays this season, with placement
    // changes. The signed-in form answers under the team form's tag.
    static void RequestGetMyLeagueLeaderboard(LeaderboardCallback callback);
    static void RequestGetTeamLeagueLeaderboard(Id teamId, LeaderboardCallback callback);
    // The table of that group in the tracker's season; a negative group
    // answers FAIL before any read.
    static void RequestGetGroupLeagueLeaderboard(Id leagueId, std::int32_t group, LeaderboardCallback callback);
    // The team's points (a table without placement changes), its placement
    // and its change of placement since the last round (negative when it
    // climbed); 0 without a row.
    static void RequestGetMyLeaguePoints(IntCallback callback);
    static void RequestGetLeaguePointsInTeam(Id teamGUID, IntCallback callback);
    static void RequestGetMyLeagueRank(IntCallback callback);
    static void RequestGetLeagueRankInTeam(Id teamGUID, IntCallback callback);
    static void RequestGetMyRankChangeSinceLastRound(IntCallback callback);
    static void RequestGetRankChangeSinceLastRound(Id userId, IntCallback callback);
    // The best players of a group league of the tracker in one category, in
    // the leaderboard's order, with the league's record coins; NotFound for
    // any other league, without asking the player service.
    static void RequestGetBestPlayerRecordsFromMyLeague(Category category, TopPlayersCallback callback);
    static void RequestGetBestPlayerRecordsFromLeague(Id teamGUID, Category category, TopPlayersCallback callback);
    static void RequestGetBestPlayerRecordsFromLeague(Category category, Id leagueGUID, std::int32_t group,
                                                      TopPlayersCallback callback);
    // The league's statistics with the values derived from them.
    static void RequestGetLeagueStats(Id leagueId, StatsCallback callback);

private:
    static void RequestGetBestPlayerRecordsFromLeague(Category category, std::shared_ptr<team::data::TeamData> team,
                                                      TopPlayersCallback callback);
    static void RequestGetLeagueInTeam(Id teamGUID, bool isDiscrete, LeagueCallback callback);
    static void RequestGetIsInQualification(bool isDiscrete, BoolCallback callback);
    static void RequestGetCurrentSeasonNumber(bool isDiscrete, IntCallback callback);
    static void RequestGetLastLeagueSeasonSummary(bool isDiscrete, SeasonSummaryCallback callback);
};

}  // namespace client_data::league
