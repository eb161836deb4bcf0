#pragma once
// The social-league challenge's board of social groups, sorted by wins: its
// screen rows and the placement of the user's group. These belong to the
// tracker and its challenge board but need the group caches, which sit
// above both, so they are companions taking the tracker or board first.
//
// Each operation reads the tracker first and makes the group board on the
// way (ChallengeDataBase::SetupSocialGroupLeaderboard); the first failing
// step answers its status with an empty result. Nothing is awaited under a
// lock.

#include <memory>
#include <utility>
#include <vector>

#include "client_data/challenge/leaderboards/challenge_leaderboard_data.h"
#include "client_data/challenge/social_league/social_challenge_records.h"
#include "client_data/challenge/trackers/challenge_data_base.h"
#include "common/swizzle/swizzle.h"
#include "network/config/social/social_document.h"
#include "platform/async/task.h"

namespace client_data::challenge::trackers {

using SocialChallengeConfigs = common::swizzle::Swizzle<::Config::ChallengeExtensions::ChallengeDocument,
                                                        std::shared_ptr<const ::Config::SocialConfig>>;
using SocialGroupRows = std::vector<social_league::SocialChallengeLeaderboardEntryDataContainer>;
using SocialGroupRowsResult = std::pair<ChallengeDataBase::RequestStatus, SocialGroupRows>;
using SocialGroupInfoResult =
    std::pair<ChallengeDataBase::RequestStatus, social_league::SocialChallengeInfoDataContainer>;

// The group rows of the tracker's group board.
platform::async::Task<SocialGroupRowsResult> GetSocialGroupLeaderboardAsync(std::shared_ptr<ChallengeDataBase> tracker,
                                                                            SocialChallengeConfigs config);
// The placement of the user's group (0 in no group or without a row) and the
// number of groups on the board.
platform::async::Task<SocialGroupInfoResult> GetSocialGroupInfoAsync(std::shared_ptr<ChallengeDataBase> tracker,
                                                                     SocialChallengeConfigs config);
// The rows of a group board with the user's row included: every listed group
// read in one bulk request, then each group's preview; rows are never online,
// and one failing preview fails the list.
platform::async::Task<SocialGroupRowsResult> GetSocialGroupLeaderboard(
    std::shared_ptr<leaderboards::ChallengeLeaderboardData> challengeLeaderboard, SocialChallengeConfigs config);

}  // namespace client_data::challenge::trackers
