// The season summary requests of LeagueRequests.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/league/cache/season_summary_data.h"
#include "client_data/league/requests/league_request_frame.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/team/bots/bot_data.h"
#include "client_data/team/data/team_manager.h"
#include "network/core/status_tasks/request_status_task_group.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_extensions.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/rules/league/league_match_maker_utils.h"
#include "platform/errors/errors.h"

namespace client_data::league {

namespace {

using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using detail::Read;
using detail::ReadLadder;
using detail::Run;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using Utils = network::rules::LeagueMatchMakerUtils;
using R = LeagueRequests;
using Summary = LeagueSeasonSummaryDataContainer;

using SummaryConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>,
                                                std::shared_ptr<const ::Config::LeagueConfig>>;
using ClosestConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::AccountConfig>,
                                                std::shared_ptr<const ::Config::PlayerConfig>,
                                                std::shared_ptr<const ::Config::LeagueConfig>>;

// Answers the season summaries of the signed-in team (current, last and closest to a league) and
// the summary history of any team. Each public request packs its callback and arguments into a
// body and hands it to Run together with the documents it needs; the body then receives those
// documents and starts one of the coroutines. A coroutine first makes its checks, where a failed
// one is answered by the Validator and ends it, then reads through the season summary caches and
// puts the result on the callback queue under the request's tag.
constexpr std::string_view CURRENT_SUMMARY = "RequestGetCurrentLeagueSeasonSummary";
// Used by both last-season forms, so the discrete one answers under the same name as the plain
// one.
constexpr std::string_view LAST_SUMMARY = "RequestGetLastLeagueSeasonSummary";
constexpr std::string_view CLOSEST_SUMMARY = "RequestGetClosestLeagueSeasonSummary";
constexpr std::string_view SUMMARY_HISTORY = "RequestGetLeagueSeasonSummaryHistoryInTeam";

// The order has to match SummaryConfigs, because the values are later taken by position:
// CurrentSeason reads the league document as Value1, the second one.
auto SummarySettings() {
    return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request());
}
// Adds the account document in front, in the order of ClosestConfigs. Only the closest summary
// uses this set, which it also passes on to read the ladder.
auto ClosestSettings() {
    return RequestFactory::Swizzle::Create(::Config::AccountConfig::Request(), ::Config::PlayerConfig::Request(),
                                           ::Config::LeagueConfig::Request());
}

// Derives the season from the season settings of the league document. A missing document throws
// here, before any summary is read, instead of being dereferenced.
std::int32_t CurrentSeason(const SeasonSummaryConfigs& config) {
    const auto& league = config.Value1();
    if (!league) throw platform::errors::MakeArgumentNullError("LeagueConfig");
    return ::Config::LeagueExtensions::CurrentSeason(league->Seasons);
}

// The signed-in team's summary of `season`, keyed by the id checked at the
// request's start.
Read<Summary> GetLeagueSeasonSummary(SeasonSummaryConfigs config, std::string myId, std::int32_t season) {
    // The cache entry belongs to one pair of season and team, so the current and the last season
    // of the same team are held apart.
    const auto entry =
        SeasonSummaryManager::SeasonSummaries()->GetOrCreateImmediately(SeasonSummaryKey(season, std::move(myId)));
    Read<Summary> reading = entry->GetLeagueSeasonSummaryDataContainerAsync(std::move(config));
    std::pair<RequestStatus, Summary> summary = co_await reading;
    co_return summary;
}

// Reads one season of the signed-in team: in season 3 the current form reads 3 and the last form
// 2. The first season gets no special case, so there the last form reads season 0. The documents
// are taken by value because the coroutine goes on after its caller's reference may have ended;
// the tag may be a view, as it refers to a constant.
Task<> GetSeasonSummary(R::SeasonSummaryCallback callback, std::string_view tag, SeasonSummaryConfigs config,
                        bool last) {
    std::optional<std::string> myId;
    // The id is filled in only when this check passes, so it must come before *myId is used below.
    if (!Validator::IsLoggedIn(myId, callback, tag)) co_return;
    const std::int32_t current = CurrentSeason(config);
    Read<Summary> reading = GetLeagueSeasonSummary(config, *myId, last ? current - 1 : current);
    std::pair<RequestStatus, Summary> summary = co_await reading;
    // The status is not checked first: a failed read is passed on with its own status and whatever
    // summary came with it.
    CallbackQueue::Enqueue(callback, tag, std::move(summary));
}

// The first summary in list order of league `leagueId`, or none.
const Summary* FindIn(const SeasonSummaries& summaries, const std::optional<std::string>& leagueId) {
    // A missing list counts as an empty one.
    if (!summaries) return nullptr;
    for (const Summary& summary : *summaries) {
        // The result points into the list, so the caller has to keep the list alive while using
        // it. Both ids are optional, and an empty one matches a summary without a league.
        if (summary.LeagueId() == leagueId) return &summary;
    }
    return nullptr;
}

// Looks for a summary of the asked league itself, then of the higher leagues, then of the lower
// ones. The sign-in check comes first, so that no history entry is created without an id.
Task<> GetClosestSummary(R::SeasonSummaryCallback callback, ClosestConfigs config, R::Id leagueId) {
    std::optional<std::string> myId;
    if (!Validator::IsLoggedIn(myId, callback, CLOSEST_SUMMARY)) co_return;
    const auto history = SeasonSummaryManager::SeasonSummaryHistories()->GetOrCreate(*myId);
    // The false keeps the season in progress in the list, so its summary can be the closest one
    // too; the history request passes true to leave it out.
    Read<SeasonSummaries> listReading = history->GetManySeasonSummaryDataContainersAsync(config, false);
    Read<Ladder> ladderReading = ReadLadder(config, true);
    auto group = network::core::status_tasks::RequestStatusTaskGroup::Create();
    // Sends both reads together and waits for one common status. The results are taken with Get
    // only after that status has passed the check.
    group.Add(listReading).Add(ladderReading);
    Task<RequestStatus> sending = group.SendAsync();
    const RequestStatus status = co_await sending;
    if (!Validator::Validate(status, callback, CLOSEST_SUMMARY)) co_return;
    // Kept as a local until the end, because the pointers found below lead into this list.
    const SeasonSummaries summaries = listReading.Get().second;
    const Ladder ladder = ladderReading.Get().second;

    // Comes before the ladder lookup, so a league that is no longer on the ladder can still answer
    // with its own summary.
    if (const Summary* own = FindIn(summaries, leagueId)) {
        CallbackQueue::Enqueue(callback, CLOSEST_SUMMARY, status, *own);
        co_return;
    }
    // The index is negative for a league that the ladder lacks. Without the check the search below
    // would start from -1 and walk the whole ladder as if every league were a lower one.
    const std::int32_t index = Utils::FindIndexWithId(ladder, leagueId);
    if (!Validator::Validate(index >= 0, callback, RequestStatusCode::NotFound, CLOSEST_SUMMARY)) co_return;
    const auto inLeagueAt = [&](std::int32_t i) -> const Summary* {
        // An empty ladder entry is stepped over like a league without a summary.
        const Utils::Tracker& entry = (*ladder)[static_cast<std::size_t>(i)];
        return entry ? FindIn(summaries, entry->LeagueIdentifier) : nullptr;
    };
    // Every higher league before any lower one, nearest first.
    const Summary* closest = nullptr;
    // Index 0 is the highest league. On the ladder G1, G2, G3, V1, Q with summaries in G1 and V1,
    // asking for G3 (index 2) tries 1 and then 0 and finds G1, although V1 is the direct
    // neighbour.
    for (std::int32_t i = index - 1; i >= 0 && !closest; --i) closest = inLeagueAt(i);
    const auto size = static_cast<std::int32_t>(ladder->size());
    // Its condition fails at once when a higher league was found, so a lower one cannot replace
    // it.
    for (std::int32_t i = index + 1; i < size && !closest; ++i) closest = inLeagueAt(i);
    if (!Validator::Validate(closest != nullptr, callback, RequestStatusCode::NotFound, CLOSEST_SUMMARY)) co_return;
    CallbackQueue::Enqueue(callback, CLOSEST_SUMMARY, status, *closest);
}

// A bot's history is generated, a user team's history is read. The team is named by the caller, so
// there is no sign-in check here.
Task<> GetSummaryHistory(R::SeasonSummariesCallback callback, SeasonSummaryConfigs config, R::Id teamGUID) {
    const auto team = team::data::TeamManager::Teams()->GetOrCreate(teamGUID);
    Read<bool> botReading = team->GetIsBot();
    const std::pair<RequestStatus, bool> bot = co_await botReading;
    // The bot flag means something only after a successful read, so a failure ends the request
    // before the flag is used to choose a branch.
    if (!Validator::Validate(bot.first, callback, SUMMARY_HISTORY)) co_return;
    if (bot.second) {
        Read<SeasonSummaries> generating = team::bots::BotData::GenerateSeasonSummaries(teamGUID, config);
        std::pair<RequestStatus, SeasonSummaries> generated = co_await generating;
        CallbackQueue::Enqueue(callback, SUMMARY_HISTORY, std::move(generated));
        co_return;
    }
    // Reached only for teams that are not bots, so no history entry is created for a bot.
    const auto history = SeasonSummaryManager::SeasonSummaryHistories()->GetOrCreateImmediately(teamGUID);
    // The true leaves out the season in progress, so the list holds finished seasons only.
    Read<SeasonSummaries> reading = history->GetManySeasonSummaryDataContainersAsync(std::move(config), true);
    std::pair<RequestStatus, SeasonSummaries> seasons = co_await reading;
    CallbackQueue::Enqueue(callback, SUMMARY_HISTORY, std::move(seasons));
}

}  // namespace

