// The match-level summary requests: type and challenge facts, the user's
// challenge points, the results and events, the jerseys and the regularity
// of the live ball updates.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/match/cache/fake_league_match_wrapper.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/match/requests/request_steps.h"
#include "client_data/team/containers/team_jerseys.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/platform/account_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/rules/league/match_utils.h"

namespace client_data::match::requests {

namespace {

namespace M = ::Message::Services::Match;
using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using records::MatchResultDataContainer;
using records::MatchResultTeamDataContainer;
using records::MatchSummaryEventDataContainer;
using team::containers::TeamJerseyDataContainer;
using S = MatchSummaryRequests;
// Pairs a status with a value; the bodies look at the status first and, except in ChallengeId, use
// the value only after it passed.
template <class T>
using Read = Task<std::pair<S::RequestStatus, T>>;
using ChallengeDataPtr = std::shared_ptr<M::ChallengeData>;
using PointsConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ChallengeConfig>,
                                               std::shared_ptr<const ::Config::AccountConfig>>;
using SimulatorConfigs = cache::MatchData::SimulatorConfigs;

// Each name tags one request, both for the run that tracks it and for the callback it queues, so a
// failure and a success are reported under the same name.
constexpr std::string_view SUMMARY_MATCH_TYPE = "RequestGetMatchType";
constexpr std::string_view CHALLENGE_TYPE = "RequestGetChallengeTypeOfMatch";
constexpr std::string_view CHALLENGE_POINTS = "RequestGetChallengePointsOfMatch";
constexpr std::string_view CUP_ROUND = "RequestGetCupRoundOfMatch";
constexpr std::string_view CHALLENGE_ID = "RequestMatchChallengeID";
constexpr std::string_view MATCH_RESULT = "RequestGetMatchResult";
constexpr std::string_view TEAM_RESULT = "RequestGetTeamResult";
constexpr std::string_view TEAM_RESULTS = "RequestGetTeamResults";
constexpr std::string_view MATCH_EVENTS = "RequestGetMatchEvents";
constexpr std::string_view MATCH_JERSEYS = "RequestGetMatchJerseys";
constexpr std::string_view POSITION_UPDATES = "RequestPositionUpdatesResult";

using steps::Check;
using steps::MatchOf;
using steps::Need;
using steps::Run;

// The match's challenge data, its read failure answered.
template <class Callback>
Task<std::optional<ChallengeDataPtr>> ChallengeOf(const Callback& callback, std::string_view tag, S::Id matchGUID) {
    // The callback is a reference into the frame of the awaiting body. That frame stays alive
    // while the body is suspended here, so this task has to be awaited directly and not kept for
    // later.
    Read<ChallengeDataPtr> reading = MatchOf(matchGUID)->GetChallengeData();
    const std::pair<S::RequestStatus, ChallengeDataPtr> read = co_await reading;
    if (!Check(read.first, callback, tag)) co_return std::nullopt;
    // Two kinds of nothing leave this function: no optional means that the callback is already
    // answered, while a null pointer inside it means that the read succeeded without data. Callers
    // return on the first and pass the second to Need.
    co_return read.second;
}

// The start and result of the match seen by the signed-in user; 401 signed
// out and the read's failure answered.
using StartAndResult = std::pair<S::RequestStatus, cache::FakeLeagueMatchWrapper::StartAndResult>;
template <class Callback>
Task<std::optional<StartAndResult>> StartAndResultOf(const Callback& callback, std::string_view tag, S::Id matchGUID) {
    // The sign-in comes before the read, as the match is read from this user's point of view.
    std::optional<std::string> me;
    if (!Validator::IsLoggedIn(me, callback, tag)) co_return std::nullopt;
    // An absent match identifier is passed on as an empty string; it is not refused at this point.
    Task<cache::FakeLeagueMatchWrapper::Result> reading =
        cache::FakeLeagueMatchWrapper::GetMatchStartAndResultAsync(matchGUID.value_or(std::string()), me);
    cache::FakeLeagueMatchWrapper::Result read = co_await reading;
    if (!Check(read.first, callback, tag)) co_return std::nullopt;
    // The status travels with the data, so the bodies report the one that the read gave instead of
    // a fixed success.
    co_return std::move(read);
}

// One side's result: the report and the team record of that side's start.
MatchResultTeamDataContainer SideResult(const StartAndResult& read, bool home) {
    // Both halves are needed, as the report comes from the result and the team record from the
    // start. The report pointer is handed on as it is, while a missing team at the start fails.
    const M::MatchStart& start = Need(read.second.first, "MatchStart");
    const M::MatchResult& result = Need(read.second.second, "MatchResult");
    const std::shared_ptr<M::MatchStartTeam>& team = home ? start.TeamHome : start.TeamAway;
    return MatchResultTeamDataContainer(home ? result.TeamHome : result.TeamAway, Need(team, "MatchStartTeam").Team);
}

// ---- the bodies ----

Task<> TypeBody(S::MatchTypeCallback callback, S::Id matchGUID) {
    Read<S::MatchType> reading = MatchOf(matchGUID)->GetMatchType();
    const std::pair<S::RequestStatus, S::MatchType> read = co_await reading;
    if (!Check(read.first, callback, SUMMARY_MATCH_TYPE)) co_return;
    // The callback gets the status of the read itself, which Check has let through.
    CallbackQueue::Enqueue(callback, SUMMARY_MATCH_TYPE, read.first, read.second);
}

Task<> ChallengeTypeBody(S::ChallengeTypeCallback callback, S::Id matchGUID) {
    Task<std::optional<ChallengeDataPtr>> reading = ChallengeOf(callback, CHALLENGE_TYPE, matchGUID);
    const std::optional<ChallengeDataPtr> data = co_await reading;
    if (!data) co_return;
    // A match without challenge data and challenge data without a challenge are separate gaps;
    // each Need names its own.
    const M::Challenge& challenge = Need(Need(*data, "ChallengeData").Challenge, "Challenge");
    CallbackQueue::Enqueue(callback, CHALLENGE_TYPE, S::RequestStatus::SUCCESS, challenge.Type);
}

Task<> CupRound(S::IntCallback callback, S::Id matchGUID) {
    Task<std::optional<ChallengeDataPtr>> reading = ChallengeOf(callback, CUP_ROUND, matchGUID);
    const std::optional<ChallengeDataPtr> data = co_await reading;
    if (!data) co_return;
    // Challenge data without a cup part fails here and is not reported as round zero.
    const M::CupChallengeData& cup = Need(Need(*data, "ChallengeData").Cup, "Cup");
    // The stored index counts from zero and the answer from one, so index 0 is round 1 and index 2
    // is round 3. The cast comes first, so the addition is done on the signed type that the
    // callback takes.
    CallbackQueue::Enqueue(callback, CUP_ROUND, S::RequestStatus::SUCCESS,
                           static_cast<std::int32_t>(cup.CupRoundIndex) + 1);
}

Task<> ChallengeId(S::IdCallback callback, S::Id matchGUID) {
    // The read's status is not looked at: a failed one has no data and fails below.
    Read<ChallengeDataPtr> reading = MatchOf(matchGUID)->GetChallengeData();
    const std::pair<S::RequestStatus, ChallengeDataPtr> read = co_await reading;
    const M::Challenge& challenge = Need(Need(read.second, "ChallengeData").Challenge, "Challenge");
    CallbackQueue::Enqueue(callback, CHALLENGE_ID, S::RequestStatus::SUCCESS, challenge.Identifier);
}

// Goes from the match to its challenge, from there to the user's own active challenge with that
// identifier, and then to the user's leaderboard entry, whose points are the answer. Each step
// needs the one before it, so the reads run one after another.
Task<> ChallengePoints(S::IntCallback callback, PointsConfigs config, S::Id matchGUID) {
    Task<std::optional<ChallengeDataPtr>> reading = ChallengeOf(callback, CHALLENGE_POINTS, matchGUID);
    const std::optional<ChallengeDataPtr> data = co_await reading;
    if (!data) co_return;
    const M::Challenge& challenge = Need(Need(*data, "ChallengeData").Challenge, "Challenge");
    const std::shared_ptr<challenge::trackers::OwnedChallengeData> mine = challenge::trackers::ChallengeManager::MyChallenges();
    // Without a loaded set of own challenges the request fails at Need; that is different from
    // having no points.
    Task<challenge::trackers::OwnedChallengeData::Found> finding =
        Need(mine, "MyChallenges").GetFirstActiveChallenge(challenge.Identifier.value_or(std::string()));
    const challenge::trackers::OwnedChallengeData::Found found = co_await finding;
    if (!Check(found.first, callback, CHALLENGE_POINTS)) co_return;
    using Entry = challenge::trackers::ChallengeDataBase::EntryRecord;
    Task<std::pair<S::RequestStatus, Entry>> asking =
        Need(found.second, "challenge").GetMyLeaderboardEntryAsync(config.Value1());
    const std::pair<S::RequestStatus, Entry> entry = co_await asking;
    // Without an entry the user has no points yet.
    if (entry.first.Code() == RequestStatusCode::NotFound) {
        CallbackQueue::Enqueue(callback, CHALLENGE_POINTS, S::RequestStatus::SUCCESS, std::int32_t{0});
        // Returning here keeps the callback from being answered a second time below.
        co_return;
    }
    if (!Check(entry.first, callback, CHALLENGE_POINTS)) co_return;
    CallbackQueue::Enqueue(callback, CHALLENGE_POINTS, S::RequestStatus::SUCCESS, entry.second.Points());
}

Task<> ResultBody(S::ResultCallback callback, S::Id matchGUID) {
    Task<std::optional<StartAndResult>> reading = StartAndResultOf(callback, MATCH_RESULT, matchGUID);
    const std::optional<StartAndResult> read = co_await reading;
    if (!read) co_return;
    // Decided from the identifier alone, not from what the read returned; an absent identifier is
    // tested as an empty string.
    const bool isFake = network::rules::FakeLeagueMatchIdentifier::IsFakeMatchIdentifier(matchGUID.value_or(std::string()));
    // Start and result go into the container without Need, so a match that lacks one of them still
    // gets an answer here, unlike in the other result requests.
    CallbackQueue::Enqueue(callback, MATCH_RESULT, read->first,
                           MatchResultDataContainer(isFake, read->second.first, read->second.second));
}

// Finds the side by comparing the identifier in each report with the wanted team, home before
// away. The first match is answered and ends the body.
Task<> TeamResult(S::TeamResultCallback callback, S::Id teamId, S::Id matchGUID) {
    Task<std::optional<StartAndResult>> reading = StartAndResultOf(callback, TEAM_RESULT, matchGUID);
    const std::optional<StartAndResult> read = co_await reading;
    if (!read) co_return;
    const M::MatchResult& result = Need(read->second.second, "MatchResult");
    for (const bool home : {true, false}) {
        const std::shared_ptr<M::ProcessedMatchReportTeam>& report = home ? result.TeamHome : result.TeamAway;
        // A side without a report is passed over, so the other side can still be found.
        if (report && report->Identifier == teamId) {
            CallbackQueue::Enqueue(callback, TEAM_RESULT, read->first, SideResult(*read, home));
            co_return;
        }
    }
    // The read succeeded, so its status would wrongly say that a result exists; NotFound is made
    // here and goes out with an empty container.
    CallbackQueue::Enqueue(callback, TEAM_RESULT, S::RequestStatus(RequestStatusCode::NotFound),
                           MatchResultTeamDataContainer());
}

Task<> TeamResultsBody(S::TeamResultsCallback callback, S::Id matchGUID) {
    Task<std::optional<StartAndResult>> reading = StartAndResultOf(callback, TEAM_RESULTS, matchGUID);
    const std::optional<StartAndResult> read = co_await reading;
    if (!read) co_return;
    auto results = std::make_shared<std::vector<MatchResultTeamDataContainer>>();
    // Home is always first and away second. If either side lacks its data, SideResult fails before
    // anything is queued, so a list with one side is never answered.
    results->push_back(SideResult(*read, true));
    results->push_back(SideResult(*read, false));
    CallbackQueue::Enqueue(callback, TEAM_RESULTS, read->first, std::move(results));
}

Task<> EventsBody(S::EventsCallback callback, S::Id matchGUID) {
    Task<std::optional<StartAndResult>> reading = StartAndResultOf(callback, MATCH_EVENTS, matchGUID);
    const std::optional<StartAndResult> read = co_await reading;
    if (!read) co_return;
    const M::MatchResult& result = Need(read->second.second, "MatchResult");
    auto events = std::make_shared<std::vector<MatchSummaryEventDataContainer>>();
    // A result without an event list answers an empty list, not a null one. A null entry within
    // the list is different: it fails the whole request.
    if (result.Events) {
        for (const auto& event : *result.Events) events->emplace_back(Need(event, "MatchEventData"));
    }
    CallbackQueue::Enqueue(callback, MATCH_EVENTS, read->first, std::move(events));
}

Task<> JerseysBody(S::JerseysCallback callback, S::Id matchGUID) {
    using StartPtr = std::shared_ptr<M::MatchStart>;
    // Reads the match record itself and not the user's view of it, so this body makes no sign-in
    // check of its own. The lambda copies the shared pointer, which keeps the start alive after
    // the read.
    Read<StartPtr> reading = MatchOf(matchGUID)->GetResponseFieldAsync([](const auto& match) { return match->MatchStart; });
    const std::pair<S::RequestStatus, StartPtr> read = co_await reading;
    if (!Check(read.first, callback, MATCH_JERSEYS)) co_return;
    const M::MatchStart& start = Need(read.second, "MatchStart");
    // The chained checks name the level that is missing, the side or its team, for home and away
    // alike.
    const TeamJerseyDataContainer home(Need(Need(start.TeamHome, "TeamHome").Team, "TeamHome.Team").Jersey);
    const TeamJerseyDataContainer away(Need(Need(start.TeamAway, "TeamAway").Team, "TeamAway.Team").Jersey);
    auto jerseys = std::make_shared<std::vector<TeamJerseyDataContainer>>();
    jerseys->push_back(home);
    // The away entry is worked out from both jerseys, so it need not be the away team's own. The
    // home jersey goes in unchanged, and the order is home, then away.
    jerseys->push_back(team::containers::TeamJerseys::GetAwayTeamJersey(home, away));
    CallbackQueue::Enqueue(callback, MATCH_JERSEYS, read.first, std::move(jerseys));
}

// A plain function and no coroutine: nothing is awaited, so the references need to last only for
// the call. The callback takes the result container alone, without a status before it.
void PositionUpdates(const S::PositionUpdatesCallback& callback, const SimulatorConfigs& config, const S::Id& matchGUID) {
    CallbackQueue::Enqueue(callback, POSITION_UPDATES, MatchOf(matchGUID)->GetPositionUpdatesResultDataContainer(config));
}

}  // namespace

// ---- match-level facts ----

void S::RequestGetMatchType(Id matchGUID, MatchTypeCallback callback) {
    // The lambda copies the callback and identifier, and the body takes both by value, so the
    // coroutine owns what it needs across its awaits. The other requests here that run a coroutine
    // follow the same pattern.
    Run(callback, SUMMARY_MATCH_TYPE, [callback, matchGUID] { return TypeBody(callback, matchGUID); });
}

void S::RequestGetChallengeTypeOfMatch(Id matchGUID, ChallengeTypeCallback callback) {
    Run(callback, CHALLENGE_TYPE, [callback, matchGUID] { return ChallengeTypeBody(callback, matchGUID); });
}

void S::RequestGetChallengePointsOfMatch(Id matchGUID, IntCallback callback) {
    // The order of the two documents fixes their places in PointsConfigs: the challenge document
    // is Value1, which the leaderboard read uses. Swapped, they would no longer fit that type.
    Run(callback, CHALLENGE_POINTS,
        RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request(), ::Config::AccountConfig::Request()),
        [callback, matchGUID](const auto& config) { return ChallengePoints(callback, PointsConfigs(config), matchGUID); });
}

