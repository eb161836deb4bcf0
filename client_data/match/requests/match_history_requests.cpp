// The team histories of the current season, the round lists of a league and
// its round range.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/match/cache/match_data.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/match/requests/request_steps.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/bots/bot_data.h"
#include "client_data/team/data/team_manager.h"
#include "common/logging/logger.h"
#include "network/config/league/league_extensions.h"
#include "network/config/match/match_extensions.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/rules/league/match_utils.h"
#include "platform/errors/errors.h"
#include "platform/time/time_span.h"

namespace client_data::match::requests {

namespace {

namespace LMM = ::Message::Services::LeagueMatchMaker;
using callbacks::CallbackQueue;
using callbacks::MyIdentifier;
using callbacks::RequestUtils;
using callbacks::Validator;
using common::logging::Logger;
using league::LeagueTrackerCurrentData;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::async::Task;
using records::MatchHistoryEntryDataContainer;
using records::RoundMatchDataContainer;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using R = MatchRequests;
using LeagueConfigs = records::LeagueConfigRecord;
// The shape of each awaited read here: a status first, then the value. The value may be null or
// meaningless unless the status says success, so the bodies look at first before they touch
// second.
template <class T>
using Read = Task<std::pair<R::RequestStatus, T>>;

// These names travel with a request through Run, Check, Validate and Enqueue, so an answer carries
// the same tag whichever stage gives it. They view string literals, so a coroutine may hold one
// across a suspension without owning the text.
constexpr std::string_view CURRENT_LEAGUE_HISTORY = "RequestGetMatchHistoryCurrentLeagueInTeam";
constexpr std::string_view SEASON_HISTORY = "RequestGetAllMatchHistoryCurrentSeasonInTeam";
constexpr std::string_view ROUND_IN_LEAGUE = "RequestGetRoundMatchesInLeague";
constexpr std::string_view ROUND_CURRENT_LEAGUE = "RequestGetRoundMatchesCurrentLeague";
constexpr std::string_view ROUND_RANGE = "RequestGetRoundMatchesRangeCurrentLeague";

auto LeagueSettings() { return RequestFactory::Swizzle::Create(::Config::LeagueConfig::Request()); }
// The order of the three documents fixes the type of the record that the round bodies receive as
// RoundConfigs. Changing it here means changing every user of that type, including the fixture
// that builds the same record by hand.
auto RoundSettings() {
    return RequestFactory::Swizzle::Create(::Config::SimulatorSharedConfig::Request(), ::Config::MatchConfig::Request(),
                                           ::Config::LeagueConfig::Request());
}

using steps::Check;
using steps::Need;
using steps::Run;

// The records of the team's current season; the season number of the
// configured calendar (none before its start reads season 0).
Read<cache::MatchData::Records> SeasonRecords(const R::Id& teamGUID, const LeagueConfigs& config) {
    // No co_await here, so this is a plain function: the season is worked out during the call, and
    // only the reading of the records is left to the returned task.
    const std::int32_t season = ::Config::LeagueExtensions::CurrentSeason(Need(config.Value1(), "LeagueConfig").Seasons);
    // The clamp has to come before the cast: a season of -1 turned straight into an unsigned
    // number would ask for season 4294967295 instead of 0.
    return cache::MatchData::GetMatchHistoryInLeagueSeason(teamGUID, static_cast<std::uint32_t>(std::max(season, 0)));
}

// False covers two cases, a team that plays away and a record without a home side, so it does not
// prove that the team is the guest.
bool IsHome(const cache::MatchData::ResponsePtr& record, const R::Id& teamGUID) {
    return record->TeamHome && record->TeamHome->Identifier == teamGUID;
}

// Judged by the state alone. A record can count as finished while it carries no result, so code
// that uses the result has to check for it separately.
bool Finished(const cache::MatchData::ResponsePtr& record) {
    return ::Config::MatchExtensions::HasReachedState(record->State, MatchState::RECEIVED_RESULT);
}

// Newest first; equal starts keep their order.
void NewestFirst(std::vector<MatchHistoryEntryDataContainer>& entries) {
    // The comparison is strict, as the sort requires. Entries that started 3, 2 and 2 hours ago
    // come out as the two 2-hour ones in their former order, then the 3-hour one.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.StartTime() > b.StartTime(); });
}

// ---- the bodies ----

Task<> CurrentLeagueHistory(R::HistoryCallback callback, LeagueConfigs config, R::Id teamGUID) {
    // The parameters are taken by value so that the coroutine frame owns them. References to the
    // caller's objects could dangle once the body suspends at the await below.
    Read<cache::MatchData::Records> reading = SeasonRecords(teamGUID, config);
    const std::pair<R::RequestStatus, cache::MatchData::Records> read = co_await reading;
    if (!Check(read.first, callback, CURRENT_LEAGUE_HISTORY)) co_return;
    // Made before the records are looked at, so a successful read without records answers with an
    // empty list and not with null.
    auto entries = std::make_shared<std::vector<MatchHistoryEntryDataContainer>>();
    if (read.second) {
        for (const cache::MatchData::ResponsePtr& record : *read.second) {
            // Challenges are left out here, while the season history below keeps them.
            if (!record || record->Type == MatchType::CHALLENGE) continue;
            // An unfinished match gets in only when it is overdue, so one that is merely planned
            // for later stays out. The entries keep the order of the records, as nothing sorts
            // them in this body.
            if (!Finished(record) && !records::IsOverdue(*record)) continue;
            entries->emplace_back(*record, IsHome(record, teamGUID), config);
        }
    }
    CallbackQueue::Enqueue(callback, CURRENT_LEAGUE_HISTORY, read.first, std::move(entries));
}

Task<> SeasonHistory(R::HistoryCallback callback, LeagueConfigs config, R::Id teamGUID) {
    // The bot question comes first because it decides the source: a bot's history is generated,
    // any other team's is read from the season's records.
    Read<bool> asking = team::data::TeamManager::Teams()->GetOrCreate(teamGUID)->GetIsBot();
    const std::pair<R::RequestStatus, bool> bot = co_await asking;
    if (!Check(bot.first, callback, SEASON_HISTORY)) co_return;
    auto entries = std::make_shared<std::vector<MatchHistoryEntryDataContainer>>();
    // Only a starting value. Both branches overwrite it with the status of their own read before
    // it is reported.
    R::RequestStatus status = R::RequestStatus::SUCCESS;
    if (bot.second) {
        Read<team::bots::BotData::History> generating = team::bots::BotData::GenerateMatchHistory(teamGUID, config);
        const std::pair<R::RequestStatus, team::bots::BotData::History> generated = co_await generating;
        if (!Check(generated.first, callback, SEASON_HISTORY)) co_return;
        status = generated.first;
        // Copies the entries, so the sort below reorders this request's own list and leaves the
        // generated one as it was. A null history leaves the list empty.
        if (generated.second) entries->assign(generated.second->begin(), generated.second->end());
    } else {
        Read<cache::MatchData::Records> reading = SeasonRecords(teamGUID, config);
        const std::pair<R::RequestStatus, cache::MatchData::Records> read = co_await reading;
        if (!Check(read.first, callback, SEASON_HISTORY)) co_return;
        status = read.first;
        if (read.second) {
            for (const cache::MatchData::ResponsePtr& record : *read.second) {
                // The filter differs from the current league history in two ways: challenges
                // count, and overdue matches without a finished state do not.
                if (!record || !Finished(record)) continue;
                entries->emplace_back(*record, IsHome(record, teamGUID), config);
            }
        }
    }
    // Runs after both branches, so the order of the answer does not depend on whether the history
    // was generated or read.
    NewestFirst(*entries);
    CallbackQueue::Enqueue(callback, SEASON_HISTORY, std::move(status), std::move(entries));
}

// The signed-in user's tracker; none answers 401 (nobody signed in since start).
std::shared_ptr<LeagueTrackerCurrentData> Tracker(const auto& callback, std::string_view tag) {
    // The callback is a template parameter because the round lists and the round range answer with
    // different types. When this returns null the callback has already been given to the
    // validation, so the caller must simply stop; answering again would report twice.
    std::shared_ptr<LeagueTrackerCurrentData> tracker = LeagueTrackerCurrentData::CurrentLeague();
    if (!Validator::Validate(tracker != nullptr, callback, RequestStatusCode::HttpUnauthorized, tag)) return nullptr;
    return tracker;
}

// The common end of both round list requests. The tag is only a view, so callers must pass text
// that outlives the task, as the constants above do.
Task<> ReportRoundList(R::RoundMatchesCallback callback, std::string_view tag,
                       std::shared_ptr<league::ITrackedLeagueData> league, std::int32_t roundNr, R::RoundConfigs config) {
    Read<R::RoundMatches> building = R::GetRoundMatchesFromTrackedLeague(std::move(league), roundNr, std::move(config));
    std::pair<R::RequestStatus, R::RoundMatches> built = co_await building;
    // There is no Check before this line: a failed build goes out through the same call, with its
    // status and a null list.
    CallbackQueue::Enqueue(callback, tag, std::move(built.first), std::move(built.second));
}

Task<> RoundInLeague(R::RoundMatchesCallback callback, R::RoundConfigs config, R::Id leagueId, std::int32_t group,
                     std::int32_t roundNr) {
    // The body holds its own shared pointer, so the tracker stays alive through the awaits even if
    // another one becomes current meanwhile.
    const std::shared_ptr<LeagueTrackerCurrentData> tracker = Tracker(callback, ROUND_IN_LEAGUE);
    if (!tracker) co_return;
    // The caller names the league and the group but not the season. That comes from the signed-in
    // user's tracker, so the list is always for the season this tracker reports.
    Read<std::int32_t> reading = tracker->GetSeason();
    const std::pair<R::RequestStatus, std::int32_t> season = co_await reading;
    if (!Check(season.first, callback, ROUND_IN_LEAGUE)) co_return;
    // League, group and season together form the key, so the same group in two seasons has two
    // separate entries.
    std::shared_ptr<league::ITrackedLeagueData> league = league::TrackedGroupLeagueData::Map()->GetOrCreate(
        league::GroupLeagueKey(std::move(leagueId), static_cast<std::uint32_t>(group), season.second));
    // The callback and the settings are moved only now, after the last Check that needs the
    // callback.
    Task<> reporting = ReportRoundList(std::move(callback), ROUND_IN_LEAGUE, std::move(league), roundNr, std::move(config));
    co_await reporting;
}

Task<> RoundCurrentLeague(R::RoundMatchesCallback callback, R::RoundConfigs config, R::Id owner,
                          std::int32_t roundNr) {
    const std::shared_ptr<LeagueTrackerCurrentData> tracker = Tracker(callback, ROUND_CURRENT_LEAGUE);
    if (!tracker) co_return;
    // Takes a separate LeagueConfigs from the three-document record, because the whole record is
    // still needed for the list and is moved away further down.
    Read<LeagueTrackerCurrentData::League> resolving = tracker->GetTrackedLeague(LeagueConfigs(config), std::move(owner));
    const std::pair<R::RequestStatus, LeagueTrackerCurrentData::League> resolved = co_await resolving;
    if (!Check(resolved.first, callback, ROUND_CURRENT_LEAGUE)) co_return;
    Task<> reporting =
        ReportRoundList(std::move(callback), ROUND_CURRENT_LEAGUE, resolved.second, roundNr, std::move(config));
    co_await reporting;
}

Task<> RoundRange(R::RangeCallback callback, LeagueConfigs config, R::Id owner) {
    const std::shared_ptr<LeagueTrackerCurrentData> tracker = Tracker(callback, ROUND_RANGE);
    if (!tracker) co_return;
    // Finding the league and reading its range are one task here, so a single status answers for
    // both and no Check is needed in between. The settings and the owner can be moved because
    // nothing uses them afterwards.
    Read<values::VKDRange> asking = tracker->UseTrackedLeague<values::VKDRange>(
        std::move(config), std::move(owner),
        [](LeagueTrackerCurrentData::League league) { return league->GetRoundRange(); });
    std::pair<R::RequestStatus, values::VKDRange> range = co_await asking;
    CallbackQueue::Enqueue(callback, ROUND_RANGE, std::move(range.first), std::move(range.second));
}

// The first record of the team `id`; none when the league's records lack it.
std::shared_ptr<const ::Message::Services::Team::TeamResponse> TeamOf(
    const std::vector<std::shared_ptr<team::data::TeamResponse>>& teams, const R::Id& id) {
    // A plain scan that skips null slots. With two records for one team the earlier one wins.
    for (const auto& team : teams) {
        if (team && team->Identifier == id) return team;
    }
    return nullptr;
}

}  // namespace

// ---- histories ----

void R::RequestGetMatchHistoryCurrentLeagueInTeam(Id teamGUID, HistoryCallback callback) {
    // The lambda captures copies and passes copies on, so the body does not depend on this call's
    // parameters staying alive while the settings load.
    Run(callback, CURRENT_LEAGUE_HISTORY, LeagueSettings(),
        [callback, teamGUID](const LeagueConfigs& config) { return CurrentLeagueHistory(callback, config, teamGUID); });
}

void R::RequestGetMyMatchHistoryCurrentLeague(HistoryCallback callback) {
    // The user's own id becomes the first argument of the lambda and the callback follows, so the
    // lambda's parameters must keep that order.
    RequestUtils::My([](std::string id, HistoryCallback cb) { RequestGetMatchHistoryCurrentLeagueInTeam(id, cb); },
                     std::move(callback));
}

void R::RequestGetAllMatchHistoryCurrentSeasonInTeam(Id teamGUID, HistoryCallback callback) {
    Run(callback, SEASON_HISTORY, LeagueSettings(),
        [callback, teamGUID](const LeagueConfigs& config) { return SeasonHistory(callback, config, teamGUID); });
}

// ---- round lists ----

void R::RequestGetRoundMatchesInLeague(Id leagueId, std::int32_t group, std::int32_t roundNr,
                                       RoundMatchesCallback callback) {
    Run(callback, ROUND_IN_LEAGUE, RoundSettings(), [callback, leagueId, group, roundNr](const RoundConfigs& config) {
        return RoundInLeague(callback, config, leagueId, group, roundNr);
    });
}

void R::RequestGetRoundMatchesCurrentLeague(Id owner, std::int32_t roundNr, RoundMatchesCallback callback) {
    Run(callback, ROUND_CURRENT_LEAGUE, RoundSettings(), [callback, owner, roundNr](const RoundConfigs& config) {
        return RoundCurrentLeague(callback, config, owner, roundNr);
    });
}

void R::RequestGetRoundMatchesMyCurrentLeague(std::int32_t roundNr, RoundMatchesCallback callback) {
    // Arguments after the lambda are handed on behind the id in the order given: here the round,
    // then the callback.
    RequestUtils::My([](std::string id, std::int32_t round,
                        RoundMatchesCallback cb) { RequestGetRoundMatchesCurrentLeague(id, round, cb); },
                     roundNr, std::move(callback));
}

Task<std::pair<R::RequestStatus, R::RoundMatches>> R::GetRoundMatchesFromTrackedLeague(
    std::shared_ptr<league::ITrackedLeagueData> league, std::int32_t roundNr, RoundConfigs config) {
    using Result = std::pair<RequestStatus, RoundMatches>;
    // A null league is a mistake of the caller and throws, whereas the failed reads below come
    // back as a status with a null list.
    if (!league) throw platform::errors::MakeArgumentNullError("league");
    Read<league::ITrackedLeagueData::Matchups> fixturesReading = league->GetRoundMatches(roundNr);
    const std::pair<RequestStatus, league::ITrackedLeagueData::Matchups> fixtures = co_await fixturesReading;
    if (fixtures.first.IsFail()) co_return Result(fixtures.first, nullptr);
    // These are the ids of the whole league, not just of this round's sides, so one request
    // fetches every team the fixtures can name.
    Read<std::vector<Id>> idsReading = league->GetTeamIds();
    const std::pair<RequestStatus, std::vector<Id>> ids = co_await idsReading;
    if (ids.first.IsFail()) co_return Result(ids.first, nullptr);
    auto teamsReading = team::data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(ids.second);
    const auto teams = co_await teamsReading;
    if (std::get<0>(teams).IsFail()) co_return Result(std::get<0>(teams), nullptr);
    // Element 0 of the answer is the status and element 2 the records, which may be null.
    const auto& responses = std::get<2>(teams);
    // Stands in when there are no records. Being a named vector of the same type, it lets the
    // choice further down yield a reference, so no list is copied per fixture.
    static const std::vector<std::shared_ptr<team::data::TeamResponse>> none;

    // Read once and after the last await: all fixtures are judged at the same instant, and the
    // time spent waiting does not make it stale.
    const platform::time::DateTime now = ServerTime::UtcNow();
    const league::MatchConfigs timings(config);
    // The shortest length decides when a result may show, the longest sets the end time used for
    // the error check.
    const platform::time::TimeSpan shortest = league::detail::ShortestLeagueMatch(timings);
    const platform::time::TimeSpan longest = league::detail::LongestLeagueMatch(timings);
    const Id me = MyIdentifier::Value();

    auto list = std::make_shared<std::vector<RoundMatchDataContainer>>();
    if (fixtures.second) {
        for (const std::shared_ptr<LMM::LeagueGroupMatchup>& fixture : *fixtures.second) {
            if (!fixture) continue;
            Logger::LogInfo("Home team is {0}", fixture->Home.value_or(std::string()));
            // A result shows only once the shortest possible match could have ended.
            auto shown = std::make_shared<LMM::LeagueGroupMatchup>(*fixture);
            // With a start at 12:00 and a shortest match of 15 minutes, the result is hidden at
            // 12:14 and shown from 12:15 on.
            if (shown->Result && now < fixture->StartTime + shortest) shown->Result = nullptr;
            // Must follow the line above and use the copy, or the state could give away a result
            // that is still hidden.
            const MatchState state = network::rules::MatchUtils::EvaluateState(
                std::static_pointer_cast<const LMM::LeagueGroupBaseMatchup>(shown));
            const bool hasError = ::Config::MatchExtensions::HasError(state, fixture->StartTime,
                                                                      fixture->StartTime + longest, false, false);
            // Without has_value a missing user id would equal a missing home side, and the fixture
            // would be marked as the user's home match. Only the stored start is converted to
            // local time; the comparisons above use the server's.
            list->emplace_back(fixture->MatchId, state, me.has_value() && fixture->Home == me,
                               ServerTime::ToLocalUtc(fixture->StartTime), TeamOf(responses ? *responses : none, fixture->Home),
                               TeamOf(responses ? *responses : none, fixture->Away), hasError, shown->Result);
        }
    }
    // Equal starts keep the league's order.
    std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a.StartTime() < b.StartTime(); });
    // A round without fixtures is still a success and gives an empty list; null goes only with a
    // failed status.
    co_return Result(RequestStatus::SUCCESS, std::move(list));
}

// ---- round range ----

void R::RequestGetRoundMatchesRangeCurrentLeague(Id owner, RangeCallback callback) {
    // The range needs the league settings alone, so the simulator and match documents are not
    // requested.
    Run(callback, ROUND_RANGE, LeagueSettings(),
        [callback, owner](const LeagueConfigs& config) { return RoundRange(callback, config, owner); });
}

void R::RequestGetRoundMatchesRangeMyCurrentLeague(RangeCallback callback) {
    RequestUtils::My([](std::string id, RangeCallback cb) { RequestGetRoundMatchesRangeCurrentLeague(id, cb); },
                     std::move(callback));
}

}  // namespace client_data::match::requests
