// The league table, rank, top-player and statistics requests of LeagueRequests.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/league/cache/league_stats_data.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/league/cache/tracked_league_data.h"
#include "client_data/league/requests/league_request_frame.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/player/data/player_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/extensions/team_summaries.h"
#include "common/extensions/saturating.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_extensions.h"
#include "network/config/match/match_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/club/club_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "platform/errors/errors.h"

namespace client_data::league {

namespace {

using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using team::data::TeamData;
using team::data::TeamManager;
using R = LeagueRequests;

using detail::Read;
using detail::Run;
using LeagueDocument = std::shared_ptr<const ::Config::LeagueConfig>;
using PlayerDocument = std::shared_ptr<const ::Config::PlayerConfig>;
using TableSettingsRecord = common::swizzle::Swizzle<PlayerDocument, LeagueDocument,
                                                     std::shared_ptr<const ::Config::SimulatorConfig>,
                                                     std::shared_ptr<const ::Config::MatchConfig>>;
using TopPlayerConfigs = common::swizzle::Swizzle<PlayerDocument, LeagueDocument>;
using Row = team::extensions::LeaderboardEntry;
using League = LeagueTrackerCurrentData::League;

// Each body queues its answer under the same tag that its request hands to Run, so the two uses
// have to stay paired. BEST_PLAYERS is shared by three overloads, and the test fixture spells its
// text out again as a literal. The views point at string literals, so a coroutine can hold one
// across a suspension.
constexpr std::string_view TEAM_LEADERBOARD = "RequestGetTeamLeagueLeaderboard";
constexpr std::string_view GROUP_LEADERBOARD = "RequestGetGroupLeagueLeaderboard";
constexpr std::string_view POINTS_IN_TEAM = "RequestGetLeaguePointsInTeam";
constexpr std::string_view RANK_IN_TEAM = "RequestGetLeagueRankInTeam";
constexpr std::string_view RANK_CHANGE = "RequestGetRankChangeSinceLastRound";
constexpr std::string_view BEST_PLAYERS = "RequestGetBestPlayerRecordsFromLeague";
constexpr std::string_view LEAGUE_STATS = "RequestGetLeagueStats";

// ---- the settings ----

// Only the league document is read; the others are waited for all the same.
auto TableSettings() {
    // The order follows the TableSettingsRecord alias, which is the type the body in
    // RequestGetTeamLeagueLeaderboard receives; reorder one and the other has to change with it.
    return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(),
                                           ::Config::SimulatorConfig::Request(), ::Config::MatchConfig::Request());
}
auto RowSettings() {
    // Points, rank and rank change all wait for this pair, which reaches their bodies as
    // LeaderboardConfigs. RankChange then narrows it to the league document alone.
    return RequestFactory::Swizzle::Create(::Config::LeagueConfig::Request(), ::Config::AccountConfig::Request());
}
auto TopPlayerSettings() {
    // The league document has to stay second: GetTopPlayers fetches it by position with Value2().
    return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request());
}
auto StatsSettings() {
    // Stats passes the four documents on as one LeagueStatsConfigs and reads none of them itself.
    return RequestFactory::Swizzle::Create(::Config::ClubConfig::Request(), ::Config::LeagueConfig::Request(),
                                           ::Config::PlayerConfig::Request(), ::Config::RewardTrackConfig::Request());
}

// ---- reads shared by the bodies ----

