#pragma once
// The configuration bundles the reward caches take, each a record of
// documents the caller fetched, in a fixed order. A longer bundle converts
// to any of its selections, so the five-document track bundle serves where
// the reward-track document alone is asked for.

#include <memory>
#include <utility>

#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace client_data::rewards::cache {

using network::core::status::RequestStatus;
template <class T>
using Read = platform::async::Task<std::pair<RequestStatus, T>>;

using TranslationDocument = std::shared_ptr<const ::Config::TranslationMapDataResult>;
using RewardTrackDocument = std::shared_ptr<const ::Config::RewardTrackConfig>;
using LeagueDocument = std::shared_ptr<const ::Config::LeagueConfig>;
using PlayerDocument = std::shared_ptr<const ::Config::PlayerConfig>;
using AccountDocument = std::shared_ptr<const ::Config::AccountConfig>;
using ClubDocument = std::shared_ptr<const ::Config::ClubConfig>;

// The reward-track document alone.
using RewardTrackRecord = common::swizzle::Swizzle<RewardTrackDocument>;
// What a track's display record needs.
using TrackConfigs =
    common::swizzle::Swizzle<TranslationDocument, RewardTrackDocument, LeagueDocument, PlayerDocument, AccountDocument>;
// What a spinner's display record needs.
using SpinnerConfigs =
    common::swizzle::Swizzle<RewardTrackDocument, ClubDocument, LeagueDocument, PlayerDocument, AccountDocument>;

}  // namespace client_data::rewards::cache
