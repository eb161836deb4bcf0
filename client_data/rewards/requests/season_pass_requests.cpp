/*
 * Answers requests about the signed-in user's season pass: the pass with its progress, its
 * configuration alone, a reward summary, and the skipping of a level. Each public method hands a
 * callback, a tag and a coroutine body to the shared request frame, which fetches the
 * configuration documents before the body runs. The bodies first find the user's season-pass
 * track; the two that present the pass then look up its definition and read the season from the
 * current league tracker. A step that fails answers the callback and ends the body, so a request
 * is answered once. The summary has no body of its own and is built from the answer of the
 * season-pass request.
 */
#include "client_data/rewards/requests/season_pass_requests.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/rewards/cache/reward_track_data.h"
#include "client_data/rewards/requests/reward_request_frame.h"
#include "client_data/runner/request_steps.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/season_pass.h"
#include "network/core/status/request_status_code.h"

namespace client_data::rewards::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using detail::MyTracks;
using detail::Need;
using runner::steps::Check;
using detail::TrackBundle;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using PassDefinition = std::shared_ptr<const ::Config::SeasonPassDefinition>;
using TrackPtr = cache::OwnedRewardTrackData::Track;

// These tags view string literals, so a coroutine may keep one across a suspension.
constexpr std::string_view GET_SEASON_PASS = "RequestGetSeasonPass";
constexpr std::string_view GET_SEASON_PASS_ASYNC = "RequestGetSeasonPassAsync";
constexpr std::string_view GET_SEASON_PASS_CONFIG = "RequestGetSeasonPassConfig";
constexpr std::string_view SKIP_SEASON_PASS_LEVEL = "RequestSkipSeasonPassLevel";

using ConfigBundle = common::swizzle::Swizzle<cache::TranslationDocument, cache::RewardTrackDocument>;

// The order of the two requests must match the type arguments of ConfigBundle: translations first,
// then the reward-track document.
auto FetchConfigBundle() {
    return network::core::requests::RequestFactory::Swizzle::Create(
        translation::TranslationManager::Translation().Get(), ::Config::RewardTrackConfig::Request());
}

// The season pass of exactly that identifier; null without one.
PassDefinition SeasonPassOf(const cache::RewardTrackRecord& config, const std::string& definitionId) {
    // A document without definitions or without season passes gives null, as an unknown identifier
    // does. Null entries are skipped, and of two passes with the same identifier the first is
    // returned.
    const auto& definitions = Need(config.Value1(), "RewardTrackConfig")->Definitions;
    if (!definitions || !definitions->SeasonPasses) return nullptr;
    for (const std::shared_ptr<::Config::SeasonPassDefinition>& pass : *definitions->SeasonPasses) {
        if (pass && pass->Identifier == definitionId) return pass;
    }
    return nullptr;
}

}  // namespace

// The bodies take the callback and the configuration by value because they go on after a
// suspension, when a caller's references may be gone. Check and Validate are handed the callback
// to answer a failure, so after a false result a body must return without answering again.
struct SeasonPassRequests::Bodies {
    // The user's season-pass track; validated.
    template <class Callback>
    static Task<TrackPtr> FindTrack(Callback callback, cache::RewardTrackRecord config, std::string_view name) {
        cache::Read<TrackPtr> finding = MyTracks()->GetSeasonPassAsync(std::move(config));
        const std::pair<RequestStatus, TrackPtr> track = co_await finding;
        // A null track tells the caller that the callback has been answered already.
        if (!Check(track.first, callback, name)) co_return nullptr;
        co_return Need(track.second, "The season-pass track");
    }

    // The season of the user's current league; validated, none on failure.
    template <class Callback>
    static Task<std::optional<std::int32_t>> LeagueSeason(Callback callback, std::string_view name) {
        const auto tracker = Need(league::LeagueTrackerCurrentData::CurrentLeague(), "The league tracker");
        cache::Read<std::int32_t> reading = tracker->GetSeason();
        const std::pair<RequestStatus, std::int32_t> season = co_await reading;
        // An empty optional marks the failure, so that season 0 remains a valid result.
        if (!Check(season.first, callback, name)) co_return std::nullopt;
        co_return season.second;
    }

    // `name` is an owned string in this coroutine's frame. FindTrack and LeagueSeason get only
    // views of it, which hold because both are awaited before the frame ends.
    static Task<> GetSeasonPass(SeasonPassCallback callback, TrackBundle config, std::string name) {
        Task<TrackPtr> finding = FindTrack(callback, config, name);
        const TrackPtr track = co_await finding;
        if (!track) co_return;
        cache::Read<records::RewardTrackDataContainer> building =
            track->GetRewardTrackDataContainerAsync(cache::TrackConfigs(config));
        const std::pair<RequestStatus, records::RewardTrackDataContainer> container = co_await building;
        if (!Check(container.first, callback, name)) co_return;
        // The search covers season passes only, so a track whose definition is of another kind
        // ends here with DatabaseError, just like an unknown identifier.
        const PassDefinition definition = SeasonPassOf(config, container.second.DefinitionIdentifier());
        if (!Validator::Validate(definition != nullptr, callback, RequestStatusCode::DatabaseError, name)) co_return;
        // Read last: the season is needed only for the presentation, and a missing definition ends
        // the request without asking for it.
        Task<std::optional<std::int32_t>> reading = LeagueSeason(callback, name);
        const std::optional<std::int32_t> season = co_await reading;
        if (!season) co_return;
        records::SeasonPassConfigDataContainer presentation(config, definition, *season);
        CallbackQueue::Enqueue(callback, name, RequestStatus::SUCCESS,
                               records::SeasonPassDataContainer(std::move(presentation), container.second));
    }

