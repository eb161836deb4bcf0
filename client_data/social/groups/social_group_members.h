#pragma once
// What the two group-record builders share (internal to this library): a
// member's row from its record and the names found for it, and the group
// record around the rows.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/social/groups/social_group_data.h"
#include "client_data/team/containers/team_emblem_data_container.h"

namespace client_data::social::groups::detail {

// The challenge document's social-league section; ArgumentNullError without either.
const ::Config::SocialLeagueChallenge& SocialLeagueOf(const std::shared_ptr<const ::Config::ChallengeConfig>& document);

// The row of the member at `position` of the member list: its season wins as
// points, the coins of InGroupRewards at its position once those wins reach
// MinimumRewardContribution, ADMIN or NORMAL.
records::SocialGroupMemberDataContainer MemberRecord(const ::Config::SocialLeagueChallenge& social,
                                                     std::size_t position,
                                                     const ::Message::Services::SocialLeague::SocialGroupMemberResponse& member,
                                                     const std::optional<std::string>& myId, std::string managerName,
                                                     std::optional<std::string> teamName,
                                                     team::containers::TeamEmblemDataContainer emblem);

// The group record of `response` with `members`, its season wins as points.
records::SocialGroupDataContainer GroupRecord(const SocialGroupData::GroupConfigs& config,
                                              const SocialGroupResponse& response,
                                              std::vector<records::SocialGroupMemberDataContainer> members,
                                              const std::optional<std::string>& myId);

}  // namespace client_data::social::groups::detail
