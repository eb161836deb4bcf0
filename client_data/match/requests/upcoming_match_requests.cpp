// The user's next match, the record of an upcoming match with everything
// shown about the opponent, the forced start and the opponent analysis.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/account/cache/account_manager.h"
#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/validator.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/cache/match_routing_of.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/match/requests/request_steps.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/extensions/team_summaries.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/match/match_requests.h"
#include "platform/errors/errors.h"

namespace client_data::match::requests {

namespace {

namespace M = ::Message::Services::Match;
using callbacks::CallbackQueue;
using callbacks::MyIdentifier;
using callbacks::Validator;
using common::logging::Logger;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::async::Task;
using records::AnalysisState;
using records::UpcomingMatchDataContainer;
using MatchType = ::Enum::Services::Match::MatchType;
using R = MatchRequests;
using Upcoming = std::pair<R::RequestStatus, UpcomingMatchDataContainer>;
using Found = std::pair<R::RequestStatus, R::MatchResponsePtr>;
using MatchConfigPtr = std::shared_ptr<const ::Config::MatchConfig>;

// Finds, starts or analyses the user's matches and answers each request through its callback. The
// requests that return a record first load their configuration documents, then run a coroutine
// body that obtains the match and passes it to ReportContainer, which builds the record and queues
// the answer. A body that stops at a failed check queues nothing more itself. The analysis
// requests share one templated body, which sends a message and puts the returned match into the
// match cache. The strings below are the tags that go with each request's checks and answers.
constexpr std::string_view UPCOMING_MATCH = "RequestGetUpcomingMatch";
constexpr std::string_view UPCOMING_MATCH_GUID = "RequestGetUpcomingMatchGUID";
constexpr std::string_view UPCOMING_FROM_GUID = "RequestGetUpcomingMatchFromGUID";
constexpr std::string_view FORCE_START = "RequestForceStartMatch";
constexpr std::string_view START_ANALYSIS = "RequestStartOpponentAnalysis";
constexpr std::string_view FINISH_ANALYSIS = "RequestFinishOpponentAnalysis";
constexpr std::string_view CLAIM_ANALYSIS = "RequestClaimOpponentAnalysis";
constexpr std::string_view UPCOMING_LEAGUE_GUID = "RequestGetUpcomingLeagueMatchGUID";

// The upcoming-match documents in the record's order.
auto UpcomingSettings() {
    // The order is part of the contract: the record builder reads the documents by position, the
    // account document as Value2, the team document as Value3 and the league document as Value5.
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::AccountConfig::Request(), ::Config::TeamConfig::Request(),
                                           ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request());
}
// The same documents in the order the match-id form asks for them.
auto FromGuidSettings() {
    // Positions differ from the list above, so this result has to be converted to UpcomingConfigs
    // before the record builder may use it.
    return RequestFactory::Swizzle::Create(translation::TranslationManager::Translation().Get(),
                                           ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(),
                                           ::Config::TeamConfig::Request(), ::Config::AccountConfig::Request());
}

using steps::Check;
using steps::FirstOf;
using steps::Need;
using steps::Run;


// The next match unless the look-up failed (708 passes) or found none; the
// callback has its failure otherwise.
template <class Callback>
Task<std::optional<Found>> NextMatch(Callback callback, std::string_view tag, bool leagueOnly) {
    Task<Found> looking = R::GetUpcomingMatch(leagueOnly);
    const Found found = co_await looking;
    // GetUpcomingMatch returns IsOnboarding together with a match while onboarding is unfinished,
    // so that code has to be let through beside success.
    const bool usable = found.first.IsSuccess() || found.first.Code() == RequestStatusCode::IsOnboarding;
    // A look-up can end well and still find nothing. During onboarding without a match, for
    // example, usable is true but the pointer is null, so the check fails and is given 708 as its
    // code.
    if (!Validator::Validate(usable && found.second != nullptr, callback, found.first.Code(), tag)) {
        co_return std::nullopt;
    }
    co_return found;
}

// The match document, then the record.
Task<> ReportContainer(R::UpcomingCallback callback, std::string_view tag, R::UpcomingConfigs config,
                       R::MatchResponsePtr match) {
    // Fetched only once a match is known, so a request that finds none does not ask for this
    // document.
    Task<::Config::MatchConfig::Result> fetching = ::Config::MatchConfig::Get();
    const ::Config::MatchConfig::Result matchConfig = co_await fetching;
    if (!Check(matchConfig.first, callback, tag)) co_return;
    Task<Upcoming> building = R::CreateUpcomingMatchDataContainer(std::move(config), std::move(match), matchConfig.second);
    Upcoming built = co_await building;
    // The builder's status is passed on as it is, so a failure such as "the user plays neither
    // side" reaches the callback with an empty record.
    CallbackQueue::Enqueue(callback, tag, std::move(built.first), std::move(built.second));
}

// ---- the bodies ----

Task<> UpcomingMatch(R::UpcomingCallback callback, R::UpcomingConfigs config, bool leagueOnly) {
    // The callback is copied here because it is still needed for the report; only the last use
    // below moves it.
    Task<std::optional<Found>> looking = NextMatch(callback, UPCOMING_MATCH, leagueOnly);
    const std::optional<Found> found = co_await looking;
    if (!found) co_return;
    // Only the match is handed on, not the status it was found with. A match found during
    // onboarding is therefore reported with the builder's status and not with 708.
    Task<> reporting = ReportContainer(std::move(callback), UPCOMING_MATCH, std::move(config), found->second);
    co_await reporting;
}

Task<> UpcomingMatchGuid(R::IdCallback callback, bool leagueOnly) {
    Task<std::optional<Found>> looking = NextMatch(callback, UPCOMING_MATCH_GUID, leagueOnly);
    const std::optional<Found> found = co_await looking;
    if (!found) co_return;
    // Here the look-up's own status is reported, so a user in onboarding gets the id together with
    // 708.
    CallbackQueue::Enqueue(callback, UPCOMING_MATCH_GUID, found->first, found->second->Identifier);
}

Task<> UpcomingFromGuid(R::UpcomingCallback callback, R::UpcomingConfigs config, R::Id matchGUID) {
    // Tests has_value before empty, since the id is optional. It also comes before the login
    // check, so an empty id is answered with NotFound first.
    if (!Validator::Validate(matchGUID.has_value() && !matchGUID->empty(), callback, RequestStatusCode::NotFound,
                             UPCOMING_FROM_GUID)) {
        co_return;
    }
    if (!Validator::IsLoggedIn(callback, UPCOMING_FROM_GUID)) co_return;
    // The id may be dereferenced because the check above has ruled out an unset one.
    Task<Found> reading = cache::MatchManager::Matches()->GetOrCreate(*matchGUID)->GetMatchResponse();
    const Found read = co_await reading;
    if (!Check(read.first, callback, UPCOMING_FROM_GUID)) co_return;
    Task<> reporting = ReportContainer(std::move(callback), UPCOMING_FROM_GUID, std::move(config), read.second);
    co_await reporting;
}

// Logs the refusal with the user's onboarding matches and refreshes the
// user's record; signed out, only the line.
void AfterRefusedStart(const R::Id& matchGUID) {
    // An unset id is logged as an empty string, because value() would throw here.
    Logger::LogError("DEBUG: Couldn't force start match " + matchGUID.value_or(std::string()) +
                     ", refreshing user cache");
    const std::shared_ptr<user::UserData> me = user::UserManager::MyUser();
    if (!me) return;
    // The result tells whether a cached response was there to look at. Both the response and its
    // onboarding block can be null, so each is tested before the matches are logged.
    const bool cached = me->TryUseCachedResponse([](const auto& response) {
        if (response && response->Onboarding) response->Onboarding->DebugLogLeagueMatches();
    });
    if (!cached) Logger::LogError("My user has no cache");
    // Done with or without a cached response, so that the next read does not rest on the state
    // that led to the refusal.
    me->RefreshCache();
}

Task<> ForceStart(R::UpcomingCallback callback, R::UpcomingConfigs config, R::Id matchGUID) {
    Task<Found> starting = cache::MatchManager::Matches()->GetOrCreate(matchGUID)->ForceStartMatch();
    const Found started = co_await starting;
    // The check comes first, so the log and the refresh are extra work after a refusal and do not
    // change the status the caller gets.
    if (!Check(started.first, callback, FORCE_START)) {
        AfterRefusedStart(matchGUID);
        co_return;
    }
    // The record is built from the match that the start call returned, so it shows the state after
    // the start.
    Task<> reporting = ReportContainer(std::move(callback), FORCE_START, std::move(config), started.second);
    co_await reporting;
}

Task<> UpcomingLeagueGuid(R::IdCallback callback) {
    if (!Validator::IsLoggedIn(callback, UPCOMING_LEAGUE_GUID)) co_return;
    Task<Found> looking = FirstOf(cache::MatchManager::MyUnfinishedLeagueMatches());
    const Found found = co_await looking;
    // Unlike NextMatch, nothing is checked here: a failed look-up passes on its status with an
    // unset id, and a look-up without a match passes on its own status with an unset id too.
    CallbackQueue::Enqueue(callback, UPCOMING_LEAGUE_GUID, found.first,
                           found.second ? found.second->Identifier : std::nullopt);
}

// The three analysis steps differ in their message and routing call.
struct StartStep {
    using Message = M::OpponentAnalysisStartRequest;
    // Each step offers the same two names, Message and Send, which is all that Analysis needs to
    // know about it. A further step only has to supply these.
    static auto Send(const std::shared_ptr<Message>& request) {
        return cache::MatchRoutingOrThrow()->StartOpponentAnalysis(request);
    }
};
struct FinishStep {
    using Message = M::OpponentAnalysisFinishRequest;
    static auto Send(const std::shared_ptr<Message>& request) {
        return cache::MatchRoutingOrThrow()->FinishOpponentAnalysis(request);
    }
};
struct ClaimStep {
    using Message = M::OpponentAnalysisClaimRequest;
    static auto Send(const std::shared_ptr<Message>& request) {
        return cache::MatchRoutingOrThrow()->ClaimOpponentAnalysis(request);
    }
};

// Sends one analysis step and reports only its status. The parameters are taken by value because
// the coroutine outlives the call that starts it.
template <class Step>
Task<> Analysis(R::StatusCallback callback, std::string_view tag, std::string myTeamId, R::Id matchGUID) {
    // Must be read before the message is sent. If the generation is 4 now and the caches are
    // cleared while the answer is under way, the store below sees a newer generation and drops the
    // match, so old data does not come back into a cleared cache.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    auto request = std::make_shared<typename Step::Message>();
    request->MyTeamId = std::move(myTeamId);
    request->MatchId = std::move(matchGUID);
    Task<Found> sending = Step::Send(request)->SendUnwrapAsync();
    const Found sent = co_await sending;
    if (!Check(sent.first, callback, tag)) co_return;
    // An answer without a match still counts as a success; there is just nothing to store.
    if (sent.second) {
        CacheManager::StoreUnlessClearedSince(generation,
                                              [&sent] { cache::MatchManager::Matches()->AddOrRefreshData(sent.second); });
    }
    // Queued after the store, so a callback that reads the match from the cache can find the new
    // analysis progress there.
    CallbackQueue::Enqueue(callback, tag, sent.first);
}

// Checks the login before any message is made and takes the user's id from that same check, so the
// id sent is the one that was checked.
template <class Step>
void RunAnalysis(std::string_view tag, const R::Id& matchGUID, const R::StatusCallback& callback) {
    std::optional<std::string> me;
    if (!Validator::IsLoggedIn(me, callback, tag)) return;
    // The lambda holds copies of everything it uses, since the references passed in may be gone by
    // the time it runs. Dereferencing me relies on the check above having filled it.
    Run(callback, tag, [callback, tag, me, matchGUID] { return Analysis<Step>(callback, tag, *me, matchGUID); });
}

}  // namespace