    // Unlike GetSeasonPass, this asks the track itself for its definition and builds no track
    // container. A missing definition is answered with InvalidData here, not DatabaseError.
    static Task<> GetSeasonPassConfig(ConfigCallback callback, ConfigBundle config) {
        Task<TrackPtr> finding = FindTrack(callback, config, GET_SEASON_PASS_CONFIG);
        const TrackPtr track = co_await finding;
        if (!track) co_return;
        cache::Read<cache::RewardTrackData::Definition> looking = track->GetDefinition(config);
        const std::pair<RequestStatus, cache::RewardTrackData::Definition> definition = co_await looking;
        if (!Check(definition.first, callback, GET_SEASON_PASS_CONFIG)) co_return;
        if (!Validator::Validate(definition.second != nullptr, callback, RequestStatusCode::InvalidData,
                                 GET_SEASON_PASS_CONFIG)) {
            co_return;
        }
        // The track hands out its definition as the general type. One that is no season pass is
        // thrown as an error and not answered through this callback.
        const PassDefinition pass = std::dynamic_pointer_cast<const ::Config::SeasonPassDefinition>(definition.second);
        if (!pass) throw platform::errors::InvalidOperationError("The season-pass track's definition is no season pass");
        Task<std::optional<std::int32_t>> reading = LeagueSeason(callback, GET_SEASON_PASS_CONFIG);
        const std::optional<std::int32_t> season = co_await reading;
        if (!season) co_return;
        CallbackQueue::Enqueue(callback, GET_SEASON_PASS_CONFIG, RequestStatus::SUCCESS,
                               records::SeasonPassConfigDataContainer(config, pass, *season));
    }

    static Task<> SkipSeasonPassLevel(StatusCallback callback, cache::RewardTrackRecord config) {
        Task<TrackPtr> finding = FindTrack(callback, config, SKIP_SEASON_PASS_LEVEL);
        const TrackPtr track = co_await finding;
        if (!track) co_return;
        Task<RequestStatus> buying = track->BuyoutLevel();
        RequestStatus status = co_await buying;
        // The status is passed on as it came, success or failure, without going through Check, so
        // the caller sees what the buyout returned.
        CallbackQueue::Enqueue(callback, SKIP_SEASON_PASS_LEVEL, std::move(status));
    }
};

void SeasonPassRequests::RequestGetSeasonPass(SeasonPassCallback callback) {
    RequestGetSeasonPass(false, std::move(callback));
}

void SeasonPassRequests::RequestGetSeasonPassAsync(SeasonPassCallback callback) {
    RequestGetSeasonPass(true, std::move(callback));
}

void SeasonPassRequests::RequestGetSeasonPass(bool isDiscrete, SeasonPassCallback callback) {
    const std::string_view name = isDiscrete ? GET_SEASON_PASS_ASYNC : GET_SEASON_PASS;
    // The body takes its own copy of the callback and must be built before the call below, which
    // moves the original away.
    auto body = [callback, name = std::string(name)](const TrackBundle& config) {
        return Bodies::GetSeasonPass(callback, config, name);
    };
    detail::Run(std::move(callback), name, isDiscrete, detail::FetchTrackBundle(), std::move(body));
}

void SeasonPassRequests::RequestGetSeasonPassConfig(ConfigCallback callback) {
    auto body = [callback](const ConfigBundle& config) { return Bodies::GetSeasonPassConfig(callback, config); };
    detail::Run(std::move(callback), GET_SEASON_PASS_CONFIG, false, FetchConfigBundle(), std::move(body));
}

void SeasonPassRequests::RequestCreateRewardSummaryFromSeasonPass(SummaryCallback callback) {
    // Runs on the main thread, as the season pass's callback does.
    RequestGetSeasonPass([callback](RequestStatus status, const records::SeasonPassDataContainer& seasonPass) {
        // An empty std::function throws when called, so it is tested here. The season pass has
        // been requested by then all the same, under the tag "RequestGetSeasonPass", as the
        // summary has none of its own.
        if (!callback) return;
        if (status.IsSuccess()) {
            callback(std::move(status), records::SeasonPassRewardSummaryDataContainer(seasonPass.Track()));
        } else {
            // On failure the summary is default-built and the season pass passed in is not read.
            callback(std::move(status), records::SeasonPassRewardSummaryDataContainer());
        }
    });
}

void SeasonPassRequests::RequestSkipSeasonPassLevel(StatusCallback callback) {
    // The body needs just the reward-track document, so no translations are asked for, and its
    // callback takes a status without a value.
    detail::RunOnRewardTrackDocument(std::move(callback), SKIP_SEASON_PASS_LEVEL, &Bodies::SkipSeasonPassLevel);
}

}  // namespace client_data::rewards::requests
