#pragma once
// The league table the client computes from a tracked league's fixtures and
// results, and the order of its rows. The services rank with the same rules.
//
// A fixture's StartTime is server-scheduled: it is compared with the server
// clock (ServerTime::UtcNow()), read once for the whole table; a fixture that
// starts later is not counted, result or not. A result naming one team on
// both sides is a bye and counts nothing. Rows that compare equal keep their
// order (the order of Users).
//
// An absent argument, list or element that the table reads raises
// ArgumentNullError naming it; an outcome without points in the league
// document raises KeyNotFoundError. Counters saturate at the 32-bit range.

#include <cstdint>
#include <memory>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/messages/league_match_maker/i_tracked_league_response.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/match/report_classes.h"
#include "platform/time/date_time.h"

namespace network::rules {

class ITrackedLeagueResponseExtensions {
public:
    using League = std::shared_ptr<const ::Message::Services::LeagueMatchMaker::ITrackedLeagueResponse>;
    using Entries = ::Message::Services::Leaderboard::LeaderboardEntryResponse::Entries;
    using Teams = ::Message::Services::Leaderboard::LeaderboardEntryResponse::Teams;
    using LeagueRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;
    using BaseMatchups =
        ::common::reflection::Array<std::shared_ptr<::Message::Services::LeagueMatchMaker::LeagueGroupBaseMatchup>>;
    using FinalMatchups =
        ::common::reflection::Array<std::shared_ptr<::Message::Services::LeagueMatchMaker::LeagueGroupMatchup>>;
    using Report = std::shared_ptr<const ::Message::Services::Match::ProcessedMatchReportTeam>;
    using DateTime = ::platform::time::DateTime;

    ITrackedLeagueResponseExtensions() = delete;

    // One row per user in the order of Users (bots only when includeBots),
    // named from teams, with every round counted, sorted and placed. With
    // snapshotPlacements each PlacementSnapshot is the row's placement before
    // the current round (of the league document's match windows), else its
    // final placement.
    static Entries LeaderboardEntries(const League& league, const LeagueRecord& config, bool snapshotPlacements,
                                      bool includeBots, const Teams& teams);

    // Counts deterministic rounds roundStart to roundEnd - 1 (roundEnd cut to
    // their number); when that range is not empty and reaches the last one,
    // the final round too. Then sorts the rows and numbers them from 1.
    static void AddRounds(const LeagueRecord& config, const League& league, const Entries& entries,
                          std::int32_t roundStart, std::int32_t roundEnd);
    // The same, comparing start times with `now` (a server time).
    static void AddRounds(const LeagueRecord& config, const League& league, const Entries& entries,
                          std::int32_t roundStart, std::int32_t roundEnd, DateTime now);
    // Counts every fixture with a result that has started, for both teams.
    // roundIndex is not read.
    static void AddRoundMatchups(const LeagueRecord& config, const League& league, const Entries& entries,
                                 const BaseMatchups& matchups, std::int32_t roundIndex);
    static void AddRoundMatchups(const LeagueRecord& config, const League& league, const Entries& entries,
                                 const FinalMatchups& matchups, std::int32_t roundIndex);
    static void AddRoundMatchups(const LeagueRecord& config, const League& league, const Entries& entries,
                                 const BaseMatchups& matchups, std::int32_t roundIndex, DateTime now);
    static void AddRoundMatchups(const LeagueRecord& config, const League& league, const Entries& entries,
                                 const FinalMatchups& matchups, std::int32_t roundIndex, DateTime now);
    // One team's side of a result on the first row of its identifier (none:
    // nothing): a played game, a win, loss or draw, the outcome's points, and
    // the goals for and against from both sides' records.
    static void AddMatchResult(const LeagueRecord& config, const Entries& entries, const Report& myResult,
                               const Report& opponentResult);
};

class LeaderboardUtils {
public:
    using Entry = std::shared_ptr<const ::Message::Services::Leaderboard::LeaderboardEntryResponse>;

    LeaderboardUtils() = delete;

    // -1 when a ranks above b, 1 when below, 0 when equal: more Points, then
    // more GamePointsDifference, then more GamePointsTotal, then the smaller
    // Tiebreaker ranks higher.
    static std::int32_t CompareLeaderboardEntryTo(const Entry& a, const Entry& b);
};

}  // namespace network::rules