void LeagueRequests::RequestGetCurrentLeagueSeasonSummary(SeasonSummaryCallback callback) {
    // The body takes its own copy of the callback, so it has to be built before the callback is
    // moved into Run.
    auto body = [callback](const SummaryConfigs& config) {
        return GetSeasonSummary(callback, CURRENT_SUMMARY, config, false);
    };
    Run(std::move(callback), CURRENT_SUMMARY, false, SummarySettings(), std::move(body));
}

void LeagueRequests::RequestGetLastLeagueSeasonSummary(SeasonSummaryCallback callback) {
    RequestGetLastLeagueSeasonSummary(false, std::move(callback));
}

// Differs from the plain form only in the discrete flag handed to Run; season, documents and tag
// are the same.
void LeagueRequests::RequestGetLastLeagueSeasonSummaryAsync(SeasonSummaryCallback callback) {
    RequestGetLastLeagueSeasonSummary(true, std::move(callback));
}

void LeagueRequests::RequestGetLastLeagueSeasonSummary(bool isDiscrete, SeasonSummaryCallback callback) {
    auto body = [callback](const SummaryConfigs& config) { return GetSeasonSummary(callback, LAST_SUMMARY, config, true); };
    Run(std::move(callback), LAST_SUMMARY, isDiscrete, SummarySettings(), std::move(body));
}

