/*
 * Fetches season summaries from the match service, stores them as cache entries and converts them
 * into display records. A single entry fetches through FetchSummaries, whose follow-up step
 * patches empty league ids from the team cache; a team's history fetches through
 * FetchTeamSummaries and shares the same summary map. Both conversions first await the cached
 * data, then use the league document handed in by the caller. Sign-in events decide whether an
 * entry hears of finished matches, and such a finish can clear it.
 */
#include "client_data/league/cache/season_summary_data.h"

#include <algorithm>
#include <vector>

#include "client_data/team/data/team_manager.h"
#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/registry/cache_lock.h"
#include "network/config/league/league_extensions.h"
#include "network/core/requests/request_factory.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/match/points_extensions.h"
#include "network/routing/services/match_routing.h"
#include "platform/errors/errors.h"

namespace client_data::league {

namespace {

using common::logging::Logger;
using network::core::status::RequestStatusCode;
using network::core::status::RequestStatusCodeExtensions;
using SummaryPtr = std::shared_ptr<SeasonSummaryResponse>;
using SummariesRequest = network::core::requests::RequestMany<SummaryPtr>;
using HistoryComm = SeasonSummaryHistoryData::GroupComm;

// The default routing is looked up on each call, so a host set later is picked up by the next
// fetch. Without one the fetch throws here instead of dereferencing null.
std::shared_ptr<network::routing::MatchRouting> SummaryRouting() {
    std::shared_ptr<network::routing::MatchRouting> routing = network::routing::MatchRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the match service");
    return routing;
}

// Summaries without a league id take their team's current league.
Task<> FillLeagueIds(std::shared_ptr<SummariesRequest> request) {
    // The request is taken by value so that the coroutine's frame keeps it alive across the await
    // below. The answer holds shared pointers, so writing to a summary here changes the very
    // record the request hands out.
    const SummariesRequest::Result answer = request->CodeAndResponses();
    if (answer.first.IsFail() || !answer.second) co_return;
    std::vector<SummaryPtr> missing;
    std::vector<std::string> users;
    for (const SummaryPtr& summary : *answer.second) {
        // Null summaries are skipped, and a league id that came with the answer is never
        // overwritten.
        if (!summary || (summary->LeagueId && !summary->LeagueId->empty())) continue;
        missing.push_back(summary);
        const std::string user = summary->UserId.value_or(std::string());
        // Each user is asked for once, though every summary stays in the missing list: seasons 3
        // and 4 of one user give two missing summaries and one team to read.
        if (std::find(users.begin(), users.end(), user) == users.end()) users.push_back(user);
    }
    if (users.empty()) co_return;
    auto reading = team::data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(users);
    const auto teams = co_await reading;
    const RequestStatus& status = std::get<0>(teams);
    if (status.IsFail()) {
        Logger::LogError("Couldn't get league ids from teams: " + RequestStatusCodeExtensions::Name(status.Code()));
        // A failed team read becomes the status of the whole summary request, so summaries that
        // still lack a league id do not pass as a success.
        request->SetCode(status);
        co_return;
    }
    const auto& records = std::get<2>(teams);
    for (const SummaryPtr& summary : missing) {
        if (!records) break;
        for (const auto& team : *records) {
            // Teams are matched by id and not by position, since duplicates were dropped from the
            // users and the two lists can differ in length. A summary whose team is not among the
            // records keeps its empty league id.
            if (!team || team->Identifier != summary->UserId) continue;
            // A team without league data leaves the summary as it came.
            if (!team->League) break;
            summary->LeagueId = team->League->CurrentId;
            Logger::LogInfo("Summary {0} replacing its null/empty leagueId field with user's current league id '{1}'",
                            summary->Identifier.value_or(std::string()),
                            team->League->CurrentId.value_or(std::string()));
            break;
        }
    }
}

std::shared_ptr<SummariesRequest> FetchSummaries(const std::vector<std::shared_ptr<SeasonMatchesRequest>>& requests) {
    // The request gets its own copy of the vector, because the parameter is only a reference to
    // the caller's.
    std::shared_ptr<SummariesRequest> request =
        SummaryRouting()->GetSeasonSummary(std::make_shared<std::vector<std::shared_ptr<SeasonMatchesRequest>>>(requests));
    return request->Then([](const std::shared_ptr<SummariesRequest>& sent) { return FillLeagueIds(sent); });
}

// Only the first owner id is sent, and an empty list throws before front() could read past it.
// Unlike FetchSummaries, no FillLeagueIds step is attached, so these records keep the league ids
// they came with.
std::shared_ptr<SummariesRequest> FetchTeamSummaries(const std::vector<std::string>& ownerIds) {
    if (ownerIds.empty()) throw platform::errors::ArgumentError("No team to fetch the summaries of");
    return SummaryRouting()->GetSeasonSummaryByUser(ownerIds.front());
}

std::int32_t CurrentSeason(const SeasonSummaryConfigs& config) {
    const auto& league = config.Value1();
    if (!league) throw platform::errors::MakeArgumentNullError("LeagueConfig");
    return ::Config::LeagueExtensions::CurrentSeason(league->Seasons);
}

// Depends on argument order, because only the seed is shifted. With a seed of 0 the shifts add
// nothing and the result is the value plus the constant; unsigned overflow simply wraps.
std::size_t CombineHash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

// ---- the key ----

std::shared_ptr<SeasonMatchesRequest> SeasonSummaryKey::ToRequest() const {
    auto request = std::make_shared<SeasonMatchesRequest>();
    request->Identifier = userId;
    // The cast wraps negative seasons: -1 becomes 4294967295.
    request->Season = static_cast<std::uint32_t>(season);
    return request;
}

void SeasonSummaryKey::FromResponse(const std::shared_ptr<SeasonSummaryResponse>& response) {
    // Checked before either field is written, so a null response leaves the key as it was.
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    season = response->Season;
    userId = response->UserId;
}

std::string SeasonSummaryKey::ToString() const {
    // An absent user id prints as a bare null and an empty one as a pair of quotes, which keeps
    // the two apart in logs.
    return "SeasonSummaryKey(" + std::to_string(season) + ", " + (userId ? "\"" + *userId + "\"" : "null") + ")";
}

// ---- one summary ----

struct SeasonSummaryData::Bodies {
    using Static = network::cache::conditions::CachedConditionStatic<SeasonSummaryResponse>;