// ---- the next match ----

Task<std::pair<R::RequestStatus, R::MatchResponsePtr>> R::GetUpcomingMatch(bool leagueOnly) {
    // Picks the first unfinished match for the signed-in user. Without a user it answers
    // HttpBadRequest and looks nothing up.
    const std::shared_ptr<user::UserData> me = user::UserManager::MyUser();
    if (!me) co_return Found(RequestStatus::FromCode(RequestStatusCode::HttpBadRequest), nullptr);
    auto reading = me->GetOnboardingData();
    const auto onboarding = co_await reading;
    if (onboarding.first.IsFail()) co_return Found(onboarding.first, nullptr);
    // Missing onboarding data is treated like completed onboarding and goes on to the ordinary
    // look-up. During onboarding only league matches are searched, whatever leagueOnly says.
    if (onboarding.second && !onboarding.second->Completed()) {
        Task<Found> looking = FirstOf(cache::MatchManager::MyUnfinishedLeagueMatches());
        const Found first = co_await looking;
        // The look-up's own status is replaced by IsOnboarding, so a failed search shows only as a
        // null match. NextMatch tests the pointer for this reason.
        co_return Found(RequestStatus::FromCode(RequestStatusCode::IsOnboarding), first.second);
    }
    Task<Found> looking = leagueOnly ? FirstOf(cache::MatchManager::MyUnfinishedLeagueMatches())
                                     : FirstOf(cache::MatchManager::MyUnfinishedMatches());
    Found first = co_await looking;
    co_return first;
}

