/*
 * Caches match records and answers questions about them: teams, start info, result, snapshots,
 * points. Most getters either pick a field through the base class's safe read or start a coroutine
 * in Bodies that reads the record and derives its answer. Every stored record passes through
 * OnCacheResponse, which announces a finish when the held match crosses into its result. The
 * record's state also decides how long it stays valid. ForceStartMatch sends a command instead of
 * a read, then offers the answer to the same cache and refreshes the user's unfinished list.
 */
#include "client_data/match/cache/match_data.h"

#include <exception>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/cache/match_routing_of.h"
#include "client_data/team/aliases/team_alias_collection_data.h"
#include "client_data/team/data/team_manager.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/match/match_extensions.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/match/season.h"
#include "network/messages/player/record_counting.h"
#include "network/routing/services/match_routing.h"
#include "platform/errors/errors.h"

namespace client_data::match::cache {

namespace {

using common::logging::Logger;
using network::core::status::RequestStatusCode;
using Aliases = team::aliases::TeamAliasCollectionData;
using MatchesRequest = network::core::requests::RequestMany<std::shared_ptr<MatchResponse>>;
using ExpiryTime = network::cache::conditions::CachedConditionDateTime<MatchResponse>;
using StaticCondition = network::cache::conditions::CachedConditionStatic<MatchResponse>;
using network::cache::conditions::CachedConditionDateTimeType;
namespace MatchExtensions = ::Config::MatchExtensions;

std::shared_ptr<network::routing::MatchRouting> Routing() { return MatchRoutingOrThrow(); }

// One request carries all the ids. The aliases are applied as part of the call, so the cache
// receives records that already carry them.
std::shared_ptr<MatchesRequest> FetchMatches(const std::vector<std::string>& ids) {
    return Aliases::TeamDataMatchResponseThen(Routing()->GetMatch(std::make_shared<std::vector<std::string>>(ids)));
}

// Gives -1 when there is no record, so the log line can show a first store or an empty answer.
std::int32_t StateNumber(const std::shared_ptr<MatchResponse>& response) {
    return response ? static_cast<std::int32_t>(response->State) : -1;
}

// A missing team and a team without an identifier give the same empty result, so callers need only
// one check.
std::optional<std::string> IdOf(const MatchData::TeamInfoPtr& team) {
    return team ? team->Identifier : std::nullopt;
}

// Naming T at the call lets a bare nullptr or nullopt become the right value type, and lets a
// status code stand in for a full status.
template <class T>
std::pair<RequestStatus, T> Answer(RequestStatus status, T value) {
    return std::pair<RequestStatus, T>(std::move(status), std::move(value));
}

}  // namespace

// The coroutine bodies: parameters, never captures, carry their state.
struct MatchData::Bodies {
    using Result = MatchData::Result;

    // Self is a shared pointer taken by value, so the coroutine keeps the entry alive while it is
    // suspended, even if the map drops it. The same holds for the other bodies that take self.
    static Read<TeamPtr> Team(std::shared_ptr<MatchData> self, bool home) {
        Task<Result> reading = self->GetSafeResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Answer<TeamPtr>(read.first, nullptr);
        const std::optional<std::string> id = IdOf(home ? read.second->TeamHome : read.second->TeamAway);
        // Returns the team's entry, not its record, so the caller still has to read it. The status
        // is that of the match read and says nothing about the team.
        co_return Answer<TeamPtr>(read.first, team::data::TeamManager::Teams()->GetOrCreate(id.value_or(std::string())));
    }

    static Read<TeamInfoPtr> TeamInfo(std::shared_ptr<MatchData> self,
                                      std::function<bool(const ::Message::Services::Match::TeamInfo&)> selector) {
        Task<Result> reading = self->GetSafeResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Answer<TeamInfoPtr>(read.first, nullptr);
        // The home side is offered first, so a selector that accepts both teams gets the home
        // team. Missing sides are skipped and never reach the selector.
        const TeamInfoPtr sides[] = {read.second->TeamHome, read.second->TeamAway};
        for (const TeamInfoPtr& team : sides) {
            if (team && selector(*team)) co_return Answer<TeamInfoPtr>(RequestStatus::SUCCESS, team);
        }
        co_return Answer<TeamInfoPtr>(RequestStatusCode::NotFound, nullptr);
    }

