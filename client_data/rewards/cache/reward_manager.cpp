/*
 * Hands out the process-wide maps in which tracks, spinners and owners' lists are shared, and
 * builds display records straight from spinner definitions, without touching a spinner entry. Both
 * overloads of that build end in one coroutine, which asks the signed-in user's team for its
 * league and then converts the definitions one by one. The overload that takes ids first picks the
 * definitions out of the document, before the coroutine starts.
 */
#include "client_data/rewards/cache/reward_manager.h"

#include <algorithm>
#include <utility>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/team/data/team_manager.h"
#include "network/core/status/request_status_code.h"
#include "network/message_rules/reward_track/reward_track_extensions.h"

namespace client_data::rewards::cache {

namespace {

using network::core::status::RequestStatusCode;
using platform::async::Task;

// Both parameters are taken by value, so the coroutine's frame owns them while it waits for the
// league.
Task<std::pair<RequestStatus, RewardManager::SpinnerRecords>> Untracked(SpinnerConfigs config,
                                                                        RewardManager::SpinnerDefinitions definitions) {
    using Answer = std::pair<RequestStatus, RewardManager::SpinnerRecords>;
    const std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::MyTeam();
    if (!team) co_return Answer(RequestStatusCode::HttpUnauthorized, {});
    auto leagueReading = team->GetCurrentLeagueId();
    const std::pair<RequestStatus, std::optional<std::string>> league = co_await leagueReading;
    if (league.first.IsFail()) co_return Answer(league.first, {});
    RewardManager::SpinnerRecords records;
    records.reserve(definitions.size());
    const records::RewardSpinnerDataContainer::ConversionConfig conversion(config);
    // A successful league read may still carry no league id; the empty value is passed on as it
    // is.
    for (const auto& definition : definitions) records.emplace_back(conversion, definition, league.second, 0);
    co_return Answer(RequestStatus::SUCCESS, std::move(records));
}

}  // namespace

// Never destroyed: entries and groups refer to the maps for the life of the process.
const std::shared_ptr<RewardManager::TrackMap>& RewardManager::RewardTracks() {
    // The language runs this initialiser once, even when several threads make the first call. The
    // reference returned stays valid because the pointer it names is never freed.
    static const auto* const tracks = new std::shared_ptr<TrackMap>(std::make_shared<TrackMap>());
    return *tracks;
}

const std::shared_ptr<RewardManager::SpinnerMap>& RewardManager::RewardSpinners() {
    static const auto* const spinners = new std::shared_ptr<SpinnerMap>(std::make_shared<SpinnerMap>());
    return *spinners;
}

const std::shared_ptr<RewardManager::OwnedTrackMap>& RewardManager::OwnedRewardTracks() {
    static const auto* const owned = new std::shared_ptr<OwnedTrackMap>(std::make_shared<OwnedTrackMap>());
    return *owned;
}

std::shared_ptr<OwnedRewardTrackData> RewardManager::MyRewardTracks() {
    return callbacks::MyIdentifier::MyData(*OwnedRewardTracks());
}

auto RewardManager::GetUntrackedRewardSpinnerDataContainerAsync(SpinnerConfigs config,
                                                                std::vector<std::string> definitionIds)
    -> Read<SpinnerRecords> {
    SpinnerDefinitions selected;
    // This runs in the caller, not in the task, so an exception raised here reaches the caller
    // directly.
    const auto definitions = ::Config::RewardTrackExtensions::DefinitionsOf(RewardTrackRecord(config));
    if (definitions->Spinners) {
        for (const auto& definition : *definitions->Spinners) {
            if (!definition || !definition->Identifier) continue;
            // With definitions a, b, c and the ids c, a, a, x, the selection is a, c: the document
            // sets the order, and an id listed twice selects its definition once.
            if (std::find(definitionIds.begin(), definitionIds.end(), *definition->Identifier) != definitionIds.end()) {
                selected.push_back(definition);
            }
        }
    }
    return Untracked(std::move(config), std::move(selected));
}

auto RewardManager::GetUntrackedRewardSpinnerDataContainerAsync(SpinnerConfigs config, SpinnerDefinitions definitions)
    -> Read<SpinnerRecords> {
    return Untracked(std::move(config), std::move(definitions));
}

}  // namespace client_data::rewards::cache

// Each of these lines pairs with one marked extern in the header; keep the two lists in step.
KLD_CACHE_ID_MAP(, ::client_data::rewards::cache::RewardTrackData, ::client_data::rewards::cache::RewardTrackResponse);
KLD_CACHE_ID_MAP(, ::client_data::rewards::cache::RewardSpinnerData, ::client_data::rewards::cache::RewardSpinnerResponse);
KLD_CACHE_ID_MAP(, ::client_data::rewards::cache::OwnedRewardTrackData, ::client_data::rewards::cache::OwnedRewardTrackData::OwnerResponse);
