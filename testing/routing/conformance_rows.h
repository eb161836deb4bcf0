#pragma once
// The conformance rows of the services' routing classes, one function per
// class: every call with a sample argument, what the call sends and how it
// reads the answer (routing_conformance.h). The routing tests run them
// against a service double with their own sample ids; the local service's
// test runs them against the local service with a signed-in account's id.

#include <vector>

#include "network/routing/services/asset_storage_routing.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "network/routing/services/club_routing.h"
#include "network/routing/services/config_routing.h"
#include "network/routing/services/game_account_routing.h"
#include "network/routing/services/inbox_routing.h"
#include "network/routing/services/inventory_item_routing.h"
#include "network/routing/services/leaderboard_routing.h"
#include "network/routing/services/league_match_maker_routing.h"
#include "network/routing/services/match_routing.h"
#include "network/routing/services/match_statistics_routing.h"
#include "network/routing/services/player_routing.h"
#include "network/routing/services/push_routing.h"
#include "network/routing/services/reward_track_routing.h"
#include "network/routing/services/shop_routing.h"
#include "network/routing/services/social_league_routing.h"
#include "network/routing/services/social_routing.h"
#include "network/routing/services/team_routing.h"
#include "network/routing/services/vkd_account_routing.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_samples.h"

namespace test_kit::routing {

namespace services = network::routing;

// Account, configuration, asset, push and inbox services.
std::vector<ConformanceRow<services::ConfigRouting>> ConfigRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::GameAccountRouting>> GameAccountRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::VKDAccountRouting>> VKDAccountRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::AssetStorageRouting>> AssetStorageRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::PushRouting>> PushRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::InboxRouting>> InboxRoutingRows(const SampleIds& ids);
// Player, team and match services.
std::vector<ConformanceRow<services::PlayerRouting>> PlayerRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::TeamRouting>> TeamRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::MatchRouting>> MatchRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::MatchStatisticsRouting>> MatchStatisticsRoutingRows(const SampleIds& ids);
// Club, social and social-league services.
std::vector<ConformanceRow<services::ClubRouting>> ClubRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::SocialRouting>> SocialRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::SocialLeagueRouting>> SocialLeagueRoutingRows(const SampleIds& ids);
// Economy and match-maker services.
std::vector<ConformanceRow<services::InventoryItemRouting>> InventoryItemRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::RewardTrackRouting>> RewardTrackRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::ShopRouting>> ShopRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::ChallengeMatchMakerRouting>> ChallengeMatchMakerRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::LeagueMatchMakerRouting>> LeagueMatchMakerRoutingRows(const SampleIds& ids);
std::vector<ConformanceRow<services::LeaderboardRouting>> LeaderboardRoutingRows(const SampleIds& ids);

}  // namespace test_kit::routing
