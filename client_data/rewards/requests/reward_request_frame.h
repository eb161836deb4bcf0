#pragma once
// What the reward and season-pass request bodies share: the runner under the
// request's name, a failed step answered with its code alone, the track
// bundle and the signed-in user's tracks.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/validator.h"
#include "client_data/rewards/cache/owned_reward_track_data.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/translation/translation_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::requests::detail {

// The translation map, the reward-track, player, league and account documents.
using TrackBundle = common::swizzle::Swizzle<cache::TranslationDocument, cache::RewardTrackDocument,
                                             cache::PlayerDocument, cache::LeagueDocument, cache::AccountDocument>;

inline auto FetchTrackBundle() {
    return network::core::requests::RequestFactory::Swizzle::Create(
        translation::TranslationManager::Translation().Get(), ::Config::RewardTrackConfig::Request(),
        ::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(), ::Config::AccountConfig::Request());
}
inline auto FetchRewardTrackDocument() {
    return network::core::requests::RequestFactory::Swizzle::Create(::Config::RewardTrackConfig::Request());
}

// No custom id; the name is the request's.
template <class Callback, class Settings, class Body>
void Run(Callback callback, std::string_view name, bool isDiscrete, Settings settings, Body body) {
    (void)runner::TrackedTask::Run(std::move(callback), std::move(settings), std::move(body), isDiscrete, {},
                                   std::string(name));
}

// A body of (callback, reward-track document) on that document alone.
template <class Callback, class Body>
void RunOnRewardTrackDocument(Callback callback, std::string_view name, Body body) {
    auto run = [callback, body](const common::swizzle::Swizzle<cache::RewardTrackDocument>& config) {
        return body(callback, config);
    };
    Run(std::move(callback), name, false, FetchRewardTrackDocument(), std::move(run));
}

// The signed-in user's tracks; raises while nobody is signed in, which the
// frame answers with FAIL.
inline std::shared_ptr<cache::OwnedRewardTrackData> MyTracks() {
    std::shared_ptr<cache::OwnedRewardTrackData> tracks = cache::RewardManager::MyRewardTracks();
    if (!tracks) throw platform::errors::InvalidOperationError("Nobody is signed in: no reward tracks");
    return tracks;
}

template <class T>
std::shared_ptr<T> Need(std::shared_ptr<T> value, const char* what) {
    if (!value) throw platform::errors::InvalidOperationError(std::string(what) + " is missing");
    return value;
}

}  // namespace client_data::rewards::requests::detail