// The operation on the league `owner` plays in through the signed-in user's
// tracker; no tracker answers 401 and T's default.
template <class T>
Read<T> UseMyTrackedLeague(LeagueConfigRecord config, std::optional<std::string> owner,
                           std::function<Read<T>(League)> leagueTask) {
    // The local pointer keeps the tracker alive until the awaited read is done, even if the
    // current tracker is replaced while the coroutine is suspended. The parameters are taken by
    // value for the same reason: the coroutine frame owns them, where references could dangle
    // after the first suspension.
    const std::shared_ptr<LeagueTrackerCurrentData> tracker = LeagueTrackerCurrentData::CurrentLeague();
    if (!tracker) co_return std::pair<RequestStatus, T>(RequestStatus(RequestStatusCode::HttpUnauthorized), T{});
    // The owner and the task are moved into the tracker's read, so neither may be used below this
    // point. Whatever status the read ends with is returned unchanged.
    Read<T> using_ = tracker->UseTrackedLeague<T>(std::move(config), std::move(owner), std::move(leagueTask));
    std::pair<RequestStatus, T> answer = co_await using_;
    co_return answer;
}

// A value of the team's row with the read's status; 0 without a row.
template <class Value>
Task<> AnswerFromRow(R::IntCallback callback, std::string_view tag, Read<Row> reading, Value value) {
    // A failed read is not cut short here: its status still goes to the callback, with 0 unless a
    // row came along.
    const std::pair<RequestStatus, Row> row = co_await reading;
    // The row is tested before `value` sees it, so the row lambdas can dereference freely. A row
    // with 12 points answers 12; a missing row answers 0, which looks the same as a team that has
    // a row and no points.
    CallbackQueue::Enqueue(callback, tag, row.first, row.second ? value(*row.second) : 0);
}

// ---- the bodies ----

Task<> TeamLeaderboard(R::LeaderboardCallback callback, TableSettingsRecord config, R::Id teamId) {
    // LeagueConfigRecord(config) takes just the league document out of the four-part record. The
    // lambda runs only once a league has been found for the team, so it holds no fallback of its
    // own.
    Read<LeagueLeaderboardDataContainer> reading = UseMyTrackedLeague<LeagueLeaderboardDataContainer>(
        LeagueConfigRecord(config), std::move(teamId),
        [](League league) { return league->GetLeaderboardDataContainer(); });
    // Left non-const so that the table can be moved into the queue rather than copied. Success and
    // failure both pass through this single Enqueue.
    std::pair<RequestStatus, LeagueLeaderboardDataContainer> table = co_await reading;
    CallbackQueue::Enqueue(callback, TEAM_LEADERBOARD, std::move(table));
}

Task<> GroupLeaderboard(R::LeaderboardCallback callback, R::Id leagueId, std::int32_t group) {
    // This has to come before the cast to an unsigned index further down: -1 would turn into
    // 4294967295 and create a map entry for a group that cannot exist.
    if (group < 0) throw platform::errors::MakeArgumentOutOfRangeError("group", "A group index is never negative");
    // The season is read first because it is part of the key under which the group's league is
    // stored.
    Read<std::int32_t> seasonReading = detail::ReadTracker(true);
    const std::pair<RequestStatus, std::int32_t> season = co_await seasonReading;
    // Validate is given the callback and the tag; when it returns false the body ends without
    // queuing anything itself.
    if (!Validator::Validate(season.first, callback, GROUP_LEADERBOARD)) co_return;
    // League, group and season together identify an entry, so the same league and group in a new
    // season gets a fresh one instead of last season's table.
    const auto league = TrackedGroupLeagueData::Map()->GetOrCreate(
        GroupLeagueKey(std::move(leagueId), static_cast<std::uint32_t>(group), season.second));
    Read<LeagueLeaderboardDataContainer> reading = league->GetLeaderboardDataContainer();
    std::pair<RequestStatus, LeagueLeaderboardDataContainer> table = co_await reading;
    CallbackQueue::Enqueue(callback, GROUP_LEADERBOARD, std::move(table));
}