    // Uses the plain read, so a success can come with a null result, either because there is no
    // record or because the match has no result yet. Callers must check the pointer as well as the
    // status.
    static Read<std::shared_ptr<::Message::Services::Match::MatchResult>> MatchResult(std::shared_ptr<MatchData> self) {
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        co_return Answer(read.first, read.second ? read.second->MatchResult : nullptr);
    }

    static Read<std::optional<std::string>> PreMatchChatId(std::shared_ptr<MatchData> self) {
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Answer<std::optional<std::string>>(read.first, std::nullopt);
        // A match the service does not know answers without a record.
        if (!read.second) co_return Answer<std::optional<std::string>>(RequestStatusCode::NotFound, std::nullopt);
        const std::optional<std::string>& chat = read.second->PreChatId;
        // An empty chat id is treated like a missing one, so a successful answer always carries a
        // usable id.
        if (!chat || chat->empty()) co_return Answer<std::optional<std::string>>(RequestStatusCode::NotFound, std::nullopt);
        co_return Answer(read.first, chat);
    }

    static Read<ReportPtr> SnapShot(std::shared_ptr<MatchData> self, Viewpoint viewpoint, bool otherTeam) {
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Answer<ReportPtr>(read.first, nullptr);
        co_return MatchData::GetTeamSnapShot(read.second, std::move(viewpoint), otherTeam);
    }

    static Read<ReportPtr> SideSnapShot(std::shared_ptr<MatchData> self, bool home) {
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Answer<ReportPtr>(read.first, nullptr);
        co_return MatchData::GetTeamSnapShot(read.second, home);
    }

    static Read<StartTeamPtr> StartInfoOfViewpoint(std::shared_ptr<MatchData> self, Viewpoint viewpoint, bool otherTeam) {
        Task<Result> reading = self->GetSafeResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Answer<StartTeamPtr>(read.first, nullptr);
        // The viewpoint can only be turned into a side by comparing it with the record's home
        // team, hence this first read. StartInfo then makes its own read for the start info.
        const bool home = IsHomeSide(*read.second, std::move(viewpoint), otherTeam);
        Task<std::pair<RequestStatus, StartTeamPtr>> info = StartInfo(self, home);
        co_return co_await info;
    }

    static Read<StartTeamPtr> StartInfo(std::shared_ptr<MatchData> self, bool home) {
        Task<Result> reading = self->GetSafeResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Answer<StartTeamPtr>(read.first, nullptr);
        const auto& start = read.second->MatchStart;
        StartTeamPtr team = start ? (home ? start->TeamHome : start->TeamAway) : nullptr;
        // Missing start info and a missing side both end in HttpBadRequest, so a success always
        // comes with a team.
        if (!team) co_return Answer<StartTeamPtr>(RequestStatusCode::HttpBadRequest, nullptr);
        co_return Answer(read.first, std::move(team));
    }

    static Read<std::optional<std::string>> MVP(std::shared_ptr<MatchData> self, Viewpoint viewpoint) {
        // Passing false asks for the viewpoint's own side, so the result is the most valuable
        // player of that team and not of the whole match.
        Task<std::pair<RequestStatus, ReportPtr>> snapshot = self->GetTeamSnapShot(std::move(viewpoint), false);
        const std::pair<RequestStatus, ReportPtr> report = co_await snapshot;
        if (report.first.IsFail()) co_return Answer<std::optional<std::string>>(report.first, std::nullopt);
        // The report can be dereferenced here because GetTeamSnapShot reports success only with a
        // report.
        const std::optional<std::string>& player = report.second->MostValuablePlayer;
        if (!player || player->empty()) co_return Answer<std::optional<std::string>>(RequestStatusCode::NotFound, std::nullopt);
        co_return Answer(report.first, player);
    }