    static Task<ConditionData> Expiry(ResponsePtr response) {
        // A stored answer without a record has no season to compare, so it adds no condition of
        // its own.
        if (!response) co_return ConditionData(RequestStatus::SUCCESS);
        using LeagueDocument = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;
        Task<std::pair<RequestStatus, LeagueDocument>> fetching =
            network::core::requests::RequestFactory::Swizzle::Create(::Config::LeagueConfig::Request());
        const std::pair<RequestStatus, LeagueDocument> fetched = co_await fetching;
        if (fetched.first.IsFail()) co_return ConditionData(fetched.first);
        const auto& league = fetched.second.Value1();
        if (!league) co_return ConditionData(RequestStatus::FAIL);
        // With season 5 in progress, a summary of season 4 gets the constant condition, while
        // those of seasons 5 and 6 go on to the plain success below.
        if (response->Season < ::Config::LeagueExtensions::CurrentSeason(league->Seasons)) {
            co_return ConditionData::Create(std::make_shared<Static>(true), true);
        }
        co_return ConditionData(RequestStatus::SUCCESS);
    }

    // Holding self by value keeps the entry alive until the coroutine ends, even if its map drops
    // it meanwhile.
    static Task<ContainerResult> Container(std::shared_ptr<SeasonSummaryData> self, SeasonSummaryConfigs config) {
        Task<Result> reading = self->GetResponseAsync();
        const Result read = co_await reading;
        if (read.first.IsFail() || !read.second) {
            // A read can succeed and still carry no record; it is turned into NotFound so that a
            // success from here comes with a real summary. The league document is checked only
            // afterwards, so a failed read answers its status even when that document is absent.
            RequestStatus status = read.first.IsFail() ? read.first : RequestStatus(RequestStatusCode::NotFound);
            co_return ContainerResult(std::move(status), LeagueSeasonSummaryDataContainer());
        }
        const auto& league = config.Value1();
        if (!league) throw platform::errors::MakeArgumentNullError("LeagueConfig");
        co_return ContainerResult(RequestStatus::SUCCESS, ToContainer(*read.second, *league));
    }
};

SeasonSummaryData::SeasonSummaryData(const network::cache::entry::EntryConstruction& c, SeasonSummaryKey key)
    : Base(c, std::move(key)) {}

void SeasonSummaryData::ConstructionSteps() {
    // Held through the join: cache lock, then the signed-in id list, then
    // the match-finish list.
    network::cache::registry::CacheLock lock;
    network::cache::registry::CacheLockGuard guard(lock);
    Base::ConstructionSteps();
    // Must run here and not in the constructor, because shared_from_this needs an owning
    // shared_ptr to exist already. The initial event matters for an entry made after sign-in:
    // without it, the entry would miss finishes until the next change of id.
    callbacks::MyIdentifier::ListenerManager::Instance().AddListenerWithInitialEvent(SelfSummary());
}

auto SeasonSummaryData::GetLeagueSeasonSummaryDataContainerAsync(SeasonSummaryConfigs config) -> Task<ContainerResult> {
    return Bodies::Container(SelfSummary(), std::move(config));
}

LeagueSeasonSummaryDataContainer SeasonSummaryData::ToContainer(const SeasonSummaryResponse& summary,
                                                                const ::Config::LeagueConfig& document) {
    // Stands in for an absent league or challenge tally, so the reads below need no null checks.
    static const ::Message::Services::Match::SeasonMatchesResult none;
    const auto& leagueMatches = summary.MatchesLeague ? *summary.MatchesLeague : none;
    const auto& challengeMatches = summary.MatchesChallenge ? *summary.MatchesChallenge : none;
    // Points are required for the total below and their absence throws; a document without leagues
    // is accepted and just gives null league values.
    if (!document.Points) throw platform::errors::MakeArgumentNullError("Points");
    LeagueSeasonCounts counts;
    counts.Placement = summary.Placement;
    counts.LeagueWins = leagueMatches.Wins;
    // Widened before the addition so that large counts cannot overflow: 2147483647 draws and 1
    // error give 2147483648. In a plain case, 3 draws and 2 errors count as 5 league draws.
    counts.LeagueDraws = static_cast<std::int64_t>(leagueMatches.Draws) + leagueMatches.Errors;
    counts.LeagueLosses = leagueMatches.Losses;
    counts.ChallengeWins = challengeMatches.Wins;
    counts.ChallengeDraws = challengeMatches.Draws;
    counts.ChallengeLosses = challengeMatches.Losses;
    counts.LeagueSeasonNumber = summary.Season;
    counts.LeaguePointsEarned =
        ::Message::Services::Match::SeasonMatchesResultExtensions::GetTotalPoints(leagueMatches, *document.Points);
    counts.CashBonusAmount = summary.PlacementBonusCash;
    const auto values = document.Leagues ? ::Config::LeagueExtensions::FindWithId(document.Leagues, summary.LeagueId)
                                         : nullptr;
    return LeagueSeasonSummaryDataContainer(summary.LeagueId, values, summary.LeagueId == document.OnboardingLeague,
                                            counts);
}

// The result tells the list whether to drop this entry. For a key of season 4, a finish of season
// 4 clears the record and stays listed for the next one, season 5 returns true, and season 3 or a
// null match changes nothing.
bool SeasonSummaryData::OnEvent(const match::finish::MatchFinishEvent& match) {
    if (!match) return false;
    if (match->CurrentSeason == Key().season) {
        ClearCache();
        return false;
    }
    return match->CurrentSeason > Key().season;
}

bool SeasonSummaryData::OnEvent(const std::optional<std::string>& myId) {
    auto& finishes = match::finish::MatchFinishManager::Instance();
    // The check for a present id matters at sign-out: if the entry's own identifier were absent
    // too, the two absent values would compare equal and the entry would be listed.
    if (myId && myId == GetIdentifier()) {
        finishes.AddListener(SelfSummary());
    } else {
        // Also reached by entries that were never listed, such as another user's summary on its
        // initial event, so removal has to cope with an unknown listener.
        finishes.RemoveListener(SelfSummary());
    }
    // Stays on the signed-in id list whatever the outcome, so the entry can be listed again when
    // its user returns.
    return false;
}

bool SeasonSummaryData::IsResponseValid(const ResponsePtr& response, const RequestStatus& code) {
    // Because NotFound counts as valid, a valid answer may have a null response; Expiry and
    // Container both check for that.
    return Base::IsResponseValid(response, code) || code.Code() == RequestStatusCode::NotFound;
}

SeasonSummaryData::GetResponseByRequestData SeasonSummaryData::DefaultComm() const {
    // Built once, on the first call, and copied out to each caller; initialization of a local
    // static is thread-safe.
    static const GetResponseByRequestData comm = GetResponseByRequestData::Of(&FetchSummaries);
    return comm;
}

bool SeasonSummaryData::RequestDataMatchesResponse(const std::shared_ptr<SeasonMatchesRequest>& request,
                                                   const ResponsePtr& response) const {
    if (!request || !response) return false;
    // Both seasons are widened to 64 bits because a mixed 32-bit signed and unsigned comparison
    // would treat -1 and 4294967295 as equal.
    return request->Identifier == response->UserId &&
           static_cast<std::int64_t>(request->Season) == static_cast<std::int64_t>(response->Season);
}

auto SeasonSummaryData::CreateUpdatedConditionData(ResponsePtr response) -> Task<ConditionData> {
    return Bodies::Expiry(std::move(response));
}

// ---- every summary of a team ----

SeasonSummaryHistoryData::SeasonSummaryHistoryData(const network::cache::entry::EntryConstruction& c,
                                                   std::optional<std::string> ownerId)
    : Base(c, std::move(ownerId), HistoryComm::Of(&FetchTeamSummaries), SeasonSummaryManager::SeasonSummaries()) {}

namespace {

Task<SeasonSummaryHistoryData::ManyResult> ManyContainers(std::shared_ptr<SeasonSummaryHistoryData> self,
                                                          SeasonSummaryConfigs config, bool ignoreCurrentSeason) {
    using Answer = SeasonSummaryHistoryData::ManyResult;
    // Failures answer a fresh empty list rather than a null pointer, so callers can iterate
    // without a check.
    auto empty = [] { return std::make_shared<const std::vector<LeagueSeasonSummaryDataContainer>>(); };
    auto reading = self->GetItemsAsync(true, true);
    const auto items = co_await reading;
    if (items.first.IsFail()) co_return Answer(items.first, empty());
    auto list = std::make_shared<std::vector<LeagueSeasonSummaryDataContainer>>();
    if (!items.second) co_return Answer(RequestStatus::SUCCESS, std::move(list));
    list->reserve(items.second->size());
    // Read only once there are items, so a missing league document throws here but not for a
    // failed or absent item list. It is needed even when the current season is kept.
    const std::int32_t current = CurrentSeason(config);
    for (const std::shared_ptr<SeasonSummaryData>& item : *items.second) {
        Task<SeasonSummaryData::ContainerResult> converting = item->GetLeagueSeasonSummaryDataContainerAsync(config);
        SeasonSummaryData::ContainerResult container = co_await converting;
        // One failure discards the containers already converted: if season 4 fails after season 3
        // succeeded, the answer is that status and an empty list.
        if (container.first.IsFail()) co_return Answer(container.first, empty());
        // The skip comes after the conversion, so a failing read of the current season still fails
        // the whole call. With seasons 3, 4 and 5 held and 5 in progress, ignoring it leaves 3 and
        // 4.
        if (ignoreCurrentSeason && container.second.LeagueSeasonNumber() == current) continue;
        list->push_back(std::move(container.second));
    }
    co_return Answer(RequestStatus::SUCCESS, std::move(list));
}

}  // namespace

auto SeasonSummaryHistoryData::GetManySeasonSummaryDataContainersAsync(SeasonSummaryConfigs config,
                                                                      bool ignoreCurrentSeason) -> Task<ManyResult> {
    return ManyContainers(SelfHistory(), std::move(config), ignoreCurrentSeason);
}

bool SeasonSummaryHistoryData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                    bool alreadyOwned) {
    (void)response;
    (void)alreadyOwned;
    // Only the user id is compared, so every season of the owner passes, and entries already held
    // get the same verdict as new ones.
    return data && data->Key().userId == GetIdentifier();
}

// ---- the maps ----

const std::shared_ptr<SeasonSummaryManager::SummaryMap>& SeasonSummaryManager::SeasonSummaries() {
    // Never destroyed: entries may be read while the process ends.
    static const auto* const map = new std::shared_ptr<SummaryMap>(std::make_shared<SummaryMap>());
    return *map;
}

const std::shared_ptr<SeasonSummaryManager::HistoryMap>& SeasonSummaryManager::SeasonSummaryHistories() {
    // Kept on the heap and never deleted, like the summary map that its entries are constructed
    // with.
    static const auto* const map = new std::shared_ptr<HistoryMap>(std::make_shared<HistoryMap>());
    return *map;
}

}  // namespace client_data::league

