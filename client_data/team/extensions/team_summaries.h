#pragma once
// The team container, the short team card and the league leaderboard entry
// of a team: companions of TeamData, because they read the inventory, the
// league tracker, the game accounts and the bot generator.

#include <memory>
#include <utility>

#include "client_data/team/data/team_data.h"
#include "client_data/team/records/team_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/status/request_status.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "platform/async/task.h"

namespace client_data::team::extensions {

template <class T>
using TeamRead = platform::async::Task<std::pair<network::core::status::RequestStatus, T>>;
using TeamLeagueConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>;
using LeaderboardConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>,
                                                    std::shared_ptr<const ::Config::AccountConfig>>;
using SummaryConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                                std::shared_ptr<const ::Config::AccountConfig>,
                                                std::shared_ptr<const ::Config::TeamConfig>,
                                                std::shared_ptr<const ::Config::PlayerConfig>,
                                                std::shared_ptr<const ::Config::LeagueConfig>>;
using LeaderboardEntry = std::shared_ptr<::Message::Services::Leaderboard::LeaderboardEntryResponse>;

// A real team with the signed-in user's owned cards; a bot from its
// generated record without cards. The first failing read answers its status
// and the empty container; without a signed-in inventory HttpUnauthorized.
TeamRead<records::TeamDataContainer> GetTeamDataContainer(std::shared_ptr<data::TeamData> team, TeamLeagueConfigs config);

// The team record, its average skill and the league ladder read together,
// then the league id (a bot's is the user's own), the leaderboard entry and
// the league record one after another. The first failure answers its status
// and the empty container; nobody signed in gives HttpUnauthorized.
TeamRead<records::TeamSummaryDataContainer> GetTeamSummaryDataContainerAsync(std::shared_ptr<data::TeamData> team,
                                                                            SummaryConfigs config);

// A bot's generated row; in the onboarding league the team's own generated
// onboarding row; otherwise the row of the league it plays in, with the
// placement difference when `calcPlaceDiff`. No entry with a failure.
TeamRead<LeaderboardEntry> GetLeagueLeaderboardEntry(std::shared_ptr<data::TeamData> team, LeaderboardConfigs config,
                                                     bool calcPlaceDiff);

}  // namespace client_data::team::extensions