    static Task<Goals> MatchPoints(std::shared_ptr<MatchData> self) {
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Goals(read.first, 0, 0);
        const auto& result = read.second->MatchResult;
        // Both reports are needed to count either side's goals.
        if (!result || !result->TeamHome || !result->TeamAway) co_return Goals(RequestStatusCode::HttpBadRequest, 0, 0);
        using Counting = ::Message::Services::Player::IPlayerRecordCollectionExtensions;
        // The arguments are swapped between the two calls: home against away gives the first
        // number, away against home the second.
        co_return Goals(read.first, Counting::CountGamePointsVs(*result->TeamHome, *result->TeamAway),
                        Counting::CountGamePointsVs(*result->TeamAway, *result->TeamHome));
    }

    static Read<records::MatchPointsDataContainer> PointsForTeam(std::shared_ptr<MatchData> self,
                                                                 records::PointsConfigs config, Viewpoint teamId) {
        using Points = records::MatchPointsDataContainer;
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail()) co_return Answer(read.first, Points());
        // Uses the static overload on the record already read, so the report, match type and
        // challenge id all come from the same record. A second read could return a newer one.
        const std::pair<RequestStatus, ReportPtr> report = MatchData::GetTeamSnapShot(read.second, std::move(teamId), false);
        if (report.first.IsFail()) co_return Answer(report.first, Points());
        const auto& challenge = read.second->Challenge;
        // The id sits two optional levels down. A match without a challenge passes on no id, which
        // is not an error.
        const std::optional<std::string> challengeId =
            challenge && challenge->Challenge ? challenge->Challenge->Identifier : std::nullopt;
        co_return Answer(RequestStatus::SUCCESS, Points(config, *report.second, read.second->Type, challengeId));
    }

    // Needs no entry, so it takes no self. Each call sends a request, and the records go to the
    // caller without being stored here.
    static Read<Records> SeasonMatches(std::optional<std::string> teamId, std::uint32_t season) {
        auto request = std::make_shared<::Message::Services::Match::SeasonMatchesRequest>();
        request->Identifier = std::move(teamId);
        request->Season = season;
        const std::shared_ptr<MatchesRequest> call = Aliases::TeamDataMatchResponseThen(Routing()->GetSeasonMatches(request));
        Task<MatchesRequest::Result> sending = call->SendUnwrapAsync();
        MatchesRequest::Result sent = co_await sending;
        co_return Answer<Records>(std::move(sent.first), std::move(sent.second));
    }

    static Read<ResponsePtr> ForceStart(std::shared_ptr<MatchData> self) {
        using network::cache::registry::CacheManager;
        // Taken before sending, so that a clear during the call can be noticed when the answer
        // arrives.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        const std::shared_ptr<Aliases::One<MatchResponse>> call =
            Aliases::TeamDataMatchResponseThen(Routing()->ForceStartMatch(self->GetIdentifier())->First());
        Task<Aliases::One<MatchResponse>::Result> sending = call->SendUnwrapAsync();
        const std::pair<RequestStatus, ResponsePtr> sent = co_await sending;
        if (sent.first.IsSuccess() && sent.second) {
            // Skipped when the caches were cleared meanwhile. Otherwise TrySetCache may still
            // refuse the answer, for example when its timestamp is older than that of the held
            // record.
            CacheManager::StoreUnlessClearedSince(generation, [&self, &sent] { self->TrySetCache(sent.second); });
        }
        // Null while nobody is signed in, as after a logout.
        if (const std::shared_ptr<UnfinishedMatchesData> unfinished = MatchManager::MyUnfinishedMatches()) {
            // Stands outside the success check, so a refused or failed call refreshes the list as
            // well. The refresh is not awaited, and the caller gets the answer without waiting for
            // it.
            unfinished->RefreshCache();
        }
        // Returns what the service answered, whether or not it was stored, so the returned record
        // can differ from the one the entry holds.
        co_return sent;
    }