void R::RequestGetUpcomingMatch(bool leagueOnly, UpcomingCallback callback) {
    // The documents arrive by reference but the body takes them by value, so the coroutine keeps
    // its own copy while it waits.
    Run(callback, UPCOMING_MATCH, UpcomingSettings(),
        [callback, leagueOnly](const UpcomingConfigs& config) { return UpcomingMatch(callback, config, leagueOnly); });
}

// An id needs no record and so no documents, which is why the task is started directly, without a
// settings request.
void R::RequestGetUpcomingMatchGUID(bool leagueOnly, IdCallback callback) {
    (void)runner::SafeTask::Run(
        callback, [callback, leagueOnly] { return UpcomingMatchGuid(callback, leagueOnly); },
        std::string(UPCOMING_MATCH_GUID));
}

void R::RequestGetUpcomingMatchFromGUID(Id matchGUID, UpcomingCallback callback) {
    Run(callback, UPCOMING_FROM_GUID, FromGuidSettings(), [callback, matchGUID](const auto& config) {
        // The conversion puts the documents into the order that the record builder reads by
        // position.
        return UpcomingFromGuid(callback, UpcomingConfigs(config), matchGUID);
    });
}

void R::RequestForceStartMatch(Id matchGUID, UpcomingCallback callback) {
    Run(callback, FORCE_START, UpcomingSettings(),
        [callback, matchGUID](const UpcomingConfigs& config) { return ForceStart(callback, config, matchGUID); });
}