// Not a coroutine itself: it wires a league read into AnswerFromRow and returns that task. Nothing
// in the returned task refers to this function's locals, because the lambda owns its copy of the
// id and the reading is moved along.
Task<> RankChange(R::IntCallback callback, LeagueConfigRecord config, R::Id userId) {
    // The id is copied before `userId` is moved away in the next statement. A null id is searched
    // for as an empty string, while the tracker still receives the null.
    std::string id = userId.value_or(std::string());
    Read<Row> reading = UseMyTrackedLeague<Row>(std::move(config), std::move(userId), [id](League league) {
        return league->GetLeaderboardEntry(id, true);
    });
    // A user without a row is answered with 0, the same number as a row whose placement did not
    // change.
    return AnswerFromRow(std::move(callback), RANK_CHANGE, std::move(reading),
                         [](const auto& row) { return row.PlacementChange(); });
}

using TopPlayersResult = std::pair<RequestStatus, LeagueTopPlayerCategoryDataContainer>;

// The best players of `league` and `group` this season in `category`.
Read<LeagueTopPlayerCategoryDataContainer> GetTopPlayers(TopPlayerConfigs config, R::Id league, std::int32_t group,
                                                         R::Category category) {
    // The answer is built in stages: tracked groups, players, their teams, then a jersey and a
    // name for each row. The first stage whose status fails ends the whole read with that status
    // and an empty container, so a caller never gets a partly filled list.
    const std::shared_ptr<LeagueTrackerCurrentData> tracker = LeagueTrackerCurrentData::CurrentLeague();
    if (!tracker) co_return TopPlayersResult(RequestStatus(RequestStatusCode::HttpUnauthorized), {});
    Read<LeagueTrackerData::GroupTrackers> groupReading = tracker->GetGroupedLeaguesAsync();
    const std::pair<RequestStatus, LeagueTrackerData::GroupTrackers> groups = co_await groupReading;
    if (groups.first.IsFail()) co_return TopPlayersResult(groups.first, {});
    // Void leagues and the qualification league have no top players.
    const bool grouped = groups.second && std::any_of(groups.second->begin(), groups.second->end(),
                                                      [&league](const auto& entry) {
                                                          // Only the identifier is compared here; the group
                                                          // goes on to the player read as it was given.
                                                          return entry && entry->LeagueIdentifier == league;
                                                      });
    // A missing group list also ends here, before any players are asked for.
    if (!grouped) co_return TopPlayersResult(RequestStatus(RequestStatusCode::NotFound), {});

    // LeagueConfigs(config) narrows the record to what the player read takes, and `config` itself
    // is kept because the league document and the rows still need it.
    Read<player::data::PlayerData::Players> playerReading = player::data::PlayerData::GetTop5PlayersFromLeague(
        player::data::PlayerData::LeagueConfigs(config), league.value_or(std::string()), group, category);
    const std::pair<RequestStatus, player::data::PlayerData::Players> players = co_await playerReading;
    if (players.first.IsFail()) co_return TopPlayersResult(players.first, {});

    // Owners run parallel to the players: owners[i] belongs to player i. A null player still
    // pushes an empty slot, since skipping it would shift each later owner onto the wrong player.
    std::vector<std::optional<std::string>> owners;
    // Without a player list `owners` stays empty, so the row loop below never runs and never
    // dereferences the null list.
    if (players.second) {
        for (const auto& player : *players.second) owners.push_back(player ? player->Owner : std::nullopt);
    }
    // The owners are passed without a move because the row loop compares against them again.
    auto teamReading = TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(owners);
    const auto teams = co_await teamReading;
    if (std::get<0>(teams).IsFail()) co_return TopPlayersResult(std::get<0>(teams), {});

    // Value2 is the second document of TopPlayerSettings. A missing document throws instead of
    // being answered with a status.
    const auto& document = config.Value2();
    if (!document) throw platform::errors::MakeArgumentNullError("LeagueConfig");
    const auto definition = ::Config::LeagueExtensions::FindWithId(document->Leagues, league);
    // One bonus applies to the whole list rather than to each row. A definition with
    // HighestRecordCoins of 70 gives 70; a league with no definition, or a definition with no
    // reward, gives 0.
    const std::int32_t bonusCoins =
        definition && definition->Reward
            ? common::extensions::SaturateCast<std::int32_t>(definition->Reward->HighestRecordCoins)
            : 0;
    // Created even when there are no players, so a successful answer carries an empty list and not
    // a null pointer.
    auto rows = std::make_shared<std::vector<LeagueTopPlayerEntryDataContainer>>();
    rows->reserve(owners.size());
    const auto& teamEntries = std::get<1>(teams);
    for (std::size_t i = 0; i < owners.size(); ++i) {
        // Teams are matched by identifier, not by position, so neither the order of the entries
        // nor a repeated owner matters: if two of the players belong to one team, both rows find
        // the same entry.
        const auto team = std::find_if(teamEntries.begin(), teamEntries.end(), [&owners, i](const auto& entry) {
            return entry && entry->GetIdentifier() == owners[i];
        });
        // A player whose team is absent fails the whole request even though the team read
        // succeeded; the rows built so far are dropped.
        if (team == teamEntries.end()) throw platform::errors::InvalidOperationError("No team entry for a top player");
        // Jersey and name are awaited one after the other for each row, so the rows keep the order
        // of the players.
        Read<std::shared_ptr<::Message::Services::Team::JerseyData>> jerseyReading = (*team)->GetJersey();
        const auto jersey = co_await jerseyReading;
        if (jersey.first.IsFail()) co_return TopPlayersResult(jersey.first, {});
        Read<std::optional<std::string>> nameReading = (*team)->GetName();
        const auto name = co_await nameReading;
        if (name.first.IsFail()) co_return TopPlayersResult(name.first, {});
        // Indexing the player list with `i` relies on `owners` having exactly one slot per player.
        rows->emplace_back(PlayerConfigRecord(config), (*players.second)[i], jersey.second, name.second, category);
    }
    co_return TopPlayersResult(RequestStatus::SUCCESS, LeagueTopPlayerCategoryDataContainer(bonusCoins, std::move(rows)));
}