    // Chooses the validity by state, and the order of the checks matters. A planned match has
    // reached neither STARTED nor RECEIVED_RESULT, so testing for the result first would give it
    // the short window meant for a running match.
    static Task<ConditionData> Expiry(ResponsePtr response) {
        // Without a record the next read fetches again.
        if (!response) co_return ConditionData::Create(std::make_shared<StaticCondition>(false), false);
        Logger::LogInfo("MatchData condition depends on match state: {0}", static_cast<std::int32_t>(response->State));
        if (MatchExtensions::HasNotReachedState(response->State, MatchState::STARTED)) {
            // Before the start the record is valid until StartTime. Read at 18:00 for a 20:00
            // match, it serves from the cache for two hours. If the start has passed and the state
            // still lags behind, the expiry is already over and the next read fetches.
            co_return ConditionData::Create(
                ExpiryTime::ExpirationTime(response->StartTime, CachedConditionDateTimeType::SERVER_UTC_NOW), false);
        }
        if (MatchExtensions::HasNotReachedState(response->State, MatchState::RECEIVED_RESULT)) {
            // A running match may change at any moment, so its record is reused for five seconds
            // at most.
            co_return ConditionData::Create(ExpiryTime::ExpirationDurationSeconds(5), false);
        }
        // With its result in, the match no longer expires. A change after that is only seen
        // through a forced refresh or another store.
        co_return ConditionData::Create(std::make_shared<StaticCondition>(true), false);
    }
};

MatchData::MatchData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                     bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

// The key comes from the record itself, so an entry made from a null record has no identifier.
MatchData::MatchData(const network::cache::entry::EntryConstruction& c, ResponsePtr response)
    : Base(c, response ? response->Identifier : std::nullopt, response, GetResponseByRequestData()) {}

// Works only once a shared pointer owns the object, so it must not be called from a constructor.
std::shared_ptr<MatchData> MatchData::Self() { return std::static_pointer_cast<MatchData>(shared_from_this()); }

MatchData::GetResponseByRequestData MatchData::DefaultComm() const {
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchMatches);
    return comm;
}

auto MatchData::OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) -> ResponsePtr {
    // Judged against the record held now, under the lock: every caller passes
    // that one, except two stores racing from the read they each made before
    // the lock, which would otherwise both cross into the result state. After
    // a clear it is the record the clear dropped: a forced re-read is how a
    // finish is seen.
    const ResponsePtr held = PreviousResponse();
    (void)oldResponse;
    // The first store of an entry made holding a record runs before its key is set.
    std::optional<std::string> identifier = GetIdentifier();
    if (!identifier && newResponse) identifier = newResponse->Identifier;
    const std::string id = identifier.value_or(std::string());
    Logger::LogInfo("Match {0} cached new response. Old state: {1}, new state: {2}", id, StateNumber(held),
                    StateNumber(newResponse));
    // Announces only a real crossing. STARTED to RECEIVED_RESULT raises the event, storing the
    // result a second time does not, and neither does a first store with no earlier record to
    // compare with.
    if (held && newResponse && MatchExtensions::HasNotReachedState(held->State, MatchState::RECEIVED_RESULT) &&
        MatchExtensions::HasReachedState(newResponse->State, MatchState::RECEIVED_RESULT)) {
        // Under the cache lock (SetCache holds it): the list's one raiser.
        try {
            // Listeners receive the new record as an argument and run before the base class has
            // handled it. They should be quick, because the lock is held until they return.
            MatchFinishManager::Instance().CallEventForAllListeners(newResponse);
        } catch (...) {
            // The exception stops here, so a failing listener is logged and the record is still
            // stored.
            Logger::LogError("A match-finish listener failed for match {0}: {1}", id,
                             Logger::FormatException(std::current_exception()));
        }
    }
    // Passes on the held record and not the caller's old one, so the base class compares against
    // the same record as the check above.
    return Base::OnCacheResponse(held, newResponse);
}