void R::RequestGetUpcomingLeagueMatchGUID(IdCallback callback) {
    Run(callback, UPCOMING_LEAGUE_GUID, [callback] { return UpcomingLeagueGuid(callback); });
}

// ---- the record of an upcoming match ----

Task<std::pair<R::RequestStatus, UpcomingMatchDataContainer>> R::CreateUpcomingMatchDataContainer(
    UpcomingConfigs config, MatchResponsePtr match, MatchConfigPtr matchConfig) {
    // These three are needed for every record, so they are resolved before anything is read about
    // the opponent.
    const M::MatchResponse& record = Need(match, "match");
    const ::Config::AccountConfig& account = Need(config.Value2(), "AccountConfig");
    const ::Config::LeagueConfig& leagueConfig = Need(config.Value5(), "LeagueConfig");
    const Id me = MyIdentifier::Value();
    const M::TeamInfo* home = record.TeamHome.get();
    const M::TeamInfo* away = record.TeamAway.get();
    // The test of me matters: two unset optionals compare equal, so without it a signed-out user
    // would match a team that has no identifier.
    const bool isHome = me && home && home->Identifier == me;
    // Excluding isHome lets at most one side be the user's; if both carried the same id, home
    // would win.
    const bool isAway = !isHome && me && away && away->Identifier == me;
    if (!isHome && !isAway) co_return Upcoming(RequestStatus::FAIL, {});
    const M::TeamInfo* mine = isHome ? home : away;
    const M::TeamInfo* theirs = isHome ? away : home;
    // The other side may be missing altogether, and the opponent's id is then unset.
    const Id opponentId = theirs ? theirs->Identifier : std::nullopt;

    const bool isLeague = record.Type == MatchType::LEAGUE;
    // Both conditions are needed. A league match in the onboarding league counts as qualification,
    // while a challenge whose league block names that league does not.
    const bool isQualification =
        isLeague && record.League && record.League->LeagueIdentifier == leagueConfig.OnboardingLeague;

    const std::shared_ptr<team::data::TeamData> opponent = team::data::TeamManager::Teams()->GetOrCreateImmediately(opponentId);
    // The opponent's parts are read one after another, and the first failure ends the build with
    // that status and an empty record. A summary that fails with 503, for example, gives 503 and
    // the streak is not asked for.
    auto summaryReading = team::extensions::GetTeamSummaryDataContainerAsync(opponent, config);
    const auto summary = co_await summaryReading;
    if (summary.first.IsFail()) co_return Upcoming(summary.first, {});
    auto streakReading = opponent->GetMatchStreak(team::data::TeamData::TeamConfigs(config.Value3()));
    const auto streak = co_await streakReading;
    if (streak.first.IsFail()) co_return Upcoming(streak.first, {});
    auto trophiesReading = opponent->GetTrophies(team::data::TeamData::LeagueConfigs(config.Value5()));
    const auto trophies = co_await trophiesReading;
    if (trophies.first.IsFail()) co_return Upcoming(trophies.first, {});
    auto emblemReading = opponent->GetEmblem();
    const auto emblem = co_await emblemReading;
    if (emblem.first.IsFail()) co_return Upcoming(emblem.first, {});

    // Matches without a complete challenge block, league matches among them, get BLITZ, so the
    // value means something only together with the match type.
    const ::Enum::Services::Match::ChallengeType challengeType =
        record.Challenge && record.Challenge->Challenge ? record.Challenge->Challenge->Type
                                                         : ::Enum::Services::Match::ChallengeType::BLITZ;

    // The name's status is not looked at: an unreadable account gives "".
    auto nameReading = account::AccountManager::Accounts()->GetOrCreate(opponentId)->GetShortenedNameAsync();
    const auto name = co_await nameReading;

    // Used for the league position alone; the ranking points come from the summary. A failed read
    // ends the build, but a successful one without an entry gives position 0.
    auto placementReading = team::extensions::GetLeagueLeaderboardEntry(
        opponent, team::extensions::LeaderboardConfigs(config.Value5(), config.Value2()), true);
    const auto placement = co_await placementReading;
    if (placement.first.IsFail()) co_return Upcoming(placement.first, {});

    // Each side has its own analysis, so the state is worked out twice, while the times and the
    // claimed flag below come from the user's side only.
    const AnalysisState myState = EstablishAnalysisState(mine);
    const AnalysisState opponentState = EstablishAnalysisState(theirs);
    const M::AnalyzeOpponentProgress* progress = mine ? mine->OpponentAnalysisProgress.get() : nullptr;
    // Every analysis time stays on the server clock.
    const platform::time::DateTime now = ServerTime::UtcNow();
    // Without progress, start and end are both the same now and the flag is false, which goes with
    // the state NOT_STARTED.
    records::AnalyzeOpponentDataContainer analysis(records::MatchConfigRecord(std::move(matchConfig)),
                                                   progress ? progress->StartTime : now,
                                                   progress ? progress->EndTime : now,
                                                   progress ? progress->AnalysisClaimed : false, myState, opponentState);

    // Both stay 0 for matches that are not league matches, even if such a match carries a league
    // block.
    std::int32_t leagueRound = 0;
    std::int32_t leagueMaxRound = 0;
    if (isLeague) {
        leagueRound = record.League ? static_cast<std::int32_t>(record.League->RoundInSeason) : 0;
        if (isQualification) {
            const auto& onboarding = account.Onboarding;
            // Qualification counts its rounds by the onboarding matches: with three of them, round
            // 2 is shown as 2 of 3. An ordinary league match in round 4 of a ten-round season
            // gives 4 and 10.
            leagueMaxRound = onboarding && onboarding->LeagueMatches
                                 ? static_cast<std::int32_t>(onboarding->LeagueMatches->size())
                                 : 0;
        } else {
            // The seasons block is required only on this path, so challenges and qualification
            // matches can be built without it.
            leagueMaxRound = static_cast<std::int32_t>(Need(leagueConfig.Seasons, "Seasons").SeasonLengthRounds);
        }
    }

    const team::records::TeamSummaryDataContainer& card = summary.second;
    UpcomingMatchDataContainer::OutcomeList outcomes;
    // A missing streak leaves the list empty and does not fail the record.
    if (streak.second) outcomes.assign(streak.second->begin(), streak.second->end());
    // The arguments go by position and several neighbours share a type, such as the two round
    // numbers, so a swap would still compile. The start time is converted to the device clock
    // here, unlike the analysis times.
    co_return Upcoming(
        RequestStatus::SUCCESS,
        UpcomingMatchDataContainer(
            record.Identifier, ServerTime::ToLocalUtc(record.StartTime), isHome, record.Type,
            M::SpecialMatchParameters::GetClientControlledStart(record.Special), isQualification, leagueRound,
            leagueMaxRound, opponentId, card.Jersey(), records::TeamEmblemDataContainer(emblem.second),
            card.AverageSkill().AchievedSkill(), std::move(outcomes),
            trophies.second ? static_cast<std::int32_t>(trophies.second->size()) : 0, card.League(),
            card.RankingPoints(), placement.second ? placement.second->Placement() : 0, card.Name(),
            name.first.IsSuccess() ? name.second : std::string(), card.Nationality(), challengeType, record.State,
            std::move(analysis)));
}