// Both ways of asking end here, by league and group or through a team, so the top-player answer is
// queued in one place. A failed status is queued as well, with the empty container that
// GetTopPlayers returned.
Task<> TopPlayersOfLeague(R::TopPlayersCallback callback, TopPlayerConfigs config, R::Id leagueGUID, std::int32_t group,
                          R::Category category) {
    Read<LeagueTopPlayerCategoryDataContainer> reading = GetTopPlayers(std::move(config), std::move(leagueGUID), group,
                                                                       category);
    std::pair<RequestStatus, LeagueTopPlayerCategoryDataContainer> top = co_await reading;
    CallbackQueue::Enqueue(callback, BEST_PLAYERS, std::move(top));
}

// The top players of the team's current league and group.
Task<> TopPlayersOfTeam(R::TopPlayersCallback callback, TopPlayerConfigs config, std::shared_ptr<TeamData> team,
                        R::Category category) {
    // The pointer is null when the overload taking a team id could not make an entry. Throwing
    // here, inside the body, makes that failure travel the same way as the body's other errors.
    if (!team) throw platform::errors::InvalidOperationError("No team entry for the top players");
    Read<std::shared_ptr<::Message::Services::Team::TeamLeagueData>> leagueReading = team->GetLeagueData();
    const auto league = co_await leagueReading;
    // The callback must still be intact for Validate, which is why it is moved only in the later
    // call to TopPlayersOfLeague.
    if (!Validator::Validate(league.first, callback, BEST_PLAYERS)) co_return;
    // A successful read without league data yields a null league id and group 0. GetTopPlayers
    // then looks for that null id among the tracked groups, as it would for a given one.
    const R::Id leagueId = league.second ? league.second->CurrentId : std::nullopt;
    const std::int32_t group = league.second ? league.second->CurrentGroup : 0;
    Task<> answering = TopPlayersOfLeague(std::move(callback), std::move(config), leagueId, group, category);
    co_await answering;
}