bool MatchData::KeepsClearedResponse(const ResponsePtr& dropped) const {
    // A dropped record without a result is kept for comparison: if STARTED is cleared and the next
    // read brings RECEIVED_RESULT, the crossing is still noticed. A finished record has no
    // crossing left to detect.
    return !dropped || MatchExtensions::HasNotReachedState(dropped->State, MatchState::RECEIVED_RESULT);
}

auto MatchData::CreateUpdatedConditionData(ResponsePtr response) -> Task<ConditionData> {
    // Subclasses can replace this rule, as the last finished league match does.
    return Bodies::Expiry(std::move(response));
}

bool MatchData::IsHomeSide(const MatchResponse& response, Viewpoint viewpointUserGUID, bool otherTeam) {
    if (!viewpointUserGUID || viewpointUserGUID->empty()) {
        Logger::LogWarning("viewpointUserGUID {0} is null or empty, defaulting to my team id",
                           viewpointUserGUID.value_or(std::string()));
        // While nobody is signed in there may be no id here either, which the comparison below
        // allows for.
        viewpointUserGUID = callbacks::MyIdentifier::Value();
    }
    const std::optional<std::string> home = IdOf(response.TeamHome);
    // The first test keeps two missing ids from comparing as equal, which would make an unknown
    // viewer the home team.
    const bool isHomeTeam = viewpointUserGUID && home == viewpointUserGUID;
    // Flips the side when the other team is wanted. For home "a" and away "b", viewpoint "a" gives
    // home, and away with otherTeam set, while "b" gives the reverse. An id that belongs to
    // neither team is treated like the away team.
    return isHomeTeam != otherTeam;
}

// ---- getters ----

auto MatchData::GetMatchResponse() -> Read<ResponsePtr> {
    // Returns the whole record through the safe read, so it shares the failure handling of the
    // field getters below.
    return GetSafeResponseFieldAsync([](const ResponsePtr& match) { return match; });
}
auto MatchData::GetStartTime() -> Read<platform::time::DateTime> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& match) { return match->StartTime; });
}
auto MatchData::GetMatchType() -> Read<MatchType> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& match) { return match->Type; });
}
auto MatchData::GetMatchState() -> Read<MatchState> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& match) { return match->State; });
}
auto MatchData::GetLeagueRoundInSeason() -> Read<std::int32_t> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& match) {
        // A match outside a league answers 0 with a success status, so callers should read 0 as no
        // league round.
        return match->League ? static_cast<std::int32_t>(match->League->RoundInSeason) : std::int32_t{0};
    });
}
auto MatchData::GetHomeTeamGUID() -> Read<std::optional<std::string>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& match) { return IdOf(match->TeamHome); });
}
auto MatchData::GetAwayTeamGUID() -> Read<std::optional<std::string>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& match) { return IdOf(match->TeamAway); });
}
auto MatchData::GetHomeTeam() -> Read<TeamPtr> { return Bodies::Team(Self(), true); }
auto MatchData::GetAwayTeam() -> Read<TeamPtr> { return Bodies::Team(Self(), false); }
auto MatchData::GetTeamInfo(std::function<bool(const ::Message::Services::Match::TeamInfo&)> selector)
    -> Read<TeamInfoPtr> {
    // Checked before the coroutine is created, so the caller gets the exception at the call itself
    // and not from the awaited task.
    if (!selector) throw platform::errors::MakeArgumentNullError("selector");
    return Bodies::TeamInfo(Self(), std::move(selector));
}
auto MatchData::GetChallengeData() -> Read<std::shared_ptr<::Message::Services::Match::ChallengeData>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& match) { return match->Challenge; });
}
auto MatchData::GetSimulatorData() -> Read<std::shared_ptr<::Message::Services::Simulator::SimulatorData>> {
    return GetSafeResponseFieldAsync([](const ResponsePtr& match) { return match->Simulator; });
}
auto MatchData::GetMatchResult() -> Read<std::shared_ptr<::Message::Services::Match::MatchResult>> {
    return Bodies::MatchResult(Self());
}
auto MatchData::GetPreMatchChatId() -> Read<std::optional<std::string>> { return Bodies::PreMatchChatId(Self()); }
auto MatchData::GetTeamSnapShot(Viewpoint viewpointUserGUID, bool otherTeam) -> Read<ReportPtr> {
    return Bodies::SnapShot(Self(), std::move(viewpointUserGUID), otherTeam);
}
auto MatchData::GetHomeTeamSnapShot() -> Read<ReportPtr> { return Bodies::SideSnapShot(Self(), true); }
auto MatchData::GetAwayTeamSnapShot() -> Read<ReportPtr> { return Bodies::SideSnapShot(Self(), false); }
auto MatchData::GetTeamStartInfo(Viewpoint viewpointUserGUID, bool otherTeam) -> Read<StartTeamPtr> {
    return Bodies::StartInfoOfViewpoint(Self(), std::move(viewpointUserGUID), otherTeam);
}
auto MatchData::GetTeamStartInfo(bool home) -> Read<StartTeamPtr> { return Bodies::StartInfo(Self(), home); }
// The signed-in user's id is taken at the time of the call, so a change of user during the read
// does not change whose team is reported.
auto MatchData::GetMVP() -> Read<std::optional<std::string>> { return GetMVP(callbacks::MyIdentifier::Value()); }
auto MatchData::GetMVP(Viewpoint viewpointUserGUID) -> Read<std::optional<std::string>> {
    return Bodies::MVP(Self(), std::move(viewpointUserGUID));
}
auto MatchData::GetMatchPoints() -> Task<Goals> { return Bodies::MatchPoints(Self()); }
auto MatchData::GetMatchPointsForTeam(records::PointsConfigs config, Viewpoint teamId)
    -> Read<records::MatchPointsDataContainer> {
    return Bodies::PointsForTeam(Self(), std::move(config), std::move(teamId));
}