// Built from the same two fields that the key's equality compares, so equal keys hash alike. A
// field added to the hash must also take part in the equality, or lookups would miss equal keys.
std::size_t std::hash<client_data::league::SeasonSummaryKey>::operator()(
    const client_data::league::SeasonSummaryKey& key) const noexcept {
    // An absent user id hashes apart from the empty one.
    const std::size_t user = key.userId ? std::hash<std::string>{}(*key.userId) : 0x9e3779b9u;
    return client_data::league::CombineHash(user, std::hash<std::int32_t>{}(key.season));
}

// These four lines mirror the ones at the end of the header, which pass extern where the first
// argument is empty here. The type arguments agree line by line, so a change to one belongs in
// both.
KLD_CACHE_REQUEST_DATA(, ::client_data::league::SeasonMatchesRequest, ::client_data::league::SeasonSummaryResponse, ::client_data::league::SeasonSummaryKey);
KLD_CACHE_KEYED_OWNER_GROUP(, ::client_data::league::SeasonSummaryData, ::client_data::league::SeasonSummaryResponse, ::client_data::league::SeasonMatchesRequest, ::client_data::league::SeasonSummaryKey);
KLD_CACHE_KEY_MAP(, ::client_data::league::SeasonSummaryData, ::client_data::league::SeasonSummaryResponse, ::client_data::league::SeasonMatchesRequest, ::client_data::league::SeasonSummaryKey);
KLD_CACHE_ID_MAP(, ::client_data::league::SeasonSummaryHistoryData, ::client_data::league::SeasonSummaryHistoryData::OwnerResponse);