void LeagueRequests::RequestGetClosestLeagueSeasonSummary(Id leagueId, SeasonSummaryCallback callback) {
    // The id is moved into the body and copied again for each coroutine, which must not depend on
    // the body's lifetime.
    auto body = [callback, leagueId = std::move(leagueId)](const ClosestConfigs& config) {
        return GetClosestSummary(callback, config, leagueId);
    };
    Run(std::move(callback), CLOSEST_SUMMARY, false, ClosestSettings(), std::move(body));
}

void LeagueRequests::RequestGetLeagueSeasonSummaryHistoryInTeam(Id teamGUID, SeasonSummariesCallback callback) {
    auto body = [callback, teamGUID = std::move(teamGUID)](const SummaryConfigs& config) {
        return GetSummaryHistory(callback, config, teamGUID);
    };
    Run(std::move(callback), SUMMARY_HISTORY, false, SummarySettings(), std::move(body));
}

// Looks up the signed-in id and then sends the team request with it. Signed out, the answer
// therefore comes from that lookup, and otherwise it carries the team request's tag.
void LeagueRequests::RequestGetLeagueSeasonSummaryHistoryInMyTeam(SeasonSummariesCallback callback) {
    RequestUtils::My(
        [](std::string id, SeasonSummariesCallback answer) {
            RequestGetLeagueSeasonSummaryHistoryInTeam(std::move(id), std::move(answer));
        },
        std::move(callback));
}

}  // namespace client_data::league
