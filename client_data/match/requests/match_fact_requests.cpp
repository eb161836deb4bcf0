// Single facts of a match (state, overdue, type, sides) and its start times:
// the next match of a team, a given match, the user's last finished league
// match and the user's running match.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/match/cache/last_finished_league_match_data.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/match/requests/request_steps.h"
#include "network/config/match/match_extensions.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "platform/time/time_span.h"

namespace client_data::match::requests {

namespace {

namespace M = ::Message::Services::Match;
using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::async::Task;
using platform::time::DateTime;
using platform::time::TimeSpan;
using records::MatchTypeDataContainer;
using records::OngoingMatchDataContainer;
using ChallengeType = ::Enum::Services::Match::ChallengeType;
using MatchType = ::Enum::Services::Match::MatchType;
using R = MatchRequests;
// Every read yields its status next to its value. A failed read still carries a value, so the
// status has to be looked at before the value means anything.
template <class T>
using Read = Task<std::pair<R::RequestStatus, T>>;

// The tag names the request both to the runner and in the answer. Plain and Async forms share one
// tag, and the tests look answers up by these exact strings.
constexpr std::string_view MATCH_STATE = "RequestGetMatchState";
constexpr std::string_view MATCH_HAS_ERROR = "RequestGetMatchHasError";
constexpr std::string_view MATCH_TYPE = "RequestGetMatchType";
constexpr std::string_view ONGOING_MATCH = "RequestGetOngoingMatch";
constexpr std::string_view HOME_TEAM = "RequestGetMatchHomeTeamGUID";
constexpr std::string_view AWAY_TEAM = "RequestGetMatchAwayTeamGUID";
constexpr std::string_view OPPONENT = "RequestGetMatchOpponentGUID";
constexpr std::string_view IS_HOME_TEAM = "RequestIsHomeTeam";
constexpr std::string_view NEXT_START = "RequestGetNextMatchStartTime";
constexpr std::string_view MATCH_START = "RequestGetMatchStartTime";
constexpr std::string_view LAST_LEAGUE_GUID = "RequestGetLastCompletedLeagueMatchGUID";
constexpr std::string_view LAST_LEAGUE_START = "RequestGetLastCompletedLeagueMatchStartTime";

// What a padded start is moved forward by.
constexpr TimeSpan START_PADDING = TimeSpan::FromTicks(30 * TimeSpan::kTicksPerSecond);

using steps::Check;
using steps::FirstOf;
using steps::Need;
using steps::Run;

// Padding makes the start earlier: 18:00:00 becomes 17:59:30. Without padding the start passes
// through unchanged.
DateTime Padded(DateTime start, bool withPadding) { return withPadding ? start - START_PADDING : start; }

// Either level of the challenge block may be null, and then BLITZ is the filler. A result of BLITZ
// therefore doesn't prove that the match belongs to a blitz; the match type has to be checked too.
ChallengeType ChallengeTypeOf(const M::MatchResponse& match) {
    return match.Challenge && match.Challenge->Challenge ? match.Challenge->Challenge->Type : ChallengeType::BLITZ;
}

// The match's entry, emptied first with `forceClearCache`.
std::shared_ptr<cache::MatchData> EntryOf(const R::Id& matchGUID, bool forceClearCache = false) {
    std::shared_ptr<cache::MatchData> entry = steps::MatchOf(matchGUID);
    // Clearing has to come before the caller starts its read. The read then goes to the service
    // again instead of answering from the cached record.
    if (forceClearCache) entry->ClearCache();
    return entry;
}

// ---- the bodies ----

Task<> State(R::StateCallback callback, R::Id matchGUID, bool forceClearCache) {
    // The bodies take their callback and ids by value because a coroutine keeps its parameters in
    // its own frame across each co_await; references to the caller's arguments could be gone by
    // the time it resumes.
    Read<R::MatchState> reading = EntryOf(matchGUID, forceClearCache)->GetMatchState();
    std::pair<R::RequestStatus, R::MatchState> read = co_await reading;
    // Failure needs no branch of its own here, since the pair already holds the status and the
    // state that goes with it.
    CallbackQueue::Enqueue(callback, MATCH_STATE, std::move(read));
}

// Tells whether a match is overdue. All five inputs are taken in a single field read, so state,
// start, duration and flags belong to the same version of the record.
Task<> HasError(R::BoolCallback callback, R::Id matchGUID, bool forceClearCache) {
    using Timing = std::tuple<R::MatchState, DateTime, double, bool, bool>;
    Read<Timing> reading = EntryOf(matchGUID, forceClearCache)->GetResponseFieldAsync([](const auto& match) {
        return Timing(match->State, match->StartTime, match->DurationMinutes,
                      M::SpecialMatchParameters::GetClientControlledStart(match->Special),
                      M::SpecialMatchParameters::GetAllowSimulationPause(match->Special));
    });
    const std::pair<R::RequestStatus, Timing> read = co_await reading;
    // A failed read answers false, so callers must check the status before they take false to mean
    // "not overdue".
    if (read.first.IsFail()) {
        CallbackQueue::Enqueue(callback, MATCH_HAS_ERROR, read.first, false);
        co_return;
    }
    const auto& [state, start, minutes, clientControlledStart, allowSimulationPause] = read.second;
    // The end isn't stored but derived: a start at 18:00 with 90 minutes gives 19:30. Both times
    // stay on the server clock here.
    const DateTime end = start + TimeSpan::FromMinutes(minutes);
    CallbackQueue::Enqueue(callback, MATCH_HAS_ERROR, read.first,
                           ::Config::MatchExtensions::HasError(state, start, end, clientControlledStart,
                                                               allowSimulationPause));
}

Task<> Type(R::MatchTypeCallback callback, R::Id matchGUID) {
    Read<R::MatchResponsePtr> reading = EntryOf(matchGUID)->GetMatchResponse();
    const std::pair<R::RequestStatus, R::MatchResponsePtr> read = co_await reading;
    // The safe read stands in an empty record for a failed one.
    if (read.first.IsFail() || !read.second) {
        CallbackQueue::Enqueue(callback, MATCH_TYPE, read.first, MatchTypeDataContainer());
        co_return;
    }
    const M::MatchResponse& match = *read.second;
    // The challenge type is filled in for each match type, so a league match reports BLITZ here.
    // The pause flag comes from the special parameters, not from the challenge block.
    CallbackQueue::Enqueue(callback, MATCH_TYPE, read.first,
                           MatchTypeDataContainer(match.Type, ChallengeTypeOf(match),
                                                  M::SpecialMatchParameters::GetAllowSimulationPause(match.Special)));
}

// The sign-in test sits inside the task, so a signed-out call is still run as a request and then
// answers 401 under this tag.
Task<> Ongoing(R::OngoingCallback callback) {
    if (!Validator::IsLoggedIn(callback, ONGOING_MATCH)) co_return;
    Task<cache::UnfinishedMatchesData::FirstResult> looking = FirstOf(cache::MatchManager::MyOngoingMatches());
    const cache::UnfinishedMatchesData::FirstResult first = co_await looking;
    // Check has already answered the callback when it returns false. The body must simply end
    // there, or the caller would be answered twice.
    if (!Check(first.first, callback, ONGOING_MATCH)) co_return;
    const M::MatchResponse& match = Need(first.second, "match");
    // Not begun by the server clock: not ongoing yet.
    if (!Validator::Validate(match.StartTime <= ServerTime::UtcNow(), callback, RequestStatusCode::NotFound,
                             ONGOING_MATCH)) {
        co_return;
    }
    // Unlike the type request, this looks into the challenge block only for matches of type
    // CHALLENGE; others get BLITZ even if a block is present.
    const ChallengeType challengeType = match.Type == MatchType::CHALLENGE ? ChallengeTypeOf(match) : ChallengeType::BLITZ;
    CallbackQueue::Enqueue(callback, ONGOING_MATCH, first.first,
                           OngoingMatchDataContainer(match.Identifier, match.Type, challengeType));
}

// Serves both the home and the away request. The tag is passed in so that each answers under its
// own name.
Task<> Side(R::IdCallback callback, std::string_view tag, R::Id matchGUID, bool home) {
    const std::shared_ptr<cache::MatchData> entry = EntryOf(matchGUID);
    Read<cache::MatchData::TeamPtr> reading = home ? entry->GetHomeTeam() : entry->GetAwayTeam();
    const std::pair<R::RequestStatus, cache::MatchData::TeamPtr> read = co_await reading;
    // A missing team gives an empty id while the status of the read is passed on as it is, so this
    // one line covers failure as well.
    CallbackQueue::Enqueue(callback, tag, read.first, read.second ? read.second->GetIdentifier() : std::nullopt);
}

// The opponent is the first side whose id differs from the owner's. For an owner who plays on
// neither side that is simply the first side, and if both sides carry the owner's id the search
// fails.
Task<> Opponent(R::IdCallback callback, R::Id owner, R::Id matchGUID) {
    Read<cache::MatchData::TeamInfoPtr> reading =
        EntryOf(matchGUID)->GetTeamInfo([owner](const M::TeamInfo& side) { return side.Identifier != owner; });
    const std::pair<R::RequestStatus, cache::MatchData::TeamInfoPtr> read = co_await reading;
    if (!Check(read.first, callback, OPPONENT)) co_return;
    CallbackQueue::Enqueue(callback, OPPONENT, R::RequestStatus::SUCCESS, Need(read.second, "side").Identifier);
}

// Compares the home side's id with the user's. False covers the away side and strangers alike, so
// it must not be read as "plays away".
Task<> IsHome(R::BoolCallback callback, R::Id userId, R::Id matchGUID) {
    Read<R::Id> reading = EntryOf(matchGUID)->GetHomeTeamGUID();
    const std::pair<R::RequestStatus, R::Id> read = co_await reading;
    if (!Check(read.first, callback, IS_HOME_TEAM)) co_return;
    CallbackQueue::Enqueue(callback, IS_HOME_TEAM, R::RequestStatus::SUCCESS, read.second == userId);
}

// Finds the owner's first unfinished match, in the league list or in the list of all types, and
// answers its start on the device clock. There is no switch for the conversion, unlike in the
// request for a given match.
Task<> NextStart(R::TimeCallback callback, R::Id owner, bool leagueOnly, bool withPadding) {
    std::shared_ptr<cache::UnfinishedMatchesData> list;
    if (leagueOnly) {
        list = cache::MatchManager::UnfinishedLeagueMatches()->GetOrCreate(owner);
    } else {
        list = cache::MatchManager::UnfinishedMatches()->GetOrCreate(owner);
    }
    Task<cache::UnfinishedMatchesData::FirstResult> looking = FirstOf(std::move(list));
    const cache::UnfinishedMatchesData::FirstResult first = co_await looking;
    // An owner without an unfinished match ends here with the failure of the search, before any
    // record is touched.
    if (!Check(first.first, callback, NEXT_START)) co_return;
    const M::MatchResponse& match = Need(first.second, "match");
    // A start the client controls has no time to count down to.
    if (!Validator::Validate(!M::SpecialMatchParameters::GetClientControlledStart(match.Special), callback,
                             RequestStatusCode::NotFound, NEXT_START)) {
        co_return;
    }
    // With the server three hours ahead and a start at 14:00:00 server time, padding gives
    // 13:59:30 and the conversion 10:59:30.
    CallbackQueue::Enqueue(callback, NEXT_START, R::RequestStatus::SUCCESS,
                           ServerTime::ToLocalUtc(Padded(match.StartTime, withPadding)));
}

Task<> MatchStart(R::TimeCallback callback, R::Id matchGUID, bool convertToLocalUTC, bool withPadding) {
    Read<DateTime> reading = EntryOf(matchGUID)->GetStartTime();
    const std::pair<R::RequestStatus, DateTime> read = co_await reading;
    // The early return keeps the default DateTime intact. Converting or padding it would shift it,
    // and callers could no longer recognise it as "no start".
    if (read.first.IsFail()) {
        CallbackQueue::Enqueue(callback, MATCH_START, read.first, DateTime());
        co_return;
    }
    const DateTime start = convertToLocalUTC ? ServerTime::ToLocalUtc(read.second) : read.second;
    CallbackQueue::Enqueue(callback, MATCH_START, read.first, Padded(start, withPadding));
}

// The user's last finished league match, its read failure answered.
template <class Callback>
Task<std::optional<cache::MatchData::Result>> LastLeagueMatch(const Callback& callback, std::string_view tag) {
    // An empty optional means that the callback has been answered, so callers just stop. The
    // callback may be taken by reference because the awaiting coroutine holds it in its own frame
    // until this one is done.
    const std::shared_ptr<cache::LastFinishedLeagueMatchData> last =
        cache::LastFinishedLeagueMatchData::MyLastFinishedLeagueMatch();
    Task<cache::MatchData::Result> reading = Need(last, "MyLastFinishedLeagueMatch").GetResponseAsync();
    const cache::MatchData::Result read = co_await reading;
    if (!Check(read.first, callback, tag)) co_return std::nullopt;
    (void)Need(read.second, "match");
    co_return std::make_optional(std::make_pair(read.first, read.second));
}

Task<> LastLeagueGuid(R::IdCallback callback) {
    Task<std::optional<cache::MatchData::Result>> reading = LastLeagueMatch(callback, LAST_LEAGUE_GUID);
    const std::optional<cache::MatchData::Result> read = co_await reading;
    if (!read) co_return;
    // The record is used without another null test because LastLeagueMatch has already passed it
    // through Need before returning it.
    CallbackQueue::Enqueue(callback, LAST_LEAGUE_GUID, R::RequestStatus::SUCCESS, read->second->Identifier);
}

// Only the clock can be chosen here. Padding is left out, as a match that has already finished
// needs no countdown.
Task<> LastLeagueStart(R::TimeCallback callback, bool convertToLocalUTC) {
    Task<std::optional<cache::MatchData::Result>> reading = LastLeagueMatch(callback, LAST_LEAGUE_START);
    const std::optional<cache::MatchData::Result> read = co_await reading;
    if (!read) co_return;
    const DateTime start = read->second->StartTime;
    CallbackQueue::Enqueue(callback, LAST_LEAGUE_START, read->first,
                           convertToLocalUTC ? ServerTime::ToLocalUtc(start) : start);
}

void RunOngoing(const R::OngoingCallback& callback, bool isDiscrete) {
    // The lambda copies the callback and calls the coroutine as a plain function. The arguments
    // then end up in the coroutine's frame and don't depend on the lambda living on.
    Run(callback, ONGOING_MATCH, isDiscrete, [callback] { return Ongoing(callback); });
}

void RunNextStart(const R::Id& owner, bool leagueOnly, bool withPadding, const R::TimeCallback& callback,
                  bool isDiscrete) {
    Run(callback, NEXT_START, isDiscrete,
        [callback, owner, leagueOnly, withPadding] { return NextStart(callback, owner, leagueOnly, withPadding); });
}

// Signed out, 401 before any task starts.
void RunLastLeagueGuid(const R::IdCallback& callback, bool isDiscrete) {
    // Testing the sign-in outside Run means that no task and no tracking event arises for a
    // signed-out user. Moving it into the body would change that, and a test watches for it.
    if (!Validator::IsLoggedIn(callback, LAST_LEAGUE_GUID)) return;
    Run(callback, LAST_LEAGUE_GUID, isDiscrete, [callback] { return LastLeagueGuid(callback); });
}

void RunLastLeagueStart(bool convertToLocalUTC, const R::TimeCallback& callback, bool isDiscrete) {
    if (!Validator::IsLoggedIn(callback, LAST_LEAGUE_START)) return;
    Run(callback, LAST_LEAGUE_START, isDiscrete,
        [callback, convertToLocalUTC] { return LastLeagueStart(callback, convertToLocalUTC); });
}

}  // namespace

// ---- match facts ----

void R::RequestGetMatchState(Id matchGUID, bool forceClearCache, StateCallback callback) {
    Run(callback, MATCH_STATE, [callback, matchGUID, forceClearCache] { return State(callback, matchGUID, forceClearCache); });
}

void R::RequestGetMatchHasError(Id matchGUID, bool forceClearCache, BoolCallback callback) {
    Run(callback, MATCH_HAS_ERROR,
        [callback, matchGUID, forceClearCache] { return HasError(callback, matchGUID, forceClearCache); });
}

void R::RequestGetMatchType(Id matchGUID, MatchTypeCallback callback) {
    Run(callback, MATCH_TYPE, [callback, matchGUID] { return Type(callback, matchGUID); });
}

// Both forms run the same body under the same tag and differ only in the discrete flag handed to
// the runner.
void R::RequestGetOngoingMatch(OngoingCallback callback) { RunOngoing(callback, false); }
void R::RequestGetOngoingMatchAsync(OngoingCallback callback) { RunOngoing(callback, true); }

void R::RequestGetMatchHomeTeamGUID(Id matchGUID, IdCallback callback) {
    Run(callback, HOME_TEAM, [callback, matchGUID] { return Side(callback, HOME_TEAM, matchGUID, true); });
}

void R::RequestGetMatchAwayTeamGUID(Id matchGUID, IdCallback callback) {
    Run(callback, AWAY_TEAM, [callback, matchGUID] { return Side(callback, AWAY_TEAM, matchGUID, false); });
}

void R::RequestGetMatchOpponentGUID(Id owner, Id matchGUID, IdCallback callback) {
    Run(callback, OPPONENT, [callback, owner, matchGUID] { return Opponent(callback, owner, matchGUID); });
}

void R::RequestGetMyMatchOpponentGUID(Id matchGUID, IdCallback callback) {
    // My puts the signed-in user's id in front of the given arguments, which is why the general
    // form takes the owner first. Signed out, it answers 401 itself and the general form is not
    // reached.
    RequestUtils::My(&R::RequestGetMatchOpponentGUID, std::move(matchGUID), std::move(callback));
}

void R::RequestIsHomeTeam(Id userId, Id matchGUID, BoolCallback callback) {
    Run(callback, IS_HOME_TEAM, [callback, userId, matchGUID] { return IsHome(callback, userId, matchGUID); });
}

void R::RequestIsUserHomeTeam(Id matchGUID, BoolCallback callback) {
    RequestUtils::My(&R::RequestIsHomeTeam, std::move(matchGUID), std::move(callback));
}

// ---- start times ----

void R::RequestGetNextMatchStartTime(Id owner, bool leagueOnly, bool withPadding, TimeCallback callback) {
    RunNextStart(owner, leagueOnly, withPadding, callback, false);
}

void R::RequestGetMyNextMatchStartTime(bool leagueOnly, bool withPadding, TimeCallback callback) {
    RequestUtils::My(&R::RequestGetNextMatchStartTime, leagueOnly, withPadding, std::move(callback));
}

void R::RequestGetMyNextMatchStartTimeAsync(bool leagueOnly, bool withPadding, TimeCallback callback) {
    // The general request has no discrete variant to point to, so a lambda takes the owner that My
    // supplies and passes true for the flag. Tag and result stay those of the plain form.
    RequestUtils::My(
        [](std::string owner, bool league, bool padding, TimeCallback answer) {
            RunNextStart(std::move(owner), league, padding, answer, true);
        },
        leagueOnly, withPadding, std::move(callback));
}

void R::RequestGetMatchStartTime(Id matchGUID, bool convertToLocalUTC, bool withPadding, TimeCallback callback) {
    Run(callback, MATCH_START, [callback, matchGUID, convertToLocalUTC, withPadding] {
        return MatchStart(callback, matchGUID, convertToLocalUTC, withPadding);
    });
}

void R::RequestGetLastCompletedLeagueMatchGUID(IdCallback callback) { RunLastLeagueGuid(callback, false); }
void R::RequestGetLastCompletedLeagueMatchGUIDAsync(IdCallback callback) { RunLastLeagueGuid(callback, true); }

// The last-match requests take no owner and don't go through My, so a signed-out answer carries
// their own tag instead of "My".
void R::RequestGetLastCompletedLeagueMatchStartTime(bool convertToLocalUTC, TimeCallback callback) {
    RunLastLeagueStart(convertToLocalUTC, callback, false);
}
void R::RequestGetLastCompletedLeagueMatchStartTimeAsync(bool convertToLocalUTC, TimeCallback callback) {
    RunLastLeagueStart(convertToLocalUTC, callback, true);
}

}  // namespace client_data::match::requests