void S::RequestGetCupRoundOfMatch(Id matchGUID, IntCallback callback) {
    Run(callback, CUP_ROUND, [callback, matchGUID] { return CupRound(callback, matchGUID); });
}

void S::RequestMatchChallengeID(Id matchGUID, IdCallback callback) {
    Run(callback, CHALLENGE_ID, [callback, matchGUID] { return ChallengeId(callback, matchGUID); });
}

// ---- results ----

void S::RequestGetMatchResult(Id matchGUID, ResultCallback callback) {
    Run(callback, MATCH_RESULT, [callback, matchGUID] { return ResultBody(callback, matchGUID); });
}

void S::RequestGetMyResult(Id matchGUID, TeamResultCallback callback) {
    // The team identifier that RequestGetTeamResult takes first is left for the helper to supply.
    // There is no body or name for this request, so its answers come under the name of
    // RequestGetTeamResult.
    RequestUtils::My(&S::RequestGetTeamResult, std::move(matchGUID), std::move(callback));
}

void S::RequestGetTeamResult(Id teamId, Id matchGUID, TeamResultCallback callback) {
    // Team and match identifiers have the same type, so the compiler would not notice if they were
    // swapped on the way to the body.
    Run(callback, TEAM_RESULT, [callback, teamId, matchGUID] { return TeamResult(callback, teamId, matchGUID); });
}

void S::RequestGetTeamResults(Id matchGUID, TeamResultsCallback callback) {
    Run(callback, TEAM_RESULTS, [callback, matchGUID] { return TeamResultsBody(callback, matchGUID); });
}

void S::RequestGetMatchEvents(Id matchGUID, EventsCallback callback) {
    Run(callback, MATCH_EVENTS, [callback, matchGUID] { return EventsBody(callback, matchGUID); });
}

// ---- the look of the match ----

void S::RequestGetMatchJerseys(Id matchGUID, JerseysCallback callback) {
    Run(callback, MATCH_JERSEYS, [callback, matchGUID] { return JerseysBody(callback, matchGUID); });
}

void S::RequestPositionUpdatesResult(Id matchGUID, PositionUpdatesCallback callback) {
    // The simulator document is loaded before the lambda runs. The lambda returns nothing, unlike
    // the others, because the work is finished when PositionUpdates returns.
    Run(callback, POSITION_UPDATES, RequestFactory::Swizzle::Create(::Config::SimulatorSharedConfig::Request()),
        [callback, matchGUID](const SimulatorConfigs& config) { PositionUpdates(callback, config, matchGUID); });
}

}  // namespace client_data::match::requests