std::pair<RequestStatus, records::PositionUpdatesResultDataContainer> MatchData::GetPositionUpdatesResultDataContainer(
    const SimulatorConfigs& config) const {
    // Answers from the tracker alone, without reading the match, so NotFound means that no updates
    // have been collected and not that the match is unknown.
    if (!positionUpdateTracker_.Any()) {
        return Answer(RequestStatus(RequestStatusCode::NotFound), records::PositionUpdatesResultDataContainer());
    }
    return Answer(RequestStatus::SUCCESS, positionUpdateTracker_.Compile(config));
}

auto MatchData::ForceStartMatch() -> Read<ResponsePtr> { return Bodies::ForceStart(Self()); }

// ---- class operations ----

std::pair<RequestStatus, MatchData::ReportPtr> MatchData::GetTeamSnapShot(const ResponsePtr& response,
                                                                          Viewpoint viewpointUserGUID, bool otherTeam) {
    // A null record throws, while a record without a result gives a failed status. Callers holding
    // a response pointer must check it first.
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    return GetTeamSnapShot(response, IsHomeSide(*response, std::move(viewpointUserGUID), otherTeam));
}

std::pair<RequestStatus, MatchData::ReportPtr> MatchData::GetTeamSnapShot(const ResponsePtr& response, bool home) {
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    const auto& result = response->MatchResult;
    ReportPtr team = result ? (home ? result->TeamHome : result->TeamAway) : nullptr;
    // Covers both a match without a result and a result lacking this side's report. MVP and
    // PointsForTeam rely on it when they dereference the report after a success.
    if (!team) return Answer<ReportPtr>(RequestStatusCode::HttpBadRequest, nullptr);
    return Answer(RequestStatus::SUCCESS, std::move(team));
}

auto MatchData::GetMatchHistoryInLeagueSeason(std::optional<std::string> teamId, std::uint32_t season) -> Read<Records> {
    return Bodies::SeasonMatches(std::move(teamId), season);
}

}  // namespace client_data::match::cache

// Stands at global scope, outside the namespaces above, so the type is named in full from the
// root.
KLD_CACHE_ID_DATA(, ::client_data::match::cache::MatchResponse);
