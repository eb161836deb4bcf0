#pragma once
// The placements of a group's social-league history as the screens show
// them. They belong to the history record but need the challenge data,
// which sits above the group caches, so this is a companion taking the
// history first.

#include <memory>
#include <utility>

#include "client_data/social/groups/social_league_history_data.h"
#include "client_data/social/records/social_group_records.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/social/social_document.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace client_data::social::groups {

// The account document is carried, not read.
using SocialLeagueHistoryConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::SocialConfig>,
                                                            std::shared_ptr<const ::Config::ChallengeConfig>,
                                                            std::shared_ptr<const ::Config::AccountConfig>>;
using SocialLeaguePlacements = common::reflection::List<records::SocialLeaguePlacementDataContainer>;
using SocialLeaguePlacementsResult = std::pair<network::core::status::RequestStatus, SocialLeaguePlacements>;

// One placement per summary, in the summaries' order, numbered with
// IterationDisplayModifier and marked when of the running season. When no
// summary is of the running season, the live placement of the history's
// group on the current social challenge's group board comes last (none
// without a row). A failed history read, or a failed read of the current
// challenge or its group board, answers its status and no list.
platform::async::Task<SocialLeaguePlacementsResult> GetSocialLeagueHistoryDataContainersAsync(
    std::shared_ptr<SocialLeagueHistoryData> history, SocialLeagueHistoryConfigs config);

}  // namespace client_data::social::groups