Task<> Stats(R::StatsCallback callback, LeagueStatsConfigs config, R::Id leagueId) {
    // Statistics live in a map with one entry per league id, and the entry receives the documents
    // along with the question.
    LeagueStatsData::Answer reading =
        LeagueStatsData::Map()->GetOrCreate(leagueId)->GetLeagueStatsDataContainerAsync(std::move(config));
    std::pair<RequestStatus, LeagueStatsDataContainer> stats = co_await reading;
    CallbackQueue::Enqueue(callback, LEAGUE_STATS, std::move(stats));
}

// The team's row of its league table: its `value` answered under `tag`.
template <class Value>
void RunRowValue(R::IntCallback callback, std::string_view tag, R::Id teamGUID, bool calcPlaceDiff, Value value) {
    // The callback is copied into the body here and moved into Run below; swapping the two
    // statements would leave the body with a moved-from callback. The team is looked up when the
    // body runs, not when the request is made, so an id that makes no entry fails there.
    // `calcPlaceDiff` goes straight to the row read: points pass false, rank passes true.
    auto body = [callback, tag, teamGUID = std::move(teamGUID), calcPlaceDiff,
                 value](const team::extensions::LeaderboardConfigs& config) {
        return AnswerFromRow(callback, tag,
                             team::extensions::GetLeagueLeaderboardEntry(TeamManager::Teams()->GetOrCreate(teamGUID),
                                                                        config, calcPlaceDiff),
                             value);
    };
    Run(std::move(callback), tag, false, RowSettings(), std::move(body));
}

}  // namespace

// ---- tables ----

void LeagueRequests::RequestGetMyLeagueLeaderboard(LeaderboardCallback callback) {
    // The lambda receives the id from RequestUtils::My and forwards to the team request, so the
    // table is answered under that request's tag and not under one of its own. The other "My"
    // requests work the same way.
    RequestUtils::My([](std::string id, LeaderboardCallback answer) { RequestGetTeamLeagueLeaderboard(std::move(id), std::move(answer)); },
                     std::move(callback));
}

void LeagueRequests::RequestGetTeamLeagueLeaderboard(Id teamId, LeaderboardCallback callback) {
    // The body is a plain lambda that calls a coroutine taking its arguments by value. The
    // captures and the config are therefore copied into the coroutine's frame, and the task does
    // not depend on the lambda or on the reference it was handed.
    auto body = [callback, teamId = std::move(teamId)](const TableSettingsRecord& config) {
        return TeamLeaderboard(callback, config, teamId);
    };
    Run(std::move(callback), TEAM_LEADERBOARD, false, TableSettings(), std::move(body));
}

void LeagueRequests::RequestGetGroupLeagueLeaderboard(Id leagueId, std::int32_t group, LeaderboardCallback callback) {
    // No settings are needed, so this body takes no argument and Run is called without a settings
    // request. A negative group is not turned away here but inside GroupLeaderboard.
    auto body = [callback, leagueId = std::move(leagueId), group] { return GroupLeaderboard(callback, leagueId, group); };
    Run(std::move(callback), GROUP_LEADERBOARD, false, std::move(body));
}

// ---- points, rank and rank change ----

void LeagueRequests::RequestGetMyLeaguePoints(IntCallback callback) {
    RequestUtils::My([](std::string id, IntCallback answer) { RequestGetLeaguePointsInTeam(std::move(id), std::move(answer)); },
                     std::move(callback));
}

void LeagueRequests::RequestGetLeaguePointsInTeam(Id teamGUID, IntCallback callback) {
    // Points are read off the row as they stand, without asking for the place difference.
    RunRowValue(std::move(callback), POINTS_IN_TEAM, std::move(teamGUID), false,
                [](const auto& row) { return row.Points; });
}

void LeagueRequests::RequestGetMyLeagueRank(IntCallback callback) {
    RequestUtils::My([](std::string id, IntCallback answer) { RequestGetLeagueRankInTeam(std::move(id), std::move(answer)); },
                     std::move(callback));
}