// Works out the state from the progress and the server clock; a missing team and a team without
// progress both count as not started.
AnalysisState R::EstablishAnalysisState(const M::TeamInfo* teamInfo) {
    const M::AnalyzeOpponentProgress* progress = teamInfo ? teamInfo->OpponentAnalysisProgress.get() : nullptr;
    if (!progress) return AnalysisState::NOT_STARTED;
    // The comparison is strict: with an end time of 12:00:00 the analysis is still in progress at
    // exactly 12:00:00 and claimable just after it. The claimed flag is looked at only once the
    // end has passed.
    if (ServerTime::UtcNow() > progress->EndTime) {
        return progress->AnalysisClaimed ? AnalysisState::CLAIMED : AnalysisState::CLAIMABLE;
    }
    return AnalysisState::IN_PROGRESS;
}

// ---- the opponent analysis ----

void R::RequestStartOpponentAnalysis(Id matchGUID, StatusCallback callback) {
    // The callback receives just a status. The changed match itself reaches readers through the
    // match cache, as with the two requests below.
    RunAnalysis<StartStep>(START_ANALYSIS, matchGUID, callback);
}
void R::RequestFinishOpponentAnalysis(Id matchGUID, StatusCallback callback) {
    RunAnalysis<FinishStep>(FINISH_ANALYSIS, matchGUID, callback);
}
void R::RequestClaimOpponentAnalysis(Id matchGUID, StatusCallback callback) {
    RunAnalysis<ClaimStep>(CLAIM_ANALYSIS, matchGUID, callback);
}

}  // namespace client_data::match::requests