void LeagueRequests::RequestGetLeagueRankInTeam(Id teamGUID, IntCallback callback) {
    // Rank shares the row read with points but asks for it with `calcPlaceDiff` set.
    RunRowValue(std::move(callback), RANK_IN_TEAM, std::move(teamGUID), true,
                [](const auto& row) { return row.Placement(); });
}

void LeagueRequests::RequestGetMyRankChangeSinceLastRound(IntCallback callback) {
    RequestUtils::My(
        [](std::string id, IntCallback answer) { RequestGetRankChangeSinceLastRound(std::move(id), std::move(answer)); },
        std::move(callback));
}

void LeagueRequests::RequestGetRankChangeSinceLastRound(Id userId, IntCallback callback) {
    // Unlike points and rank this does not go through RunRowValue: the row comes from the league
    // found by the signed-in user's tracker, not from a TeamManager entry.
    auto body = [callback, userId = std::move(userId)](const team::extensions::LeaderboardConfigs& config) {
        return RankChange(callback, LeagueConfigRecord(config), userId);
    };
    Run(std::move(callback), RANK_CHANGE, false, RowSettings(), std::move(body));
}

// ---- top players ----

void LeagueRequests::RequestGetBestPlayerRecordsFromMyLeague(Category category, TopPlayersCallback callback) {
    // The id comes first and the extra arguments follow in the order they are given to My, so the
    // lambda's parameters have to keep this order.
    RequestUtils::My(
        [](std::string id, Category asked, TopPlayersCallback answer) {
            RequestGetBestPlayerRecordsFromLeague(Id(std::move(id)), asked, std::move(answer));
        },
        category, std::move(callback));
}

void LeagueRequests::RequestGetBestPlayerRecordsFromLeague(Id teamGUID, Category category, TopPlayersCallback callback) {
    std::shared_ptr<TeamData> team;
    try {
        // The team is looked up right away, before the settings are read. An exception derived
        // from std::exception leaves `team` null instead of reaching the caller of the request.
        team = TeamManager::Teams()->GetOrCreate(teamGUID);
    } catch (const std::exception&) {
        // An id that makes no entry (logged by the map) fails inside the body.
    }
    // With the category first and a TeamData pointer second, this picks the overload just below.
    RequestGetBestPlayerRecordsFromLeague(category, std::move(team), std::move(callback));
}

void LeagueRequests::RequestGetBestPlayerRecordsFromLeague(Category category, std::shared_ptr<TeamData> team,
                                                           TopPlayersCallback callback) {
    // The captured pointer keeps the team entry alive while the settings are being read.
    auto body = [callback, team = std::move(team), category](const TopPlayerConfigs& config) {
        return TopPlayersOfTeam(callback, config, team, category);
    };
    Run(std::move(callback), BEST_PLAYERS, false, TopPlayerSettings(), std::move(body));
}

void LeagueRequests::RequestGetBestPlayerRecordsFromLeague(Category category, Id leagueGUID, std::int32_t group,
                                                           TopPlayersCallback callback) {
    // League and group are used as given and no team's league data is read, so this goes directly
    // to TopPlayersOfLeague.
    auto body = [callback, leagueGUID = std::move(leagueGUID), group, category](const TopPlayerConfigs& config) {
        return TopPlayersOfLeague(callback, config, leagueGUID, group, category);
    };
    Run(std::move(callback), BEST_PLAYERS, false, TopPlayerSettings(), std::move(body));
}

// ---- statistics ----

void LeagueRequests::RequestGetLeagueStats(Id leagueId, StatsCallback callback) {
    // The id is not checked here; it becomes the map key inside Stats once the four documents have
    // been answered.
    auto body = [callback, leagueId = std::move(leagueId)](const LeagueStatsConfigs& config) {
        return Stats(callback, config, leagueId);
    };
    Run(std::move(callback), LEAGUE_STATS, false, StatsSettings(), std::move(body));
}

}  // namespace client_data::league
